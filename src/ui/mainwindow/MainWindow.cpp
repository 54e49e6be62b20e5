#include "ui/mainwindow/MainWindow.h"

#include "core/common/DataFolder.h"
#include "core/common/SettingsKeys.h"
#include "core/language/Captions.h"
#include "core/language/MessageRow.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/AccessibleTree.h"
#include "ui/common/Controls.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Handlers.h"
#include "ui/mainwindow/CommandTable.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/RomListView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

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

MainWindow::MainWindow(AppContext &context, CommandDeclarations commands, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(u"mainWindow"_s);
    AccessibleTree::install();
    setWindowTitle(u"Palvoreen 1.21"_s);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    m_commands = new CommandTable(*this, context.captions, context.dialogs, std::move(commands));
    // Four menus must fit the narrow window on one line, as a compact Windows menu bar would.
    menuBar()->setStyleSheet(u"QMenuBar { spacing: 0px; padding: 0px; } QMenuBar::item { padding: 2px 4px; }"_s);
    m_commands->fillMenuBar(*menuBar());
    m_listMenu = m_commands->menu(u"list"_s);
    bindCaptions();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(DesignedLeft, DesignedTop);
    m_launchButton->setFocus();
}

void MainWindow::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(u"client"_s);
    client->setFixedSize(ClientWidth, ClientHeight);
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
    m_findField->setGeometry(ListGeometry.left(), ListGeometry.bottom() + 1 - FindFieldHeight,
        ListGeometry.width(), FindFieldHeight);
    m_findField->hide();

    m_launchButton = makeControl<QPushButton>(client, u"launchButton"_s, {9, 336, 199, 42});
    m_launchButton->setIcon(QIcon(u":/icons/play.png"_s));
    m_launchButton->setIconSize(QSize(24, 24));
    m_launchButton->setDefault(false);
    // A focused button in a main window answers Space only; Enter launches as well.
    m_launchButton->installEventFilter(this);

    m_refillButton = makeControl<QPushButton>(client, u"refillButton"_s, {ClientWidth + 50, 0, 20, 20});

    m_statusPanel = makeControl<QWidget>(client, u"statusPanel"_s, {0, ClientHeight - 20, ClientWidth, 20});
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

void MainWindow::restorePosition()
{
    const ProfileFile settings = m_context.data.settings();
    move(x(), settings.read(SettingsKeys::MainWindowTop.withDefault(y())));
    move(settings.read(SettingsKeys::MainWindowLeft.withDefault(x())), y());
    keepOnScreen();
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
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    QRect nearest;
    qint64 best = -1;
    for (const QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        if (area.intersects(frame.adjusted(0, 0, 0, -frame.height() + 20)))
            return; // its title bar can be reached
        const QPoint d = area.center() - frame.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (best < 0 || distance < best) {
            best = distance;
            nearest = area;
        }
    }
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
    return m_panels.at(size_t(panel))->text();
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
        QRect shorter = ListGeometry;
        shorter.setHeight(ListGeometry.height() - FindFieldHeight - 2);
        m_romList->setGeometry(shorter);
        m_findField->show();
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
    m_romList->setGeometry(ListGeometry);
    // The text goes with the field: the whole list is back, on the same entry.
    const QSignalBlocker quiet(m_findField);
    m_findField->clear();
    if (m_romList->setFindText(QString()) && m_handlers.selectionChanged)
        m_handlers.selectionChanged();
    if (m_romList->selectedRow() >= 0)
        m_romList->scrollTo(m_romList->currentIndex(), QAbstractItemView::PositionAtCenter);
    if (focused)
        m_romList->setFocus();
}

void MainWindow::titlesChanged()
{
    if (m_romList->refreshTitles() && m_handlers.selectionChanged)
        m_handlers.selectionChanged();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_launchButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_launchButton->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A settings file that cannot be written is reported once; the window closes all the same,
    // since every other file was written when it changed.
    if (m_handlers.shutdown)
        runHandler(dialogs(), m_handlers.shutdown);
    event->accept();
}
