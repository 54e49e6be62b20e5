/*
 * Runs the main window of the emulator front end. It builds the ROM list, code group, launch
 * button, status panels and menus, and binds each caption to a row of captionRows, which
 * cargarIdioma replaces from a language file. FormCreate restores position, folder, filter,
 * short-path mode and language from the settings read through ini(). Selecting a ROM enables
 * commands, fills the code editor and computes the command line. Launching writes the option lines
 * and starts the emulator detached. Archive and title commands extract into a private temporary
 * folder, which is emptied after each use.
 */
#include "mainwindow/MainWindow.h"

#include "app/Handlers.h"
#include "archive/ZipExtractor.h"
#include "archive/ZipWriter.h"
#include "archive/ArchiveNameDialog.h"
#include "common/AppError.h"
#include "common/Controls.h"
#include "common/FileAttributes.h"
#include "common/FileNames.h"
#include "common/PlatformPaths.h"
#include "common/SideBarMenu.h"
#include "common/UserDialogs.h"
#include "common/WaitCursor.h"
#include "emulator/ShortCopy.h"
#include "gamegenie/CodeBook.h"
#include "gamegenie/CodeEditor.h"
#include "language/LanguageFile.h"
#include "mainwindow/RomListView.h"
#include "mainwindow/TextFileView.h"
#include "mainwindow/FolderBrowser.h"
#include "mainwindow/HomePageDialog.h"
#include "settings/AudioVideoOptions.h"
#include "settings/AudioVideoDialog.h"
#include "settings/ControlsDialog.h"
#include "settings/KeyboardDialog.h"
#include "settings/JoystickDialog.h"
#include "settings/OtherSettingsDialog.h"
#include "titles/TitleCatalog.h"
#include "titles/ChangeTitleDialog.h"
#include "titles/CartridgeHeader.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Main window's designed geometry.
constexpr int ClientWidth = 218;
constexpr int ClientHeight = 403;
// The window's starting position; FormCreate replaces each axis with the stored left and top when
// present.
constexpr int DesignedLeft = 271;
constexpr int DesignedTop = 101;

// Settings keys of the main window.
const QString Posicion = u"Posicion"_s;
const QString Directorios = u"directorios"_s;
const QString Configuracion = u"Configuracion"_s;
const QString Mchar = u"Mchar"_s;
const QString Idioma = u"Idioma"_s;

// Draws the green tick used as image 4, the mark of the chosen item in each radio group, with a
// round-capped pen on a transparent 16x16 pixmap.
QPixmap checkMark()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x00, 0x80, 0x00), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(3, 8.5);
    path.lineTo(6.5, 12);
    path.lineTo(13, 4);
    p.drawPath(path);
    return pixmap;
}

// Draws the launch button's icon: a filled green triangle pointing right, on a transparent 24x24
// pixmap.
QIcon playIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x10, 0x50, 0x10), 1));
    p.setBrush(QColor(0x30, 0xa0, 0x30));
    p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(21, 12), QPointF(6, 21)}));
    return QIcon(pixmap);
}

// Draws the compress button's icon: a yellow box with short zipper lines at y = 4, 7, 10 and 13
// and a grey pull below them.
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

// Items start with no text: bindCaptions fills most of them from the caption rows, and createMenus
// names the rest directly. An empty key sequence leaves the item without a shortcut.
QAction *addItem(QMenu *menu, const QString &objectName, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// The language menu is the only one built as a plain QMenu; the top-level menus and the short-path
// submenu are SideBarMenu.
QMenu *addMenu(QWidget *parent, const QString &objectName, bool sideBar)
{
    QMenu *menu = sideBar ? new SideBarMenu(QString(), parent) : new QMenu(parent);
    menu->setObjectName(objectName);
    return menu;
}

} // namespace

// Maps each stored filter number, the Configuracion/Troms value, to its view item and list mask.
// Number 3, ROMs and archives together, is the default FormCreate reads.
const std::array<MainWindow::Filtro, 4> MainWindow::Filtros{{
    {1, &MainWindow::filterGbAction, u"*.gb"},
    {2, &MainWindow::filterGbcAction, u"*.gbc"},
    {3, &MainWindow::filterAllAction, u"*.gb;*.gbc;*.zip"},
    {4, &MainWindow::filterZipAction, u"*.zip"},
}};

MainWindow::MainWindow(ProgramWindows &windows, QWidget *parent)
    : QMainWindow(parent)
    , captionRows(MessageTable::builtinRows())
    , m_windows(windows)
    , m_programFolder(QDir::currentPath())
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(u"Palvoreen 1.21"_s);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    createMenus();
    bindCaptions();
    // The fixed size constraint makes the window take the size of its fixed client plus the menu
    // bar, and keeps it there.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(DesignedLeft, DesignedTop);
    launchButton->setFocus();
}

QString MainWindow::dataPath(const QString &fileName) const
{
    // Joins with '/', which Qt accepts on every platform; for example, /opt/app and english.lgx
    // give /opt/app/english.lgx.
    return m_programFolder + u'/' + fileName;
}

QIcon MainWindow::imagen(int index)
{
    // Only image 4, the mark of a chosen radio item, is used by the menus.
    if (index == 4)
        return QIcon(checkMark());
    return QIcon();
}

void MainWindow::createControls()
{
    // The client has a fixed size; every child is placed at an absolute rectangle through
    // makeControl.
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

    titleLabel = makeControl<QLabel>(client, u"titleLabel"_s, {9, 50, 199, 18});
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);

    romList = makeControl<RomListView>(client, u"romList"_s, {9, 70, 199, 260});
    romList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The designed mask applies until FormCreate sets the stored filter.
    romList->model()->setMask(QString::fromUtf16(MascaraDisenada));

    launchButton = makeControl<QPushButton>(client, u"launchButton"_s, {9, 336, 199, 42});
    launchButton->setIcon(playIcon());
    launchButton->setIconSize(QSize(24, 24));
    launchButton->setAccessibleName(u"Jugar"_s);
    launchButton->setDefault(false);

    // Hidden actions reachable only from code or by moving the focus.
    refreshButton = new QPushButton(client);
    refreshButton->setObjectName(u"refreshButton"_s);
    refreshButton->setVisible(false);
    // x = 218 + 50 = 268, past the client's fixed width, so the button is never drawn in view.
    refillButton = makeControl<QPushButton>(client, u"refillButton"_s, {ClientWidth + 50, 0, 20, 20});

    statusPanel = makeControl<QWidget>(client, u"statusPanel"_s, {0, ClientHeight - 20, ClientWidth, 20});
    // Two 40-pixel panels and the remainder, 218 - 80 = 138, for the third. Each label is one
    // pixel narrower than its slot, so neighbouring frames do not touch.
    const int widths[3] = {40, 40, ClientWidth - 80};
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(statusPanel);
        panel->setObjectName(u"Panel%1"_s.arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, widths[i] - 1, 19);
        panel->setIndent(2);
        // panels[0] shows the length of the command line in use, panels[1] the length of the full
        // line, and panels[2] the count of listed entries.
        panels[size_t(i)] = panel;
        x += widths[i];
    }

    readmeViewer = new TextFileView(this);
    // A second list model that is never shown. It lists the temporary folder after extraction and
    // keeps its own folder instead of following the current directory.
    tempFolderList = new RomListModel(this);
    tempFolderList->setFollowsCurrentDirectory(false);
    tempFolderList->setIncludesHidden(false); // the temporary folder's listing leaves hidden files out

    connectHandler(refreshButton, &QPushButton::clicked, this, &MainWindow::Button4Click);
    connectHandler(refillButton, &QPushButton::clicked, this, &MainWindow::Button5Click);
    connectHandler(romList, &RomListView::change, this, &MainWindow::Filelistbox1Change);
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
    copyTitleToCodeBookAction
        = addItem(fileMenu, u"copyTitleToCodeBookAction"_s, QKeySequence(u"Ctrl+I"_s));
    buildCatalogAction = addItem(fileMenu, u"buildCatalogAction"_s, QKeySequence(u"Ctrl+G"_s));
    catalogSelectedAction = addItem(fileMenu, u"catalogSelectedAction"_s);
    fileMenu->addSeparator();
    compressAction = addItem(fileMenu, u"compressAction"_s);
    extractAction = addItem(fileMenu, u"extractAction"_s);
    fileMenu->addSeparator();
    deleteAction = addItem(fileMenu, u"deleteAction"_s);
    renameAction = addItem(fileMenu, u"renameAction"_s);
    changeTitleAction = addItem(fileMenu, u"changeTitleAction"_s);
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
    // Submenus are parented to settingsMenu and added to it after their items are built.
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
    listMenu->addSeparator();
    listRefreshAction = addItem(listMenu, u"listRefreshAction"_s);
    listMenu->addSeparator();
    listExitAction = addItem(listMenu, u"listExitAction"_s);

    // Radio groups: the chosen item is checked and shows image 4.
    for (const auto &group : {std::initializer_list<QAction *>{filterGbAction, filterGbcAction, filterZipAction, filterAllAction},
             std::initializer_list<QAction *>{autoShortAction, alwaysShortAction, neverShortAction},
             std::initializer_list<QAction *>{spanishAction, englishAction}}) {
        auto *radio = new QActionGroup(this);
        // ExclusiveOptional lets a second click on the chosen item uncheck it; the handlers check
        // it again through marcarRadio, so one item stays chosen.
        radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction *a : group) {
            a->setCheckable(true);
            radio->addAction(a);
        }
    }
    // Designed choices: all files, never short, and Spanish. FormCreate then applies the stored
    // ones.
    marcarRadio(filterAllAction, {filterGbAction, filterGbcAction, filterZipAction, filterAllAction});
    marcarRadio(neverShortAction, {autoShortAction, alwaysShortAction, neverShortAction});
    marcarRadio(spanishAction, {spanishAction, englishAction});

    // Commands that need a selection start disabled.
    for (QAction *a : {launchAction, copyTitleToCodeBookAction, catalogSelectedAction, compressAction,
             extractAction, deleteAction, renameAction, changeTitleAction, listLaunchAction, listCompressAction, listExtractAction,
             listCopyTitleToCodeBookAction, listCatalogSelectedAction, listDeleteAction, listRenameAction, listChangeTitleAction})
        a->setEnabled(false);
    // Commands whose windows are not built yet stay disabled rather than do nothing.

    connectHandler(chooseRomFolderAction, &QAction::triggered, this, &MainWindow::BuscarRoms1Click);
    connectHandler(locateEmulatorAction, &QAction::triggered, this, &MainWindow::BuscarTovy1Click);
    connectHandler(exitAction, &QAction::triggered, this, &MainWindow::Salir1Click);
    connectRadio(filterGbAction, &MainWindow::Ga1Click);
    connectRadio(filterGbcAction, &MainWindow::Ga2Click);
    connectRadio(filterAllAction, &MainWindow::TrClick);
    connectRadio(filterZipAction, &MainWindow::ZipRoms1Click);
    connectHandler(refreshAction, &QAction::triggered, this, &MainWindow::Actualizar1Click);
    connectHandler(listRefreshAction, &QAction::triggered, this, &MainWindow::Actualizar2Click);
    connectHandler(listExitAction, &QAction::triggered, this, &MainWindow::AHMMenuItem12Click);
    connectRadio(autoShortAction, &MainWindow::Autoactivar1Click);
    connectRadio(alwaysShortAction, &MainWindow::SiempreActivo1Click);
    connectRadio(neverShortAction, &MainWindow::Nousar1Click);
    connectRadio(spanishAction, &MainWindow::espaClick);
    connectHandler(deleteAction, &QAction::triggered, this, &MainWindow::EliminarClick);
    connectHandler(listDeleteAction, &QAction::triggered, this, &MainWindow::Eliminar2Click);
    connectHandler(renameAction, &QAction::triggered, this, &MainWindow::RenameClick);
    connectHandler(listRenameAction, &QAction::triggered, this, &MainWindow::Rename2Click);
    connectHandler(romList, &RomListView::deleteKey, this, &MainWindow::EliminarClick);
    connectHandler(romList, &RomListView::renameKey, this, &MainWindow::RenameClick);
    connectHandler(readmeAction, &QAction::triggered, this, &MainWindow::Leeme1Click);
    connectHandler(listCompressAction, &QAction::triggered, this, &MainWindow::Comprimir1Click);
    connectHandler(compressAction, &QAction::triggered, this, &MainWindow::Comprimir2Click);
    connectHandler(compressButton, &QToolButton::clicked, this, &MainWindow::SpeedButton1Click);
    connectHandler(listExtractAction, &QAction::triggered, this, &MainWindow::Descomprimir1Click);
    connectHandler(extractAction, &QAction::triggered, this, &MainWindow::Descomprimir2Click);
    connectHandler(buildCatalogAction, &QAction::triggered, this, &MainWindow::GenerarlistadeTitulos1Click);
    connectHandler(catalogSelectedAction, &QAction::triggered, this,
        &MainWindow::ExtraetTtuloajueoseleccionado1Click);
    connectHandler(listCatalogSelectedAction, &QAction::triggered, this, &MainWindow::ExtraerTtulo1Click);
    connectHandler(changeTitleAction, &QAction::triggered, this, &MainWindow::cambiartitulo2Click);
    connectHandler(listChangeTitleAction, &QAction::triggered, this, &MainWindow::CambiartituloClick);
    connectHandler(copyTitleToCodeBookAction, &QAction::triggered, this,
        &MainWindow::ImportarnombredejuegoaGGcodesini1Click);
    connectHandler(listCopyTitleToCodeBookAction, &QAction::triggered, this, &MainWindow::Importarnombreaggcodesini1Click);
    connectHandler(audioVideoAction, &QAction::triggered, this, &MainWindow::AudioVideo1Click);
    connectHandler(keyboardAction, &QAction::triggered, this, &MainWindow::Controles1Click);
    connectHandler(joystickAction, &QAction::triggered, this, &MainWindow::Joystick1Click);
    connectHandler(controlsAction, &QAction::triggered, this, &MainWindow::Controles2Click);
    connectHandler(otherSettingsAction, &QAction::triggered, this, &MainWindow::Otrasconfiguraciomes1Click);
    connectHandler(aboutAction, &QAction::triggered, this, &MainWindow::Acercade1Click);
    connectHandler(homePageAction, &QAction::triggered, this, &MainWindow::AHMMenuItem13Click);
    // Queued, so the list is read again only after the editor has closed.
    connect(
        romList->model(), &RomListModel::renameRequested, this,
        [this](int row, const QString &newName) {
            // The rename runs after the list's editor has finished, with the row and name copied
            // into the lambda.
            runHandler(dialogs(), [this, row, newName] { Filelistbox1Renombrar(row, newName); });
        },
        Qt::QueuedConnection);
    connectRadio(englishAction, &MainWindow::engClick);
    connectHandler(launchAction, &QAction::triggered, this, &MainWindow::Jugar1Click);
    connectHandler(listLaunchAction, &QAction::triggered, this, &MainWindow::Jugar2Click);
    connectHandler(launchButton, &QPushButton::clicked, this, &MainWindow::Button1Click);
    connectHandler(editCodesButton, &QPushButton::clicked, this, &MainWindow::Button2Click);
    connectHandler(useCodesCheck, &QCheckBox::toggled, this, &MainWindow::CheckBox1Click);
    connectHandler(romList, &RomListView::click, this, &MainWindow::FileListBox1Click);
    connectHandler(romList, &RomListView::doubleClick, this, &MainWindow::FileListBox1DblClick);
    connectHandler(romList, &RomListView::keyRelease, this, &MainWindow::Filelistbox1KeyUp);
    connectHandler(listMenu, &QMenu::aboutToShow, this, &MainWindow::AHMPopupMenu1Popup);
    // Runs at once, within the signal, because the captured event pointer is valid only while the
    // signal is delivered.
    connect(romList, &RomListView::keyPress, this,
        [this](QKeyEvent *event) { runHandler(dialogs(), [this, event] { Filelistbox1KeyPress(event); }); });
    // The position comes relative to the list, so it is mapped through the viewport to global
    // coordinates. listMenu's aboutToShow then refreshes the selection through AHMPopupMenu1Popup
    // before the menu appears.
    connect(romList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { listMenu->popup(romList->viewport()->mapToGlobal(pos)); });
}

// Radio items get their own connection instead of connectHandler, so that a failed handler can put
// the group's checks back.
void MainWindow::connectRadio(QAction *item, void (MainWindow::*handler)())
{
    connect(item, &QAction::triggered, this, [this, item, handler] {
        // Qt checks the item before the handler runs; the handler checks it itself, so a
        // handler that fails puts back the check of the item that still shows image 4.
        if (runHandler(dialogs(), [this, handler] { (this->*handler)(); }))
            return;
        for (QAction *a : item->actionGroup()->actions())
            a->setChecked(!a->icon().isNull());
    });
}

void MainWindow::bindCaptions()
{
    // Menu titles are bound below, so rows 0, 13, 19, 23 and 27 are missing here. Audio/Video,
    // Joystick, the two language items and Home Page have no row and keep the fixed texts
    // createMenus gave them.
    const std::pair<int, QAction *> items[] = {{1, launchAction}, {2, chooseRomFolderAction}, {3, locateEmulatorAction},
        {4, copyTitleToCodeBookAction}, {5, buildCatalogAction},
        {6, catalogSelectedAction}, {7, compressAction}, {8, extractAction}, {9, deleteAction}, {10, renameAction},
        {11, changeTitleAction}, {12, exitAction}, {14, filterGbAction}, {15, filterGbcAction}, {16, filterZipAction}, {17, filterAllAction}, {18, refreshAction},
        {20, keyboardAction}, {21, controlsAction}, {22, otherSettingsAction}, {24, autoShortAction},
        {25, alwaysShortAction}, {26, neverShortAction}, {28, readmeAction}, {29, aboutAction}, {30, listLaunchAction}, {31, listCompressAction},
        {32, listExtractAction}, {33, listCopyTitleToCodeBookAction}, {34, listCatalogSelectedAction}, {35, listDeleteAction},
        {36, listRenameAction}, {37, listChangeTitleAction}, {38, listRefreshAction}, {39, listExitAction}};
    for (const auto &[row, action] : items)
        bindCaption(row, [action](const QString &text) { action->setText(text); });
    const std::pair<int, QMenu *> menus[] = {{0, fileMenu}, {13, viewMenu}, {19, settingsMenu},
        {23, shortPathMenu}, {27, helpMenu}, {102, languageMenu}};
    for (const auto &[row, menu] : menus)
        bindCaption(row, [menu](const QString &text) { menu->setTitle(text); });
    bindCaption(40, [this](const QString &text) { codesGroup->setTitle(text); });
    bindCaption(41, [this](const QString &text) { editCodesButton->setText(text); });
}

void MainWindow::bindCaption(int row, std::function<void(const QString &)> setter)
{
    // The built-in row is the designed caption, so the control shows it from the start.
    setter(captionRows.value(row));
    // operator[] replaces any setter already bound to the row, so each row drives one control in
    // this window.
    m_textos[row] = std::move(setter);
}

void MainWindow::applyCaptions()
{
    // Only caption rows are re-applied, and rows past the end of a short table are skipped.
    // cargarIdioma calls this only when the table has at least RowCount rows.
    for (int row = 0; row < MessageTable::CaptionRows && row < captionRows.size(); ++row) {
        const auto it = m_textos.find(row);
        if (it != m_textos.end())
            it->second(captionRows.at(row));
    }
}

void MainWindow::loadMessages()
{
    // Message k is row CaptionRows - 1 + k, so message 1 is the first row after the captions;
    // messages[0] is never filled here.
    for (int k = 1; k <= MessageTable::MessageCount; ++k)
        messages[size_t(k)] = captionRows.value(MessageTable::CaptionRows - 1 + k);
}

QString MainWindow::panelText(int panel) const
{
    // at() throws std::out_of_range for a panel outside 0 to 2.
    return panels.at(size_t(panel))->text();
}

void MainWindow::marcarRadio(QAction *chosen, std::initializer_list<QAction *> group)
{
    // Checks the chosen item and moves image 4 onto it. The icons, not the check states, record
    // the last confirmed choice, which connectRadio restores.
    chosen->setChecked(true);
    for (QAction *a : group)
        a->setIcon(a == chosen ? imagen(4) : QIcon());
}

bool MainWindow::FormCreate()
{
    // When the archive library check fails, start-up stops here with false, after the error is
    // shown and before any settings are read.
    if (!checkLibrary())
        return false;
    loadMessages();

    const QString temporal = PlatformPaths::tempRomFolder();
    // The temporary list is pointed at its folder and limited to ROM files before anything is
    // extracted into it.
    PlatformPaths::ensurePrivateFolder(temporal); // a failure shows later, in the archive commands
    tempFolderList->setMask(u"*.gb;*.gbc"_s);
    tempFolderList->setFolder(temporal);

    const ProfileFile settings = ini();
    // Top and left are applied in separate moves, each falling back to the current coordinate, so
    // a missing key leaves only that axis at its designed value.
    move(x(), settings.readInteger(Posicion, u"top"_s, y()));
    move(settings.readInteger(Posicion, u"left"_s, x()), y());

    const QString roms = settings.readString(Directorios, u"roms"_s, m_programFolder);
    // A stored folder that no longer exists is named in a message built from messages 1 and 2, and
    // the program folder is listed instead.
    if (QFileInfo(roms).isDir()) {
        romList->setFolder(roms);
    } else {
        dialogs().message(messages[1] + roms + messages[2]);
        romList->setFolder(m_programFolder);
    }

    // A stored number that matches no filter leaves the designed all-files choice in place.
    const int troms = settings.readInteger(Configuracion, u"Troms"_s, 3);
    for (const Filtro &filtro : Filtros) {
        if (filtro.troms == troms)
            aplicarFiltro(filtro);
    }

    paletteSetting = settings.readString(AudioVideoOptions::PaletteKey.section, AudioVideoOptions::PaletteKey.name,
        AudioVideoOptions::PaletteKey.defaultValue);

    autoShortAction->setChecked(settings.readBool(Mchar, u"Autoactivar"_s, false));
    alwaysShortAction->setChecked(settings.readBool(Mchar, u"SiempreActivo"_s, false));
    neverShortAction->setChecked(settings.readBool(Mchar, u"Nousar"_s, true));
    // The icons follow whatever check states result from the three reads, so image 4 marks the
    // item that ends up checked.
    for (QAction *a : {autoShortAction, alwaysShortAction, neverShortAction})
        a->setIcon(a->isChecked() ? imagen(4) : QIcon());

    // With 0, the default, the designed Spanish check stays and nothing is written. The language
    // file itself is loaded later, by the language loader window.
    const int idioma = settings.readInteger(Idioma, Idioma, 0);
    if (idioma == 1)
        marcarRadio(spanishAction, {spanishAction, englishAction});
    else if (idioma == 2)
        marcarRadio(englishAction, {spanishAction, englishAction});

    // Lists the stored ROM folder, then shows the entry count in the third panel.
    Button4Click();
    Filelistbox1Change();
    return true;
}

void MainWindow::FormClose()
{
    ProfileFile settings = ini();
    settings.writeInteger(Posicion, u"top"_s, y());
    settings.writeInteger(Posicion, u"left"_s, x());
    // The editor's position is saved only while the editor window exists; top2 and left2 are what
    // the editor reads back when it is created.
    if (const CodeEditor *editor = m_windows.codeEditor) {
        settings.writeInteger(Posicion, u"top2"_s, editor->y());
        settings.writeInteger(Posicion, u"left2"_s, editor->x());
    }
    // Any short copy made for the last launch is removed as the window closes.
    borrarCopiaTemporal();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A settings file that cannot be written keeps the window open.
    if (runHandler(dialogs(), [this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}

void MainWindow::aplicarFiltro(const Filtro &filtro)
{
    // filtro.item is a pointer to member, so the static table can name actions that exist only
    // once a window is built.
    QAction *item = this->*filtro.item;
    marcarRadio(item, {filterGbAction, filterGbcAction, filterZipAction, filterAllAction});
    romList->setMask(QString::fromUtf16(filtro.mask));
}

void MainWindow::filtroClick(int troms)
{
    // The choice is stored before it is applied, so the next start uses the same filter.
    ini().writeInteger(Configuracion, u"Troms"_s, troms);
    for (const Filtro &filtro : Filtros) {
        if (filtro.troms == troms)
            aplicarFiltro(filtro);
    }
    // The title shown named a selection made under the old mask, so it is cleared.
    titleLabel->clear();
}

void MainWindow::Ga1Click()
{
    filtroClick(1);
}

void MainWindow::Ga2Click()
{
    filtroClick(2);
}

void MainWindow::TrClick()
{
    filtroClick(3);
}

void MainWindow::ZipRoms1Click()
{
    filtroClick(4);
}

// Re-reads the ROM folder from the settings, so a folder only previewed in the folder picker gives
// way to the stored one, then refills the list.
void MainWindow::refrescar()
{
    const QString roms = ini().readString(Directorios, u"roms"_s, m_programFolder);
    romList->setFolder(roms);
    romList->fill();
}

void MainWindow::Actualizar1Click()
{
    refrescar();
}

void MainWindow::Actualizar2Click()
{
    refrescar();
}

void MainWindow::Button4Click()
{
    refrescar();
}

void MainWindow::Button5Click()
{
    // Refills from the folder already set, without reading the settings.
    romList->fill();
}

void MainWindow::BuscarRoms1Click()
{
    // Runs modally; the picker itself moves the list and stores the folder.
    m_windows.folderBrowser->exec();
}

void MainWindow::BuscarTovy1Click()
{
    const QString chosen = dialogs().openFile(locateEmulatorAction->text(),
        {u"Tovy (tovy.exe tovy)"_s, u"Ejecutables (*.exe)"_s, u"Todos los archivos (*)"_s},
        QDir::currentPath());
    // An empty result, as on cancel, changes nothing.
    if (chosen.isEmpty())
        return;
    ProfileFile settings = ini();
    settings.writeString(u"Directorios"_s, u"Tovy"_s, chosen);
    // The chosen file's folder, with its separator, is stored as a second key. jugar checks that
    // this folder exists and writes the option file into it.
    settings.writeString(u"Directorios"_s, u"Tovyd"_s, FileNames::folderWithSeparator(chosen));
}

void MainWindow::Salir1Click()
{
    close();
}

void MainWindow::AHMMenuItem12Click()
{
    close();
}

void MainWindow::Filelistbox1Change()
{
    // For example, a folder listing 57 entries shows messages[22] followed by 57.
    panels[2]->setText(messages[22] + QString::number(romList->count()));
}

// ---- Selection handling and command line

CommandLine::Mode MainWindow::modo() const
{
    // The first checked item decides, in menu order, as the three tests run in that order.
    if (autoShortAction->isChecked())
        return CommandLine::Mode::AutoShort;
    if (alwaysShortAction->isChecked())
        return CommandLine::Mode::AlwaysShort;
    if (neverShortAction->isChecked())
        return CommandLine::Mode::NeverShort;
    return CommandLine::Mode::None;
}

void MainWindow::validarseleccion()
{
    const QString path = romList->selectedPath();
    const bool selected = !path.isEmpty();
    // Archives can be extracted but not compressed, and other files the reverse. With nothing
    // selected, every command here is off.
    const bool archive = selected && FileNames::isZipArchive(path);
    for (QAction *a : {launchAction, copyTitleToCodeBookAction, catalogSelectedAction, deleteAction,
             renameAction, changeTitleAction, listLaunchAction, listCopyTitleToCodeBookAction, listCatalogSelectedAction, listDeleteAction, listRenameAction,
             listChangeTitleAction})
        a->setEnabled(selected);
    for (QAction *a : {compressAction, listCompressAction})
        a->setEnabled(selected && !archive);
    for (QAction *a : {extractAction, listExtractAction})
        a->setEnabled(archive);
}

void MainWindow::cargardatos()
{
    // Loads the selected file's base name and catalog title into the code editor, loads its codes,
    // then applies or clears them according to the check box. Nothing happens without a selection.
    const QString path = romList->selectedPath();
    if (path.isEmpty())
        return;
    const ProfileFile catalogo = titleCatalog();
    CodeEditor *editor = m_windows.codeEditor;
    loadedBaseName = FileNames::baseName(path);
    editor->a5->setText(loadedBaseName);
    const QString titulo = catalogo.readString(loadedBaseName, TitleCatalog::TitleKey, QString());
    editor->Edit1->setText(titulo);
    // Falls back to the base name when the catalog has no title; for example, game.gb with no
    // entry shows game.
    const QString mostrado = titulo.isEmpty() ? loadedBaseName : titulo;
    titleLabel->setText(mostrado);
    editor->Edit1->setText(mostrado);
    editor->Button4Click();
    if (useCodesCheck->isChecked())
        editor->Button6Click();
    else
        editor->Button7Click();
}

void MainWindow::actualizarSeleccion()
{
    // Enabled states come first, so the commands match the selection even when cargardatos returns
    // early with nothing selected.
    validarseleccion();
    cargardatos();
    const QString path = romList->selectedPath();
    if (path.isEmpty())
        return;
    const QString emulador = ini().readString(Directorios, u"tovy"_s, QString());
    const QString fullLine = CommandLine::fullLine(emulador, path);
    const QString shortLine = CommandLine::shortLine(emulador, ShortCopy::shortName(path), false);
    // Mode None leaves commandLine as it was. The other three let CommandLine::usesShortLine
    // choose between the short and the full line.
    switch (modo()) {
    case CommandLine::Mode::None:
        break;
    case CommandLine::Mode::AutoShort:
    case CommandLine::Mode::AlwaysShort:
    case CommandLine::Mode::NeverShort:
        commandLine = CommandLine::usesShortLine(modo(), fullLine) ? shortLine : fullLine;
        break;
    }
    selectedFileName = FileNames::fileName(path);
    // The first panel shows the length of the line that will be used, the second the length the
    // full path would give.
    panels[0]->setText(QString::number(commandLine.size()));
    panels[1]->setText(QString::number(fullLine.size()));
    // The current selection replaces the list's first entry, so the list's length stays the same
    // once it has one entry.
    if (!filesToCompress.isEmpty())
        filesToCompress.removeFirst();
    filesToCompress.prepend(path);
}

void MainWindow::FileListBox1Click()
{
    actualizarSeleccion();
}

void MainWindow::Filelistbox1KeyUp()
{
    actualizarSeleccion();
}

void MainWindow::AHMPopupMenu1Popup()
{
    actualizarSeleccion();
}

void MainWindow::modoClick(QAction *chosen)
{
    marcarRadio(chosen, {autoShortAction, alwaysShortAction, neverShortAction});
    ProfileFile settings = ini();
    settings.writeString(Mchar, u"Autoactivar"_s, chosen == autoShortAction ? u"1"_s : u"0"_s);
    settings.writeString(Mchar, u"SiempreActivo"_s, chosen == alwaysShortAction ? u"1"_s : u"0"_s);
    settings.writeString(Mchar, u"Nousar"_s, chosen == neverShortAction ? u"1"_s : u"0"_s);
}

void MainWindow::Autoactivar1Click()
{
    modoClick(autoShortAction);
}

void MainWindow::SiempreActivo1Click()
{
    modoClick(alwaysShortAction);
}

void MainWindow::Nousar1Click()
{
    modoClick(neverShortAction);
}

// ---- Launch

void MainWindow::borrarCopiaTemporal()
{
    // Does nothing unless a launch made a short copy. The copy is made writable first, so a
    // read-only copy can still be removed.
    if (shortCopyPath.isEmpty())
        return;
    FileAttributes::makeWritable(shortCopyPath);
    QFile::remove(shortCopyPath);
    shortCopyPath.clear();
}

void MainWindow::lanzar()
{
    // Each launch first removes the previous short copy, so at most one is kept at a time.
    borrarCopiaTemporal();
    const QString path = romList->selectedPath();
    if (!path.isEmpty())
        jugar(path);
}

void MainWindow::Jugar1Click()
{
    lanzar();
}

void MainWindow::Jugar2Click()
{
    lanzar();
}

void MainWindow::Button1Click()
{
    lanzar();
}

void MainWindow::FileListBox1DblClick()
{
    lanzar();
}

void MainWindow::Filelistbox1KeyPress(QKeyEvent *event)
{
    // Return or Enter launches only while a row is selected; other keys are ignored here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && romList->selectedRow() >= 0)
        lanzar();
}

void MainWindow::jugar(const QString &rom)
{
    // The stored emulator path, or a default executable name when none is stored.
    const QString buscado = ini().readString(Directorios, u"tovy"_s, u"tovy.exe"_s);
    // A relative name is looked up in the current directory, the listed ROM folder.
    if (!QFileInfo(buscado).isFile()) {
        dialogs().message(messages[12]);
        return;
    }
    CodeEditor *editor = m_windows.codeEditor;
    // The editor checks its codes, then applies or clears them, before the option lines are
    // written, so the file matches the check box.
    editor->RevisardatosClick();
    if (useCodesCheck->isChecked())
        editor->Button6Click();
    else
        editor->Button7Click();

    const QString carpeta = ini().readString(Directorios, u"tovyd"_s, m_programFolder);
    // Stops before anything is written when the stored emulator folder is missing; the message
    // places the folder between messages 10 and 11.
    if (!QFileInfo(carpeta).isDir()) {
        dialogs().message(messages[10] + carpeta + messages[11]);
        return;
    }
    // The default here ends in '/', so with nothing stored the option file goes into the program
    // folder.
    optionLines.writeTo(ini().readString(Directorios, u"tovyd"_s, m_programFolder + u'/') + u"Tovy.cfg"_s);

    const ProfileFile settings = ini();
    const QString emulador = settings.readString(Directorios, u"tovy"_s, QString());
    const QString fullLine = CommandLine::fullLine(emulador, rom);
    // With nothing stored, the tovy.exe found in the listed folder is the one started.
    const QString programa = emulador.isEmpty() ? QFileInfo(buscado).absoluteFilePath() : emulador;
    const CommandLine::Mode elegido = modo();
    // With no mode checked, nothing starts, although the option lines have already been written.
    if (elegido == CommandLine::Mode::None)
        return;
    if (CommandLine::usesShortLine(elegido, fullLine)) {
        const ShortCopy::Copy copia = ShortCopy::make(rom);
        // Only a copy marked as made is recorded, so borrarCopiaTemporal removes only copies made
        // for a launch.
        if (copia.made)
            shortCopyPath = copia.path;
        commandLine = CommandLine::shortLine(emulador, copia.path, true);
        iniciar(programa, copia.path);
    } else {
        commandLine = fullLine;
        iniciar(programa, rom);
    }
}

void MainWindow::iniciar(const QString &emulador, const QString &argumento)
{
    // The ROM path is one argument whatever it holds: no shell ever sees it. The emulator
    // runs in the listed ROM folder, the current directory.
    QProcess process;
    // The program path is made absolute against the current directory before the process starts.
    process.setProgram(QFileInfo(emulador).absoluteFilePath());
    process.setArguments({argumento});
    process.setWorkingDirectory(QDir::currentPath());
    // Detached, so the front end neither waits for the emulator nor tracks it. On failure, the
    // message names the program and gives Qt's error string.
    if (!process.startDetached()) {
        dialogs().message(
            u"No se pudo iniciar el emulador \"%1\": %2"_s.arg(emulador, process.errorString()));
    }
}

void MainWindow::CheckBox1Click()
{
    CodeEditor *editor = m_windows.codeEditor;
    if (useCodesCheck->isChecked())
        editor->Button6Click();
    else
        editor->Button7Click();
    // Unlike jugar, the default folder is empty, so with nothing stored the file name Tovy.cfg is
    // relative to the current directory.
    optionLines.writeTo(ini().readString(Directorios, u"tovyd"_s, QString()) + u"Tovy.cfg"_s);
}

void MainWindow::Button2Click()
{
    m_windows.codeEditor->abrir();
}

// ---- Language

namespace {

// The file name and the two fixed messages of one language file.
struct ArchivoIdioma
{
    const char16_t *nombre;
    const char16_t *noEncontrado;
    const char16_t *invalido;
};

// The language file messages are fixed texts: they must read right whatever the table holds.
constexpr ArchivoIdioma Espanol{u"spanish.lgx",
    u"El archivo spanish.lgx no ha sido encontrado, este debe estar en el directorio del Palvoreen",
    u"El archivo spanish.lgx no es valido"};
constexpr ArchivoIdioma Ingles{u"english.lgx",
    u"The File english.lgx not found, place this file in Palvoreen Directory",
    u"Invalid filename english.lgx"};

} // namespace

bool MainWindow::cargarIdioma(bool ingles)
{
    const ArchivoIdioma &archivo = ingles ? Ingles : Espanol;
    const QString path = dataPath(QString::fromUtf16(archivo.nombre));
    // A missing file shows its message and returns false; the current captions stay.
    if (!QFileInfo(path).isFile()) {
        dialogs().message(QString::fromUtf16(archivo.noEncontrado));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError::cannotOpen(path);
    captionRows = LanguageFile::rows(file.readAll());
    // A rejected file stays in the table; captions and messages keep their texts.
    if (captionRows.size() < MessageTable::RowCount) {
        dialogs().message(QString::fromUtf16(archivo.invalido));
        return false;
    }
    // Captions are re-applied first, then the messages are read from the same new rows.
    applyCaptions();
    loadMessages();
    return true;
}

void MainWindow::espaClick()
{
    // The choice is stored before loading, so a failed Spanish load still leaves 1 stored.
    marcarRadio(spanishAction, {spanishAction, englishAction});
    ini().writeInteger(Idioma, Idioma, 1);
    cargarIdioma(false);
}

void MainWindow::engClick()
{
    marcarRadio(englishAction, {spanishAction, englishAction});
    ini().writeInteger(Idioma, Idioma, 2);
    // On success, the stored 2 stays and the English rows are in use.
    if (cargarIdioma(true))
        return;
    // Back to Spanish, without reloading: captions stay as they were before the click.
    ini().writeInteger(Idioma, Idioma, 1);
    marcarRadio(spanishAction, {spanishAction, englishAction});
}

// ---- File commands and help

void MainWindow::eliminar()
{
    const QString path = romList->selectedPath();
    // The current directory moves to the listed folder first; if that fails, nothing is asked or
    // deleted.
    if (!path.isEmpty() && QDir::setCurrent(romList->model()->folder())) {
        const QString name = FileNames::fileName(path);
        if (dialogs().question(deleteAction->text(), u"¿Enviar \"%1\" a la papelera?"_s.arg(name))) {
            WaitCursor wait;
            // Without the data folder Qt would "trash" into ./files of the current directory.
            QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
            // On failure the file stays where it was; the list is reloaded either way, and also
            // after a refused question.
            if (!QFile::moveToTrash(path))
                dialogs().message(
                    u"No se pudo enviar \"%1\" a la papelera; el archivo sigue en su sitio."_s.arg(name));
        }
        romList->reloadAndSelect(name);
    }
    // Runs even with nothing selected, so the enabled states follow the list after the reload.
    validarseleccion();
}

void MainWindow::EliminarClick()
{
    eliminar();
}

void MainWindow::Eliminar2Click()
{
    eliminar();
}

void MainWindow::renombrar()
{
    const int row = romList->selectedRow();
    if (row >= 0) {
        const QFileInfo info(romList->model()->fullPath(row));
        // Read-only together with hidden does not count, as read-only with another attribute.
        if (FileAttributes::isReadOnly(info.filePath()) && !info.isHidden())
            dialogs().message(u"It's ReadOnly"_s);
        else
            romList->edit(romList->model()->index(row));
    }
    validarseleccion();
}

void MainWindow::RenameClick()
{
    renombrar();
}

void MainWindow::Rename2Click()
{
    renombrar();
}

void MainWindow::Filelistbox1Renombrar(int row, const QString &newName)
{
    RomListModel *model = romList->model();
    const QString oldPath = model->fullPath(row);
    // An empty name or a row outside the model ends the rename without a message.
    if (row < 0 || row >= model->count() || newName.isEmpty())
        return;
    // The new name is a name in the same folder, never a path to somewhere else.
    if (newName.contains(u'/') || newName == u"." || newName == u".." || newName.contains(QChar(0))) {
        dialogs().message(u"ERROR - \""_s + newName + u"\" no es un nombre válido"_s);
        return;
    }
    // folder() is joined with no separator, so it carries its own; for example, /roms/ and b.gb
    // give /roms/b.gb.
    const QString newPath = model->folder() + newName;
    // The same name, or a change of case only, counts as no change; Game.gb to game.gb does
    // nothing.
    if (newPath.compare(oldPath, Qt::CaseInsensitive) == 0)
        return;
    const QFileInfo target(newPath);
    // isSymLink also catches a dangling link, for which exists() is false.
    if (target.exists() || target.isSymLink()) {
        dialogs().message(u"ERROR - \""_s + newName + u"\" already exists !"_s);
        return;
    }
    if (!QFile::rename(oldPath, newPath)) {
        dialogs().message(u"No se pudo cambiar el nombre de \"%1\"."_s.arg(model->name(row)));
        return;
    }
    // The list is reloaded and the renamed entry selected, so the commands work on the new name.
    romList->reloadAndSelect(newName);
    validarseleccion();
}

void MainWindow::Leeme1Click()
{
    // Names compare without regard to case; the plain spelling wins over the accented one.
    const QStringList files = QDir(m_programFolder).entryList(QDir::Files | QDir::Hidden);
    QString found;
    for (const QString &wanted : {u"leeme.txt"_s, u"léeme.txt"_s}) {
        for (const QString &file : files) {
            if (found.isEmpty() && file.compare(wanted, Qt::CaseInsensitive) == 0)
                found = file;
        }
    }
    // With no readme in the program folder, messages[3] is shown.
    if (found.isEmpty()) {
        dialogs().message(messages[3]);
        return;
    }
    // hide() then show() re-shows a viewer that is already open, and raise() brings it to the
    // front.
    readmeViewer->setFileName(dataPath(found));
    readmeViewer->hide();
    readmeViewer->show();
    readmeViewer->raise();
}

void MainWindow::Acercade1Click()
{
    // The about text joins the program's name line, caption row 100, a fixed description and the
    // Qt version in use.
    dialogs().about(aboutAction->text(),
        u"Palvoreen 1.21\n"_s + captionRows.value(100)
            + u"\n\nInterfaz para el emulador de Game Boy Tovy.\nQt "_s + QString::fromLatin1(qVersion()));
}

void MainWindow::AHMMenuItem13Click()
{
    m_windows.homePageDialog->exec();
}

// ---- Settings dialogs

void MainWindow::AudioVideo1Click()
{
    m_windows.audioVideoDialog->exec();
}

void MainWindow::Controles1Click()
{
    m_windows.keyboardDialog->exec();
}

void MainWindow::Joystick1Click()
{
    m_windows.joystickDialog->exec();
}

void MainWindow::Controles2Click()
{
    m_windows.controlsDialog->exec();
}

void MainWindow::Otrasconfiguraciomes1Click()
{
    m_windows.otherSettingsDialog->exec();
}

// ---- Archives

bool MainWindow::checkLibrary()
{
    // An empty string from ZipWriter means the library is usable; any other string is shown as an
    // error.
    const QString error = ZipWriter::checkLibrary();
    if (error.isEmpty())
        return true;
    dialogs().error(error);
    return false;
}

void MainWindow::prepararTemporal()
{
    const QString temporal = PlatformPaths::tempRomFolder();
    // ensurePrivateFolder runs on every call; the list's folder is set only while it is still
    // empty.
    PlatformPaths::ensurePrivateFolder(temporal);
    if (tempFolderList->folder().isEmpty())
        tempFolderList->setFolder(temporal);
}

QStringList MainWindow::listarTemporal(const QString &mask)
{
    // When setMask returns false, fill() reads the folder again before the names are collected.
    if (!tempFolderList->setMask(mask))
        tempFolderList->fill();
    QStringList names;
    for (int i = 0; i < tempFolderList->count(); ++i)
        names << tempFolderList->name(i);
    return names;
}

void MainWindow::vaciarTemporal()
{
    // Every plain file goes, hidden ones included, so nothing is left for the next command.
    const QString temporal = PlatformPaths::tempRomFolder();
    for (const QString &name : QDir(temporal).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = temporal + u'/' + name;
        FileAttributes::makeWritable(path);
        QFile::remove(path);
    }
    // The listing is refilled with *.*, so later lookups see the emptied folder.
    listarTemporal(u"*.*"_s);
}

void MainWindow::comprimir()
{
    prepararTemporal();
    const QString rom = romList->selectedPath();
    // An archive is never compressed again; nothing selected also ends the command.
    if (rom.isEmpty() || FileNames::isZipArchive(rom))
        return;
    const OtherSettingsDialog *opciones = m_windows.otherSettingsDialog;
    QString nombre;
    if (opciones->CheckBox7->isChecked()) {
        ArchiveNameDialog *prompt = m_windows.archiveNameDialog;
        prompt->ofe1->clear();
        // A cancelled prompt or an empty name ends the command before anything is written.
        if (prompt->exec() != QDialog::Accepted || prompt->ofe1->text().isEmpty())
            return;
        nombre = prompt->ofe1->text();
        // The archive goes into the listed folder: a name, never a path elsewhere.
        if (nombre.contains(u'/') || nombre == u"." || nombre == u"..") {
            dialogs().message(u"ERROR - \""_s + nombre + u"\" no es un nombre válido"_s);
            return;
        }
        // For example, pack becomes pack.zip in the listed folder.
        nombre += u".zip"_s;
    } else {
        nombre = FileNames::baseName(rom) + u".zip"_s;
    }
    const QString archivo = romList->model()->folder() + nombre;
    // A read-only archive of that name is made writable, so the ROM can be added to it.
    FileAttributes::makeWritable(archivo);
    ZipWriter::ZipOptions options;
    ZipWriter::setOptions(
        options, opciones->CheckBox5->isChecked(), QString::number(opciones->nivelCompresion()));
    FileAttributes::makeWritable(rom);
    // The selected ROM itself: the compress list may still name the entry of an earlier selection.
    const QList<ZipWriter::Status> estados = ZipWriter::addFiles(archivo, {rom}, options,
        [this](const QString &) { dialogs().message(u"La Rom ha sido Comprimida Exitosamente"_s); });
    // The ROM goes only once it is safely in the archive: a member of that name that was
    // already there may be another file, and is no copy of this one.
    const bool guardada = !estados.isEmpty() && estados.first() == ZipWriter::Status::Added;
    // Deletion also needs the delete option and the list still selecting the same ROM after the
    // callback's message.
    if (guardada && opciones->CheckBox4->isChecked() && rom == romList->selectedPath()) {
        FileAttributes::makeWritable(rom);
        QFile::remove(rom);
    }
    // Refills the list, so it shows the new archive and no longer shows a deleted ROM.
    romList->fill();
}

void MainWindow::Comprimir1Click()
{
    comprimir();
}

void MainWindow::Comprimir2Click()
{
    comprimir();
}

void MainWindow::SpeedButton1Click()
{
    comprimir();
}

void MainWindow::unzipselected(const QString &archive, const QString &target)
{
    prepararTemporal();
    // Extracts everything, then counts only ROMs. None and many each get a warning, and every ROM
    // found is still copied out.
    ZipExtractor::extractAll(archive, PlatformPaths::tempRomFolder());
    const QStringList roms = listarTemporal(u"*.gb;*.gbc"_s);
    const QString nombre = FileNames::fileName(archive);
    if (roms.isEmpty())
        dialogs().message(messages[17] + nombre + messages[18]);
    if (roms.size() > 1)
        dialogs().message(messages[19] + nombre + messages[20] + QString::number(roms.size()) + messages[21]);
    for (const QString &rom : roms) {
        const QString destino = target + u'/' + rom;
        // An existing file or link at the destination is removed first, because QFile::copy does
        // not overwrite.
        if (QFileInfo(destino).isFile() || QFileInfo(destino).isSymLink()) {
            FileAttributes::makeWritable(destino);
            QFile::remove(destino);
        }
        QFile::copy(tempFolderList->folder() + rom, destino);
    }
    // The temporary folder is emptied after warnings and copies alike.
    vaciarTemporal();
}

void MainWindow::Descomprimir1Click()
{
    Descomprimir2Click();
}

void MainWindow::Descomprimir2Click()
{
    const QString path = romList->selectedPath();
    if (path.isEmpty())
        return;
    // Extracted ROMs land in the archive's own folder.
    unzipselected(path, FileNames::folderOf(path));
    romList->fill();
}

// ---- Title catalog

std::optional<QString> MainWindow::tituloDeArchivo(const QString &archive, const QString &none1,
    const QString &none2, const QString &many1, const QString &many2,
    const std::function<void()> &beforeMessage)
{
    ZipExtractor::extractAll(archive, PlatformPaths::tempRomFolder());
    const QStringList roms = listarTemporal(u"*.gb;*.gbc"_s);
    const QString nombre = FileNames::fileName(archive);
    std::optional<QString> titulo;
    // Exactly one ROM gives a title. None or several run beforeMessage, show one message built
    // from the given parts, and give no title.
    if (roms.size() == 1) {
        titulo = CartridgeHeader::title(tempFolderList->folder() + roms.first());
    } else {
        // The catalog builder passes its save step here, so titles already gathered are on disk
        // before the message appears.
        beforeMessage();
        dialogs().message((roms.isEmpty() ? none1 : many1) + nombre + (roms.isEmpty() ? none2 : many2));
    }
    vaciarTemporal();
    return titulo;
}

void MainWindow::GenerarlistadeTitulos1Click()
{
    WaitCursor wait;
    prepararTemporal();
    ProfileFile catalogo = titleCatalog();
    // The titles are stored together, and before every message and on any error, so that
    // what was written is on disk whenever the user sees anything.
    QList<ProfileFile::Write> pendientes;
    // Captured by reference, so it writes every pending title in one batch and empties the list
    // for the next one.
    const auto guardar = [&] {
        catalogo.writeStrings(pendientes);
        pendientes.clear();
    };
    const RomListModel *lista = romList->model();
    const int total = lista->count();
    try {
        for (int i = 0; i < total; ++i) {
            const QString path = lista->fullPath(i);
            const QString base = FileNames::baseName(path);
            if (!FileNames::isZipArchive(path)) {
                // Plain ROMs are read directly; each archive goes through the temporary folder on
                // its own.
                pendientes.append({base, TitleCatalog::TitleKey, CartridgeHeader::title(path)});
                continue;
            }
            if (const auto titulo
                = tituloDeArchivo(path, messages[4], messages[5], messages[6], messages[7], guardar))
                pendientes.append({base, TitleCatalog::TitleKey, *titulo});
        }
        guardar();
    } catch (const AppError &) {
        guardar();
        throw;
    }
    // messages[9] is shown when the list had no entries.
    dialogs().message(total > 0 ? messages[8] : messages[9]);
}

void MainWindow::extraertitulo()
{
    const QString path = romList->selectedPath();
    if (path.isEmpty())
        return;
    ProfileFile catalogo = titleCatalog();
    prepararTemporal();
    const QString base = FileNames::baseName(path);
    if (!FileNames::isZipArchive(path)) {
        // A plain ROM's header title is stored straight away; an archive's only when it holds
        // exactly one ROM.
        catalogo.writeString(base, TitleCatalog::TitleKey, CartridgeHeader::title(path));
    } else if (const auto titulo
        = tituloDeArchivo(path, messages[13], messages[14], messages[15], messages[16], [] {})) {
        catalogo.writeString(base, TitleCatalog::TitleKey, *titulo);
    }
    CodeEditor *editor = m_windows.codeEditor;
    editor->a5->setText(base);
    // The title shown is the selected file's: after a refresh the list selects its first
    // entry without loading it, so the base name last loaded may belong to another file.
    loadedBaseName = base;
    const QString titulo = catalogo.readString(loadedBaseName, TitleCatalog::TitleKey, QString());
    // Without a catalog title, the label shows messages[23] and the editor's name field shows the
    // base name.
    if (!titulo.isEmpty()) {
        titleLabel->setText(titulo);
        editor->Edit1->setText(titulo);
    } else {
        titleLabel->setText(messages[23]);
        editor->Edit1->setText(base);
    }
}

void MainWindow::ExtraetTtuloajueoseleccionado1Click()
{
    extraertitulo();
}

void MainWindow::ExtraerTtulo1Click()
{
    extraertitulo();
}

void MainWindow::cambiartitulo2Click()
{
    // The dialog opens only while a row is selected.
    if (romList->selectedRow() >= 0)
        m_windows.changeTitleDialog->exec();
}

void MainWindow::CambiartituloClick()
{
    cambiartitulo2Click();
}

void MainWindow::importarNombre()
{
    const QString path = romList->selectedPath();
    if (path.isEmpty())
        return;
    // Stores the title now shown under the file's base name in the code book file in the program
    // folder, using the same key as the title catalog.
    ProfileFile(dataPath(CodeBook::FileName))
        .writeString(FileNames::baseName(path), TitleCatalog::TitleKey, titleLabel->text());
}

void MainWindow::ImportarnombredejuegoaGGcodesini1Click()
{
    importarNombre();
}

void MainWindow::Importarnombreaggcodesini1Click()
{
    importarNombre();
}
