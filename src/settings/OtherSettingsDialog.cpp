/*
 * A dialog for miscellaneous emulator options: three flags that each have a template line, a
 * background picture, the Game Boy mode, and compression choices. Every change to a control goes
 * through cambio, which runs the handler (write the key, then set the line). If the handler throws
 * an AppError, cambio puts the control back, with its signals blocked, and shows the error. m_modo
 * and m_nivel hold the last accepted mode and level, which the undo restores. compressChoices
 * exposes the compression boxes and the level to other code.
 */
#include "settings/OtherSettingsDialog.h"

#include "language/Captions.h"
#include "common/DataFolder.h"
#include "app/Application.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "common/UserDialogs.h"
#include "emulator/ConfigTemplate.h"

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

OtherSettingsDialog::OtherSettingsDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form5"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    bindCaptions();
    connectControls();
    FormCreate();
}

void OtherSettingsDialog::createControls()
{
    // These three captions are set here and are never bound to the message table.
    CheckBox1 = makeControl<QCheckBox>(this, u"CheckBox1"_s, u"Delay Screen Refresh"_s, {12, 8, 226, 18});
    CheckBox2 = makeControl<QCheckBox>(this, u"CheckBox2"_s, u"Disable Synk"_s, {12, 27, 226, 18});
    CheckBox3 = makeControl<QCheckBox>(this, u"CheckBox3"_s, u"Ckeck Rom Crc"_s, {12, 46, 226, 18});

    GroupBox4 = makeControl<QGroupBox>(this, u"GroupBox4"_s, {6, 70, 238, 50});
    // The box has no text of its own; the group title stands as its label.
    CheckBox6 = makeControl<QCheckBox>(GroupBox4, u"CheckBox6"_s, {8, 22, 18, 18});
    OEdit1 = makeControl<QLineEdit>(GroupBox4, u"OEdit1"_s, {28, 20, 174, 22});
    // Right-aligned, so that the end of a long path, the file name, is what shows.
    OEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OEdit1->setValidator(new TypingLimit(OEdit1, TypedLimit));
    SpeedButton1 = makeControl<QToolButton>(GroupBox4, u"SpeedButton1"_s, u"..."_s, {206, 20, 24, 22});
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);

    GroupBox3 = makeControl<QGroupBox>(this, u"GroupBox3"_s, {6, 126, 238, 98});
    // The four buttons are named RadioButton1 to RadioButton4 and sit at tops 20, 39, 58 and 77.
    for (int i = 0; i < 4; ++i)
        m_modos[size_t(i)]
            = makeControl<QRadioButton>(GroupBox3, u"RadioButton%1"_s.arg(i + 1), {10, 20 + i * 19, 220, 18});
    RadioButton1 = m_modos[0];
    RadioButton2 = m_modos[1];
    RadioButton3 = m_modos[2];
    RadioButton4 = m_modos[3];
    // This is set before the handlers are connected, so it writes nothing.
    RadioButton1->setChecked(true);

    GroupBox2 = makeControl<QGroupBox>(this, u"GroupBox2"_s, {6, 230, 238, 104});
    Label1 = makeControl<QLabel>(GroupBox2, u"Label1"_s, {10, 22, 150, 18});
    sEdit1 = makeControl<QComboBox>(GroupBox2, u"sEdit1"_s, {170, 19, 56, 22});
    sEdit1->setEditable(true);
    // A typed level is only stored, never added to the list.
    sEdit1->setInsertPolicy(QComboBox::NoInsert);
    for (int level = MinLevel; level <= MaxLevel; ++level)
        sEdit1->addItem(QString::number(level));
    sEdit1->setMaxVisibleItems(MaxLevel);
    sEdit1->setValidator(new TypingLimit(sEdit1->lineEdit(), TypedLimit));
    const QString hint = u"9 = Máxima Compresión\n1 = Mínima Compresión"_s;
    Label1->setToolTip(hint);
    sEdit1->setToolTip(hint);
    // This also sets m_nivel, so an undo has a level to restore even before FormCreate loads one.
    mostrarNivel(Nivel.defaultValue);
    CheckBox4 = makeControl<QCheckBox>(GroupBox2, u"CheckBox4"_s, {10, 46, 222, 18});
    CheckBox5 = makeControl<QCheckBox>(GroupBox2, u"CheckBox5"_s, {10, 64, 222, 18});
    // CheckBox5 and CheckBox7 start checked by design, so a stored false runs their handlers when
    // FormCreate loads it.
    CheckBox5->setChecked(true);
    CheckBox7 = makeControl<QCheckBox>(GroupBox2, u"CheckBox7"_s, {10, 82, 222, 18});
    CheckBox7->setChecked(true);

    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {83, 340, 84, 25});
    Button1->setDefault(true);
}

void OtherSettingsDialog::bindCaptions()
{
    m_context.captions.bind(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    const std::pair<int, QGroupBox *> groups[]
        = {{FilaFondo, GroupBox4}, {FilaModos, GroupBox3}, {FilaCompresion, GroupBox2}};
    for (const auto &[row, group] : groups)
        m_context.captions.bind(row, [group](const QString &text) { group->setTitle(text); });
    // Rows FilaAutodetectar to FilaAutodetectar + 3 (64 to 67) caption the four mode buttons,
    // which is why FilaCompresion is 68.
    for (int i = 0; i < 4; ++i) {
        QRadioButton *radio = m_modos[size_t(i)];
        m_context.captions.bind(FilaAutodetectar + i, [radio](const QString &text) { radio->setText(text); });
    }
    m_context.captions.bind(FilaNivel, [this](const QString &text) { Label1->setText(text); });
    const std::pair<int, QAbstractButton *> buttons[] = {{FilaBorrarRom, CheckBox4},
        {FilaSinDirectorios, CheckBox5}, {FilaPreguntar, CheckBox7}, {FilaAceptar, Button1}};
    for (const auto &[row, button] : buttons)
        m_context.captions.bind(row, [button](const QString &text) { button->setText(text); });
}

void OtherSettingsDialog::connectControls()
{
    connectCheckBox(CheckBox1, &OtherSettingsDialog::CheckBox1Click, &OtherSettingsDialog::lineaDelay);
    connectCheckBox(CheckBox2, &OtherSettingsDialog::CheckBox2Click, &OtherSettingsDialog::lineaSynk);
    connectCheckBox(CheckBox3, &OtherSettingsDialog::CheckBox3Click, &OtherSettingsDialog::lineaCrc);
    // A null line function is for boxes that only store a key and own no template line.
    connectCheckBox(CheckBox4, &OtherSettingsDialog::CheckBox4Click, nullptr);
    connectCheckBox(CheckBox5, &OtherSettingsDialog::CheckBox5Click, nullptr);
    connectCheckBox(CheckBox6, &OtherSettingsDialog::CheckBox6Click, &OtherSettingsDialog::lineaFondoTick);
    connectCheckBox(CheckBox7, &OtherSettingsDialog::CheckBox7Click, nullptr);

    for (int i = 0; i < 4; ++i) {
        const int modo = Autodetect + i;
        // Only the newly selected button acts; the one it replaces is part of the same change.
        connect(m_modos[size_t(i)], &QRadioButton::toggled, this, [this, modo](bool checked) {
            if (!checked)
                return;
            // The undo marks m_modo, which still holds the previous mode because it is only
            // updated after cambio returns. After a failed write, modoMarcado therefore reads the
            // previous mode back.
            cambio([this, modo] { RadioButtonClick(modo); }, [this] { lineaModo(); },
                [this] { marcarModo(m_modo); });
            m_modo = modoMarcado();
        });
    }

    // Typed or chosen from the list; the program's own changes block the signal.
    connect(sEdit1, &QComboBox::editTextChanged, this,
        [this] { cambio([this] { sEdit1Change(); }, {}, [this] { mostrarNivel(m_nivel); }); });

    connectHandler(SpeedButton1, &QToolButton::clicked, this, &OtherSettingsDialog::SpeedButton1Click);
    connectHandler(Button1, &QPushButton::clicked, this, &OtherSettingsDialog::Button1Click);
}

void OtherSettingsDialog::connectCheckBox(QCheckBox *control, void (OtherSettingsDialog::*handler)(), void (OtherSettingsDialog::*lineas)())
{
    // The undo puts back the opposite of the new state with the box's signals blocked, so the undo
    // does not start a second cambio.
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
void OtherSettingsDialog::cambio(const std::function<void()> &handler, const std::function<void()> &lineas,
    const std::function<void()> &deshacer)
{
    // Only AppError is caught; any other exception leaves cambio.
    try {
        handler();
    } catch (const AppError &e) {
        if (m_creando) {
            if (!m_errorCreacion)
                m_errorCreacion = e;
            // The line functions are empty for the level, and do nothing for the boxes that own no
            // line.
            if (lineas)
                lineas();
            return;
        }
        deshacer();
        m_context.dialogs.error(e.message());
    }
}

ProfileFile OtherSettingsDialog::ini() const
{
    return m_context.data.settings();
}

ConfigTemplate &OtherSettingsDialog::plantilla() const
{
    return m_context.optionLines;
}

void OtherSettingsDialog::FormCreate()
{
    // The setChecked calls below run the box handlers, so cambio has to know that it is still in
    // creation.
    m_creando = true;
    const ProfileFile settings = ini();
    // Each box set to a new state runs its handling, as a click would.
    const std::pair<QCheckBox *, const BoolKey &> boxes[]
        = {{CheckBox1, Delay}, {CheckBox2, DisableSynk}, {CheckBox3, CheckCrc}, {CheckBox5, Subdir},
            {CheckBox4, DelRom}, {CheckBox6, Fondo}, {CheckBox7, Preguntar}};
    // A box whose stored state equals its designed state emits nothing, so its key and line stay
    // as they are. For example, CheckBox1 is unchecked by design, so a stored false leaves the
    // delay line unchanged.
    for (const auto &[box, key] : boxes)
        box->setChecked(leer(settings, key));

    // Signals are blocked inside mostrarNivel, so loading the level does not write it back.
    mostrarNivel(settings.readString(Nivel.section, Nivel.name, Nivel.defaultValue));
    OEdit1->setText(settings.readString(FondoF.section, FondoF.name, FondoF.defaultValue));

    // Autodetection is selected as built; another stored value leaves it so, and stays stored.
    const int modo = settings.readInteger(GBmodos.section, GBmodos.name, GBmodos.defaultValue);
    // Checking another button emits toggled, which rewrites the same mode, sets the mode line and
    // updates m_modo. A stored Autodetect emits nothing and leaves the mode line unchanged.
    if (isMode(modo) && modo != Autodetect)
        m_modos[size_t(modo - Autodetect)]->setChecked(true);

    // A CheckBox6 ticked from the file has already run lineaFondo at 946, while OEdit1 was still
    // empty. This call recomputes the background line with the stored path.
    lineaFondo(MinPathAtStart);
    m_creando = false;

    if (m_errorCreacion) {
        // The error is copied and cleared before it is shown, so a later creation starts with no
        // pending error.
        const AppError error = *m_errorCreacion;
        m_errorCreacion.reset();
        m_context.dialogs.error(error.message());
    }
}

void OtherSettingsDialog::lineaDelay()
{
    plantilla().replaceLine(DelayLine, delayText(CheckBox1->isChecked()));
}

void OtherSettingsDialog::lineaSynk()
{
    plantilla().replaceLine(SyncLine, syncText(CheckBox2->isChecked()));
}

void OtherSettingsDialog::lineaCrc()
{
    plantilla().replaceLine(CrcLine, crcText(CheckBox3->isChecked()));
}

int OtherSettingsDialog::modoMarcado() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_modos[size_t(i)]->isChecked())
            return Autodetect + i;
    }
    // If no button is checked, Autodetect is assumed.
    return Autodetect;
}

void OtherSettingsDialog::lineaModo()
{
    plantilla().replaceLine(ModeLine, modeText(modoMarcado()));
}

void OtherSettingsDialog::lineaFondo(qsizetype minPath)
{
    // When backgroundText yields no text, the background line keeps its previous content.
    if (const std::optional<QString> text = backgroundText(CheckBox6->isChecked(), OEdit1->text(), minPath))
        plantilla().replaceLine(BackgroundLine, *text);
}

void OtherSettingsDialog::CheckBox1Click()
{
    escribir(ini(), Delay, CheckBox1->isChecked());
    lineaDelay();
}

void OtherSettingsDialog::CheckBox2Click()
{
    escribir(ini(), DisableSynk, CheckBox2->isChecked());
    lineaSynk();
}

void OtherSettingsDialog::CheckBox3Click()
{
    escribir(ini(), CheckCrc, CheckBox3->isChecked());
    lineaCrc();
}

void OtherSettingsDialog::CheckBox4Click()
{
    escribir(ini(), DelRom, CheckBox4->isChecked());
}

void OtherSettingsDialog::CheckBox5Click()
{
    escribir(ini(), Subdir, CheckBox5->isChecked());
}

void OtherSettingsDialog::CheckBox6Click()
{
    escribir(ini(), Fondo, CheckBox6->isChecked());
    lineaFondo(MinPathOnTick);
}

void OtherSettingsDialog::CheckBox7Click()
{
    escribir(ini(), Preguntar, CheckBox7->isChecked());
}

void OtherSettingsDialog::RadioButtonClick(int modo)
{
    // The mode is written before the line, so a failed write throws before the template changes.
    ini().writeInteger(GBmodos.section, GBmodos.name, modo);
    lineaModo();
}

void OtherSettingsDialog::marcarModo(int modo)
{
    // All four buttons are blocked, because checking one clears another in the group, and each of
    // those changes would otherwise emit toggled. modo must be between Autodetect and Autodetect +
    // 3.
    std::array<std::optional<QSignalBlocker>, 4> blockers;
    for (size_t i = 0; i < blockers.size(); ++i)
        blockers[i].emplace(m_modos[i]);
    m_modos[size_t(modo - Autodetect)]->setChecked(true);
}

void OtherSettingsDialog::SpeedButton1Click()
{
    const QString current = OEdit1->text();
    // A shorter path opens the dialog with no start folder.
    const QString folder = current.size() >= MinPathOnTick ? QFileInfo(current).path() : QString();
    const QString chosen = m_context.dialogs.openFile(QString(), FiltrosImagen, folder, FiltroInicial);
    if (chosen.isEmpty())
        return;
    if (!isUsablePath(chosen)) {
        m_context.dialogs.message(RutaConSalto + chosen);
        return;
    }
    // The path is stored with native separators, as it will be shown and written.
    OpenPictureDialog1Close(QDir::toNativeSeparators(chosen));
}

void OtherSettingsDialog::OpenPictureDialog1Close(const QString &path)
{
    // Choosing a picture does not tick the box: the path waits until the box is ticked.
    ProfileFile settings = ini();
    // Both keys are written here without going through cambio, so a failing write here is not
    // undone.
    settings.writeString(FondoF.section, FondoF.name, path);
    escribir(settings, Fondo, CheckBox6->isChecked());
    OEdit1->setText(path);
    lineaFondo(MinPathOnTick);
}

void OtherSettingsDialog::mostrarNivel(const QString &text)
{
    const QSignalBlocker blocker(sEdit1);
    // A text that matches an item selects it, for example "5". Any other text is only set as the
    // edit text below.
    const int index = sEdit1->findText(text);
    if (index >= 0)
        sEdit1->setCurrentIndex(index);
    // This comes after the index change, so the edit shows exactly the given text.
    sEdit1->setEditText(text);
    m_nivel = text;
}

void OtherSettingsDialog::sEdit1Change()
{
    const QString text = sEdit1->currentText();
    // The text is stored as typed. m_nivel is only updated once the write has succeeded, so a
    // failed write keeps the old level as the undo target.
    ini().writeString(Nivel.section, Nivel.name, text);
    m_nivel = text;
}

int OtherSettingsDialog::nivelCompresion() const
{
    return compressionLevel(sEdit1->currentText());
}

ArchiveCommands::CompressChoices OtherSettingsDialog::compressChoices() const
{
    // The values are given in the order of CheckBox7, CheckBox5, CheckBox4, then the level.
    return {CheckBox7->isChecked(), CheckBox5->isChecked(), CheckBox4->isChecked(), nivelCompresion()};
}

void OtherSettingsDialog::Button1Click()
{
    accept();
}
