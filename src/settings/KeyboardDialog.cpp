/*
 * A dialog that picks a key for each of the eight Game Boy controls, plus autofire on A and B. The
 * constructor lays out the controls, binds the captions and connects all eight lists to one
 * handler, then loads the stored choices. cargar fills the lists from the settings file, rebuilds
 * the pending keys line in Edit1, and writes the autofire and keys lines into the template. It
 * runs at creation and again on every show made by the program, so choices that were never
 * confirmed are dropped. Button1Click writes the lists, the keys line and the autofire; Button2
 * only rejects.
 */
#include "settings/KeyboardDialog.h"

#include "emulator/ConfigTemplate.h"
#include "common/UserDialogs.h"
#include "language/Captions.h"
#include "common/DataFolder.h"
#include "app/Application.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <tuple>

using namespace Qt::StringLiterals;
namespace Opciones = KeyboardOptions;

namespace {

// Caption rows of the message table.
constexpr int FilaTitulo = 54;
constexpr int FilaIzquierda = 55;
constexpr int FilaDerecha = 56;
constexpr int FilaArriba = 57;
constexpr int FilaAbajo = 58;
constexpr int FilaAceptar = 59;
constexpr int FilaCancelar = 60;

// Indices into the lists AC1 to AC8.
constexpr size_t Izquierda = 0;
constexpr size_t Derecha = 1;
constexpr size_t Arriba = 2;
constexpr size_t Abajo = 3;
constexpr size_t BotonA = 4;
constexpr size_t BotonB = 5;
constexpr size_t Start = 6;
constexpr size_t Select = 7;

// Designed geometry: directions on the left, buttons on the right, one row per control.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 160;
constexpr int RowTop = 12;
constexpr int RowPitch = 28;
constexpr int ListWidth = 88;
constexpr int ListHeight = 22;

// For example, row 2 gives 12 + 2 × 28 = 68.
int filaTop(int row)
{
    return RowTop + row * RowPitch;
}

// Load and save helpers, one pair per kind of control.
void cargarLista(const ProfileFile &ini, QComboBox *list, const Opciones::Control &control)
{
    const int stored
        = ini.readInteger(Opciones::Section, QString::fromUtf16(control.key), control.defaultIndex);
    list->setCurrentIndex(Opciones::selectionFor(stored));
}

void guardarLista(ProfileFile &ini, const QComboBox *list, const Opciones::Control &control)
{
    // A list with nothing selected stores -1.
    ini.writeInteger(Opciones::Section, QString::fromUtf16(control.key), list->currentIndex());
}

void cargarAutofire(
    const ProfileFile &ini, QCheckBox *box, const Opciones::Autofire &autofire, ConfigTemplate &plantilla)
{
    const bool on
        = ini.readBool(Opciones::Section, QString::fromUtf16(autofire.key), Opciones::AutofireDefault);
    box->setChecked(on);
    // The load variant is also given the line's current template text, so the text written can
    // depend on what the line already holds.
    plantilla.replaceLine(
        autofire.line, Opciones::autofireTextOnLoad(autofire, on, plantilla.line(autofire.line)));
}

void guardarAutofire(
    ProfileFile &ini, const QCheckBox *box, const Opciones::Autofire &autofire, ConfigTemplate &plantilla)
{
    const bool on = box->isChecked();
    ini.writeBool(Opciones::Section, QString::fromUtf16(autofire.key), on);
    plantilla.replaceLine(autofire.line, Opciones::autofireText(autofire, on));
}

} // namespace

KeyboardDialog::KeyboardDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form4"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    bindCaptions();

    // activated fires only for a choice made by the user. Selections made by cargar therefore run
    // nothing, which is why cargar recomputes Edit1 itself.
    for (QComboBox *list : AC)
        connectHandler(list, &QComboBox::activated, this, &KeyboardDialog::AC1Change);
    connectHandler(Button1, &QPushButton::clicked, this, &KeyboardDialog::Button1Click);
    connectHandler(Button2, &QPushButton::clicked, this, &KeyboardDialog::Button2Click);

    FormCreate();
}

void KeyboardDialog::createControls()
{
    // The direction labels are translated; their colons stay in place beside the lists.
    constexpr int labelLeft = 12;
    constexpr int colonLeft = 72;
    constexpr int directionList = 82;
    // Rows go top to bottom in the order up, down, left, right, while AC is indexed left, right,
    // up, down. For example, Izquierda lands in row 2 at top 68, as Label3 with colon Label11 and
    // list AC1.
    const std::pair<size_t, QLabel * KeyboardDialog::*> direcciones[] = {{Arriba, &KeyboardDialog::Label1},
        {Abajo, &KeyboardDialog::Label2}, {Izquierda, &KeyboardDialog::Label3}, {Derecha, &KeyboardDialog::Label4}};
    int row = 0;
    for (const auto &[control, label] : direcciones) {
        const int top = filaTop(row);
        const QString n = QString::number(row + 1);
        this->*label = makeControl<QLabel>(this, u"Label"_s + n, {labelLeft, top + 3, colonLeft - labelLeft, 16});
        // The colon labels are kept in no member and are owned by the dialog as their parent.
        makeControl<QLabel>(this, u"Label"_s + QString::number(row + 9), u":"_s, {colonLeft, top + 3, 6, 16});
        AC[control] = makeControl<QComboBox>(
            this, u"AC"_s + QString::number(control + 1), {directionList, top, ListWidth, ListHeight});
        ++row;
    }

    // The button labels carry their own colon and are not translated.
    constexpr int buttonLabelLeft = 194;
    constexpr int buttonList = 234;
    // 234 + 88 + 8 = 330, just right of the button lists.
    constexpr int autofireLeft = buttonList + ListWidth + 8;
    const std::tuple<size_t, QLabel * KeyboardDialog::*, QString> botones[]
        = {{BotonA, &KeyboardDialog::Label5, u"A       :"_s}, {BotonB, &KeyboardDialog::Label6, u"B       :"_s},
            {Start, &KeyboardDialog::Label7, u"Start  :"_s}, {Select, &KeyboardDialog::Label8, u"Select :"_s}};
    row = 0;
    for (const auto &[control, label, text] : botones) {
        const int top = filaTop(row);
        this->*label = makeControl<QLabel>(
            this, u"Label"_s + QString::number(row + 5), text, {buttonLabelLeft, top + 3, 40, 16});
        AC[control] = makeControl<QComboBox>(
            this, u"AC"_s + QString::number(control + 1), {buttonList, top, ListWidth, ListHeight});
        // The A and B rows are rows 0 and 1, so the two autofire boxes sit beside them.
        if (control == BotonA)
            autoa = makeControl<QCheckBox>(this, u"autoa"_s, {autofireLeft, top + 2, 66, 18});
        if (control == BotonB)
            autob = makeControl<QCheckBox>(this, u"autob"_s, {autofireLeft, top + 2, 66, 18});
        ++row;
    }
    for (QCheckBox *box : {autoa, autob})
        box->setText(u"Autofire"_s);

    // Every list holds the same key names.
    for (QComboBox *list : AC) {
        list->addItems(Opciones::keyNames());
        list->setMaxVisibleItems(16);
    }

    // 12 + 4 × 28 + 10 = 134. The buttons start at x 112 and 204, with an 8-pixel gap, and their
    // bottom edge at 160 meets the client height exactly.
    const int buttonsTop = filaTop(4) + 10;
    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {ClientWidth / 2 - 88, buttonsTop, 84, 26});
    Button1->setDefault(true);
    Button2 = makeControl<QPushButton>(this, u"Button2"_s, {ClientWidth / 2 + 4, buttonsTop, 84, 26});
}

void KeyboardDialog::bindCaptions()
{
    m_context.captions.bind(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    const std::pair<int, QLabel *> labels[]
        = {{FilaIzquierda, Label3}, {FilaDerecha, Label4}, {FilaArriba, Label1}, {FilaAbajo, Label2}};
    for (const auto &[row, label] : labels)
        m_context.captions.bind(row, [label](const QString &text) { label->setText(text); });
    const std::pair<int, QPushButton *> buttons[] = {{FilaAceptar, Button1}, {FilaCancelar, Button2}};
    for (const auto &[row, button] : buttons)
        m_context.captions.bind(row, [button](const QString &text) { button->setText(text); });
}

QString KeyboardDialog::lineaTeclas() const
{
    QStringList names;
    // The names are taken in AC order (left, right, up, down, A, B, Start, Select), whatever the
    // layout order. A list with nothing selected contributes empty text.
    for (const QComboBox *list : AC)
        names << list->currentText();
    return Opciones::keysLine(names);
}

void KeyboardDialog::cargar()
{
    const ProfileFile ini = m_context.data.settings();
    for (size_t i = 0; i < AC.size(); ++i)
        cargarLista(ini, AC[i], Opciones::Controls[i]);
    // Edit1 has to be rebuilt before the keys line is written at the end of this method.
    Edit1 = lineaTeclas();
    // Stored autofire also reaches its line, so what the boxes show is what the emulator gets.
    ConfigTemplate &plantilla = m_context.optionLines;
    cargarAutofire(ini, autoa, Opciones::AutofireA, plantilla);
    cargarAutofire(ini, autob, Opciones::AutofireB, plantilla);
    plantilla.replaceLine(Opciones::KeysLine, Edit1);
}

void KeyboardDialog::FormCreate()
{
    cargar();
}

// A spontaneous show comes from the window system; only a show requested by the program reloads
// the stored choices.
void KeyboardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the system keeps its pending choices.
    if (!event->spontaneous())
        runHandler(m_context.dialogs, [this] { FormShow(); });
}

// The first show comes right after the constructor, so the constructor's load is repeated then.
void KeyboardDialog::FormShow()
{
    // Choices not confirmed last time are dropped here.
    cargar();
}

void KeyboardDialog::AC1Change()
{
    // Only the pending line changes; the template and the settings file wait for Aceptar.
    Edit1 = lineaTeclas();
}

void KeyboardDialog::Button1Click()
{
    ProfileFile ini = m_context.data.settings();
    for (size_t i = 0; i < AC.size(); ++i)
        guardarLista(ini, AC[i], Opciones::Controls[i]);
    ConfigTemplate &plantilla = m_context.optionLines;
    // Edit1 matches the lists because every user choice and every load rebuilds it.
    plantilla.replaceLine(Opciones::KeysLine, Edit1);
    guardarAutofire(ini, autoa, Opciones::AutofireA, plantilla);
    guardarAutofire(ini, autob, Opciones::AutofireB, plantilla);
    accept();
}

void KeyboardDialog::Button2Click()
{
    // Nothing is written; the next program-driven show reloads the stored choices over the dropped
    // ones.
    reject();
}

void KeyboardDialog::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is taken over; any other key, and Escape with modifiers, goes to the base
    // dialog handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        runHandler(m_context.dialogs, [this] { Button1Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}
