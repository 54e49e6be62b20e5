#pragma once

#include "archive/ArchiveCommands.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "settings/OtherOptions.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class ConfigTemplate;
class ProfileFile;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The other settings dialog: delayed refresh, synchronisation, checksum test, Game Boy model
// and background picture for the emulator, and the compression options of the archive
// commands. Every change is stored at once; the emulator options also go into the template.
class OtherSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OtherSettingsDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Controls, top to bottom.
    QCheckBox *CheckBox1 = nullptr; // delayed screen refresh
    QCheckBox *CheckBox2 = nullptr; // synchronisation off
    QCheckBox *CheckBox3 = nullptr; // cartridge checksum test
    QGroupBox *GroupBox4 = nullptr;
    QCheckBox *CheckBox6 = nullptr; // use the background picture
    QLineEdit *OEdit1 = nullptr; // the picture's full path
    QToolButton *SpeedButton1 = nullptr; // opens the picture dialog
    QGroupBox *GroupBox3 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // autodetect
    QRadioButton *RadioButton2 = nullptr; // force Game Boy Color
    QRadioButton *RadioButton3 = nullptr; // force Game Boy
    QRadioButton *RadioButton4 = nullptr; // force Super Game Boy
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *sEdit1 = nullptr; // compression level
    QCheckBox *CheckBox4 = nullptr; // delete the ROM after compressing it
    QCheckBox *CheckBox5 = nullptr; // leave directory names out of the archive
    QCheckBox *CheckBox7 = nullptr; // ask for the archive's name
    QPushButton *Button1 = nullptr;

    // The level the compress command uses (1 to 9; the default level when the field holds none).
    int nivelCompresion() const;
    // What the compress command follows: the four archive choices of this dialog.
    ArchiveCommands::CompressChoices compressChoices() const;

    // Handlers. Each writes its key, then its template line; an error ends it.
    void FormCreate();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void RadioButtonClick(int modo);
    void SpeedButton1Click();
    // The user confirmed a picture in the picture dialog.
    void OpenPictureDialog1Close(const QString &path);
    void sEdit1Change();
    void Button1Click();

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    // Runs the handling of a change; see the definition for what a failure leaves.
    void cambio(const std::function<void()> &handler, const std::function<void()> &lineas,
        const std::function<void()> &deshacer);
    void connectCheckBox(QCheckBox *control, void (OtherSettingsDialog::*handler)(), void (OtherSettingsDialog::*lineas)());

    ProfileFile ini() const;
    ConfigTemplate &plantilla() const;
    // Template lines from the controls' current state.
    void lineaDelay();
    void lineaSynk();
    void lineaCrc();
    void lineaModo();
    void lineaFondo(qsizetype minPath);
    void lineaFondoTick() { lineaFondo(OtherOptions::MinPathOnTick); }
    void mostrarNivel(const QString &text);
    void marcarModo(int modo);
    int modoMarcado() const;

    AppContext &m_context;
    std::array<QRadioButton *, 4> m_modos{};
    // The level text last stored or read, to put back when storing a change fails.
    QString m_nivel;
    // The model selected before the change under way, to put back when storing it fails.
    int m_modo = OtherOptions::Autodetect;
    bool m_creando = false;
    std::optional<AppError> m_errorCreacion;
};
