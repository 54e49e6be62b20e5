/*
 * Builds three emulator check boxes, a background picture group, four Game Boy mode radios and a
 * compression group, and keeps them in agreement with the settings file and the option template.
 * Every box, radio and level edit goes through applyChange: the handler writes the key, then the
 * matching line is rewritten. If the user's change throws an AppError, the control is put back
 * without re-firing and the error is shown. While m_loading is set by loadSettings, the loaded
 * state is kept and its lines are still written, and only the first error is reported once loading
 * ends. compressChoices and compressionLevel hand the compression options to callers.
 */
#include "ui/settings/OtherSettingsDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/ProfileFile.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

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

using namespace Qt::StringLiterals;
using namespace OtherOptions;

namespace {

// Designed geometry.
constexpr int ClientWidth = 250;
constexpr int ClientHeight = 372;
constexpr int TypedLimit = 1;

// The picture dialog offers bitmaps, GIF files and both, with both chosen at first.
const QStringList PictureFilters{u"Bitmaps (*.bmp)"_s, u"Gif (*.gif)"_s, u"(Bitmaps, gif) (*.bmp *.gif)"_s};
// This is an index into PictureFilters, so it must stay in range if filters are removed.
constexpr int InitialFilter = 2;

} // namespace

OtherSettingsDialog::OtherSettingsDialog(
    AppContext &context, std::function<QString()> romFolder, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_romFolder(std::move(romFolder))
{
    setObjectName(u"otherSettingsDialog"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    // The order matters: controls must exist before captions are bound, and handlers must be
    // connected before loadSettings so that code-driven changes run them.
    createControls();
    bindCaptions();
    connectControls();
    loadSettings();
}

void OtherSettingsDialog::createControls()
{
    // These three box texts are fixed and never bound to captions.
    delayCheck = makeControl<QCheckBox>(this, u"delayCheck"_s, u"Delay Screen Refresh"_s, {12, 8, 226, 18});
    disableSyncCheck
        = makeControl<QCheckBox>(this, u"disableSyncCheck"_s, u"Disable Synk"_s, {12, 27, 226, 18});
    crcCheck = makeControl<QCheckBox>(this, u"crcCheck"_s, u"Ckeck Rom Crc"_s, {12, 46, 226, 18});

    backgroundGroup = makeControl<QGroupBox>(this, u"backgroundGroup"_s, {6, 70, 238, 50});
    backgroundCheck = makeControl<QCheckBox>(backgroundGroup, u"backgroundCheck"_s, {8, 22, 18, 18});
    backgroundPathEdit = makeControl<QLineEdit>(backgroundGroup, u"backgroundPathEdit"_s, {28, 20, 174, 22});
    // Right-aligned, so that the end of a long path, the file name, is what shows.
    backgroundPathEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    backgroundPathEdit->setValidator(new TypingLimit(backgroundPathEdit, TypedLimit));
    browseBackgroundButton
        = makeControl<QToolButton>(backgroundGroup, u"browseBackgroundButton"_s, u"..."_s, {206, 20, 24, 22});
    // Only the browse button's font is made bold; the rest keep the dialog font.
    QFont bold = browseBackgroundButton->font();
    bold.setBold(true);
    browseBackgroundButton->setFont(bold);

    modeGroup = makeControl<QGroupBox>(this, u"modeGroup"_s, {6, 126, 238, 98});
    const QString radioNames[]
        = {u"autodetectRadio"_s, u"forceColorRadio"_s, u"forceGameBoyRadio"_s, u"forceSuperRadio"_s};
    for (int i = 0; i < 4; ++i)
        m_modeRadios[size_t(i)]
            = makeControl<QRadioButton>(modeGroup, radioNames[i], {10, 20 + i * 19, 220, 18});
    autodetectRadio = m_modeRadios[0];
    forceColorRadio = m_modeRadios[1];
    forceGameBoyRadio = m_modeRadios[2];
    forceSuperRadio = m_modeRadios[3];
    // This is set before connectControls, so it runs no handler and writes nothing.
    autodetectRadio->setChecked(true);

    compressionGroup = makeControl<QGroupBox>(this, u"compressionGroup"_s, {6, 230, 238, 104});
    levelLabel = makeControl<QLabel>(compressionGroup, u"levelLabel"_s, {10, 22, 150, 18});
    levelCombo = makeControl<QComboBox>(compressionGroup, u"levelCombo"_s, {170, 19, 56, 22});
    levelCombo->setEditable(true);
    levelLabel->setBuddy(levelCombo);
    // A typed level is only stored, never added to the list.
    levelCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int level = MinLevel; level <= MaxLevel; ++level)
        levelCombo->addItem(QString::number(level));
    // Making the visible count equal to MaxLevel lets the whole list open without scrolling when
    // MinLevel is 1.
    levelCombo->setMaxVisibleItems(MaxLevel);
    levelCombo->setValidator(new TypingLimit(levelCombo->lineEdit(), TypedLimit));
    const QString hint = u"9 = Máxima Compresión\n1 = Mínima Compresión"_s;
    levelLabel->setToolTip(hint);
    levelCombo->setToolTip(hint);
    // Signals are blocked inside showLevel, so the built default is shown without being stored.
    showLevel(LevelKey.defaultValue);
    deleteRomCheck = makeControl<QCheckBox>(compressionGroup, u"deleteRomCheck"_s, {10, 46, 222, 18});
    omitFoldersCheck = makeControl<QCheckBox>(compressionGroup, u"omitFoldersCheck"_s, {10, 64, 222, 18});
    // Built checked: a stored false later toggles it and runs its handler during loading, while a
    // stored true runs nothing.
    omitFoldersCheck->setChecked(true);
    askNameCheck = makeControl<QCheckBox>(compressionGroup, u"askNameCheck"_s, {10, 82, 222, 18});
    askNameCheck->setChecked(true);

    okButton = makeControl<QPushButton>(this, u"okButton"_s, {83, 340, 84, 25});
    okButton->setDefault(true);
}

void OtherSettingsDialog::bindCaptions()
{
    m_context.captions.bind(
        MessageRow::OtherSettingsTitle, [this](const QString &text) { setWindowTitle(text); });
    // The background box is too narrow for text, so its caption goes to the group title instead.
    const std::pair<int, QGroupBox *> groups[] = {{MessageRow::UseBackgroundCheck, backgroundGroup},
        {MessageRow::GameBoyModeGroup, modeGroup}, {MessageRow::CompressionGroup, compressionGroup}};
    for (const auto &[row, group] : groups)
        m_context.captions.bind(row, [group](const QString &text) { group->setTitle(text); });
    // Row order must match m_modeRadios: autodetect, colour, normal, super.
    constexpr MessageRow::Row modeRows[] = {MessageRow::AutodetectMode, MessageRow::ForceColorMode,
        MessageRow::ForceNormalMode, MessageRow::ForceSuperMode};
    for (size_t i = 0; i < m_modeRadios.size(); ++i) {
        QRadioButton *radio = m_modeRadios[i];
        m_context.captions.bind(modeRows[i], [radio](const QString &text) { radio->setText(text); });
    }
    m_context.captions.bind(
        MessageRow::CompressionLevelLabel, [this](const QString &text) { levelLabel->setText(text); });
    // The level's own field reads as the list it belongs to.
    m_context.captions.bind(MessageRow::CompressionLevelLabel,
        [this](const QString &name) { levelCombo->lineEdit()->setAccessibleName(name); });
    m_context.captions.bind(ProgramTexts::BackgroundPathEditName,
        [this](const QString &name) { backgroundPathEdit->setAccessibleName(name); });
    const std::pair<int, QAbstractButton *> buttons[]
        = {{MessageRow::DeleteAfterCompressCheck, deleteRomCheck},
            {MessageRow::NoFoldersCheck, omitFoldersCheck}, {MessageRow::AskArchiveNameCheck, askNameCheck},
            {MessageRow::OtherSettingsAccept, okButton}};
    for (const auto &[row, button] : buttons)
        m_context.captions.bind(row, [button](const QString &text) { button->setText(text); });
}

void OtherSettingsDialog::connectControls()
{
    connectCheckBox(delayCheck, &OtherSettingsDialog::onDelayToggled, &OtherSettingsDialog::updateDelayLine);
    connectCheckBox(
        disableSyncCheck, &OtherSettingsDialog::onDisableSyncToggled, &OtherSettingsDialog::updateSyncLine);
    connectCheckBox(crcCheck, &OtherSettingsDialog::onCrcToggled, &OtherSettingsDialog::updateCrcLine);
    // nullptr means the key has no option line; the update step is skipped.
    connectCheckBox(deleteRomCheck, &OtherSettingsDialog::onDeleteRomToggled, nullptr);
    connectCheckBox(omitFoldersCheck, &OtherSettingsDialog::onOmitFoldersToggled, nullptr);
    connectCheckBox(backgroundCheck, &OtherSettingsDialog::onBackgroundToggled,
        &OtherSettingsDialog::updateBackgroundLineOnTick);
    connectCheckBox(askNameCheck, &OtherSettingsDialog::onAskNameToggled, nullptr);

    for (int i = 0; i < 4; ++i) {
        const int mode = Autodetect + i;
        // Only the newly selected button acts; the one it replaces is part of the same change.
        connect(m_modeRadios[size_t(i)], &QRadioButton::toggled, this, [this, mode](bool checked) {
            if (!checked)
                return;
            // The undo reselects m_mode, the last mode that was applied successfully.
            applyChange([this, mode] { onModeChosen(mode); }, [this] { updateModeLine(); },
                [this] { selectMode(m_mode); });
            // After a failed change the undo has restored the old button, so this keeps the old
            // mode; after success it records the new one.
            m_mode = selectedMode();
        });
    }

    // Typed or chosen from the list; the program's own changes block the signal.
    connect(levelCombo, &QComboBox::editTextChanged, this,
        [this] { applyChange([this] { onLevelChanged(); }, {}, [this] { showLevel(m_level); }); });

    connectHandler(
        browseBackgroundButton, &QToolButton::clicked, this, &OtherSettingsDialog::onBrowseBackgroundClicked);
    connectHandler(okButton, &QPushButton::clicked, this, &OtherSettingsDialog::onOkClicked);
}

void OtherSettingsDialog::connectCheckBox(
    QCheckBox *control, void (OtherSettingsDialog::*handler)(), void (OtherSettingsDialog::*updateLines)())
{
    connect(control, &QCheckBox::toggled, this, [this, control, handler, updateLines](bool checked) {
        applyChange([this, handler] { (this->*handler)(); },
            [this, updateLines] {
                // A null member pointer is tested before it is called.
                if (updateLines)
                    (this->*updateLines)();
            },
            [control, checked] {
                const QSignalBlocker blocker(control);
                // The blocker stops this reversal from firing toggled and re-entering applyChange.
                control->setChecked(!checked);
            });
    });
}

// A change the user made whose key cannot be stored is undone, so that the control, the
// settings file and the template keep agreeing; the error box says why. At creation the state
// read from the file stays and its lines are set all the same; the first error is shown once,
// when creation ends.
void OtherSettingsDialog::applyChange(const std::function<void()> &handler,
    const std::function<void()> &updateLines, const std::function<void()> &undo)
{
    try {
        handler();
    } catch (const AppError &e) {
        if (m_loading) {
            // Later errors during loading are dropped so that the user sees a single box.
            if (!m_loadError)
                m_loadError = e;
            // The line still follows the control as loaded, even though the key write failed.
            if (updateLines)
                updateLines();
            return;
        }
        // The undo runs before the error box, so the control already shows the old state while the
        // message is up.
        undo();
        m_context.dialogs.error(e.message());
    }
}

ProfileFile OtherSettingsDialog::settingsFile() const
{
    // A fresh ProfileFile is returned on every call; the handlers each open their own.
    return m_context.data.settings();
}

ConfigTemplate &OtherSettingsDialog::optionLines() const
{
    return m_context.optionLines;
}

void OtherSettingsDialog::loadSettings()
{
    m_loading = true;
    const ProfileFile settings = settingsFile();
    // Each box set to a new state runs its handling, as a click would.
    const std::pair<QCheckBox *, const ProfileKey<bool> &> boxes[] = {{delayCheck, DelayKey},
        {disableSyncCheck, DisableSyncKey}, {crcCheck, CrcKey}, {omitFoldersCheck, OmitFoldersKey},
        {deleteRomCheck, DeleteRomKey}, {backgroundCheck, BackgroundKey}, {askNameCheck, AskNameKey}};
    // toggled fires only where the stored value differs from the built state, so only those boxes
    // run their handler and line update here.
    for (const auto &[box, key] : boxes)
        box->setChecked(settings.read(key));

    // showLevel blocks the combo's signals, so the loaded level is shown but not written back.
    showLevel(settings.read(LevelKey));
    // The path edit has no change handler, so setting its text stores nothing.
    backgroundPathEdit->setText(settings.read(BackgroundPathKey));

    // Autodetection is selected as built; another stored value leaves it so, and stays stored.
    const int mode = settings.read(ModeKey);
    // Mode values outside the known range are ignored, leaving autodetect selected without
    // rewriting the stored key.
    if (isMode(mode) && mode != Autodetect)
        m_modeRadios[size_t(mode - Autodetect)]->setChecked(true);

    // This runs after the path has been loaded. A background line written earlier, from the box's
    // toggle while the path was still empty, is replaced here.
    updateBackgroundLine(MinPathAtStart);
    m_loading = false;

    if (m_loadError) {
        // The error is copied out before the reset so the member is clear before the box is shown.
        const AppError error = *m_loadError;
        m_loadError.reset();
        m_context.dialogs.error(error.message());
    }
}

void OtherSettingsDialog::updateDelayLine()
{
    optionLines().replaceLine(DelayLine, delayText(delayCheck->isChecked()));
}

void OtherSettingsDialog::updateSyncLine()
{
    optionLines().replaceLine(SyncLine, syncText(disableSyncCheck->isChecked()));
}

void OtherSettingsDialog::updateCrcLine()
{
    optionLines().replaceLine(CrcLine, crcText(crcCheck->isChecked()));
}

int OtherSettingsDialog::selectedMode() const
{
    for (int i = 0; i < 4; ++i) {
        // Radio i stands for mode Autodetect + i, the same offset connectControls uses.
        if (m_modeRadios[size_t(i)]->isChecked())
            return Autodetect + i;
    }
    // This is reached only if no button is checked.
    return Autodetect;
}

void OtherSettingsDialog::updateModeLine()
{
    optionLines().replaceLine(ModeLine, modeText(selectedMode()));
}

void OtherSettingsDialog::updateBackgroundLine(qsizetype minPath)
{
    const bool inUse = backgroundCheck->isChecked();
    const QString path = backgroundPathEdit->text();
    const std::optional<QString> text = backgroundText(inUse, path, minPath);
    // No text means the line is left as it is, for example when the path is shorter than minPath.
    if (!text)
        return;
    if (!inUse) {
        optionLines().replaceLine(BackgroundLine, *text);
        return;
    }
    // The picture as the stored emulator sees it, made again for the emulator of each launch.
    optionLines().placeLine(BackgroundLine, backgroundLine(path, m_context.captions),
        EmulatorTarget::stored(m_context.data, m_romFolder()));
    // The user hears at once when the emulator cannot have the picture; at start-up the launch tells.
    if (!m_loading) {
        for (const QString &problem : optionLines().takeNewProblems())
            m_context.dialogs.message(problem);
    }
}

void OtherSettingsDialog::onDelayToggled()
{
    // Each handler writes the key before the line, so a failing write throws before the template
    // changes and applyChange can undo the box.
    settingsFile().write(DelayKey, delayCheck->isChecked());
    updateDelayLine();
}

void OtherSettingsDialog::onDisableSyncToggled()
{
    settingsFile().write(DisableSyncKey, disableSyncCheck->isChecked());
    updateSyncLine();
}

void OtherSettingsDialog::onCrcToggled()
{
    settingsFile().write(CrcKey, crcCheck->isChecked());
    updateCrcLine();
}

void OtherSettingsDialog::onDeleteRomToggled()
{
    // Compression options have no option line; they are only stored and read back through
    // compressChoices.
    settingsFile().write(DeleteRomKey, deleteRomCheck->isChecked());
}

void OtherSettingsDialog::onOmitFoldersToggled()
{
    settingsFile().write(OmitFoldersKey, omitFoldersCheck->isChecked());
}

void OtherSettingsDialog::onBackgroundToggled()
{
    settingsFile().write(BackgroundKey, backgroundCheck->isChecked());
    updateBackgroundLine(MinPathOnTick);
}

void OtherSettingsDialog::onAskNameToggled()
{
    settingsFile().write(AskNameKey, askNameCheck->isChecked());
}

void OtherSettingsDialog::onModeChosen(int mode)
{
    settingsFile().write(ModeKey, mode);
    updateModeLine();
}

void OtherSettingsDialog::selectMode(int mode)
{
    // std::optional lets QSignalBlocker, which has no default constructor, be built in a loop.
    std::array<std::optional<QSignalBlocker>, 4> blockers;
    for (size_t i = 0; i < blockers.size(); ++i)
        blockers[i].emplace(m_modeRadios[i]);
    // All four are blocked because checking one unchecks another; mode must lie in the radios'
    // range.
    m_modeRadios[size_t(mode - Autodetect)]->setChecked(true);
}

void OtherSettingsDialog::onBrowseBackgroundClicked()
{
    const QString current = backgroundPathEdit->text();
    // With a long enough path the dialog opens in that file's folder, resolved against the ROM
    // folder; otherwise it opens in the ROM folder itself.
    const QString folder = current.size() >= MinPathOnTick
        ? FileNames::inFolder(m_romFolder(), QFileInfo(current).path())
        : m_romFolder();
    const QString chosen = m_context.dialogs.openFile(QString(), PictureFilters, folder, InitialFilter);
    // An empty result means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    if (!isUsablePath(chosen)) {
        // The message text is always taken from the English captions, followed by the rejected
        // path.
        m_context.dialogs.message(ProgramTexts::LineBreakInPath.in(m_context.captions.english()) + chosen);
        return;
    }
    storeBackgroundPath(QDir::toNativeSeparators(chosen));
}

void OtherSettingsDialog::storeBackgroundPath(const QString &path)
{
    // Choosing a picture does not tick the box: the path waits until the box is ticked.
    ProfileFile settings = settingsFile();
    settings.write(BackgroundPathKey, path);
    // The box's current state is written again alongside the new path.
    settings.write(BackgroundKey, backgroundCheck->isChecked());
    backgroundPathEdit->setText(path);
    updateBackgroundLine(MinPathOnTick);
}

void OtherSettingsDialog::showLevel(const QString &text)
{
    const QSignalBlocker blocker(levelCombo);
    // Text that is not in the list leaves the current index unchanged, and the edit text is then
    // set directly.
    const int index = levelCombo->findText(text);
    if (index >= 0)
        levelCombo->setCurrentIndex(index);
    // The edit text is set after the index, because setCurrentIndex replaces the edit text with
    // the item's text.
    levelCombo->setEditText(text);
    m_level = text;
}

void OtherSettingsDialog::onLevelChanged()
{
    const QString text = levelCombo->currentText();
    settingsFile().write(LevelKey, text);
    // m_level changes only after a successful write, so the undo in connectControls returns to the
    // last stored level.
    m_level = text;
}

int OtherSettingsDialog::compressionLevel() const
{
    return OtherOptions::compressionLevel(levelCombo->currentText());
}

ArchiveCommands::CompressChoices OtherSettingsDialog::compressChoices() const
{
    // The fields follow CompressChoices' order: ask for a name, omit folders, delete the ROM, then
    // the level.
    return {askNameCheck->isChecked(), omitFoldersCheck->isChecked(), deleteRomCheck->isChecked(),
        compressionLevel()};
}

void OtherSettingsDialog::onOkClicked()
{
    accept();
}
