#include "ui/mainwindow/MainWindow.h"

#include "core/common/DataFolder.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/LanguageSwitch.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/archive/ArchiveCommands.h"
#include "ui/common/Controls.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Handlers.h"
#include "ui/common/MenuMarks.h"
#include "ui/common/SideBarMenu.h"
#include "ui/mainwindow/FileCommands.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/HelpCommands.h"
#include "ui/mainwindow/RomFolder.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/titles/TitleCommands.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QGuiApplication>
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

QAction *addItem(QMenu *menu, const QString &objectName, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QMenu *addMenu(QWidget *parent, const QString &objectName, bool sideBar)
{
    QMenu *menu = sideBar ? new SideBarMenu(QString(), parent) : new QMenu(parent);
    menu->setObjectName(objectName);
    return menu;
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(u"Palvoreen 1.21"_s);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    createMenus();
    createListMenu();
    makeRadioGroups();
    bindCaptions();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(DesignedLeft, DesignedTop);
    launchButton->setFocus();
}

void MainWindow::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(u"client"_s);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    compressButton = makeControl<QToolButton>(client, u"compressButton"_s, {4, 8, 34, 34});
    compressButton->setIcon(zipIcon());
    compressButton->setIconSize(QSize(24, 24));
    compressButton->setAutoRaise(true);
    compressButton->setToolTip(u"Comprime Juego Seleccionado"_s);

    codesGroup = makeControl<QGroupBox>(client, u"codesGroup"_s, {42, 2, 172, 44});
    useCodesCheck = makeControl<QCheckBox>(codesGroup, u"useCodesCheck"_s, {8, 20, 18, 18});
    editCodesButton = makeControl<QPushButton>(codesGroup, u"editCodesButton"_s, {30, 16, 134, 24});

    titleLabel = makeControl<ElidedLabel>(client, u"titleLabel"_s, {9, 50, 199, 18});
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);

    romList = makeControl<RomListView>(client, u"romList"_s, ListGeometry);
    romList->setContextMenuPolicy(Qt::CustomContextMenu);
    findField = new FindField(client);
    findField->setObjectName(u"findField"_s);
    findField->setGeometry(ListGeometry.left(), ListGeometry.bottom() + 1 - FindFieldHeight, ListGeometry.width(),
        FindFieldHeight);
    findField->hide();

    launchButton = makeControl<QPushButton>(client, u"launchButton"_s, {9, 336, 199, 42});
    launchButton->setIcon(QIcon(u":/icons/play.png"_s));
    launchButton->setIconSize(QSize(24, 24));
    launchButton->setAccessibleName(u"Jugar"_s);
    launchButton->setDefault(false);
    // A focused button in a main window answers Space only; Enter launches as well.
    launchButton->installEventFilter(this);

    refreshButton = new QPushButton(client);
    refreshButton->setObjectName(u"refreshButton"_s);
    refreshButton->setVisible(false);
    refillButton = makeControl<QPushButton>(client, u"refillButton"_s, {ClientWidth + 50, 0, 20, 20});

    statusPanel = makeControl<QWidget>(client, u"statusPanel"_s, {0, ClientHeight - 20, ClientWidth, 20});
    const int widths[3] = {40, 40, ClientWidth - 80};
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(statusPanel);
        panel->setObjectName(u"panel%1"_s.arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, widths[i] - 1, 19);
        panel->setIndent(2);
        panels[size_t(i)] = panel;
        x += widths[i];
    }
}

void MainWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    // Four menus must fit the narrow window on one line, as a compact Windows menu bar would.
    bar->setStyleSheet(u"QMenuBar { spacing: 0px; padding: 0px; } QMenuBar::item { padding: 2px 4px; }"_s);

    fileMenu = addMenu(this, u"fileMenu"_s, true);
    launchAction = addItem(fileMenu, u"launchAction"_s, QKeySequence(u"Ctrl+P"_s));
    fileMenu->addSeparator();
    chooseRomFolderAction = addItem(fileMenu, u"chooseRomFolderAction"_s, QKeySequence(u"Ctrl+R"_s));
    locateEmulatorAction = addItem(fileMenu, u"locateEmulatorAction"_s, QKeySequence(u"Ctrl+D"_s));
    fileMenu->addSeparator();
    copyTitleToCodeBookAction = addItem(fileMenu, u"copyTitleToCodeBookAction"_s, QKeySequence(u"Ctrl+I"_s));
    buildCatalogAction = addItem(fileMenu, u"buildCatalogAction"_s, QKeySequence(u"Ctrl+G"_s));
    catalogSelectedAction = addItem(fileMenu, u"catalogSelectedAction"_s);
    fileMenu->addSeparator();
    compressAction = addItem(fileMenu, u"compressAction"_s);
    extractAction = addItem(fileMenu, u"extractAction"_s);
    fileMenu->addSeparator();
    deleteAction = addItem(fileMenu, u"deleteAction"_s);
    renameAction = addItem(fileMenu, u"renameAction"_s);
    changeTitleAction = addItem(fileMenu, u"changeTitleAction"_s);
    propertiesAction = addItem(fileMenu, u"propertiesAction"_s, QKeySequence(u"Alt+Return"_s));
    fileMenu->addSeparator();
    exitAction = addItem(fileMenu, u"exitAction"_s, QKeySequence(u"Ctrl+S"_s));
    bar->addMenu(fileMenu);

    viewMenu = addMenu(this, u"viewMenu"_s, true);
    filterGbAction = addItem(viewMenu, u"filterGbAction"_s);
    filterGbcAction = addItem(viewMenu, u"filterGbcAction"_s);
    filterZipAction = addItem(viewMenu, u"filterZipAction"_s);
    filterAllAction = addItem(viewMenu, u"filterAllAction"_s);
    viewMenu->addSeparator();
    refreshAction = addItem(viewMenu, u"refreshAction"_s);
    viewMenu->addSeparator();
    findAction = addItem(viewMenu, u"findAction"_s, QKeySequence(u"Ctrl+F"_s));
    showTitlesAction = addItem(viewMenu, u"showTitlesAction"_s);
    showTitlesAction->setCheckable(true);
    bar->addMenu(viewMenu);

    settingsMenu = addMenu(this, u"settingsMenu"_s, true);
    audioVideoAction = addItem(settingsMenu, u"audioVideoAction"_s, QKeySequence(u"Ctrl+A"_s));
    audioVideoAction->setText(u"Audio / Video"_s);
    keyboardAction = addItem(settingsMenu, u"keyboardAction"_s, QKeySequence(u"Ctrl+T"_s));
    joystickAction = addItem(settingsMenu, u"joystickAction"_s, QKeySequence(u"Ctrl+J"_s));
    joystickAction->setText(u"Joystick"_s);
    controlsAction = addItem(settingsMenu, u"controlsAction"_s, QKeySequence(u"Ctrl+C"_s));
    otherSettingsAction = addItem(settingsMenu, u"otherSettingsAction"_s, QKeySequence(u"Ctrl+O"_s));
    settingsMenu->addSeparator();
    shortPathMenu = addMenu(settingsMenu, u"shortPathMenu"_s, true);
    autoShortAction = addItem(shortPathMenu, u"autoShortAction"_s);
    alwaysShortAction = addItem(shortPathMenu, u"alwaysShortAction"_s);
    neverShortAction = addItem(shortPathMenu, u"neverShortAction"_s);
    settingsMenu->addMenu(shortPathMenu);
    languageMenu = addMenu(settingsMenu, u"languageMenu"_s, false);
    spanishAction = addItem(languageMenu, u"spanishAction"_s);
    spanishAction->setText(u"Español"_s);
    englishAction = addItem(languageMenu, u"englishAction"_s);
    englishAction->setText(u"English"_s);
    settingsMenu->addMenu(languageMenu);
    bar->addMenu(settingsMenu);

    helpMenu = addMenu(this, u"helpMenu"_s, true);
    readmeAction = addItem(helpMenu, u"readmeAction"_s);
    aboutAction = addItem(helpMenu, u"aboutAction"_s);
    homePageAction = addItem(helpMenu, u"homePageAction"_s);
    homePageAction->setText(u"Home Page"_s);
    bar->addMenu(helpMenu);
}

void MainWindow::createListMenu()
{
    listMenu = addMenu(this, u"listMenu"_s, true);
    listLaunchAction = addItem(listMenu, u"listLaunchAction"_s);
    listMenu->addSeparator();
    listCompressAction = addItem(listMenu, u"listCompressAction"_s);
    listExtractAction = addItem(listMenu, u"listExtractAction"_s);
    listMenu->addSeparator();
    listCopyTitleToCodeBookAction = addItem(listMenu, u"listCopyTitleToCodeBookAction"_s);
    listCatalogSelectedAction = addItem(listMenu, u"listCatalogSelectedAction"_s);
    listMenu->addSeparator();
    listDeleteAction = addItem(listMenu, u"listDeleteAction"_s);
    listRenameAction = addItem(listMenu, u"listRenameAction"_s);
    listChangeTitleAction = addItem(listMenu, u"listChangeTitleAction"_s);
    listPropertiesAction = addItem(listMenu, u"listPropertiesAction"_s);
    listMenu->addSeparator();
    listRefreshAction = addItem(listMenu, u"listRefreshAction"_s);
    listMenu->addSeparator();
    listExitAction = addItem(listMenu, u"listExitAction"_s);

    // Commands that need a selection start disabled.
    for (QAction *a : {launchAction, copyTitleToCodeBookAction, catalogSelectedAction, compressAction,
             extractAction, deleteAction, renameAction, changeTitleAction, listLaunchAction, listCompressAction,
             listExtractAction, listCopyTitleToCodeBookAction, listCatalogSelectedAction, listDeleteAction,
             listRenameAction, listChangeTitleAction, propertiesAction, listPropertiesAction})
        a->setEnabled(false);
}

void MainWindow::makeRadioGroups()
{
    // The chosen item is checked and shows the mark.
    for (const auto &group : {std::initializer_list<QAction *>{filterGbAction, filterGbcAction, filterZipAction,
                                  filterAllAction},
             std::initializer_list<QAction *>{autoShortAction, alwaysShortAction, neverShortAction},
             std::initializer_list<QAction *>{spanishAction, englishAction}}) {
        auto *radio = new QActionGroup(this);
        radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction *a : group) {
            a->setCheckable(true);
            radio->addAction(a);
        }
    }
    MenuMarks::markChosen(filterAllAction, {filterGbAction, filterGbcAction, filterZipAction, filterAllAction});
    MenuMarks::markChosen(neverShortAction, {autoShortAction, alwaysShortAction, neverShortAction});
    MenuMarks::markChosen(spanishAction, {spanishAction, englishAction});
}

void MainWindow::bindCaptions()
{
    Captions &captions = m_context.captions;
    const std::pair<int, QAction *> items[] = {{1, launchAction}, {2, chooseRomFolderAction},
        {3, locateEmulatorAction}, {4, copyTitleToCodeBookAction}, {5, buildCatalogAction},
        {6, catalogSelectedAction}, {7, compressAction}, {8, extractAction}, {9, deleteAction}, {10, renameAction},
        {11, changeTitleAction}, {12, exitAction}, {14, filterGbAction}, {15, filterGbcAction},
        {16, filterZipAction}, {17, filterAllAction}, {18, refreshAction}, {20, keyboardAction},
        {21, controlsAction}, {22, otherSettingsAction}, {24, autoShortAction}, {25, alwaysShortAction},
        {26, neverShortAction}, {28, readmeAction}, {29, aboutAction}, {30, listLaunchAction},
        {31, listCompressAction}, {32, listExtractAction}, {33, listCopyTitleToCodeBookAction},
        {34, listCatalogSelectedAction}, {35, listDeleteAction}, {36, listRenameAction},
        {37, listChangeTitleAction}, {38, listRefreshAction}, {39, listExitAction}};
    for (const auto &[row, action] : items)
        captions.bind(row, [action](const QString &text) { action->setText(text); });
    const std::pair<int, QMenu *> menus[] = {{0, fileMenu}, {13, viewMenu}, {19, settingsMenu},
        {23, shortPathMenu}, {27, helpMenu}, {102, languageMenu}};
    for (const auto &[row, menu] : menus)
        captions.bind(row, [menu](const QString &text) { menu->setTitle(text); });
    for (QAction *action : {propertiesAction, listPropertiesAction})
        captions.bind(ProgramTexts::PropertiesCommand, [action](const QString &text) { action->setText(text); });
    captions.bind(ProgramTexts::FindCommand, [this](const QString &text) { findAction->setText(text); });
    captions.bind(ProgramTexts::ShowTitlesCommand, [this](const QString &text) { showTitlesAction->setText(text); });
    captions.bind(ProgramTexts::FindHint, [this](const QString &text) { findField->setPlaceholderText(text); });
    captions.bind(ProgramTexts::EmptyListHint, [this](const QString &text) { romList->setPlaceholderText(text); });
    captions.bind(40, [this](const QString &text) { codesGroup->setTitle(text); });
    captions.bind(41, [this](const QString &text) { editCodesButton->setText(text); });
}

void MainWindow::restoreState()
{
    const ProfileFile settings = m_context.data.settings();
    move(x(), settings.read(SettingsKeys::MainWindowTop.withDefault(y())));
    move(settings.read(SettingsKeys::MainWindowLeft.withDefault(x())), y());
    keepOnScreen();

    autoShortAction->setChecked(settings.read(SettingsKeys::AutoShortPath));
    alwaysShortAction->setChecked(settings.read(SettingsKeys::AlwaysShortPath));
    neverShortAction->setChecked(settings.read(SettingsKeys::NeverShortPath));
    MenuMarks::markChecked({autoShortAction, alwaysShortAction, neverShortAction});

    const int language = settings.read(SettingsKeys::Language);
    if (language == 1)
        MenuMarks::markChosen(spanishAction, {spanishAction, englishAction});
    else if (language == 2)
        MenuMarks::markChosen(englishAction, {spanishAction, englishAction});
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

CommandLine::Mode MainWindow::shortPathMode() const
{
    if (autoShortAction->isChecked())
        return CommandLine::Mode::AutoShort;
    if (alwaysShortAction->isChecked())
        return CommandLine::Mode::AlwaysShort;
    if (neverShortAction->isChecked())
        return CommandLine::Mode::NeverShort;
    return CommandLine::Mode::None;
}

QString MainWindow::panelText(int panel) const
{
    return panels.at(size_t(panel))->text();
}

void MainWindow::chooseShortPathMode(QAction *chosen)
{
    MenuMarks::markChosen(chosen, {autoShortAction, alwaysShortAction, neverShortAction});
    ProfileFile settings = m_context.data.settings();
    settings.write(SettingsKeys::AutoShortPath, chosen == autoShortAction);
    settings.write(SettingsKeys::AlwaysShortPath, chosen == alwaysShortAction);
    settings.write(SettingsKeys::NeverShortPath, chosen == neverShortAction);
}

void MainWindow::openFind()
{
    if (findField->isHidden()) {
        QRect shorter = ListGeometry;
        shorter.setHeight(ListGeometry.height() - FindFieldHeight - 2);
        romList->setGeometry(shorter);
        findField->show();
    }
    findField->setFocus(Qt::ShortcutFocusReason);
    findField->selectAll();
}

void MainWindow::closeFind()
{
    if (findField->isHidden())
        return;
    const bool focused = findField->hasFocus();
    findField->hide();
    romList->setGeometry(ListGeometry);
    // The text goes with the field: the whole list is back, on the same entry.
    const QSignalBlocker quiet(findField);
    findField->clear();
    if (romList->setFindText(QString()) && m_selection)
        m_selection->update();
    if (romList->selectedRow() >= 0)
        romList->scrollTo(romList->currentIndex(), QAbstractItemView::PositionAtCenter);
    if (focused)
        romList->setFocus();
}

void MainWindow::titlesChanged()
{
    if (romList->refreshTitles() && m_selection)
        m_selection->update();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == launchButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            launchButton->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A settings file that cannot be written is reported once; the window closes all the same,
    // since every other file was written when it changed.
    if (m_shutdown)
        runHandler(dialogs(), m_shutdown);
    event->accept();
}

void MainWindow::connectRadio(QAction *item, std::function<void()> handler)
{
    connect(item, &QAction::triggered, this, [this, item, handler] {
        if (runHandler(dialogs(), handler))
            return;
        for (QAction *a : item->actionGroup()->actions())
            a->setChecked(!a->icon().isNull());
    });
}

void MainWindow::onTriggered(std::initializer_list<QAction *> actions, std::function<void()> handler)
{
    for (QAction *action : actions)
        connect(action, &QAction::triggered, this, [this, handler] { runHandler(dialogs(), handler); });
}
