#pragma once

#include "common/AppContext.h"

#include <QDialog>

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
    explicit AudioVideoDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Controls.
    QGroupBox *GroupBox1 = nullptr; // "Audio"
    QCheckBox *Check1 = nullptr; // sound on / off
    QComboBox *AHMAutoCombo1 = nullptr; // channels
    QLabel *Label1 = nullptr;
    QSlider *TrackBar1 = nullptr; // volume
    QCheckBox *AHMCheckbox1 = nullptr; // record the sound
    QLineEdit *edit1 = nullptr; // name of the recording
    QLabel *Label2 = nullptr; // ".snd"
    QGroupBox *GroupBox2 = nullptr; // "Video"
    QGroupBox *GroupBox3 = nullptr; // options for the monochrome Game Boy
    QLabel *Label6 = nullptr;
    QComboBox *AHMAutoCombo3 = nullptr; // palette
    QLabel *Label5 = nullptr;
    QSlider *TrackBar2 = nullptr; // brightness
    QLabel *Label7 = nullptr; // brightness value
    QLabel *Label3 = nullptr;
    QComboBox *autoc1 = nullptr; // frame rate
    QLabel *Label4 = nullptr;
    QComboBox *AHMAutoCombo2 = nullptr; // resolution
    QPushButton *Button1 = nullptr;

    // Reads the keys, sets the controls and brings the option lines into agreement;
    // run once, by the constructor.
    void FormCreate();

    // Handlers.
    void Check1Click();
    void AHMAutoCombo1Change();
    void TrackBar1Change();
    void AHMCheckbox1Click();
    void edit1Change();
    void autoc1Change();
    void AHMAutoCombo2Change();
    void AHMAutoCombo3Change();
    void TrackBar2Change();
    void Button1Click();

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    void replaceLine(int n, const QString &text);
    void replaceLines(int first, const QStringList &texts);
    // Sound on: the bar takes the stored volume (or keeps its position) and the volume
    // and channel lines follow the controls; sound off: both lines hold a blank.
    void aplicarSonido(bool on, int volumenPorDefecto);
    void grabarSonido();

    AppContext &m_context;
};
