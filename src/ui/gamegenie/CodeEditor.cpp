#include "ui/gamegenie/CodeEditor.h"

#include "core/common/DataFolder.h"
#include "core/common/ProfileFile.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/gamegenie/CheatDecoder.h"
#include "core/language/Captions.h"
#include "core/titles/TitleCatalog.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// Docking: a main window further right than this moves here, and the editor sits this far
// to the right of the main window's left edge.
constexpr int DockedMainLeft = 170;
constexpr int DockedOffset = 224;

// Designed geometry. Each slot is a row of fields with its decoding in small type beneath.
constexpr int CodeMaxLength = 11;
constexpr int SlotTop = 64;
constexpr int FieldHeight = 22;
constexpr int DecodingHeight = 12;
constexpr int SlotPitch = FieldHeight + DecodingHeight + 1;
constexpr int ButtonsTop = SlotTop + CodeBook::SlotCount * SlotPitch + 4;
constexpr int GroupHeight = ButtonsTop + 78;
constexpr int OkTop = GroupHeight + 8;
constexpr int ClientWidth = 392;
constexpr int ClientHeight = OkTop + 32;
constexpr int DecodingPointSize = 7;

// Caption rows of the message table.
constexpr int TitleRow = 83;
constexpr int ActiveRow = 84;
constexpr int CodeRow = 85;
constexpr int DescriptionRow = 86;
constexpr int GameNameRow = 87;
constexpr int ChangeRow = 88;
constexpr int SaveRow = 89;
constexpr int ClearRow = 90;
constexpr int LoadRow = 91;
constexpr int FileNameRow = 92;
constexpr int OkRow = 93;

QPushButton *createHidden(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setVisible(false);
    return button;
}

} // namespace

CodeEditor::CodeEditor(AppContext &context, QWidget &dockTarget, QWidget *parent)
    : QWidget(parent,
        Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_dockTarget(dockTarget)
{
    setObjectName(u"codeEditor"_s);
    setFixedSize(ClientWidth, ClientHeight);
    move(DesignedLeft, DesignedTop);
    createControls();
    bindCaptions();
    connectControls();
}

void CodeEditor::createControls()
{
    gameGroup = makeControl<QGroupBox>(this, u"gameGroup"_s, {4, 2, 384, GroupHeight});
    nameEdit = makeControl<QLineEdit>(gameGroup, u"nameEdit"_s, {10, 22, 282, 22});
    QFont bold = nameEdit->font();
    bold.setBold(true);
    nameEdit->setFont(bold);
    changeTitleButton = makeControl<QPushButton>(gameGroup, u"changeTitleButton"_s, {298, 21, 78, 24});

    activeHeader = makeControl<QLabel>(gameGroup, u"activeHeader"_s, {4, 48, 44, 14});
    activeHeader->setAlignment(Qt::AlignCenter);
    codeHeader = makeControl<QLabel>(gameGroup, u"codeHeader"_s, {52, 48, 94, 14});
    descriptionHeader = makeControl<QLabel>(gameGroup, u"descriptionHeader"_s, {152, 48, 224, 14});

    QWidget *previous = changeTitleButton;
    for (int i = 0; i < CodeBook::SlotCount; ++i) {
        const QString n = QString::number(i + 1);
        const int top = SlotTop + i * SlotPitch;
        flagChecks[size_t(i)] = makeControl<QCheckBox>(gameGroup, u"flagCheck"_s + n, {19, top + 2, 18, 18});
        codeEdits[size_t(i)]
            = makeControl<QLineEdit>(gameGroup, u"codeEdit"_s + n, {50, top, 96, FieldHeight});
        // Typing stops at 11 characters; a longer code already in the code book is shown and
        // saved whole instead of being cut, as a length limit would do on load.
        codeEdits[size_t(i)]->setValidator(new TypingLimit(codeEdits[size_t(i)], CodeMaxLength));
        descriptionEdits[size_t(i)]
            = makeControl<QLineEdit>(gameGroup, u"descriptionEdit"_s + n, {150, top, 226, FieldHeight});
        QLabel *decoding = makeControl<QLabel>(
            gameGroup, u"decodingLabel"_s + n, {52, top + FieldHeight, 324, DecodingHeight});
        decoding->setTextFormat(Qt::PlainText);
        QFont small = decoding->font();
        small.setPointSize(DecodingPointSize);
        decoding->setFont(small);
        decodingLabels[size_t(i)] = decoding;
        // Tab moves slot by slot: flag, code, description.
        for (QWidget *w :
            {static_cast<QWidget *>(flagChecks[size_t(i)]), static_cast<QWidget *>(codeEdits[size_t(i)]),
                static_cast<QWidget *>(descriptionEdits[size_t(i)])}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }

    saveButton = makeControl<QPushButton>(gameGroup, u"saveButton"_s, {10, ButtonsTop, 118, 26});
    clearButton = makeControl<QPushButton>(gameGroup, u"clearButton"_s, {133, ButtonsTop, 118, 26});
    loadButton = makeControl<QPushButton>(gameGroup, u"loadButton"_s, {256, ButtonsTop, 120, 26});
    setTabOrder(previous, saveButton);
    setTabOrder(saveButton, clearButton);
    setTabOrder(clearButton, loadButton);

    fileNameGroup = makeControl<QGroupBox>(gameGroup, u"fileNameGroup"_s, {10, ButtonsTop + 32, 366, 42});
    gameLabel = makeControl<QLabel>(fileNameGroup, u"gameLabel"_s, {6, 20, 354, 16});
    gameLabel->setTextFormat(Qt::PlainText); // a file name, never markup
    gameLabel->setAlignment(Qt::AlignCenter);
    // The caption is a file name, never markup.
    gameLabel->setTextFormat(Qt::PlainText);

    okButton = makeControl<QPushButton>(this, u"okButton"_s, {154, OkTop, 84, 26});
    setTabOrder(loadButton, okButton);

    dropShortCodesButton = createHidden(this, u"dropShortCodesButton"_s, u"Revisar datos"_s);
    writeCheatLinesButton = createHidden(this, u"writeCheatLinesButton"_s, u"Usar"_s);
    clearCheatLinesButton = createHidden(this, u"clearCheatLinesButton"_s, u"No Usar"_s);
}

void CodeEditor::bindCaptions()
{
    m_context.captions.bind(TitleRow, [this](const QString &text) { setWindowTitle(text); });
    const std::pair<int, QLabel *> labels[]
        = {{ActiveRow, activeHeader}, {CodeRow, codeHeader}, {DescriptionRow, descriptionHeader}};
    for (const auto &[row, label] : labels)
        m_context.captions.bind(row, [label](const QString &text) { label->setText(text); });
    const std::pair<int, QGroupBox *> groups[] = {{GameNameRow, gameGroup}, {FileNameRow, fileNameGroup}};
    for (const auto &[row, group] : groups)
        m_context.captions.bind(row, [group](const QString &text) { group->setTitle(text); });
    const std::pair<int, QPushButton *> buttons[] = {{ChangeRow, changeTitleButton}, {SaveRow, saveButton},
        {ClearRow, clearButton}, {LoadRow, loadButton}, {OkRow, okButton}};
    for (const auto &[row, button] : buttons)
        m_context.captions.bind(row, [button](const QString &text) { button->setText(text); });
    // The decodings are worded in the language in force.
    m_context.captions.onApply([this] {
        for (int n = 1; n <= CodeBook::SlotCount; ++n)
            showDecoding(n);
    });
}

void CodeEditor::connectControls()
{
    connectHandler(dropShortCodesButton, &QPushButton::clicked, this, &CodeEditor::dropShortCodes);
    connectHandler(writeCheatLinesButton, &QPushButton::clicked, this, &CodeEditor::writeCheatLines);
    connectHandler(clearCheatLinesButton, &QPushButton::clicked, this, &CodeEditor::clearCheatLines);
    connectHandler(saveButton, &QPushButton::clicked, this, &CodeEditor::saveCodes);
    connectHandler(clearButton, &QPushButton::clicked, this, &CodeEditor::clearCodes);
    connectHandler(loadButton, &QPushButton::clicked, this, &CodeEditor::loadCodes);
    connectHandler(changeTitleButton, &QPushButton::clicked, this, &CodeEditor::storeTitle);
    connectHandler(okButton, &QPushButton::clicked, this, &CodeEditor::onOkClicked);
    connectHandler(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
        &CodeEditor::onOkClicked);

    // A flag change runs for the user's click and for every change made by the program.
    for (int i = 0; i < CodeBook::SlotCount; ++i) {
        const int n = i + 1;
        connect(codeEdits[size_t(i)], &QLineEdit::textChanged, this, [this, n] { showDecoding(n); });
        connect(flagChecks[size_t(i)], &QCheckBox::toggled, this, [this, n] {
            if (!m_settingFlag) {
                runHandler(m_context.dialogs, [this, n] { onFlagToggled(n); });
                return;
            }
            // Set by one of our handlers: keep the error for setFlag, which ends that handler.
            try {
                onFlagToggled(n);
            } catch (const AppError &e) {
                m_flagError = e;
            }
        });
    }
}

QString CodeEditor::gameSection() const
{
    return gameLabel->text();
}

bool CodeEditor::codesInUse() const
{
    return m_codesInUse && m_codesInUse();
}

void CodeEditor::showDecoding(int n)
{
    QLabel *label = decodingLabels[size_t(n - 1)];
    const CheatDecoder::Cheat cheat = CheatDecoder::decode(codeEdits[size_t(n - 1)]->text());
    // An empty field tells nothing.
    const QString text = cheat.problem == CheatDecoder::Problem::Empty
        ? QString()
        : CheatDecoder::describe(cheat, m_context.captions.english());
    QPalette palette = label->palette();
    palette.setColor(
        QPalette::WindowText, cheat.isValid() ? QColor(0x66, 0x66, 0x66) : QColor(0xA0, 0x30, 0x30));
    label->setPalette(palette);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width()));
    label->setToolTip(text);
}

void CodeEditor::showGame(const QString &baseName, Reload reload)
{
    const bool otherGame = baseName != gameLabel->text();
    gameLabel->setText(baseName);
    if (!otherGame && reload == Reload::IfOtherGame)
        return;
    loadCodes();
    applyCheatLines(codesInUse());
}

void CodeEditor::setFlag(int n, bool active)
{
    m_settingFlag = true;
    flagChecks[size_t(n - 1)]->setChecked(active);
    m_settingFlag = false;
    if (m_flagError) {
        const AppError error = *m_flagError;
        m_flagError.reset();
        throw error;
    }
}

void CodeEditor::restorePosition()
{
    // Missing keys keep the designed position.
    const ProfileFile settings = m_context.data.settings();
    move(settings.read(SettingsKeys::CodeEditorLeft.withDefault(x())),
        settings.read(SettingsKeys::CodeEditorTop.withDefault(y())));
}

QList<ProfileFile::Write> CodeEditor::positionWrites() const
{
    return {ProfileFile::writeOf(SettingsKeys::CodeEditorTop, y()),
        ProfileFile::writeOf(SettingsKeys::CodeEditorLeft, x())};
}

void CodeEditor::openDocked()
{
    QWidget *mainWindow = &m_dockTarget;
    // Opened again while on screen, it keeps the edges from before the first opening.
    if (!m_mainLeft) {
        m_mainLeft = mainWindow->x();
        m_editorLeft = x();
    }
    if (mainWindow->x() > DockedMainLeft)
        mainWindow->move(DockedMainLeft, mainWindow->y());
    move(mainWindow->x() + DockedOffset, mainWindow->y());
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CodeEditor::undock()
{
    // Only the left edges go back; the tops stay where they are.
    QWidget *mainWindow = &m_dockTarget;
    if (m_mainLeft)
        mainWindow->move(*m_mainLeft, mainWindow->y());
    if (m_editorLeft)
        move(*m_editorLeft, y());
    m_mainLeft.reset();
    m_editorLeft.reset();
    hide();
}

void CodeEditor::closeEvent(QCloseEvent *event)
{
    runHandler(m_context.dialogs, [this] { undock(); });
    event->accept();
}

void CodeEditor::onOkClicked()
{
    close();
}

void CodeEditor::dropShortCodes()
{
    // Only the length is checked; the emulator judges the code itself.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        if (!CodeBook::keepsFlag(codeEdits[size_t(n - 1)]->text()))
            setFlag(n, false);
    }
}

void CodeEditor::writeCheatLines()
{
    ConfigTemplate &optionLines = m_context.optionLines;
    for (int n = 1; n <= CodeBook::SlotCount; ++n)
        optionLines.replaceLine(CodeBook::cheatLine(n),
            CodeBook::cheatText(codeEdits[size_t(n - 1)]->text(), flagChecks[size_t(n - 1)]->isChecked()));
}

void CodeEditor::clearCheatLines()
{
    ConfigTemplate &optionLines = m_context.optionLines;
    for (int n = 1; n <= CodeBook::SlotCount; ++n)
        optionLines.replaceLine(CodeBook::cheatLine(n), QString());
}

void CodeEditor::onFlagToggled(int n)
{
    const bool active = flagChecks[size_t(n - 1)]->isChecked();
    if (CodeBook::writesFlagOnChange(codeEdits[size_t(n - 1)]->text()))
        m_context.data.codeBook().writeBool(gameSection(), CodeBook::flagKey(n), active);
    if (codesInUse())
        writeCheatLines();
    else
        clearCheatLines();
}

void CodeEditor::saveCodes()
{
    dropShortCodes();
    ProfileFile book = m_context.data.codeBook();
    const QString section = gameSection();
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        book.writeBool(section, CodeBook::flagKey(n), flagChecks[size_t(n - 1)]->isChecked());
        book.writeString(section, CodeBook::codeKey(n), codeEdits[size_t(n - 1)]->text());
        book.writeString(section, CodeBook::descriptionKey(n), descriptionEdits[size_t(n - 1)]->text());
    }
}

void CodeEditor::clearCodes()
{
    // The file keeps its codes until the next save.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        setFlag(n, false);
        codeEdits[size_t(n - 1)]->clear();
        descriptionEdits[size_t(n - 1)]->clear();
    }
}

void CodeEditor::loadCodes()
{
    // The flag goes first, so its flag change still sees the code the slot held before. The
    // section is read once: a flag change writes only its own slot's flag, read already.
    const ProfileSection entry = m_context.data.codeBook().readSection(gameSection());
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        setFlag(n, entry.readBool(CodeBook::flagKey(n), false));
        codeEdits[size_t(n - 1)]->setText(entry.readString(CodeBook::codeKey(n), QString()));
        descriptionEdits[size_t(n - 1)]->setText(entry.readString(CodeBook::descriptionKey(n), QString()));
    }
}

void CodeEditor::storeTitle()
{
    ProfileFile titleCatalog = m_context.data.titleCatalog();
    titleCatalog.writeString(gameSection(), TitleCatalog::TitleKey, nameEdit->text());
    Q_EMIT titleStored(titleCatalog.readString(gameSection(), TitleCatalog::TitleKey, nameEdit->text()));
}
