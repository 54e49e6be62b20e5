#pragma once

#include "core/common/AppContext.h"
#include "core/common/AppError.h"
#include "core/settings/OtherOptions.h"
#include "ui/archive/ArchiveCommands.h"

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
    // romFolder gives the listed ROM folder: where a relative emulator name is looked up, and
    // where the picture dialog starts when no picture is set.
    OtherSettingsDialog(AppContext &context, std::function<QString()> romFolder, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Controls, top to bottom.
    QCheckBox *delayCheck = nullptr; // delayed screen refresh
    QCheckBox *disableSyncCheck = nullptr; // synchronisation off
    QCheckBox *crcCheck = nullptr; // cartridge checksum test
    QGroupBox *backgroundGroup = nullptr;
    QCheckBox *backgroundCheck = nullptr; // use the background picture
    QLineEdit *backgroundPathEdit = nullptr; // the picture's full path
    QToolButton *browseBackgroundButton = nullptr; // opens the picture dialog
    QGroupBox *modeGroup = nullptr;
    QRadioButton *autodetectRadio = nullptr; // autodetect
    QRadioButton *forceColorRadio = nullptr; // force Game Boy Color
    QRadioButton *forceGameBoyRadio = nullptr; // force Game Boy
    QRadioButton *forceSuperRadio = nullptr; // force Super Game Boy
    QGroupBox *compressionGroup = nullptr;
    QLabel *levelLabel = nullptr;
    QComboBox *levelCombo = nullptr; // compression level
    QCheckBox *deleteRomCheck = nullptr; // delete the ROM after compressing it
    QCheckBox *omitFoldersCheck = nullptr; // leave directory names out of the archive
    QCheckBox *askNameCheck = nullptr; // ask for the archive's name
    QPushButton *okButton = nullptr;

    // The level the compress command uses (1 to 9; the default level when the field holds none).
    int compressionLevel() const;
    // What the compress command follows: the four archive choices of this dialog.
    ArchiveCommands::CompressChoices compressChoices() const;

    // Handlers. Each writes its key, then its template line; an error ends it.
    void loadSettings();
    void onDelayToggled();
    void onDisableSyncToggled();
    void onCrcToggled();
    void onDeleteRomToggled();
    void onOmitFoldersToggled();
    void onBackgroundToggled();
    void onAskNameToggled();
    void onModeChosen(int mode);
    void onBrowseBackgroundClicked();
    // The user confirmed a picture in the picture dialog.
    void storeBackgroundPath(const QString &path);
    void onLevelChanged();
    void onOkClicked();

private:
    void createControls();
    void bindCaptions();
    void connectControls();
    // Runs the handling of a change; see the definition for what a failure leaves.
    void applyChange(const std::function<void()> &handler, const std::function<void()> &updateLines,
        const std::function<void()> &undo);
    void connectCheckBox(QCheckBox *control, void (OtherSettingsDialog::*handler)(),
        void (OtherSettingsDialog::*updateLines)());

    ProfileFile settingsFile() const;
    ConfigTemplate &optionLines() const;
    // Template lines from the controls' current state.
    void updateDelayLine();
    void updateSyncLine();
    void updateCrcLine();
    void updateModeLine();
    void updateBackgroundLine(qsizetype minPath);
    void updateBackgroundLineOnTick() { updateBackgroundLine(OtherOptions::MinPathOnTick); }
    void showLevel(const QString &text);
    void selectMode(int mode);
    int selectedMode() const;

    AppContext &m_context;
    std::function<QString()> m_romFolder;
    std::array<QRadioButton *, 4> m_modeRadios{};
    // The level text last stored or read, to put back when storing a change fails.
    QString m_level;
    // The model selected before the change under way, to put back when storing it fails.
    int m_mode = OtherOptions::Autodetect;
    bool m_loading = false;
    std::optional<AppError> m_loadError;
};
