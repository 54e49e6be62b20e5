/*
 * Runs a tool window that edits one game's entry: a name field and CodeBook::SlotCount slots of
 * flag, code and description, each with a line beneath telling what the code does. Every field
 * writes into m_entry as it changes, so m_entry is what the operations save, load and apply, and
 * showEntry copies it back into the fields after an outside change. Flag changes, from a click or
 * an operation, end in onFlagChanged, which may store the flag at once and rebuilds the option
 * lines. Opening docks it beside the main window; closing restores both left edges and hides it,
 * keeping the entry.
 */
#include "ui/gamegenie/CodeEditor.h"

#include "core/common/DataFolder.h"
#include "core/common/ProfileFile.h"
#include "core/common/SettingsKeys.h"
#include "core/gamegenie/CheatDecoder.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/language/MessageRow.h"
#include "core/titles/TitleCatalog.h"
#include "ui/common/Controls.h"
#include "ui/common/FramePlacement.h"
#include "ui/common/Handlers.h"
#include "ui/common/ReadableColour.h"
#include "ui/common/PlainText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// Docking: a main window further right than this moves here, and the editor sits this far
// to the right of the main window's left edge.
constexpr int DockedMainLeft = 170;
constexpr int DockedOffset = 224;

// Designed geometry. Each slot is a row of fields with its decoding in small type beneath.
constexpr int CodeMaxLength = 11;
// Slot i (from 0) starts at SlotTop + i * SlotPitch inside the game group, just under the column
// headers at 48 to 62.
constexpr int SlotTop = 64;
constexpr int FieldHeight = 22;
constexpr int DecodingHeight = 12;
// 35 pixels: a 22 pixel field row, a 12 pixel decoding line and a 1 pixel gap.
constexpr int SlotPitch = FieldHeight + DecodingHeight + 1;
// The button row sits 4 pixels below the last slot; the group ends 78 pixels further down, holding
// the 26 pixel buttons and the file name group at ButtonsTop + 32 with height 42, with 4 pixels to
// spare.
constexpr int ButtonsTop = SlotTop + CodeBook::SlotCount * SlotPitch + 4;
constexpr int GroupHeight = ButtonsTop + 78;
// The group starts at y 2, so OK sits 6 pixels below it, and the window ends 6 pixels below OK's
// 26 pixel height.
constexpr int OkTop = GroupHeight + 8;
constexpr int ClientWidth = 392;
constexpr int ClientHeight = OkTop + 32;
constexpr int DecodingPointSize = 7;

} // namespace

// The flags give a fixed-size tool window kept on top with only title, system menu, minimise and
// close. The three setup steps run in this order because bindCaptions and connectControls reach
// the controls createControls makes.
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
    // The designed position holds until restorePosition or openDocked moves the window.
    move(DesignedLeft, DesignedTop);
    createControls();
    bindCaptions();
    connectControls();
}

void CodeEditor::createControls()
{
    m_gameGroup = makeControl<QGroupBox>(this, u"gameGroup"_s, {4, 2, 384, GroupHeight});
    m_nameEdit = makeControl<QLineEdit>(m_gameGroup, u"nameEdit"_s, {10, 22, 282, 22});
    QFont bold = m_nameEdit->font();
    bold.setBold(true);
    m_nameEdit->setFont(bold);
    m_changeTitleButton = makeControl<QPushButton>(m_gameGroup, u"changeTitleButton"_s, {298, 21, 78, 24});

    m_activeHeader = makeControl<QLabel>(m_gameGroup, u"activeHeader"_s, {4, 48, 44, 14});
    m_activeHeader->setAlignment(Qt::AlignCenter);
    m_codeHeader = makeControl<QLabel>(m_gameGroup, u"codeHeader"_s, {52, 48, 94, 14});
    m_descriptionHeader = makeControl<QLabel>(m_gameGroup, u"descriptionHeader"_s, {152, 48, 224, 14});

    // previous threads the tab order: it starts at the change-title button, and each slot's three
    // fields follow on from the one before.
    QWidget *previous = m_changeTitleButton;
    for (int i = 0; i < CodeBook::SlotCount; ++i) {
        const QString n = QString::number(i + 1);
        const int top = SlotTop + i * SlotPitch;
        // Control names carry the slot number 1 to SlotCount, while the arrays are indexed from 0.
        m_flagChecks[size_t(i)]
            = makeControl<QCheckBox>(m_gameGroup, u"flagCheck"_s + n, {19, top + 2, 18, 18});
        m_codeEdits[size_t(i)]
            = makeControl<QLineEdit>(m_gameGroup, u"codeEdit"_s + n, {50, top, 96, FieldHeight});
        // Typing stops at 11 characters; a longer code already in the code book is shown and
        // saved whole instead of being cut, as a length limit would do on load.
        m_codeEdits[size_t(i)]->setValidator(new TypingLimit(m_codeEdits[size_t(i)], CodeMaxLength));
        m_descriptionEdits[size_t(i)]
            = makeControl<QLineEdit>(m_gameGroup, u"descriptionEdit"_s + n, {150, top, 226, FieldHeight});
        // The decoding line spans the code and description columns (x 52 to 376) directly under
        // the field row.
        QLabel *decoding = makeControl<QLabel>(
            m_gameGroup, u"decodingLabel"_s + n, {52, top + FieldHeight, 324, DecodingHeight});
        decoding->setTextFormat(Qt::PlainText);
        QFont small = decoding->font();
        small.setPointSize(DecodingPointSize);
        decoding->setFont(small);
        m_decodingLabels[size_t(i)] = decoding;
        // Tab moves slot by slot: flag, code, description.
        for (QWidget *w :
            {static_cast<QWidget *>(m_flagChecks[size_t(i)]), static_cast<QWidget *>(m_codeEdits[size_t(i)]),
                static_cast<QWidget *>(m_descriptionEdits[size_t(i)])}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }

    m_saveButton = makeControl<QPushButton>(m_gameGroup, u"saveButton"_s, {10, ButtonsTop, 118, 26});
    m_clearButton = makeControl<QPushButton>(m_gameGroup, u"clearButton"_s, {133, ButtonsTop, 118, 26});
    m_loadButton = makeControl<QPushButton>(m_gameGroup, u"loadButton"_s, {256, ButtonsTop, 120, 26});
    // The buttons follow the last slot's description in the tab chain, and OK ends it.
    setTabOrder(previous, m_saveButton);
    setTabOrder(m_saveButton, m_clearButton);
    setTabOrder(m_clearButton, m_loadButton);

    m_fileNameGroup = makeControl<QGroupBox>(m_gameGroup, u"fileNameGroup"_s, {10, ButtonsTop + 32, 366, 42});
    m_gameLabel = makeControl<QLabel>(m_fileNameGroup, u"gameLabel"_s, {6, 20, 354, 16});
    m_gameLabel->setTextFormat(Qt::PlainText); // a file name, never markup
    m_gameLabel->setAlignment(Qt::AlignCenter);

    m_okButton = makeControl<QPushButton>(this, u"okButton"_s, {154, OkTop, 84, 26});
    setTabOrder(m_loadButton, m_okButton);
}

void CodeEditor::bindCaptions()
{
    // Each bind hands Captions a callback that sets one control's text; the callbacks hold raw
    // pointers to this window's child controls.
    Captions &captions = m_context.captions;
    captions.bind(MessageRow::CodeEditorTitle, [this](const QString &text) { setWindowTitle(text); });
    const std::pair<int, QLabel *> labels[] = {{MessageRow::CodeEnabledHeader, m_activeHeader},
        {MessageRow::CodeHeader, m_codeHeader}, {MessageRow::CodeDescriptionHeader, m_descriptionHeader}};
    for (const auto &[row, label] : labels)
        captions.bind(row, [label](const QString &text) { label->setText(text); });
    const std::pair<int, QGroupBox *> groups[]
        = {{MessageRow::GameNameGroup, m_gameGroup}, {MessageRow::FileNameGroup, m_fileNameGroup}};
    for (const auto &[row, group] : groups)
        captions.bind(row, [group](const QString &text) { group->setTitle(text); });
    const std::pair<int, QPushButton *> buttons[] = {{MessageRow::ChangeGameButton, m_changeTitleButton},
        {MessageRow::SaveAllButton, m_saveButton}, {MessageRow::ClearAllButton, m_clearButton},
        {MessageRow::LoadCodesButton, m_loadButton}, {MessageRow::CodeEditorAccept, m_okButton}};
    for (const auto &[row, button] : buttons)
        captions.bind(row, [button](const QString &text) { button->setText(text); });
    // Every slot's fields read as that slot's, not as the group they stand in.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        // These texts carry a place marker that name.arg(n) fills with the slot number, so slot
        // 3's code field is named apart from slot 2's.
        const std::pair<ProgramText, QWidget *> names[]
            = {{ProgramTexts::CodeFlagName, m_flagChecks[size_t(n - 1)]},
                {ProgramTexts::CodeEditName, m_codeEdits[size_t(n - 1)]},
                {ProgramTexts::CodeDescriptionName, m_descriptionEdits[size_t(n - 1)]}};
        for (const auto &[text, control] : names)
            captions.bind(text, [control, n](const QString &name) { control->setAccessibleName(name.arg(n)); });
    }
    // The decodings are worded in the language in force.
    captions.onApply([this] {
        for (int n = 1; n <= CodeBook::SlotCount; ++n)
            showDecoding(n);
    });
}

void CodeEditor::connectControls()
{
    connectHandler(m_saveButton, &QPushButton::clicked, this, &CodeEditor::saveCodes);
    connectHandler(m_clearButton, &QPushButton::clicked, this, &CodeEditor::clearCodes);
    connectHandler(m_loadButton, &QPushButton::clicked, this, &CodeEditor::loadCodes);
    connectHandler(m_changeTitleButton, &QPushButton::clicked, this, &CodeEditor::storeTitle);
    // OK and Escape only close; closeEvent does the undocking.
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // The fields write into the entry, whoever changes them; a flag changed outside the
    // editor's operations (a click) runs the flag change.
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this](const QString &text) { m_entry.name = text; });
    // n is captured by value, so each slot's lambdas touch only that slot of m_entry.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        const size_t i = size_t(n - 1);
        // The decoding is rebuilt on every code change, typed or set through setText by an
        // operation.
        connect(m_codeEdits[i], &QLineEdit::textChanged, this, [this, n](const QString &text) {
            m_entry.slot(n).code = text;
            showDecoding(n);
        });
        connect(m_descriptionEdits[i], &QLineEdit::textChanged, this,
            [this, n](const QString &text) { m_entry.slot(n).description = text; });
        // A click runs the flag change through runHandler with the dialogs; operations and
        // showEntry block this signal and run or skip the flag change themselves, so it never runs
        // twice.
        connect(m_flagChecks[i], &QCheckBox::toggled, this, [this, n](bool active) {
            m_entry.slot(n).active = active;
            runHandler(m_context.dialogs, [this, n] { onFlagChanged(n); });
        });
    }
}

bool CodeEditor::codesInUse() const
{
    // False while no callback has been given through setCodesInUse.
    return m_codesInUse && m_codesInUse();
}

void CodeEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Decoding colours are chosen against the palette's Window colour, so a theme change picks
    // them again.
    if (event->type() == QEvent::PaletteChange) {
        for (int n = 1; n <= CodeBook::SlotCount; ++n)
            showDecoding(n);
    }
}

void CodeEditor::showDecoding(int n)
{
    QLabel *label = m_decodingLabels[size_t(n - 1)];
    // Any problem other than Empty is described too, so an invalid code still gets a line.
    const CheatDecoder::Cheat cheat = CheatDecoder::decode(m_entry.slot(n).code);
    // An empty field tells nothing.
    const QString text = cheat.problem == CheatDecoder::Problem::Empty
        ? QString()
        : CheatDecoder::describe(cheat, m_context.captions.english());
    // Quiet grey, or dark red for a code that cannot work, as far as they read on the theme.
    // (The editor's own palette: in a theme change the labels follow it after the editor.)
    const QPalette theme = palette();
    const QColor background = theme.color(QPalette::Window);
    QPalette palette = label->palette();
    // A valid code takes grey with the theme's text colour as fallback; an invalid one takes dark
    // red with itself as fallback, so on a dark theme it turns lighter red until it reads.
    palette.setColor(QPalette::WindowText,
        cheat.isValid() ? ReadableColour::on(background, QColor(0x66, 0x66, 0x66), theme.color(QPalette::WindowText))
                        : ReadableColour::on(background, QColor(0xA0, 0x30, 0x30)));
    label->setPalette(palette);
    // The label shows the text cut with an ellipsis to its contents width; the tool tip is built
    // from the whole text.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width()));
    label->setToolTip(plainToolTip(text));
}

void CodeEditor::showGame(const QString &game, Reload reload)
{
    // otherGame is worked out before m_entry.game changes; the label shows the game either way.
    const bool otherGame = game != m_entry.game;
    m_entry.game = game;
    m_gameLabel->setText(game);
    // Example: the same game with IfOtherGame only refreshes the label; another game, or Always,
    // loads the slots from the new game's section, which loadCodes finds through m_entry.game set
    // above.
    if (!otherGame && reload == Reload::IfOtherGame)
        return;
    loadCodes();
    applyCheatLines(codesInUse());
}

void CodeEditor::showName(const QString &name)
{
    // The entry is set first; the field's textChanged then writes the same name again.
    m_entry.name = name;
    m_nameEdit->setText(name);
}

void CodeEditor::changeEntry(const std::function<void(CodeBookEntry &)> &change)
{
    // A local guard whose destructor calls showEntry, so the fields catch up with m_entry whether
    // change returns or throws.
    struct ShowAfter
    {
        CodeEditor &editor;
        ~ShowAfter() { editor.showEntry(); }
    } showAfter{*this};
    change(m_entry);
}

void CodeEditor::showEntry()
{
    // Only what differs is set, so a field keeps its cursor and its edit state.
    const auto show = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    m_gameLabel->setText(m_entry.game);
    show(m_nameEdit, m_entry.name);
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        const CodeSlot &slot = m_entry.slot(n);
        // The check box is set with signals blocked, so showing a flag neither runs the flag
        // change nor stores anything; the text fields are not blocked, and their textChanged
        // writes the same text back and rebuilds the decoding.
        const QSignalBlocker quiet(m_flagChecks[size_t(n - 1)]);
        m_flagChecks[size_t(n - 1)]->setChecked(slot.active);
        show(m_codeEdits[size_t(n - 1)], slot.code);
        show(m_descriptionEdits[size_t(n - 1)], slot.description);
    }
}

void CodeEditor::setFlag(int n, bool active)
{
    // Nothing runs when the flag already has that value: no store, no rebuilt option lines.
    if (m_entry.slot(n).active == active)
        return;
    m_entry.slot(n).active = active;
    {
        // Blocked so the click path does not run a second flag change; onFlagChanged is then
        // called directly, outside runHandler.
        const QSignalBlocker quiet(m_flagChecks[size_t(n - 1)]);
        m_flagChecks[size_t(n - 1)]->setChecked(active);
    }
    onFlagChanged(n);
}

void CodeEditor::setCode(int n, const QString &code)
{
    // The entry takes the code first; the field's textChanged writes it again and rebuilds the
    // decoding.
    m_entry.slot(n).code = code;
    m_codeEdits[size_t(n - 1)]->setText(code);
}

void CodeEditor::setDescription(int n, const QString &description)
{
    m_entry.slot(n).description = description;
    m_descriptionEdits[size_t(n - 1)]->setText(description);
}

void CodeEditor::restorePosition()
{
    // Missing keys keep the designed position.
    const ProfileFile settings = m_context.data.settings();
    // withDefault(x()) and withDefault(y()) make a missing key keep the current position.
    move(settings.read(SettingsKeys::CodeEditorLeft.withDefault(x())),
        settings.read(SettingsKeys::CodeEditorTop.withDefault(y())));
    // The stored values are the frame's position, as the shutdown writes it.
    FramePlacement::keep(*this);
}

QList<ProfileFile::Write> CodeEditor::positionWrites() const
{
    // x() and y() include the window frame, the same coordinates move() takes in restorePosition.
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
    // Example: a main window at x 400 moves to 170 and the editor to 394 at the main window's top;
    // one at x 100 stays, and the editor goes to 324.
    if (mainWindow->x() > DockedMainLeft)
        mainWindow->move(DockedMainLeft, mainWindow->y());
    move(mainWindow->x() + DockedOffset, mainWindow->y());
    // A minimised editor is restored before show, raise and activate bring it to the front.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CodeEditor::undock()
{
    // Only the left edges go back; the tops stay where they are.
    QWidget *mainWindow = &m_dockTarget;
    // Each edge goes back only if it was recorded; resetting both lets the next opening record
    // afresh.
    if (m_mainLeft)
        mainWindow->move(*m_mainLeft, mainWindow->y());
    if (m_editorLeft)
        move(*m_editorLeft, y());
    m_mainLeft.reset();
    m_editorLeft.reset();
    // Hiding keeps the widget and its entry, so reopening shows the same codes.
    hide();
}

void CodeEditor::closeEvent(QCloseEvent *event)
{
    // The close is accepted however undock ends.
    runHandler(m_context.dialogs, [this] { undock(); });
    event->accept();
}

void CodeEditor::dropShortCodes()
{
    // m_entry.dropShortCodes returns the slots it turned off; each check box follows with signals
    // blocked, then that slot's flag change runs so the store and option lines follow too.
    for (const int n : m_entry.dropShortCodes()) {
        {
            const QSignalBlocker quiet(m_flagChecks[size_t(n - 1)]);
            m_flagChecks[size_t(n - 1)]->setChecked(false);
        }
        onFlagChanged(n);
    }
}

void CodeEditor::applyCheatLines(bool codesInUse)
{
    // m_entry writes its cheat lines into the shared option lines, given the codesInUse choice.
    m_entry.applyCheatLines(m_context.optionLines, codesInUse);
}

void CodeEditor::onFlagChanged(int n)
{
    const CodeSlot &slot = m_entry.slot(n);
    // The flag is stored at once only when writesFlagOnChange accepts the slot's code; either way
    // the option lines are rebuilt with the current codesInUse choice.
    if (CodeBook::writesFlagOnChange(slot.code))
        m_context.data.codeBook().writeBool(m_entry.game, CodeBook::flagKey(n), slot.active);
    applyCheatLines(codesInUse());
}

void CodeEditor::saveCodes()
{
    // The code check runs first, so codes too short are saved with their flags off.
    dropShortCodes();
    ProfileFile book = m_context.data.codeBook();
    m_entry.save(book);
}

void CodeEditor::clearCodes()
{
    // The file keeps its codes until the next save.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        // Each slot's flag goes off first, while the slot still holds its code, so the flag change
        // judges that code and may store the flag off at once.
        setFlag(n, false);
        setCode(n, QString());
        setDescription(n, QString());
    }
}

void CodeEditor::loadCodes()
{
    // The flag goes first, so its flag change still sees the code the slot held before. The
    // section is read once: a flag change writes only its own slot's flag, read already.
    const ProfileSection stored = m_context.data.codeBook().readSection(m_entry.game);
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        // storedSlot picks slot n out of the section read once above.
        const CodeSlot slot = CodeBookEntry::storedSlot(stored, n);
        setFlag(n, slot.active);
        setCode(n, slot.code);
        setDescription(n, slot.description);
    }
}

void CodeEditor::storeTitle()
{
    ProfileFile titleCatalog = m_context.data.titleCatalog();
    // The name is written under the game's section and read back with the name as default, so
    // titleStored carries what the file holds after the write.
    titleCatalog.writeString(m_entry.game, TitleCatalog::TitleKey, m_entry.name);
    Q_EMIT titleStored(titleCatalog.readString(m_entry.game, TitleCatalog::TitleKey, m_entry.name));
}
