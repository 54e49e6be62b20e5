/*
 * Builds the audio/video settings dialog and keeps three things in step: its controls, the
 * settings file, and the emulator option lines held in the shared context. The constructor makes
 * the controls, binds them to caption rows 45 to 53, connects the handlers, and then runs
 * FormCreate. FormCreate reads each stored value into its control and writes the option lines that
 * value drives. After that, each handler saves its control's value and rewrites its own lines. The
 * sound box enables or disables the volume bar and the channel list, and the recording box enables
 * or disables the name field.
 */
#include "settings/AudioVideoDialog.h"

#include "emulator/ConfigTemplate.h"
#include "language/Captions.h"
#include "common/DataFolder.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/PlatformPaths.h"
#include "common/ProfileFile.h"
#include "settings/AudioVideoOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>

using namespace Qt::StringLiterals;
using namespace AudioVideoOptions;

namespace {

// Caption rows of the message table.
constexpr int FilaTitulo = 45;
constexpr int FilaActivarSonido = 46;
constexpr int FilaGrabarSonido = 47;
constexpr int FilaVolumen = 48;
constexpr int FilaNombre = 49; // the text of the name field, not a caption
constexpr int FilaOpcionesGameboy = 50;
constexpr int FilaBrillo = 51;
constexpr int FilaResolucion = 52;
constexpr int FilaAceptar = 53;

// Designed geometry.
constexpr int ClientWidth = 332;
constexpr int ClientHeight = 352;

QComboBox *crearLista(QWidget *parent, const QString &name, const QRect &geometry, const QStringList &items)
{
    auto *combo = makeControl<QComboBox>(parent, name, geometry);
    combo->addItems(items);
    // A list starts with nothing selected (index -1) until loading picks an entry.
    combo->setCurrentIndex(-1);
    return combo;
}

QSlider *crearBarra(QWidget *parent, const QString &name, const QRect &geometry, Range range)
{
    auto *bar = makeControl<QSlider>(parent, name, geometry);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(range.minimum, range.maximum);
    bar->setSingleStep(1);
    return bar;
}

// Load and save helpers. A list or a track bar set from code runs no change handling;
// a check box set from code runs its click handling.
int leer(const ProfileFile &ini, const IntegerKey &key, int defaultValue)
{
    return ini.readInteger(key.section, key.name, defaultValue);
}

// This overload uses the key's own default; the three-argument overload lets FormCreate and
// aplicarSonido pass the volume bar's position instead.
int leer(const ProfileFile &ini, const IntegerKey &key)
{
    return leer(ini, key, key.defaultValue);
}

bool leerBool(const ProfileFile &ini, const IntegerKey &key)
{
    // Any nonzero default counts as true.
    return ini.readBool(key.section, key.name, key.defaultValue != 0);
}

void cargar(QSlider *bar, int position)
{
    // Blocking valueChanged keeps a loaded value from being saved back and from rewriting its
    // option line through the change handler.
    const QSignalBlocker blocker(bar);
    bar->setValue(position); // clamped to the bar's range
}

void cargar(QComboBox *combo, int index)
{
    // An index outside the list selects nothing and reads back as -1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void guardar(ProfileFile ini, const IntegerKey &key, int value)
{
    ini.writeInteger(key.section, key.name, value);
}

void guardarBool(ProfileFile ini, const IntegerKey &key, bool value)
{
    ini.writeBool(key.section, key.name, value);
}

} // namespace

AudioVideoDialog::AudioVideoDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form3"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    // The controls must exist before captions and handlers can attach to them. FormCreate runs
    // last, so a stored "off" runs the already connected sound handler.
    createControls();
    bindCaptions();
    connectControls();
    FormCreate();
}

void AudioVideoDialog::createControls()
{
    GroupBox1 = makeControl<QGroupBox>(this, u"GroupBox1"_s, {8, 4, 316, 122});
    GroupBox1->setTitle(u"Audio"_s);
    Check1 = makeControl<QCheckBox>(GroupBox1, u"Check1"_s, {12, 22, 140, 20});
    // Because the box starts checked, loading a stored "on" emits no toggle, and only a stored
    // "off" runs Check1Click.
    Check1->setChecked(true);
    AHMAutoCombo1 = crearLista(GroupBox1, u"AHMAutoCombo1"_s, {166, 20, 138, 22}, channelItems());
    Label1 = makeControl<QLabel>(GroupBox1, u"Label1"_s, {12, 54, 64, 16});
    TrackBar1 = crearBarra(GroupBox1, u"TrackBar1"_s, {80, 48, 224, 30}, VolumeRange);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setPageStep(1);
    // The bar starts at the key's default, and FormCreate falls back to this position when no
    // volume is stored.
    cargar(TrackBar1, VolumeKey.defaultValue);
    AHMCheckbox1 = makeControl<QCheckBox>(GroupBox1, u"AHMCheckbox1"_s, {12, 90, 140, 20});
    edit1 = makeControl<QLineEdit>(GroupBox1, u"edit1"_s, {166, 88, 96, 22});
    // Typing stops at eight characters; a longer text set by a language is kept whole.
    edit1->setValidator(new TypingLimit(edit1, RecordingNameLength));
    // The name field stays disabled until the recording box is checked.
    edit1->setEnabled(false);
    Label2 = makeControl<QLabel>(GroupBox1, u"Label2"_s, u".snd"_s, {266, 91, 38, 16});

    GroupBox2 = makeControl<QGroupBox>(this, u"GroupBox2"_s, {8, 130, 316, 180});
    GroupBox2->setTitle(u"Video"_s);
    GroupBox3 = makeControl<QGroupBox>(GroupBox2, u"GroupBox3"_s, {8, 20, 300, 88});
    Label6 = makeControl<QLabel>(GroupBox3, u"Label6"_s, u"Color ="_s, {10, 26, 70, 16});
    AHMAutoCombo3 = crearLista(GroupBox3, u"AHMAutoCombo3"_s, {84, 22, 150, 22}, colourItems());
    Label5 = makeControl<QLabel>(GroupBox3, u"Label5"_s, {10, 58, 70, 16});
    TrackBar2 = crearBarra(GroupBox3, u"TrackBar2"_s, {84, 54, 168, 24}, BrightnessRange);
    TrackBar2->setPageStep(10);
    // This label shows the brightness number; FormCreate and TrackBar2Change keep it in step with
    // the bar.
    Label7 = makeControl<QLabel>(GroupBox3, u"Label7"_s, u"0"_s, {258, 58, 36, 16});
    Label3 = makeControl<QLabel>(GroupBox2, u"Label3"_s, u"Screen update frequency = "_s, {12, 120, 160, 16});
    autoc1 = crearLista(GroupBox2, u"autoc1"_s, {176, 116, 132, 22}, frameRateItems());
    Label4 = makeControl<QLabel>(GroupBox2, u"Label4"_s, {12, 150, 160, 16});
    AHMAutoCombo2 = crearLista(GroupBox2, u"AHMAutoCombo2"_s, {176, 146, 132, 22}, resolutionItems());

    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {126, 318, 80, 26});

    // Tab order follows the layout: the audio controls first, then the video controls, then the
    // button.
    setTabOrder(Check1, AHMAutoCombo1);
    setTabOrder(AHMAutoCombo1, TrackBar1);
    setTabOrder(TrackBar1, AHMCheckbox1);
    setTabOrder(AHMCheckbox1, edit1);
    setTabOrder(edit1, AHMAutoCombo3);
    setTabOrder(AHMAutoCombo3, TrackBar2);
    setTabOrder(TrackBar2, autoc1);
    setTabOrder(autoc1, AHMAutoCombo2);
    setTabOrder(AHMAutoCombo2, Button1);
}

void AudioVideoDialog::bindCaptions()
{
    m_context.captions.bind(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(FilaActivarSonido, [this](const QString &text) { Check1->setText(text); });
    m_context.captions.bind(FilaGrabarSonido, [this](const QString &text) { AHMCheckbox1->setText(text); });
    // The three plain labels share the same binding, which sets the label's text.
    const std::pair<int, QLabel *> labels[]
        = {{FilaVolumen, Label1}, {FilaBrillo, Label5}, {FilaResolucion, Label4}};
    for (const auto &[row, label] : labels)
        m_context.captions.bind(row, [label](const QString &text) { label->setText(text); });
    // A new text runs the field's change handling, which rebuilds the recording line.
    m_context.captions.bind(FilaNombre, [this](const QString &text) { edit1->setText(text); });
    m_context.captions.bind(FilaOpcionesGameboy, [this](const QString &text) { GroupBox3->setTitle(text); });
    m_context.captions.bind(FilaAceptar, [this](const QString &text) { Button1->setText(text); });
}

void AudioVideoDialog::connectControls()
{
    // Check boxes run their handling for changes made by the program as well; lists answer
    // the user's choice only, and track bars set by the program block their signals.
    connectHandler(Check1, &QCheckBox::toggled, this, &AudioVideoDialog::Check1Click);
    connectHandler(AHMCheckbox1, &QCheckBox::toggled, this, &AudioVideoDialog::AHMCheckbox1Click);
    connectHandler(edit1, &QLineEdit::textChanged, this, &AudioVideoDialog::edit1Change);
    connectHandler(TrackBar1, &QSlider::valueChanged, this, &AudioVideoDialog::TrackBar1Change);
    connectHandler(TrackBar2, &QSlider::valueChanged, this, &AudioVideoDialog::TrackBar2Change);
    connectHandler(AHMAutoCombo1, &QComboBox::activated, this, &AudioVideoDialog::AHMAutoCombo1Change);
    connectHandler(autoc1, &QComboBox::activated, this, &AudioVideoDialog::autoc1Change);
    connectHandler(AHMAutoCombo2, &QComboBox::activated, this, &AudioVideoDialog::AHMAutoCombo2Change);
    connectHandler(AHMAutoCombo3, &QComboBox::activated, this, &AudioVideoDialog::AHMAutoCombo3Change);
    // Escape rejects the dialog, which closes it as the button does.
    connectHandler(Button1, &QPushButton::clicked, this, &AudioVideoDialog::Button1Click);
}

// Every option-line write in this dialog goes through here into the shared template.
void AudioVideoDialog::replaceLine(int n, const QString &text)
{
    m_context.optionLines.replaceLine(n, text);
}

void AudioVideoDialog::replaceLines(int first, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        replaceLine(first + i, texts.at(i));
}

void AudioVideoDialog::FormCreate()
{
    const ProfileFile ini = m_context.data.settings();
    // With no stored volume, the bar keeps the default it was given in createControls.
    cargar(TrackBar1, leer(ini, VolumeKey, TrackBar1->value()));
    // Clearing the box runs the sound handling here and now.
    const bool sonido = leerBool(ini, SoundKey);
    Check1->setChecked(sonido);
    // A stored index outside the list leaves nothing selected, so currentIndex reads -1 below.
    cargar(AHMAutoCombo1, leer(ini, ChannelKey));
    cargar(TrackBar2, leer(ini, BrightnessKey));
    cargar(AHMAutoCombo2, leer(ini, ResolutionKey));
    cargar(autoc1, leer(ini, FrameRateKey));
    cargar(AHMAutoCombo3, leer(ini, ColourKey));

    // This runs in both cases. When the stored value is "off", Check1Click has already run, and
    // this rewrites the same lines. When it is "on", this is the only place the sound, volume and
    // channel lines get written during loading.
    aplicarSonido(sonido, VolumeKey.defaultValue);
    replaceLine(FrameRateLine, frameRateText(autoc1->currentIndex()));
    replaceLine(ResolutionLine, resolutionText(AHMAutoCombo2->currentIndex()));
    // The stored palette line.
    replaceLine(PaletteLine, ini.readString(PaletteKey.section, PaletteKey.name, PaletteKey.defaultValue));
    // The standard colours leave the colour lines as the template starts them.
    const int color = AHMAutoCombo3->currentIndex();
    if (color != 0)
        replaceLines(FirstColourLine, colourTexts(color));
    // The bar has already clamped the stored brightness, so the label and the brightness lines use
    // a value inside its range.
    Label7->setText(QString::number(TrackBar2->value()));
    replaceLines(FirstBrightnessLine, brightnessTexts(TrackBar2->value()));
}

// Enables or disables the volume bar and the channel list. When sound is on, it reloads the stored
// volume, falling back to volumenPorDefecto, and writes the volume and channel lines from the
// controls. When sound is off, both lines get the off text, but the stored volume and channel stay
// untouched.
void AudioVideoDialog::aplicarSonido(bool on, int volumenPorDefecto)
{
    replaceLine(SoundLine, soundText(on));
    TrackBar1->setEnabled(on);
    if (on) {
        // cargar blocks the bar's signal, so reloading the volume does not save it again.
        cargar(TrackBar1, leer(m_context.data.settings(), VolumeKey, volumenPorDefecto));
        replaceLine(VolumeLine, volumeText(TrackBar1->value()));
        replaceLine(ChannelLine, channelText(AHMAutoCombo1->currentIndex()));
    } else {
        replaceLine(VolumeLine, offText());
        replaceLine(ChannelLine, offText());
    }
    AHMAutoCombo1->setEnabled(on);
}

void AudioVideoDialog::Check1Click()
{
    const bool on = Check1->isChecked();
    // The new state is saved before aplicarSonido. Passing the bar's position keeps it where it is
    // when no volume is stored.
    guardarBool(m_context.data.settings(), SoundKey, on);
    aplicarSonido(on, TrackBar1->value());
}

void AudioVideoDialog::TrackBar1Change()
{
    // Only the user's moves reach this handler, because positions set by the program are loaded
    // with signals blocked.
    guardar(m_context.data.settings(), VolumeKey, TrackBar1->value());
    replaceLine(VolumeLine, volumeText(TrackBar1->value()));
}

void AudioVideoDialog::AHMAutoCombo1Change()
{
    // activated fires only on the user's choice, so loading a stored index never writes it back.
    guardar(m_context.data.settings(), ChannelKey, AHMAutoCombo1->currentIndex());
    replaceLine(ChannelLine, channelText(AHMAutoCombo1->currentIndex()));
}

void AudioVideoDialog::autoc1Change()
{
    guardar(m_context.data.settings(), FrameRateKey, autoc1->currentIndex());
    replaceLine(FrameRateLine, frameRateText(autoc1->currentIndex()));
}

void AudioVideoDialog::AHMAutoCombo2Change()
{
    guardar(m_context.data.settings(), ResolutionKey, AHMAutoCombo2->currentIndex());
    replaceLine(ResolutionLine, resolutionText(AHMAutoCombo2->currentIndex()));
}

void AudioVideoDialog::AHMAutoCombo3Change()
{
    const int color = AHMAutoCombo3->currentIndex();
    ProfileFile ini = m_context.data.settings();
    guardar(ini, ColourKey, color);
    // Both the index and the palette text are stored, so FormCreate can restore the palette line
    // directly from the settings.
    ini.writeString(PaletteKey.section, PaletteKey.name, paletteText(color));
    // Unlike FormCreate, this also rewrites the colour lines when index 0 is chosen.
    replaceLines(FirstColourLine, colourTexts(color));
    replaceLine(PaletteLine, paletteText(color));
}

void AudioVideoDialog::TrackBar2Change()
{
    const int brillo = TrackBar2->value();
    guardar(m_context.data.settings(), BrightnessKey, brillo);
    Label7->setText(QString::number(brillo));
    replaceLines(FirstBrightnessLine, brightnessTexts(brillo));
}

void AudioVideoDialog::AHMCheckbox1Click()
{
    // The field is enabled to match the box, and then the recording line is rebuilt.
    edit1->setEnabled(AHMCheckbox1->isChecked());
    grabarSonido();
}

void AudioVideoDialog::edit1Change()
{
    grabarSonido();
}

void AudioVideoDialog::grabarSonido()
{
    // Every rebuild makes sure the sound folder exists before naming it in the line.
    const QString carpeta = PlatformPaths::soundFolder();
    // A folder that cannot be made is not reported; the line names it all the same.
    QDir().mkpath(carpeta);
    // The line depends on the box, the folder and the name. Checking, unchecking, typing and a new
    // caption for row 49 all rebuild it.
    replaceLine(RecordingLine, recordingText(AHMCheckbox1->isChecked(), carpeta, edit1->text()));
}

void AudioVideoDialog::Button1Click()
{
    // Nothing is saved here, because each handler has already written its own value.
    accept();
}
