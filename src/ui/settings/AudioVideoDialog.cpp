/*
 * A fixed-size modal dialog for sound, recording and display options that keeps the stored
 * settings and the context's option lines in step. The constructor creates the controls, binds
 * their captions, connects their handlers and loads the settings, in that order. Loading fills the
 * controls without running list or track-bar handlers, then writes every governed line once. After
 * that, each handler stores its setting and rewrites its own line or lines at once, so a change
 * reaches the lines without waiting for OK, which only accepts.
 */
#include "ui/settings/AudioVideoDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/settings/AudioVideoOptions.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace Qt::StringLiterals;
using namespace AudioVideoOptions;

namespace {

// Designed geometry.
constexpr int ClientWidth = 332;
// Designed client height; with ClientWidth it is the dialog's fixed size.
constexpr int ClientHeight = 352;

// Starts with no item current, so a list shows nothing until the settings choose an index.
QComboBox *makeCombo(QWidget *parent, const QString &name, const QRect &geometry, const QStringList &items)
{
    auto *combo = makeControl<QComboBox>(parent, name, geometry);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

// The bar's range comes from the option's Range; single steps move it one unit.
QSlider *makeSlider(QWidget *parent, const QString &name, const QRect &geometry, Range range)
{
    auto *bar = makeControl<QSlider>(parent, name, geometry);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(range.minimum, range.maximum);
    bar->setSingleStep(1);
    return bar;
}

// A list or a track bar set from code runs no change handling; a check box set from code runs
// its click handling.
void setSilently(QSlider *bar, int position)
{
    // Blocks valueChanged until the end of the scope, so setting a position from code does not
    // write it back to the settings or rewrite its lines.
    const QSignalBlocker blocker(bar);
    bar->setValue(position); // clamped to the bar's range
}

void setSilently(QComboBox *combo, int index)
{
    // An index outside the list selects nothing and reads back as -1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

// Controls must exist before the caption lambdas refer to them, and handlers must be connected
// before loadSettings so that clearing the sound box runs onSoundToggled.
AudioVideoDialog::AudioVideoDialog(AppContext &context, std::function<QString()> romFolder, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_romFolder(std::move(romFolder))
{
    setObjectName(u"audioVideoDialog"_s);
    setModal(true);
    // The dialog cannot be resized from its designed geometry.
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    bindCaptions();
    connectControls();
    loadSettings();
}

void AudioVideoDialog::createControls()
{
    audioGroup = makeControl<QGroupBox>(this, u"audioGroup"_s, {8, 4, 316, 122});
    audioGroup->setTitle(u"Audio"_s);
    soundCheck = makeControl<QCheckBox>(audioGroup, u"soundCheck"_s, {12, 22, 140, 20});
    // Starts checked, so a stored sound-off setting changes the state during loading and fires
    // toggled.
    soundCheck->setChecked(true);
    channelsCombo = makeCombo(audioGroup, u"channelsCombo"_s, {166, 20, 138, 22}, channelItems());
    volumeLabel = makeControl<QLabel>(audioGroup, u"volumeLabel"_s, {12, 54, 64, 16});
    volumeSlider = makeSlider(audioGroup, u"volumeSlider"_s, {80, 48, 224, 30}, VolumeRange);
    volumeSlider->setTickPosition(QSlider::TicksBelow);
    // One tick and one page step per volume unit, so each key press moves the volume one level.
    volumeSlider->setTickInterval(1);
    volumeSlider->setPageStep(1);
    // This default position is what loadSettings falls back on when no volume is stored.
    setSilently(volumeSlider, VolumeKey.defaultValue);
    recordCheck = makeControl<QCheckBox>(audioGroup, u"recordCheck"_s, {12, 90, 140, 20});
    recordingNameEdit = makeControl<QLineEdit>(audioGroup, u"recordingNameEdit"_s, {166, 88, 96, 22});
    // Typing stops at eight characters; a longer text set by a language is kept whole.
    recordingNameEdit->setValidator(new TypingLimit(recordingNameEdit, RecordingNameLength));
    // Enabled only while recording is checked, through onRecordToggled.
    recordingNameEdit->setEnabled(false);
    recordingExtensionLabel
        = makeControl<QLabel>(audioGroup, u"recordingExtensionLabel"_s, u".snd"_s, {266, 91, 38, 16});

    videoGroup = makeControl<QGroupBox>(this, u"videoGroup"_s, {8, 130, 316, 180});
    videoGroup->setTitle(u"Video"_s);
    monochromeGroup = makeControl<QGroupBox>(videoGroup, u"monochromeGroup"_s, {8, 20, 300, 88});
    paletteLabel = makeControl<QLabel>(monochromeGroup, u"paletteLabel"_s, u"Color ="_s, {10, 26, 70, 16});
    paletteCombo = makeCombo(monochromeGroup, u"paletteCombo"_s, {84, 22, 150, 22}, colourItems());
    brightnessLabel = makeControl<QLabel>(monochromeGroup, u"brightnessLabel"_s, {10, 58, 70, 16});
    brightnessSlider = makeSlider(monochromeGroup, u"brightnessSlider"_s, {84, 54, 168, 24}, BrightnessRange);
    // Page Up and Page Down move brightness ten units at a time.
    brightnessSlider->setPageStep(10);
    brightnessValueLabel
        = makeControl<QLabel>(monochromeGroup, u"brightnessValueLabel"_s, u"0"_s, {258, 58, 36, 16});
    frameRateLabel = makeControl<QLabel>(
        videoGroup, u"frameRateLabel"_s, u"Screen update frequency = "_s, {12, 120, 160, 16});
    frameRateCombo = makeCombo(videoGroup, u"frameRateCombo"_s, {176, 116, 132, 22}, frameRateItems());
    resolutionLabel = makeControl<QLabel>(videoGroup, u"resolutionLabel"_s, {12, 150, 160, 16});
    resolutionCombo = makeCombo(videoGroup, u"resolutionCombo"_s, {176, 146, 132, 22}, resolutionItems());

    okButton = makeControl<QPushButton>(this, u"okButton"_s, {126, 318, 80, 26});
    // Enter presses OK.
    okButton->setDefault(true);

    // Each caption names its control, and takes its mnemonic when a language gives one.
    volumeLabel->setBuddy(volumeSlider);
    paletteLabel->setBuddy(paletteCombo);
    brightnessLabel->setBuddy(brightnessSlider);
    frameRateLabel->setBuddy(frameRateCombo);
    resolutionLabel->setBuddy(resolutionCombo);

    setTabOrder(soundCheck, channelsCombo);
    setTabOrder(channelsCombo, volumeSlider);
    setTabOrder(volumeSlider, recordCheck);
    setTabOrder(recordCheck, recordingNameEdit);
    setTabOrder(recordingNameEdit, paletteCombo);
    setTabOrder(paletteCombo, brightnessSlider);
    setTabOrder(brightnessSlider, frameRateCombo);
    setTabOrder(frameRateCombo, resolutionCombo);
    setTabOrder(resolutionCombo, okButton);
}

void AudioVideoDialog::bindCaptions()
{
    m_context.captions.bind(
        MessageRow::AudioVideoTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::SoundOnCheck, [this](const QString &text) { soundCheck->setText(text); });
    m_context.captions.bind(
        MessageRow::RecordSoundCheck, [this](const QString &text) { recordCheck->setText(text); });
    // Each plain label is paired with its caption row; each lambda keeps only its own label
    // pointer.
    const std::pair<int, QLabel *> labels[] = {{MessageRow::VolumeLabel, volumeLabel},
        {MessageRow::BrightnessLabel, brightnessLabel}, {MessageRow::ResolutionLabel, resolutionLabel}};
    for (const auto &[row, label] : labels)
        m_context.captions.bind(row, [label](const QString &text) { label->setText(text); });
    // A new text runs the field's change handling, which rebuilds the recording line.
    m_context.captions.bind(
        MessageRow::RecordingNameLabel, [this](const QString &text) { recordingNameEdit->setText(text); });
    m_context.captions.bind(
        MessageRow::NormalGameBoyGroup, [this](const QString &text) { monochromeGroup->setTitle(text); });
    m_context.captions.bind(
        MessageRow::AudioVideoAccept, [this](const QString &text) { okButton->setText(text); });
    // Sets only the accessible name, not the field's text.
    m_context.captions.bind(ProgramTexts::RecordingNameEditName,
        [this](const QString &name) { recordingNameEdit->setAccessibleName(name); });
}

void AudioVideoDialog::connectControls()
{
    // Check boxes run their handling for changes made by the program as well; lists answer
    // the user's choice only, and track bars set by the program block their signals.
    connectHandler(soundCheck, &QCheckBox::toggled, this, &AudioVideoDialog::onSoundToggled);
    connectHandler(recordCheck, &QCheckBox::toggled, this, &AudioVideoDialog::onRecordToggled);
    connectHandler(
        recordingNameEdit, &QLineEdit::textChanged, this, &AudioVideoDialog::onRecordingNameChanged);
    connectHandler(volumeSlider, &QSlider::valueChanged, this, &AudioVideoDialog::onVolumeChanged);
    connectHandler(brightnessSlider, &QSlider::valueChanged, this, &AudioVideoDialog::onBrightnessChanged);
    // activated fires only on the user's choice, so setSilently's index changes run no handler.
    connectHandler(channelsCombo, &QComboBox::activated, this, &AudioVideoDialog::onChannelsChosen);
    connectHandler(frameRateCombo, &QComboBox::activated, this, &AudioVideoDialog::onFrameRateChosen);
    connectHandler(resolutionCombo, &QComboBox::activated, this, &AudioVideoDialog::onResolutionChosen);
    connectHandler(paletteCombo, &QComboBox::activated, this, &AudioVideoDialog::onPaletteChosen);
    // Escape rejects the dialog, which closes it as the button does.
    connectHandler(okButton, &QPushButton::clicked, this, &AudioVideoDialog::onOkClicked);
}

// Every line change goes through the context's option lines, which are shared beyond this dialog.
void AudioVideoDialog::replaceLine(int n, const QString &text)
{
    m_context.optionLines.replaceLine(n, text);
}

// Writes texts to consecutive lines starting at first: three texts from FirstColourLine fill that
// line and the two after it.
void AudioVideoDialog::replaceLines(int first, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        replaceLine(first + i, texts.at(i));
}

void AudioVideoDialog::loadSettings()
{
    const ProfileFile ini = m_context.data.settings();
    // The slider already sits at the default, so this reads the stored volume or leaves the
    // default.
    setSilently(volumeSlider, ini.read(VolumeKey.withDefault(volumeSlider->value())));
    // Clearing the box runs the sound handling here and now.
    const bool soundOn = ini.read(SoundKey);
    soundCheck->setChecked(soundOn);
    // Indexes are read as stored; one outside a list leaves it with nothing selected.
    setSilently(channelsCombo, ini.read(ChannelKey));
    setSilently(brightnessSlider, ini.read(BrightnessKey));
    setSilently(resolutionCombo, ini.read(ResolutionKey));
    setSilently(frameRateCombo, ini.read(FrameRateKey));
    setSilently(paletteCombo, ini.read(ColourKey));

    // Runs whether or not the box changed state, so the sound, volume and channel lines are always
    // written once.
    applySound(soundOn, VolumeKey.defaultValue);
    // Lines are built from the list indexes as clamped by setSilently, not from the raw stored
    // numbers.
    replaceLine(FrameRateLine, frameRateText(frameRateCombo->currentIndex()));
    replaceLine(ResolutionLine, resolutionText(resolutionCombo->currentIndex()));
    // The stored palette line.
    replaceLine(PaletteLine, ini.read(PaletteKey));
    // The standard colours leave the colour lines as the template starts them.
    const int colour = paletteCombo->currentIndex();
    // Any index but 0 rewrites the colour lines, including -1 when the stored index lies outside
    // the list.
    if (colour != 0)
        replaceLines(FirstColourLine, colourTexts(colour));
    // The number beside the bar and the brightness lines follow the bar's clamped position.
    brightnessValueLabel->setText(QString::number(brightnessSlider->value()));
    replaceLines(FirstBrightnessLine, brightnessTexts(brightnessSlider->value()));
}

// Sound off writes the off text to both the volume and channel lines and disables both controls;
// sound on reads the volume back from the settings, falling back to fallbackVolume.
void AudioVideoDialog::applySound(bool on, int fallbackVolume)
{
    replaceLine(SoundLine, soundText(on));
    volumeSlider->setEnabled(on);
    if (on) {
        // Set silently, so reading the stored volume does not store it again through
        // onVolumeChanged.
        setSilently(volumeSlider, m_context.data.settings().read(VolumeKey.withDefault(fallbackVolume)));
        replaceLine(VolumeLine, volumeText(volumeSlider->value()));
        replaceLine(ChannelLine, channelText(channelsCombo->currentIndex()));
    } else {
        replaceLine(VolumeLine, offText());
        replaceLine(ChannelLine, offText());
    }
    channelsCombo->setEnabled(on);
}

// The current slider position is the fallback, so a stored volume wins and the bar otherwise keeps
// its place.
void AudioVideoDialog::onSoundToggled()
{
    const bool on = soundCheck->isChecked();
    m_context.data.settings().write(SoundKey, on);
    applySound(on, volumeSlider->value());
}

void AudioVideoDialog::onVolumeChanged()
{
    // Runs on every step of a drag, storing each position as it passes.
    m_context.data.settings().write(VolumeKey, volumeSlider->value());
    replaceLine(VolumeLine, volumeText(volumeSlider->value()));
}

void AudioVideoDialog::onChannelsChosen()
{
    m_context.data.settings().write(ChannelKey, channelsCombo->currentIndex());
    replaceLine(ChannelLine, channelText(channelsCombo->currentIndex()));
}

void AudioVideoDialog::onFrameRateChosen()
{
    m_context.data.settings().write(FrameRateKey, frameRateCombo->currentIndex());
    replaceLine(FrameRateLine, frameRateText(frameRateCombo->currentIndex()));
}

void AudioVideoDialog::onResolutionChosen()
{
    m_context.data.settings().write(ResolutionKey, resolutionCombo->currentIndex());
    replaceLine(ResolutionLine, resolutionText(resolutionCombo->currentIndex()));
}

// Stores both the list index and the palette line's text; unlike loadSettings, choosing index 0
// also rewrites the colour lines.
void AudioVideoDialog::onPaletteChosen()
{
    const int colour = paletteCombo->currentIndex();
    ProfileFile ini = m_context.data.settings();
    ini.write(ColourKey, colour);
    ini.write(PaletteKey, paletteText(colour));
    replaceLines(FirstColourLine, colourTexts(colour));
    replaceLine(PaletteLine, paletteText(colour));
}

void AudioVideoDialog::onBrightnessChanged()
{
    // Each value is stored, shown beside the bar and turned into the brightness lines.
    const int brightness = brightnessSlider->value();
    m_context.data.settings().write(BrightnessKey, brightness);
    brightnessValueLabel->setText(QString::number(brightness));
    replaceLines(FirstBrightnessLine, brightnessTexts(brightness));
}

void AudioVideoDialog::onRecordToggled()
{
    // The name field is usable only while recording is on, and the recording line is rebuilt
    // either way.
    recordingNameEdit->setEnabled(recordCheck->isChecked());
    updateRecordingLine();
}

// Each edit of the name, typed or set by a caption, rebuilds the recording line.
void AudioVideoDialog::onRecordingNameChanged()
{
    updateRecordingLine();
}

void AudioVideoDialog::updateRecordingLine()
{
    // The folder is made at every step, recording or not, where the stored emulator records.
    const EmulatorTarget target = EmulatorTarget::stored(m_context.data, m_romFolder());
    // Checked: the line is placed for the stored emulator with the current name. Unchecked: the
    // folder is made here and the line gets the off text.
    if (recordCheck->isChecked()) {
        // The line's maker makes the folder.
        m_context.optionLines.placeLine(
            RecordingLine, recordingLine(recordingNameEdit->text(), m_context.captions), target);
    } else {
        QDir().mkpath(soundFolderFor(target.kind, target.prefix).folder);
        replaceLine(RecordingLine, recordingText(false, QString(), QString()));
    }
}

void AudioVideoDialog::onOkClicked()
{
    // The dialog accepts; every setting was already stored as it changed.
    accept();
}
