#pragma once

#include "core/common/AppContext.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// "Configuracion     Audio / Video": sound, recording, frame rate, resolution, palette and
// brightness. Every change takes effect at once in Palvoreen.ini and in the emulator's
// option lines; there is no Cancel.
class AudioVideoDialog : public QDialog
{
    Q_OBJECT

public:
    // romFolder gives the listed ROM folder, where a relative emulator name is looked up.
    AudioVideoDialog(AppContext &context, std::function<QString()> romFolder, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Controls.
    QGroupBox *audioGroup = nullptr; // "Audio"
    QCheckBox *soundCheck = nullptr; // sound on / off
    QComboBox *channelsCombo = nullptr;
    QLabel *volumeLabel = nullptr;
    QSlider *volumeSlider = nullptr;
    QCheckBox *recordCheck = nullptr; // record the sound to a file
    QLineEdit *recordingNameEdit = nullptr; // name of the recording
    QLabel *recordingExtensionLabel = nullptr; // ".snd"
    QGroupBox *videoGroup = nullptr; // "Video"
    QGroupBox *monochromeGroup = nullptr; // options for the monochrome Game Boy
    QLabel *paletteLabel = nullptr;
    QComboBox *paletteCombo = nullptr;
    QLabel *brightnessLabel = nullptr;
    QSlider *brightnessSlider = nullptr;
    QLabel *brightnessValueLabel = nullptr; // the slider's value as a number
    QLabel *frameRateLabel = nullptr;
    QComboBox *frameRateCombo = nullptr;
    QLabel *resolutionLabel = nullptr;
    QComboBox *resolutionCombo = nullptr;
    QPushButton *okButton = nullptr;

    // Reads the keys, sets the controls and brings the option lines into agreement;
    // run once, by the constructor.
    void loadSettings();

    // Handlers.
    void onSoundToggled();
    void onChannelsChosen();
    void onVolumeChanged();
    void onRecordToggled();
    void onRecordingNameChanged();
    void onFrameRateChosen();
    void onResolutionChosen();
    void onPaletteChosen();
    void onBrightnessChanged();
    void onOkClicked();

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    void replaceLine(int n, const QString &text);
    void replaceLines(int first, const QStringList &texts);
    // Sound on: the bar takes the stored volume (or keeps its position) and the volume
    // and channel lines follow the controls; sound off: both lines hold a blank.
    void applySound(bool on, int fallbackVolume);
    void updateRecordingLine();

    AppContext &m_context;
    std::function<QString()> m_romFolder;
};
