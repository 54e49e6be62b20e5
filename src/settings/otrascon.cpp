/*
 * Builds the modal other settings dialog: three emulator boxes, the background picture box and
 * path, four Game Boy model buttons, and the compression level with three archive boxes. Boxes,
 * model buttons and the level list all run through cambio, which calls the handler that writes the
 * settings key and, for emulator options, a template line, and undoes the control if the write
 * fails. FormCreate runs last, with the handlers already connected, so the state read from the
 * file goes through the same handling as clicks, but with failures collected rather than undone.
 * m_modo and m_nivel keep the last stored model and level for undoing.
 */
#include "settings/otrascon.h"

#include "app/Application.h"
#include "app/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "common/UserDialogs.h"
#include "emulator/ConfigTemplate.h"
#include "mainwindow/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValidator>

using namespace Qt::StringLiterals;
using namespace OtherOptions;

namespace {

// Caption rows of the message table: the title, then the translated controls in order.
constexpr int FilaTitulo = 61;
constexpr int FilaFondo = 62;
constexpr int FilaModos = 63;
constexpr int FilaAutodetectar = 64;
constexpr int FilaCompresion = 68;
constexpr int FilaNivel = 69;
constexpr int FilaBorrarRom = 70;
constexpr int FilaSinDirectorios = 71;
constexpr int FilaPreguntar = 72;
constexpr int FilaAceptar = 73;

// Designed geometry.
constexpr int ClientWidth = 250;
constexpr int ClientHeight = 372;
constexpr int TypedLimit = 1;

// The picture dialog offers bitmaps, GIF files and both, with both chosen at first.
const QStringList FiltrosImagen{u"Bitmaps (*.bmp)"_s, u"Gif (*.gif)"_s, u"(Bitmaps, gif) (*.bmp *.gif)"_s};
// This indexes FiltrosImagen: 2 selects the third entry, bitmaps and GIF together.
constexpr int FiltroInicial = 2;

const QString RutaConSalto
    = u"El nombre del fichero tiene un salto de línea y no se puede usar como fondo: "_s;

bool leer(const ProfileFile &settings, const BoolKey &key)
{
    return settings.readBool(key.section, key.name, key.defaultValue);
}

void escribir(ProfileFile settings, const BoolKey &key, bool value)
{
    settings.writeBool(key.section, key.name, value);
}

} // namespace

TForm5::TForm5(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form5"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    crearControles();
    registrarTextos();
    conectarControles();
    FormCreate();
}

void TForm5::crearControles()
{
    // The emulator box captions are fixed English text and are not registered for translation.
    CheckBox1 = crear<QCheckBox>(this, u"CheckBox1"_s, u"Delay Screen Refresh"_s, {12, 8, 226, 18});
    CheckBox2 = crear<QCheckBox>(this, u"CheckBox2"_s, u"Disable Synk"_s, {12, 27, 226, 18});
    CheckBox3 = crear<QCheckBox>(this, u"CheckBox3"_s, u"Ckeck Rom Crc"_s, {12, 46, 226, 18});

    GroupBox4 = crear<QGroupBox>(this, u"GroupBox4"_s, {6, 70, 238, 50});
    CheckBox6 = crear<QCheckBox>(GroupBox4, u"CheckBox6"_s, {8, 22, 18, 18});
    OEdit1 = crear<QLineEdit>(GroupBox4, u"OEdit1"_s, {28, 20, 174, 22});
    // Right-aligned, so that the end of a long path, the file name, is what shows.
    OEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OEdit1->setValidator(new LimiteEscritura(OEdit1, TypedLimit));
    SpeedButton1 = crear<QToolButton>(GroupBox4, u"SpeedButton1"_s, u"..."_s, {206, 20, 24, 22});
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);

    GroupBox3 = crear<QGroupBox>(this, u"GroupBox3"_s, {6, 126, 238, 98});
    // The model buttons are also kept in m_modos, indexed by mode minus Autodetect, so a mode
    // value finds its button.
    for (int i = 0; i < 4; ++i)
        m_modos[size_t(i)]
            = crear<QRadioButton>(GroupBox3, u"RadioButton%1"_s.arg(i + 1), {10, 20 + i * 19, 220, 18});
    RadioButton1 = m_modos[0];
    RadioButton2 = m_modos[1];
    RadioButton3 = m_modos[2];
    RadioButton4 = m_modos[3];
    RadioButton1->setChecked(true);

    GroupBox2 = crear<QGroupBox>(this, u"GroupBox2"_s, {6, 230, 238, 104});
    Label1 = crear<QLabel>(GroupBox2, u"Label1"_s, {10, 22, 150, 18});
    sEdit1 = crear<QComboBox>(GroupBox2, u"sEdit1"_s, {170, 19, 56, 22});
    sEdit1->setEditable(true);
    // A typed level is only stored, never added to the list.
    sEdit1->setInsertPolicy(QComboBox::NoInsert);
    // The items are the levels MinLevel to MaxLevel in order, so item i holds MinLevel + i.
    for (int level = MinLevel; level <= MaxLevel; ++level)
        sEdit1->addItem(QString::number(level));
    sEdit1->setMaxVisibleItems(MaxLevel);
    sEdit1->setValidator(new LimiteEscritura(sEdit1->lineEdit(), TypedLimit));
    const QString hint = u"9 = Máxima Compresión\n1 = Mínima Compresión"_s;
    Label1->setToolTip(hint);
    sEdit1->setToolTip(hint);
    // This shows the default level with signals blocked and records it in m_nivel, so an undo made
    // before any read still has a value to restore.
    mostrarNivel(Nivel.defaultValue);
    CheckBox4 = crear<QCheckBox>(GroupBox2, u"CheckBox4"_s, {10, 46, 222, 18});
    CheckBox5 = crear<QCheckBox>(GroupBox2, u"CheckBox5"_s, {10, 64, 222, 18});
    // CheckBox5 and CheckBox7 start ticked; FormCreate's setChecked later emits a toggle only when
    // the stored value differs from this.
    CheckBox5->setChecked(true);
    CheckBox7 = crear<QCheckBox>(GroupBox2, u"CheckBox7"_s, {10, 82, 222, 18});
    CheckBox7->setChecked(true);

    Button1 = crear<QPushButton>(this, u"Button1"_s, {83, 340, 84, 25});
    Button1->setDefault(true);
}

void TForm5::registrarTextos()
{
    TForm1 *form1 = m_ventanas.Form1;
    form1->registrarTexto(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    const std::pair<int, QGroupBox *> groups[]
        = {{FilaFondo, GroupBox4}, {FilaModos, GroupBox3}, {FilaCompresion, GroupBox2}};
    for (const auto &[row, group] : groups)
        form1->registrarTexto(row, [group](const QString &text) { group->setTitle(text); });
    // The radio captions take four consecutive rows, 64 to 67, in m_modos order.
    for (int i = 0; i < 4; ++i) {
        QRadioButton *radio = m_modos[size_t(i)];
        form1->registrarTexto(FilaAutodetectar + i, [radio](const QString &text) { radio->setText(text); });
    }
    form1->registrarTexto(FilaNivel, [this](const QString &text) { Label1->setText(text); });
    const std::pair<int, QAbstractButton *> buttons[] = {{FilaBorrarRom, CheckBox4},
        {FilaSinDirectorios, CheckBox5}, {FilaPreguntar, CheckBox7}, {FilaAceptar, Button1}};
    for (const auto &[row, button] : buttons)
        form1->registrarTexto(row, [button](const QString &text) { button->setText(text); });
}

void TForm5::conectarControles()
{
    conectarCasilla(CheckBox1, &TForm5::CheckBox1Click, &TForm5::lineaDelay);
    conectarCasilla(CheckBox2, &TForm5::CheckBox2Click, &TForm5::lineaSynk);
    conectarCasilla(CheckBox3, &TForm5::CheckBox3Click, &TForm5::lineaCrc);
    conectarCasilla(CheckBox4, &TForm5::CheckBox4Click, nullptr);
    conectarCasilla(CheckBox5, &TForm5::CheckBox5Click, nullptr);
    conectarCasilla(CheckBox6, &TForm5::CheckBox6Click, &TForm5::lineaFondoTick);
    conectarCasilla(CheckBox7, &TForm5::CheckBox7Click, nullptr);

    for (int i = 0; i < 4; ++i) {
        const int modo = Autodetect + i;
        // Only the newly selected button acts; the one it replaces is part of the same change.
        connect(m_modos[size_t(i)], &QRadioButton::toggled, this, [this, modo](bool checked) {
            if (!checked)
                return;
            // The undo re-selects m_modo with signals blocked; lineaModo runs only during
            // creation, when the write has failed.
            cambio([this, modo] { RadioButtonClick(modo); }, [this] { lineaModo(); },
                [this] { marcarModo(m_modo); });
            // On success this records the new mode; after an undo, marcarModo has re-selected
            // m_modo, so the value stays the same.
            m_modo = modoMarcado();
        });
    }

    // Typed or chosen from the list; the program's own changes block the signal.
    connect(sEdit1, &QComboBox::editTextChanged, this,
        [this] { cambio([this] { sEdit1Change(); }, {}, [this] { mostrarNivel(m_nivel); }); });

    conectar(SpeedButton1, &QToolButton::clicked, this, &TForm5::SpeedButton1Click);
    conectar(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
}

void TForm5::conectarCasilla(QCheckBox *control, void (TForm5::*handler)(), void (TForm5::*lineas)())
{
    // checked is the new state, so the undo sets !checked; blocking the box's signals keeps that
    // reversal from running the handling again.
    connect(control, &QCheckBox::toggled, this, [this, control, handler, lineas](bool checked) {
        cambio([this, handler] { (this->*handler)(); },
            [this, lineas] {
                if (lineas)
                    (this->*lineas)();
            },
            [control, checked] {
                const QSignalBlocker blocker(control);
                control->setChecked(!checked);
            });
    });
}

// A change the user made whose key cannot be stored is undone, so that the control, the
// settings file and the template keep agreeing; the error box says why. At creation the state
// read from the file stays and its lines are set all the same; the first error is shown once,
// when creation ends.
void TForm5::cambio(const std::function<void()> &handler, const std::function<void()> &lineas,
    const std::function<void()> &deshacer)
{
    try {
        handler();
    } catch (const AppError &e) {
        if (m_creando) {
            if (!m_errorCreacion)
                m_errorCreacion = e;
            // Each handler writes its key before its line, so a failed write skipped the line;
            // lineas sets it from the control's state as read from the file.
            if (lineas)
                lineas();
            return;
        }
        // The undo runs with signals blocked, so it raises no second change.
        deshacer();
        m_ventanas.dialogs->error(e.message());
    }
}

ProfileFile TForm5::ini() const
{
    return m_ventanas.Form1->ini();
}

ConfigTemplate &TForm5::plantilla() const
{
    return m_ventanas.Form1->RichEdit1;
}

void TForm5::FormCreate()
{
    // While m_creando is set, any failure in the handling started below is sent to m_errorCreacion
    // instead of being undone.
    m_creando = true;
    const ProfileFile settings = ini();
    // Each box set to a new state runs its handling, as a click would.
    const std::pair<QCheckBox *, const BoolKey &> boxes[]
        = {{CheckBox1, Delay}, {CheckBox2, DisableSynk}, {CheckBox3, CheckCrc}, {CheckBox5, Subdir},
            {CheckBox4, DelRom}, {CheckBox6, Fondo}, {CheckBox7, Preguntar}};
    for (const auto &[box, key] : boxes)
        box->setChecked(leer(settings, key));

    // mostrarNivel blocks the list's signals, so reading the level stores nothing.
    mostrarNivel(settings.readString(Nivel.section, Nivel.name, Nivel.defaultValue));
    OEdit1->setText(settings.readString(FondoF.section, FondoF.name, FondoF.defaultValue));

    // Autodetection is selected as built; another stored value leaves it so, and stays stored.
    const int modo = settings.readInteger(GBmodos.section, GBmodos.name, GBmodos.defaultValue);
    // Only a value that isMode accepts reaches the index; for example, Autodetect + 2 selects
    // m_modos[2], which is RadioButton3.
    if (isMode(modo) && modo != Autodetect)
        m_modos[size_t(modo - Autodetect)]->setChecked(true);

    // The background line is set here in either case: an unticked box emits no toggle, and a
    // ticked box's line is rebuilt passing MinPathAtStart instead of MinPathOnTick.
    lineaFondo(MinPathAtStart);
    m_creando = false;

    // The error is copied and cleared before it is shown, so a later FormCreate starts with none.
    if (m_errorCreacion) {
        const AppError error = *m_errorCreacion;
        m_errorCreacion.reset();
        m_ventanas.dialogs->error(error.message());
    }
}

void TForm5::lineaDelay()
{
    plantilla().replaceLine(DelayLine, delayText(CheckBox1->isChecked()));
}

void TForm5::lineaSynk()
{
    plantilla().replaceLine(SyncLine, syncText(CheckBox2->isChecked()));
}

void TForm5::lineaCrc()
{
    plantilla().replaceLine(CrcLine, crcText(CheckBox3->isChecked()));
}

int TForm5::modoMarcado() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_modos[size_t(i)]->isChecked())
            return Autodetect + i;
    }
    return Autodetect;
}

void TForm5::lineaModo()
{
    plantilla().replaceLine(ModeLine, modeText(modoMarcado()));
}

void TForm5::lineaFondo(qsizetype minPath)
{
    // When backgroundText returns no text, the template keeps its current background line.
    if (const std::optional<QString> text = backgroundText(CheckBox6->isChecked(), OEdit1->text(), minPath))
        plantilla().replaceLine(BackgroundLine, *text);
}

void TForm5::CheckBox1Click()
{
    escribir(ini(), Delay, CheckBox1->isChecked());
    lineaDelay();
}

void TForm5::CheckBox2Click()
{
    escribir(ini(), DisableSynk, CheckBox2->isChecked());
    lineaSynk();
}

void TForm5::CheckBox3Click()
{
    escribir(ini(), CheckCrc, CheckBox3->isChecked());
    lineaCrc();
}

void TForm5::CheckBox4Click()
{
    escribir(ini(), DelRom, CheckBox4->isChecked());
}

void TForm5::CheckBox5Click()
{
    escribir(ini(), Subdir, CheckBox5->isChecked());
}

void TForm5::CheckBox6Click()
{
    escribir(ini(), Fondo, CheckBox6->isChecked());
    lineaFondo(MinPathOnTick);
}

void TForm5::CheckBox7Click()
{
    escribir(ini(), Preguntar, CheckBox7->isChecked());
}

void TForm5::RadioButtonClick(int modo)
{
    // The mode number itself is stored, that is Autodetect plus the button index, which is the
    // form FormCreate reads back.
    ini().writeInteger(GBmodos.section, GBmodos.name, modo);
    lineaModo();
}

void TForm5::marcarModo(int modo)
{
    // All four buttons are blocked because re-checking one also clears the other under
    // auto-exclusivity, and neither change should reach the toggled handler; each optional lets a
    // blocker be built in place, and all are released on return.
    std::array<std::optional<QSignalBlocker>, 4> blockers;
    for (size_t i = 0; i < blockers.size(); ++i)
        blockers[i].emplace(m_modos[i]);
    m_modos[size_t(modo - Autodetect)]->setChecked(true);
}

void TForm5::SpeedButton1Click()
{
    const QString current = OEdit1->text();
    // A path shorter than MinPathOnTick gives the dialog no starting folder; otherwise it opens in
    // the picture's folder.
    const QString folder = current.size() >= MinPathOnTick ? QFileInfo(current).path() : QString();
    const QString chosen = m_ventanas.dialogs->openFile(QString(), FiltrosImagen, folder, FiltroInicial);
    // An empty result stores nothing and leaves the field as it was.
    if (chosen.isEmpty())
        return;
    if (!isUsablePath(chosen)) {
        m_ventanas.dialogs->message(RutaConSalto + chosen);
        return;
    }
    // The path is stored with the platform's native separators, the same form the field and
    // template then show.
    OpenPictureDialog1Close(QDir::toNativeSeparators(chosen));
}

void TForm5::OpenPictureDialog1Close(const QString &path)
{
    // Choosing a picture does not tick the box: the path waits until the box is ticked.
    ProfileFile settings = ini();
    settings.writeString(FondoF.section, FondoF.name, path);
    escribir(settings, Fondo, CheckBox6->isChecked());
    OEdit1->setText(path);
    lineaFondo(MinPathOnTick);
}

void TForm5::mostrarNivel(const QString &text)
{
    const QSignalBlocker blocker(sEdit1);
    // Text that is not an item, such as a typed level, leaves the selection as it was, while
    // setEditText still shows it.
    const int index = sEdit1->findText(text);
    if (index >= 0)
        sEdit1->setCurrentIndex(index);
    sEdit1->setEditText(text);
    m_nivel = text;
}

void TForm5::sEdit1Change()
{
    // The text is stored as it stands; turning it into a level is left to compressionLevel in
    // nivelCompresion.
    const QString text = sEdit1->currentText();
    ini().writeString(Nivel.section, Nivel.name, text);
    // m_nivel is updated only after the write succeeds, so a failed write restores the previous
    // level.
    m_nivel = text;
}

int TForm5::nivelCompresion() const
{
    return compressionLevel(sEdit1->currentText());
}

void TForm5::Button1Click()
{
    accept();
}
