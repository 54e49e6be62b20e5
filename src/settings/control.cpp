/*
 * Builds the modal keyboard settings dialog: eight key lists, with the four directions on the left
 * and A, B, Start and Select on the right, plus autofire boxes for A and B. Choices stay in the
 * controls until Button1 confirms them; only then are the list indices and autofire flags written
 * to the settings file and the main window's option template. cargar reads the file into the
 * controls at creation and again on each show requested by code, which drops unconfirmed choices.
 * Edit1 holds the keys line built from the lists' current texts.
 */
#include "settings/control.h"

#include "app/Application.h"
#include "app/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "mainwindow/Unit1.h"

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

// Gives the top edge of a row; row 2, for example, gives 12 + 2 * 28 = 68.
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
    // On load, autofireTextOnLoad also receives the line the template currently holds, unlike
    // autofireText, which is used when saving.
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

TForm4::TForm4(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form4"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    crearControles();
    registrarTextos();

    // activated fires only for user choices, so indices set by cargar leave Edit1 to be rebuilt by
    // cargar itself.
    for (QComboBox *list : AC)
        conectar(list, &QComboBox::activated, this, &TForm4::AC1Change);
    conectar(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    conectar(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);

    FormCreate();
}

void TForm4::crearControles()
{
    // The direction labels are translated; their colons stay in place beside the lists.
    constexpr int labelLeft = 12;
    constexpr int colonLeft = 72;
    constexpr int directionList = 82;
    // The directions are listed in screen order, top to bottom, so up takes row 0 with Label1 and
    // AC3, and left takes row 2 with Label3 and AC1.
    const std::pair<size_t, QLabel * TForm4::*> direcciones[] = {{Arriba, &TForm4::Label1},
        {Abajo, &TForm4::Label2}, {Izquierda, &TForm4::Label3}, {Derecha, &TForm4::Label4}};
    int row = 0;
    for (const auto &[control, label] : direcciones) {
        const int top = filaTop(row);
        const QString n = QString::number(row + 1);
        this->*label = crear<QLabel>(this, u"Label"_s + n, {labelLeft, top + 3, colonLeft - labelLeft, 16});
        // The colon labels are named Label9 to Label12, after the four button labels Label5 to
        // Label8.
        crear<QLabel>(this, u"Label"_s + QString::number(row + 9), u":"_s, {colonLeft, top + 3, 6, 16});
        AC[control] = crear<QComboBox>(
            this, u"AC"_s + QString::number(control + 1), {directionList, top, ListWidth, ListHeight});
        ++row;
    }

    // The button labels carry their own colon and are not translated.
    constexpr int buttonLabelLeft = 194;
    constexpr int buttonList = 234;
    // Each autofire box sits 8 pixels right of its list: 234 + 88 + 8 = 330, and at 66 wide it
    // ends at 396, inside the 400-wide client area.
    constexpr int autofireLeft = buttonList + ListWidth + 8;
    const std::tuple<size_t, QLabel * TForm4::*, QString> botones[]
        = {{BotonA, &TForm4::Label5, u"A       :"_s}, {BotonB, &TForm4::Label6, u"B       :"_s},
            {Start, &TForm4::Label7, u"Start  :"_s}, {Select, &TForm4::Label8, u"Select :"_s}};
    row = 0;
    for (const auto &[control, label, text] : botones) {
        const int top = filaTop(row);
        this->*label = crear<QLabel>(
            this, u"Label"_s + QString::number(row + 5), text, {buttonLabelLeft, top + 3, 40, 16});
        AC[control] = crear<QComboBox>(
            this, u"AC"_s + QString::number(control + 1), {buttonList, top, ListWidth, ListHeight});
        if (control == BotonA)
            autoa = crear<QCheckBox>(this, u"autoa"_s, {autofireLeft, top + 2, 66, 18});
        if (control == BotonB)
            autob = crear<QCheckBox>(this, u"autob"_s, {autofireLeft, top + 2, 66, 18});
        ++row;
    }
    for (QCheckBox *box : {autoa, autob})
        box->setText(u"Autofire"_s);

    // Every list gets the same key names, so a stored item index means the same key in any list.
    for (QComboBox *list : AC) {
        list->addItems(Opciones::keyNames());
        list->setMaxVisibleItems(16);
    }

    // The buttons go below the four rows: 12 + 4 * 28 + 10 = 134, and at 26 high they end at 160,
    // the client height.
    const int buttonsTop = filaTop(4) + 10;
    // The two buttons form a centred pair: Button1 spans 112 to 196, and Button2 starts at 204,
    // leaving 8 pixels between them.
    Button1 = crear<QPushButton>(this, u"Button1"_s, {ClientWidth / 2 - 88, buttonsTop, 84, 26});
    Button1->setDefault(true);
    Button2 = crear<QPushButton>(this, u"Button2"_s, {ClientWidth / 2 + 4, buttonsTop, 84, 26});
}

void TForm4::registrarTextos()
{
    TForm1 *form1 = m_ventanas.Form1;
    form1->registrarTexto(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    // Rows map to labels by direction, not by label number, so left uses Label3, because Label1
    // holds the top row, up.
    const std::pair<int, QLabel *> labels[]
        = {{FilaIzquierda, Label3}, {FilaDerecha, Label4}, {FilaArriba, Label1}, {FilaAbajo, Label2}};
    for (const auto &[row, label] : labels)
        form1->registrarTexto(row, [label](const QString &text) { label->setText(text); });
    const std::pair<int, QPushButton *> buttons[] = {{FilaAceptar, Button1}, {FilaCancelar, Button2}};
    for (const auto &[row, button] : buttons)
        form1->registrarTexto(row, [button](const QString &text) { button->setText(text); });
}

// Joins the current texts of all eight lists, in AC order, into one keys line; the same line
// serves Edit1 and the template.
QString TForm4::lineaTeclas() const
{
    QStringList names;
    for (const QComboBox *list : AC)
        names << list->currentText();
    return Opciones::keysLine(names);
}

void TForm4::cargar()
{
    const ProfileFile ini = m_ventanas.Form1->ini();
    for (size_t i = 0; i < AC.size(); ++i)
        cargarLista(ini, AC[i], Opciones::Controls[i]);
    // Edit1 is rebuilt after the lists are loaded, since setting their indices from code raises no
    // activated signal.
    Edit1 = lineaTeclas();
    // Stored autofire also reaches its line, so what the boxes show is what the emulator gets.
    ConfigTemplate &plantilla = m_ventanas.Form1->RichEdit1;
    cargarAutofire(ini, autoa, Opciones::AutofireA, plantilla);
    cargarAutofire(ini, autob, Opciones::AutofireB, plantilla);
    plantilla.replaceLine(Opciones::KeysLine, Edit1);
}

void TForm4::FormCreate()
{
    cargar();
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the system keeps its pending choices.
    if (!event->spontaneous())
        runHandler(*m_ventanas.dialogs, [this] { FormShow(); });
}

void TForm4::FormShow()
{
    // Choices not confirmed last time are dropped here.
    cargar();
}

void TForm4::AC1Change()
{
    Edit1 = lineaTeclas();
}

void TForm4::Button1Click()
{
    // Saving goes in this order: the eight indices, then the keys line from Edit1, then each
    // autofire flag with its line; accept closes the dialog only after all of them are written.
    ProfileFile ini = m_ventanas.Form1->ini();
    for (size_t i = 0; i < AC.size(); ++i)
        guardarLista(ini, AC[i], Opciones::Controls[i]);
    ConfigTemplate &plantilla = m_ventanas.Form1->RichEdit1;
    plantilla.replaceLine(Opciones::KeysLine, Edit1);
    guardarAutofire(ini, autoa, Opciones::AutofireA, plantilla);
    guardarAutofire(ini, autob, Opciones::AutofireB, plantilla);
    accept();
}

void TForm4::Button2Click()
{
    // Cancelling writes nothing; the next show requested by code reloads the stored settings.
    reject();
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    // Escape with no modifier confirms through Button1Click and stores the choices; other keys,
    // and Escape with modifiers, go to QDialog's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        runHandler(*m_ventanas.dialogs, [this] { Button1Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}
