/*
 * A tool window that edits the cheat codes of one game. Each slot holds a flag, a code and a
 * description, kept in the code book file under the section named by the game label's text.
 * Saving, loading and clearing move slot contents between the controls and that section, and every
 * flag change rewrites the cheat lines of the shared option template. Captions come from the
 * message table by row. Opening docks the window beside the main window, and closing puts both
 * left edges back. Three hidden buttons run the short-code drop and the cheat-line writing and
 * clearing when clicked.
 */
#include "gamegenie/CodeEditor.h"

#include "emulator/ConfigTemplate.h"
#include "common/UserDialogs.h"
#include "language/Captions.h"
#include "common/DataFolder.h"
#include "app/Application.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "titles/TitleCatalog.h"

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

// Settings keys of the editor's position.
const QString Posicion = u"Posicion"_s;
// Keys read by restorePosition(); nothing in this file writes them.
const QString Top2 = u"top2"_s;
const QString Left2 = u"left2"_s;

// The title catalog and its key.

// Docking: a main window further right than this moves here, and the editor sits this far
// to the right of the main window's left edge.
constexpr int LeftPrincipalAcoplado = 170;
// Example: a main window at x 300 moves to 170 and the editor goes to 394; a main window at 100
// stays, and the editor goes to 324.
constexpr int DistanciaAcoplado = 224;

// Designed geometry.
constexpr int ClientWidth = 392;
constexpr int ClientHeight = 426;
constexpr int CodeMaxLength = 11;
constexpr int SlotTop = 64;
// Slot i, counted from 0, sits at y 64 + 24 × i, so the third slot is at 112; the buttons start 4
// pixels below the last slot.
constexpr int SlotPitch = 24;

// Caption rows of the message table.
constexpr int FilaTitulo = 83;
// Each row is bound in bindCaptions() to the control it captions.
constexpr int FilaActivar = 84;
constexpr int FilaCodigo = 85;
constexpr int FilaDescripcion = 86;
constexpr int FilaNombreJuego = 87;
constexpr int FilaCambiar = 88;
constexpr int FilaGuardar = 89;
constexpr int FilaLimpiar = 90;
constexpr int FilaCargar = 91;
constexpr int FilaNombreArchivo = 92;
constexpr int FilaAceptar = 93;

// Invisible buttons whose clicked signal still runs the handlers connected to them.
QPushButton *createHidden(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setVisible(false);
    return button;
}

} // namespace

// The window flags give a fixed-size tool window that stays on top, with a title bar, a system
// menu and minimize and close buttons. The controls must exist before bindCaptions() and
// connectControls() use their pointers.
CodeEditor::CodeEditor(AppContext &context, QWidget &dockTarget, QWidget *parent)
    : QWidget(parent,
        Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_dockTarget(dockTarget)
{
    setObjectName(u"Form8"_s);
    setFixedSize(ClientWidth, ClientHeight);
    // The designed position; restorePosition() may replace it later.
    move(DesignedLeft, DesignedTop);
    createControls();
    bindCaptions();
    connectControls();
}

void CodeEditor::createControls()
{
    GroupBox1 = makeControl<QGroupBox>(this, u"GroupBox1"_s, {4, 2, 384, 386});
    nameEdit = makeControl<QLineEdit>(GroupBox1, u"nameEdit"_s, {10, 22, 282, 22});
    QFont bold = nameEdit->font();
    bold.setBold(true);
    nameEdit->setFont(bold);
    Button2 = makeControl<QPushButton>(GroupBox1, u"Button2"_s, {298, 21, 78, 24});

    Label1 = makeControl<QLabel>(GroupBox1, u"Label1"_s, {4, 48, 44, 14});
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = makeControl<QLabel>(GroupBox1, u"Label2"_s, {52, 48, 94, 14});
    Label3 = makeControl<QLabel>(GroupBox1, u"Label3"_s, {152, 48, 224, 14});

    // Tab order is chained from the rename button through every slot, then through the buttons
    // below.
    QWidget *previous = Button2;
    for (int i = 0; i < CodeBook::SlotCount; ++i) {
        const QString n = QString::number(i + 1);
        const int top = SlotTop + i * SlotPitch;
        // Object names count from 1, like the slot numbers the handlers take.
        Box[size_t(i)] = makeControl<QCheckBox>(GroupBox1, u"Box"_s + n, {19, top + 2, 18, 18});
        C[size_t(i)] = makeControl<QLineEdit>(GroupBox1, u"C"_s + n, {50, top, 96, 22});
        // Typing stops at 11 characters; a longer code already in the code book is shown and
        // saved whole instead of being cut, as a length limit would do on load.
        C[size_t(i)]->setValidator(new TypingLimit(C[size_t(i)], CodeMaxLength));
        D[size_t(i)] = makeControl<QLineEdit>(GroupBox1, u"D"_s + n, {150, top, 226, 22});
        // Tab moves slot by slot: flag, code, description.
        for (QWidget *w : {static_cast<QWidget *>(Box[size_t(i)]), static_cast<QWidget *>(C[size_t(i)]),
                 static_cast<QWidget *>(D[size_t(i)])}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }

    const int buttonsTop = SlotTop + CodeBook::SlotCount * SlotPitch + 4;
    Button5 = makeControl<QPushButton>(GroupBox1, u"Button5"_s, {10, buttonsTop, 118, 26});
    Button3 = makeControl<QPushButton>(GroupBox1, u"Button3"_s, {133, buttonsTop, 118, 26});
    Button4 = makeControl<QPushButton>(GroupBox1, u"Button4"_s, {256, buttonsTop, 120, 26});
    setTabOrder(previous, Button5);
    setTabOrder(Button5, Button3);
    setTabOrder(Button3, Button4);

    GroupBox2 = makeControl<QGroupBox>(GroupBox1, u"GroupBox2"_s, {10, buttonsTop + 32, 366, 42});
    gameLabel = makeControl<QLabel>(GroupBox2, u"gameLabel"_s, {6, 20, 354, 16});
    gameLabel->setAlignment(Qt::AlignCenter);
    // The caption is a file name, never markup.
    gameLabel->setTextFormat(Qt::PlainText);

    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {154, 394, 84, 26});
    setTabOrder(Button4, Button1);

    Revisardatos = createHidden(this, u"Revisardatos"_s, u"Revisar datos"_s);
    Button6 = createHidden(this, u"Button6"_s, u"Usar"_s);
    Button7 = createHidden(this, u"Button7"_s, u"No Usar"_s);
}

// Each callback receives its row's text from the captions and sets it as a window title, label
// text, group title or button text.
void CodeEditor::bindCaptions()
{
    m_context.captions.bind(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    const std::pair<int, QLabel *> labels[]
        = {{FilaActivar, Label1}, {FilaCodigo, Label2}, {FilaDescripcion, Label3}};
    for (const auto &[row, label] : labels)
        m_context.captions.bind(row, [label](const QString &text) { label->setText(text); });
    const std::pair<int, QGroupBox *> groups[]
        = {{FilaNombreJuego, GroupBox1}, {FilaNombreArchivo, GroupBox2}};
    for (const auto &[row, group] : groups)
        m_context.captions.bind(row, [group](const QString &text) { group->setTitle(text); });
    const std::pair<int, QPushButton *> buttons[] = {{FilaCambiar, Button2}, {FilaGuardar, Button5},
        {FilaLimpiar, Button3}, {FilaCargar, Button4}, {FilaAceptar, Button1}};
    for (const auto &[row, button] : buttons)
        m_context.captions.bind(row, [button](const QString &text) { button->setText(text); });
}

// Escape does what the accept button does: it closes the window.
void CodeEditor::connectControls()
{
    connectHandler(Revisardatos, &QPushButton::clicked, this, &CodeEditor::dropShortCodes);
    connectHandler(Button6, &QPushButton::clicked, this, &CodeEditor::writeCheatLines);
    connectHandler(Button7, &QPushButton::clicked, this, &CodeEditor::clearCheatLines);
    connectHandler(Button5, &QPushButton::clicked, this, &CodeEditor::Button5Click);
    connectHandler(Button3, &QPushButton::clicked, this, &CodeEditor::Button3Click);
    connectHandler(Button4, &QPushButton::clicked, this, &CodeEditor::loadCodes);
    connectHandler(Button2, &QPushButton::clicked, this, &CodeEditor::Button2Click);
    connectHandler(Button1, &QPushButton::clicked, this, &CodeEditor::Button1Click);
    connectHandler(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
        &CodeEditor::Button1Click);

    // A flag change runs for the user's click and for every change made by the program.
    for (int i = 0; i < CodeBook::SlotCount; ++i) {
        const int n = i + 1;
        connect(Box[size_t(i)], &QCheckBox::toggled, this, [this, n] {
            // This branch covers a user's click or a change made outside marcar(); the handler
            // wrapper deals with the error.
            if (!m_marcando) {
                runHandler(m_context.dialogs, [this, n] { BoxClick(n); });
                return;
            }
            // Set by one of our handlers: keep the error for marcar, which ends that handler.
            try {
                BoxClick(n);
            } catch (const AppError &e) {
                m_errorMarcando = e;
            }
        });
    }
}

// Opens the code book file afresh on each call.
ProfileFile CodeEditor::codigos() const
{
    return ProfileFile(m_context.data.filePath(DataFolder::CodeBookFile));
}

// The label's text, so the label must name the game before codes are loaded or saved.
QString CodeEditor::seccion() const
{
    return gameLabel->text();
}

// False when no callback was given.
bool CodeEditor::usarCodigos() const
{
    return m_codesInUse && m_codesInUse();
}

// Sets a flag through its toggled handler. m_marcando makes that handler keep its error, and the
// error is thrown only after m_marcando is cleared. Setting a box to the state it already has
// emits no toggled, so BoxClick() does not run then.
void CodeEditor::marcar(int n, bool activo)
{
    m_marcando = true;
    Box[size_t(n - 1)]->setChecked(activo);
    m_marcando = false;
    if (m_errorMarcando) {
        const AppError error = *m_errorMarcando;
        m_errorMarcando.reset();
        throw error;
    }
}

void CodeEditor::restorePosition()
{
    // Missing keys keep the designed position.
    const ProfileFile settings = m_context.data.settings();
    move(settings.readInteger(Posicion, Left2, x()), settings.readInteger(Posicion, Top2, y()));
}

// The first opening records both left edges for FormClose(); the main window keeps its top, and
// the editor takes the same top.
void CodeEditor::openDocked()
{
    QWidget *principal = &m_dockTarget;
    // Opened again while on screen, it keeps the edges from before the first opening.
    if (!m_leftPrincipal) {
        m_leftPrincipal = principal->x();
        m_leftEditor = x();
    }
    if (principal->x() > LeftPrincipalAcoplado)
        principal->move(LeftPrincipalAcoplado, principal->y());
    move(principal->x() + DistanciaAcoplado, principal->y());
    // Clears only the minimized bit and keeps any other state, so a minimized editor comes back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Resetting the remembered edges makes the next opening record them afresh.
void CodeEditor::FormClose()
{
    // Only the left edges go back; the tops stay where they are.
    QWidget *principal = &m_dockTarget;
    if (m_leftPrincipal)
        principal->move(*m_leftPrincipal, principal->y());
    if (m_leftEditor)
        move(*m_leftEditor, y());
    m_leftPrincipal.reset();
    m_leftEditor.reset();
    hide();
}

// The close is always accepted: an error from FormClose() goes to runHandler() and does not stop
// the close.
void CodeEditor::closeEvent(QCloseEvent *event)
{
    runHandler(m_context.dialogs, [this] { FormClose(); });
    event->accept();
}

// Closing goes through closeEvent(), so the edges are restored as they are for the window's own
// close button.
void CodeEditor::Button1Click()
{
    close();
}

// Unchecking goes through marcar(), so BoxClick() runs for each slot it changes.
void CodeEditor::dropShortCodes()
{
    // Only the length is checked; the emulator judges the code itself.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        if (!CodeBook::keepsFlag(C[size_t(n - 1)]->text()))
            marcar(n, false);
    }
}

// Each slot has its own template line; only the text of those lines changes, so the template keeps
// its line count.
void CodeEditor::writeCheatLines()
{
    ConfigTemplate &plantilla = m_context.optionLines;
    for (int n = 1; n <= CodeBook::SlotCount; ++n)
        plantilla.replaceLine(CodeBook::cheatLine(n),
            CodeBook::cheatText(C[size_t(n - 1)]->text(), Box[size_t(n - 1)]->isChecked()));
}

void CodeEditor::clearCheatLines()
{
    ConfigTemplate &plantilla = m_context.optionLines;
    for (int n = 1; n <= CodeBook::SlotCount; ++n)
        plantilla.replaceLine(CodeBook::cheatLine(n), QString());
}

// Runs for every flag change. The flag is stored in the code book only when writesFlagOnChange()
// accepts the slot's code. Then the whole set of cheat lines is rewritten or emptied, depending on
// whether codes are in use, so the template follows the boxes after each change.
void CodeEditor::BoxClick(int n)
{
    const bool activo = Box[size_t(n - 1)]->isChecked();
    if (CodeBook::writesFlagOnChange(C[size_t(n - 1)]->text()))
        codigos().writeBool(seccion(), CodeBook::flagKey(n), activo);
    if (usarCodigos())
        writeCheatLines();
    else
        clearCheatLines();
}

// Short codes are unchecked first, so they are saved with their flags off; then every slot's three
// keys are written, empty fields included.
void CodeEditor::Button5Click()
{
    dropShortCodes();
    ProfileFile libro = codigos();
    const QString section = seccion();
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        libro.writeBool(section, CodeBook::flagKey(n), Box[size_t(n - 1)]->isChecked());
        libro.writeString(section, CodeBook::codeKey(n), C[size_t(n - 1)]->text());
        libro.writeString(section, CodeBook::descriptionKey(n), D[size_t(n - 1)]->text());
    }
}

// The flag is cleared before the code, so its BoxClick() still judges the slot's old code.
void CodeEditor::Button3Click()
{
    // The file keeps its codes until the next save.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        marcar(n, false);
        C[size_t(n - 1)]->clear();
        D[size_t(n - 1)]->clear();
    }
}

// Missing keys give an unchecked box and empty fields.
void CodeEditor::loadCodes()
{
    // The flag goes first, so its flag change still sees the code the slot held before.
    const ProfileFile libro = codigos();
    const QString section = seccion();
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        marcar(n, libro.readBool(section, CodeBook::flagKey(n), false));
        C[size_t(n - 1)]->setText(libro.readString(section, CodeBook::codeKey(n), QString()));
        D[size_t(n - 1)]->setText(libro.readString(section, CodeBook::descriptionKey(n), QString()));
    }
}

// Stores the typed title under the game's section, then sends on what the catalogue holds, with
// the typed text as the default of that read.
void CodeEditor::Button2Click()
{
    ProfileFile titleCatalog = m_context.data.titleCatalog();
    titleCatalog.writeString(seccion(), TitleCatalog::TitleKey, nameEdit->text());
    Q_EMIT titleStored(titleCatalog.readString(seccion(), TitleCatalog::TitleKey, nameEdit->text()));
}
