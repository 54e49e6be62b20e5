/*
 * Builds and lays out the main window: a fixed set of controls placed at designed coordinates in a
 * client widget, menus and command states handled by a CommandTable, and captions bound so texts
 * follow the language. layoutClient places every control from its designed rectangle, scaled for
 * the desktop font, and gives extra width and height to the list. It runs after construction, on
 * client resizes and font changes, and when the find field opens or closes. The window also reads
 * and writes its size and position through the settings and keeps itself on a screen. It shows the
 * status panels and launch status, accepts dropped files and runs the shutdown handler on close.
 */
#include "ui/mainwindow/MainWindow.h"

#include "core/common/DataFolder.h"
#include "core/common/SettingsKeys.h"
#include "core/language/Captions.h"
#include "core/language/MessageRow.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/AppFont.h"
#include "ui/common/AccessibleTree.h"
#include "ui/common/Controls.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/FontFit.h"
#include "ui/common/FramePlacement.h"
#include "ui/common/Handlers.h"
#include "ui/mainwindow/CommandTable.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/RomListView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The window's designed geometry.
constexpr int ClientWidth = 218;
constexpr int ClientHeight = 403;
constexpr int DesignedLeft = 271;
constexpr int DesignedTop = 101;
// The ROM list, and the find field that takes the bottom of its place when open.
constexpr QRect ListGeometry{9, 70, 199, 260};
constexpr int FindFieldHeight = 22;

// Draws a small archive icon at run time: a filled box with short marks and a dark square near its
// foot, on a transparent 24 by 24 pixmap.
QIcon zipIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x40, 0x00));
    p.setBrush(QColor(0xf0, 0xd0, 0x60));
    p.drawRect(3, 2, 18, 20);
    p.setPen(Qt::black);
    for (int y = 4; y < 14; y += 3)
        p.drawLine(11, y, 13, y);
    p.fillRect(10, 14, 5, 5, Qt::darkGray);
    return QIcon(pixmap);
}

} // namespace

bool MainWindow::isPlainEnter(const QKeyEvent *event)
{
    // Alt+Return is "Propiedades" and others may be shortcuts: only Enter alone launches.
    const int key = event->key();
    // Keypad Enter carries KeypadModifier, which is masked out so it counts as plain Enter. Any
    // Shift, Control, Alt or Meta makes the key fail the test.
    return (key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

MainWindow::MainWindow(AppContext &context, CommandDeclarations commands, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(u"mainWindow"_s);
    AccessibleTree::install();
    setWindowTitle(u"Palvoreen 1.21"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    // A ROM or archive dropped on the window is opened as from the command line.
    setAcceptDrops(true);
    // Made after the controls exist. Its menus then fill the bar, and the list menu is looked up
    // by its name.
    m_commands = new CommandTable(*this, context.captions, context.dialogs, std::move(commands));
    // Four menus must fit the narrow window on one line, as a compact Windows menu bar would.
    menuBar()->setStyleSheet(u"QMenuBar { spacing: 0px; padding: 0px; } QMenuBar::item { padding: 2px 4px; }"_s);
    m_commands->fillMenuBar(*menuBar());
    m_listMenu = m_commands->menu(u"list"_s);
    bindCaptions();
    // The designed size is the smallest; a larger window gives the list the room.
    m_client = centralWidget();
    // The designed rectangle of each control. layoutClient always scales from these, never from
    // current geometry, so repeated layouts do not drift.
    m_designed = FontFit::designedGeometry(m_client);
    m_client->installEventFilter(this);
    // Laid out before the resize, so the client's minimum size is already set when minimumSizeHint
    // is asked.
    layoutClient();
    resize(minimumSizeHint());
    move(DesignedLeft, DesignedTop);
    m_launchButton->setFocus();
}

void MainWindow::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(u"client"_s);
    client->setMinimumSize(ClientWidth, ClientHeight);
    client->resize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    m_compressButton = makeControl<QToolButton>(client, u"compressButton"_s, {4, 8, 34, 34});
    m_compressButton->setIcon(zipIcon());
    m_compressButton->setIconSize(QSize(24, 24));
    m_compressButton->setAutoRaise(true);
    m_compressButton->setToolTip(u"Comprime Juego Seleccionado"_s);

    m_codesGroup = makeControl<QGroupBox>(client, u"codesGroup"_s, {42, 2, 172, 44});
    m_useCodesCheck = makeControl<QCheckBox>(m_codesGroup, u"useCodesCheck"_s, {8, 20, 18, 18});
    m_editCodesButton = makeControl<QPushButton>(m_codesGroup, u"editCodesButton"_s, {30, 16, 134, 24});

    m_titleLabel = makeControl<ElidedLabel>(client, u"titleLabel"_s, {9, 50, 199, 18});
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);

    m_romList = makeControl<RomListView>(client, u"romList"_s, ListGeometry);
    m_romList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_findField = new FindField(client);
    m_findField->setObjectName(u"findField"_s);
    // Example: the list's top is 70 and its height 260, so its last row is 329; the field starts
    // at 308 and ends on that same row.
    m_findField->setGeometry(ListGeometry.left(), ListGeometry.bottom() + 1 - FindFieldHeight,
        ListGeometry.width(), FindFieldHeight);
    m_findField->hide();

    m_launchButton = makeControl<QPushButton>(client, u"launchButton"_s, {9, 336, 199, 42});
    m_launchButton->setIcon(QIcon(u":/icons/play.png"_s));
    m_launchButton->setIconSize(QSize(24, 24));
    // Enter does not reach it as a default button; the event filter launches on Enter, and only
    // while the button has focus.
    m_launchButton->setDefault(false);
    // A focused button in a main window answers Space only; Enter launches as well.
    m_launchButton->installEventFilter(this);

    m_refillButton = makeControl<QPushButton>(client, u"refillButton"_s, {ClientWidth + 50, 0, 20, 20});

    // A status strip along the client's bottom 20 pixels, split into three sunken labels.
    m_statusPanel = makeControl<QWidget>(client, u"statusPanel"_s, {0, ClientHeight - 20, ClientWidth, 20});
    // Example: shares of 40, 40 and 138 pixels at x 0, 40 and 80. Each label is one pixel narrower
    // than its share, leaving a gap before the next.
    const int widths[3] = {40, 40, ClientWidth - 80};
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(m_statusPanel);
        panel->setObjectName(u"panel%1"_s.arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, widths[i] - 1, 19);
        panel->setIndent(2);
        m_panels[size_t(i)] = panel;
        x += widths[i];
    }
}

void MainWindow::bindCaptions()
{
    Captions &captions = m_context.captions;
    captions.bind(
        ProgramTexts::FindHint, [this](const QString &text) { m_findField->setPlaceholderText(text); });
    captions.bind(
        ProgramTexts::EmptyListHint, [this](const QString &text) { m_romList->setPlaceholderText(text); });
    captions.bind(MessageRow::CodesGroup, [this](const QString &text) { m_codesGroup->setTitle(text); });
    captions.bind(
        MessageRow::EditCodesButton, [this](const QString &text) { m_editCodesButton->setText(text); });
    // What a screen reader names the controls that show no text saying what they are for.
    const std::pair<ProgramText, QWidget *> names[] = {{ProgramTexts::GamesListName, m_romList},
        {ProgramTexts::FindFieldName, m_findField}, {ProgramTexts::RefillButtonName, m_refillButton}};
    for (const auto &[text, control] : names)
        captions.bind(text, [control](const QString &name) { control->setAccessibleName(name); });
    captions.bind(ProgramTexts::RenameEditName, [this](const QString &name) { m_romList->setEditorName(name); });
    captions.bind(MessageRow::LaunchCommand, [this](const QString &name) { m_launchButton->setAccessibleName(name); });
    captions.bind(
        MessageRow::CompressCommand, [this](const QString &name) { m_compressButton->setAccessibleName(name); });
}

void MainWindow::layoutClient()
{
    // Placed as designed (grown with the desktop's font when it is in use); the width and height
    // beyond that go to the list, and what lies under it moves down with its bottom edge.
    // The client, also when a pane beside it holds it.
    QWidget *client = m_client;
    // The scale is 1 by 1 unless the desktop font is in use, so with the program's own font the
    // designed coordinates stand as they are.
    const QSizeF scale = AppFont::usesDesktop() ? FontFit::scales(client, m_designed) : QSizeF(1, 1);
    // Scales both edges and takes the difference, so controls that touched before still touch
    // after rounding. Example: at 1.5, left 9 and width 199 give left 14 and right edge 312, so a
    // width of 298.
    const auto scaled = [&scale](const QRect &r) {
        const int left = int(std::lround(r.left() * scale.width()));
        const int top = int(std::lround(r.top() * scale.height()));
        return QRect(left, top, int(std::lround((r.left() + r.width()) * scale.width())) - left,
            int(std::lround((r.top() + r.height()) * scale.height())) - top);
    };
    // The scaled designed size is the client's minimum. wider and taller are what the client has
    // beyond it, never below zero.
    const QSize minimum = scaled(QRect(0, 0, ClientWidth, ClientHeight)).size();
    client->setMinimumSize(minimum);
    const int wider = std::max(0, client->width() - minimum.width());
    const int taller = std::max(0, client->height() - minimum.height());
    const bool findOpen = !m_findField->isHidden();
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it) {
        QWidget *widget = it.key();
        QRect r = scaled(*it);
        // The title and the game-count panel widen with the window.
        if (widget == m_titleLabel || widget == m_panels[2]) {
            r.setWidth(r.width() + wider);
        } else if (widget == m_romList) {
            r.setSize(r.size() + QSize(wider, taller));
            // With the find field open, the list's last row sits three pixels above the field's
            // top, after the field has moved down by taller.
            if (findOpen)
                r.setBottom(scaled(m_designed.value(m_findField)).top() + taller - 3);
        } else if (widget == m_findField || widget == m_launchButton || widget == m_statusPanel) {
            r.translate(0, taller);
            r.setWidth(r.width() + wider);
        } else if (widget == m_refillButton) {
            // Only moved right, so it keeps its distance from the right edge.
            r.translate(wider, 0);
        }
        widget->setGeometry(r);
    }
}

QSize MainWindow::designedSize() const
{
    return minimumSizeHint();
}

void MainWindow::restoreSize()
{
    const ProfileFile settings = m_context.data.settings();
    const int width = settings.read(SettingsKeys::MainWindowWidth);
    const int height = settings.read(SettingsKeys::MainWindowHeight);
    // Either value above zero counts as stored. A zero or negative value falls back to the
    // designed size on that side through expandedTo.
    m_sizeStored = width > 0 || height > 0;
    if (m_sizeStored)
        resize(designedSize().expandedTo(QSize(width, height)));
}

QList<ProfileFile::Write> MainWindow::sizeWrites() const
{
    // A window never resized adds nothing to the settings.
    const QSize current = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    // Once a size was read, it is written again even when it equals the designed size, so a stored
    // size stays stored.
    if (!m_sizeStored && current == designedSize())
        return {};
    return {ProfileFile::writeOf(SettingsKeys::MainWindowWidth, current.width()),
        ProfileFile::writeOf(SettingsKeys::MainWindowHeight, current.height())};
}

void MainWindow::restorePosition()
{
    const ProfileFile settings = m_context.data.settings();
    // Top and left are applied in two moves; each defaults to the current coordinate.
    move(x(), settings.read(SettingsKeys::MainWindowTop.withDefault(y())));
    move(settings.read(SettingsKeys::MainWindowLeft.withDefault(x())), y());
    keepOnScreen();
    // The stored values are the frame's position, as the shutdown writes it.
    FramePlacement::keep(*this);
}

QList<ProfileFile::Write> MainWindow::positionWrites() const
{
    return {ProfileFile::writeOf(SettingsKeys::MainWindowTop, y()),
        ProfileFile::writeOf(SettingsKeys::MainWindowLeft, x())};
}

void MainWindow::keepOnScreen()
{
    // A position stored on a larger or another screen would put the window out of reach: it goes
    // onto the nearest screen. The stored values change only at the next shutdown.
    const QRect frame(pos(), size());
    // With no screen reported, the position is left as read.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    QRect nearest;
    qint64 best = -1;
    for (const QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        // Only a 20-pixel strip at the top of the window is tested. A window whose title bar
        // reaches any screen's available area stays where it is.
        if (area.intersects(frame.adjusted(0, 0, 0, -frame.height() + 20)))
            return; // its title bar can be reached
        const QPoint d = area.center() - frame.center();
        // The squared distance between the centres is computed in 64 bits, so large coordinates
        // cannot overflow int.
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (best < 0 || distance < best) {
            best = distance;
            nearest = area;
        }
    }
    // The max keeps the upper bound no lower than the lower one, as std::clamp needs. A window
    // wider or taller than the screen is pinned to that screen's left or top edge.
    move(std::clamp(x(), nearest.left(), std::max(nearest.left(), nearest.right() - frame.width())),
        std::clamp(y(), nearest.top(), std::max(nearest.top(), nearest.bottom() - frame.height())));
}

bool MainWindow::codesInUse() const
{
    return m_useCodesCheck->isChecked();
}

void MainWindow::showTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void MainWindow::showCommandLengths(int commandLength, int fullLength)
{
    m_panels[0]->setText(QString::number(commandLength));
    m_panels[1]->setText(QString::number(fullLength));
}

void MainWindow::showGameCount(const QString &text)
{
    m_panels[2]->setText(text);
}

QString MainWindow::panelText(int panel) const
{
    // at throws for a panel outside 0 to 2.
    return m_panels.at(size_t(panel))->text();
}

void MainWindow::showLaunchStatus(const QString &text)
{
    // Created on first use and then reused. Made after the three panels, it lies above them and
    // covers the whole strip while it is visible.
    auto *status = m_statusPanel->findChild<QLabel *>(u"launchStatus"_s);
    if (!status) {
        status = new QLabel(m_statusPanel);
        status->setObjectName(u"launchStatus"_s);
        status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status->setIndent(2);
        // A filled background, so the panels beneath do not show through the text.
        status->setAutoFillBackground(true);
    }
    // The geometry is set on each call, so the label follows the strip's width after layoutClient
    // has widened it.
    status->setGeometry(0, 1, m_statusPanel->width() - 1, 19);
    status->setText(text);
    // An empty text hides the label, showing the three panels again.
    status->setVisible(!text.isEmpty());
}

void MainWindow::updateCommandStates(SelectionKind selected)
{
    m_commands->updateStates(selected);
}

void MainWindow::updateCommandStates()
{
    m_commands->updateStates();
}

QString MainWindow::commandCaption(const QString &name) const
{
    return m_commands->caption(name);
}

void MainWindow::openFind()
{
    if (m_findField->isHidden()) {
        m_findField->show();
        // Laid out again, so the list shortens to make room for the field.
        layoutClient();
    }
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
}

void MainWindow::closeFind()
{
    if (m_findField->isHidden())
        return;
    const bool focused = m_findField->hasFocus();
    m_findField->hide();
    layoutClient();
    // The text goes with the field: the whole list is back, on the same entry.
    const QSignalBlocker quiet(m_findField);
    m_findField->clear();
    m_romList->setFindText(QString());
    // Scrolls only when an entry is selected, centring it in the restored full list.
    if (m_romList->selectedRow() >= 0)
        m_romList->scrollTo(m_romList->currentIndex(), QAbstractItemView::PositionAtCenter);
    if (focused)
        m_romList->setFocus();
}

void MainWindow::titlesChanged()
{
    m_romList->refreshTitles();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed: it still reaches the client after the layout.
    if (watched == m_client && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        layoutClient();
    if (watched == m_launchButton && event->type() == QEvent::KeyPress) {
        if (isPlainEnter(static_cast<QKeyEvent *>(event))) {
            // click() runs the same clicked handlers as a mouse click. Returning true keeps the
            // key from reaching the button.
            m_launchButton->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The first local file of a drag, or empty.
QString droppedFile(const QMimeData *data)
{
    // URLs that are not local files are skipped; the first local one wins.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without a local file is left unaccepted, so the drop is refused.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    // Without a file or a registered handler, the drop is ignored and not accepted.
    if (path.isEmpty() || !m_handlers.fileDropped)
        return;
    event->acceptProposedAction();
    // A find text could hide the file.
    closeFind();
    runHandler(dialogs(), [this, path] { m_handlers.fileDropped(path); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A settings file that cannot be written is reported once; the window closes all the same,
    // since every other file was written when it changed.
    if (m_handlers.shutdown)
        runHandler(dialogs(), m_handlers.shutdown);
    // The close is accepted whatever the shutdown handler did.
    event->accept();
}
