/*
 * Builds and runs the main window: a fixed-size client area with a compress button, a codes group,
 * a title label, the ROM list, a launch button and a three-panel status line, plus four menus and
 * the list's context menu. Construction builds controls and shows the built-in captions.
 * FormCreate then checks the archive library, loads messages, prepares the temporary folder, and
 * restores position, ROM folder, filter, command-line mode and language from the settings file. A
 * change of selection runs validarseleccion and cargardatos and recomputes the command line. A
 * launch writes the option lines and starts the emulator detached. Archive and title commands work
 * through the temporary folder and its auxiliary list FLB.
 */
#include "mainwindow/Unit1.h"

#include "app/Handlers.h"
#include "archive/UnZip32.h"
#include "archive/Zip32.h"
#include "archive/nombrezip.h"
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
#include "gamegenie/Unit8.h"
#include "language/LanguageFile.h"
#include "mainwindow/RomListView.h"
#include "mainwindow/TextFileView.h"
#include "mainwindow/broms.h"
#include "mainwindow/home.h"
#include "settings/AudioVideoOptions.h"
#include "settings/config.h"
#include "settings/contr2.h"
#include "settings/control.h"
#include "settings/joy.h"
#include "settings/otrascon.h"
#include "titles/TitleCatalog.h"
#include "titles/cambiartitulo.h"
#include "titles/getGBnames.h"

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
// The designed window position, used until FormCreate reads the stored one.
constexpr int DesignedLeft = 271;
constexpr int DesignedTop = 101;

// Settings keys of the main window.
const QString Posicion = u"Posicion"_s;
const QString Directorios = u"directorios"_s;
const QString Configuracion = u"Configuracion"_s;
const QString Mchar = u"Mchar"_s;
// Used both as the section and as the key of the stored language number.
const QString Idioma = u"Idioma"_s;

// Draws the green tick that imagen(4) returns: a two-stroke path on a transparent 16-pixel square.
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

// A green right-pointing triangle on a transparent 24-pixel square, used as the launch button's
// icon.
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

// A yellow box with short black lines and a grey square below them, used as the compress button's
// icon.
QIcon zipIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x40, 0x00));
    p.setBrush(QColor(0xf0, 0xd0, 0x60));
    p.drawRect(3, 2, 18, 20);
    p.setPen(Qt::black);
    // Draws lines at y = 4, 7, 10 and 13.
    for (int y = 4; y < 14; y += 3)
        p.drawLine(11, y, 13, y);
    p.fillRect(10, 14, 5, 5, Qt::darkGray);
    return QIcon(pixmap);
}

// Items start with no text. Their captions arrive through registrarTextos, or are set right after
// creation for items that have no caption row. An empty sequence leaves the item without a
// shortcut.
QAction *addItem(QMenu *menu, const QString &objectName, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Every menu here is a SideBarMenu except the language submenu, which is built as a plain QMenu.
QMenu *addMenu(QWidget *parent, const QString &objectName, bool sideBar)
{
    QMenu *menu = sideBar ? new SideBarMenu(QString(), parent) : new QMenu(parent);
    menu->setObjectName(objectName);
    return menu;
}

} // namespace

// Stored filter numbers 1 to 4, each with the item it marks and the mask it sets. FormCreate uses
// 3 when none is stored.
const std::array<TForm1::Filtro, 4> TForm1::Filtros{{
    {1, &TForm1::Ga1, u"*.gb"},
    {2, &TForm1::Ga2, u"*.gbc"},
    {3, &TForm1::Tr, u"*.gb;*.gbc;*.zip"},
    {4, &TForm1::ZipRoms1, u"*.zip"},
}};

// HeaderList1 starts as the built-in rows, so registrarTextos can show the designed captions
// before any language file is loaded. The program folder is the current directory at the moment
// the window is built.
TForm1::TForm1(Ventanas &ventanas, QWidget *parent)
    : QMainWindow(parent)
    , HeaderList1(MessageTable::builtinRows())
    , m_ventanas(ventanas)
    , m_directorioPrograma(QDir::currentPath())
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Palvoreen 1.21"_s);
    // A fixed-size window with minimize and close buttons but no maximize button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    crearControles();
    crearMenus();
    registrarTextos();
    // Together with the client's fixed size, this fixes the window to the client plus the menu
    // bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(DesignedLeft, DesignedTop);
    Button1->setFocus();
}

QString TForm1::rutaDatos(const QString &fileName) const
{
    return m_directorioPrograma + u'/' + fileName;
}

QIcon TForm1::imagen(int index)
{
    // Only image 4, the mark of a chosen radio item, is used by the menus.
    if (index == 4)
        return QIcon(checkMark());
    return QIcon();
}

void TForm1::crearControles()
{
    auto *client = new QWidget(this);
    client->setObjectName(u"client"_s);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    SpeedButton1 = crear<QToolButton>(client, u"SpeedButton1"_s, {4, 8, 34, 34});
    SpeedButton1->setIcon(zipIcon());
    SpeedButton1->setIconSize(QSize(24, 24));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(u"Comprime Juego Seleccionado"_s);

    GroupBox1 = crear<QGroupBox>(client, u"GroupBox1"_s, {42, 2, 172, 44});
    CheckBox1 = crear<QCheckBox>(GroupBox1, u"CheckBox1"_s, {8, 20, 18, 18});
    Button2 = crear<QPushButton>(GroupBox1, u"Button2"_s, {30, 16, 134, 24});

    AHMLabel1 = crear<QLabel>(client, u"AHMLabel1"_s, {9, 50, 199, 18});
    AHMLabel1->setAlignment(Qt::AlignCenter);
    QFont titleFont = AHMLabel1->font();
    titleFont.setBold(true);
    AHMLabel1->setFont(titleFont);

    // The list starts with the designed mask; FormCreate applies the stored filter later.
    Filelistbox1 = crear<RomListView>(client, u"Filelistbox1"_s, {9, 70, 199, 260});
    Filelistbox1->setContextMenuPolicy(Qt::CustomContextMenu);
    Filelistbox1->model()->setMask(QString::fromUtf16(MascaraDisenada));

    Button1 = crear<QPushButton>(client, u"Button1"_s, {9, 336, 199, 42});
    Button1->setIcon(playIcon());
    Button1->setIconSize(QSize(24, 24));
    Button1->setAccessibleName(u"Jugar"_s);
    Button1->setDefault(false);

    // Hidden actions reachable only from code or by moving the focus.
    Button4 = new QPushButton(client);
    Button4->setObjectName(u"Button4"_s);
    Button4->setVisible(false);
    // Placed 50 pixels past the client's fixed width of 218, so it is outside the visible area and
    // is reached only by focus or from code.
    Button5 = crear<QPushButton>(client, u"Button5"_s, {ClientWidth + 50, 0, 20, 20});

    // The status line takes the bottom 20 pixels of the client.
    StatusBar1 = crear<QWidget>(client, u"StatusBar1"_s, {0, ClientHeight - 20, ClientWidth, 20});
    // Panels 0 and 1 are 40 pixels wide and panel 2 takes the remaining 218 - 80 = 138. Each label
    // is one pixel narrower than its slot, which leaves a gap between panels.
    const int widths[3] = {40, 40, ClientWidth - 80};
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(u"Panel%1"_s.arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, widths[i] - 1, 19);
        panel->setIndent(2);
        // Panel 0 later shows the length of the chosen command line, panel 1 the length of the
        // full one, and panel 2 the entry count.
        Panels[size_t(i)] = panel;
        x += widths[i];
    }

    // Created once and reused by every Leeme1Click.
    AHMTextFileView1 = new TextFileView(this);
    // FLB lists the temporary ROM folder for the archive and title commands. It must not move the
    // current directory, which belongs to the ROM list.
    FLB = new RomListModel(this);
    FLB->setFollowsCurrentDirectory(false);
    FLB->setIncludesHidden(false); // the temporary folder's listing leaves hidden files out

    conectar(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    conectar(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    conectar(Filelistbox1, &RomListView::change, this, &TForm1::Filelistbox1Change);
}

void TForm1::crearMenus()
{
    QMenuBar *bar = menuBar();
    // Four menus must fit the narrow window on one line, as a compact Windows menu bar would.
    bar->setStyleSheet(u"QMenuBar { spacing: 0px; padding: 0px; } QMenuBar::item { padding: 2px 4px; }"_s);

    AHMMenuItem1 = addMenu(this, u"AHMMenuItem1"_s, true);
    Jugar1 = addItem(AHMMenuItem1, u"Jugar1"_s, QKeySequence(u"Ctrl+P"_s));
    AHMMenuItem1->addSeparator();
    BuscarRoms1 = addItem(AHMMenuItem1, u"BuscarRoms1"_s, QKeySequence(u"Ctrl+R"_s));
    BuscarTovy1 = addItem(AHMMenuItem1, u"BuscarTovy1"_s, QKeySequence(u"Ctrl+D"_s));
    AHMMenuItem1->addSeparator();
    ImportarnombredejuegoaGGcodesini1
        = addItem(AHMMenuItem1, u"ImportarnombredejuegoaGGcodesini1"_s, QKeySequence(u"Ctrl+I"_s));
    GenerarlistadeTitulos1 = addItem(AHMMenuItem1, u"GenerarlistadeTitulos1"_s, QKeySequence(u"Ctrl+G"_s));
    ExtraetTtuloajueoseleccionado1 = addItem(AHMMenuItem1, u"ExtraetTtuloajueoseleccionado1"_s);
    AHMMenuItem1->addSeparator();
    Comprimir2 = addItem(AHMMenuItem1, u"Comprimir2"_s);
    Descomprimir2 = addItem(AHMMenuItem1, u"Descomprimir2"_s);
    AHMMenuItem1->addSeparator();
    Eliminar = addItem(AHMMenuItem1, u"Eliminar"_s);
    Rename = addItem(AHMMenuItem1, u"Rename"_s);
    cambiartitulo2 = addItem(AHMMenuItem1, u"cambiartitulo2"_s);
    AHMMenuItem1->addSeparator();
    Salir1 = addItem(AHMMenuItem1, u"Salir1"_s, QKeySequence(u"Ctrl+S"_s));
    bar->addMenu(AHMMenuItem1);

    AHMMenuItem3 = addMenu(this, u"AHMMenuItem3"_s, true);
    // Menu order is Ga1, Ga2, ZipRoms1, Tr, while Filtros numbers them 1, 2, 4 and 3.
    Ga1 = addItem(AHMMenuItem3, u"Ga1"_s);
    Ga2 = addItem(AHMMenuItem3, u"Ga2"_s);
    ZipRoms1 = addItem(AHMMenuItem3, u"ZipRoms1"_s);
    Tr = addItem(AHMMenuItem3, u"Tr"_s);
    AHMMenuItem3->addSeparator();
    Actualizar1 = addItem(AHMMenuItem3, u"Actualizar1"_s);
    bar->addMenu(AHMMenuItem3);

    AHMMenuItem4 = addMenu(this, u"AHMMenuItem4"_s, true);
    AudioVideo1 = addItem(AHMMenuItem4, u"AudioVideo1"_s, QKeySequence(u"Ctrl+A"_s));
    // Items with no caption row keep fixed text in every language: AudioVideo1, Joystick1, the two
    // language names and AHMMenuItem13.
    AudioVideo1->setText(u"Audio / Video"_s);
    Controles1 = addItem(AHMMenuItem4, u"Controles1"_s, QKeySequence(u"Ctrl+T"_s));
    Joystick1 = addItem(AHMMenuItem4, u"Joystick1"_s, QKeySequence(u"Ctrl+J"_s));
    Joystick1->setText(u"Joystick"_s);
    Controles2 = addItem(AHMMenuItem4, u"Controles2"_s, QKeySequence(u"Ctrl+C"_s));
    Otrasconfiguraciomes1 = addItem(AHMMenuItem4, u"Otrasconfiguraciomes1"_s, QKeySequence(u"Ctrl+O"_s));
    AHMMenuItem4->addSeparator();
    // The submenus are parented to the settings menu and added to it after its separator.
    AHMMenuItem35 = addMenu(AHMMenuItem4, u"AHMMenuItem35"_s, true);
    Autoactivar1 = addItem(AHMMenuItem35, u"Autoactivar1"_s);
    SiempreActivo1 = addItem(AHMMenuItem35, u"SiempreActivo1"_s);
    Nousar1 = addItem(AHMMenuItem35, u"Nousar1"_s);
    AHMMenuItem4->addMenu(AHMMenuItem35);
    AHMMenuItem15 = addMenu(AHMMenuItem4, u"AHMMenuItem15"_s, false);
    espa = addItem(AHMMenuItem15, u"espa"_s);
    espa->setText(u"Español"_s);
    eng = addItem(AHMMenuItem15, u"eng"_s);
    eng->setText(u"English"_s);
    AHMMenuItem4->addMenu(AHMMenuItem15);
    bar->addMenu(AHMMenuItem4);

    AHMMenuItem6 = addMenu(this, u"AHMMenuItem6"_s, true);
    Leeme1 = addItem(AHMMenuItem6, u"Leeme1"_s);
    Acercade1 = addItem(AHMMenuItem6, u"Acercade1"_s);
    AHMMenuItem13 = addItem(AHMMenuItem6, u"AHMMenuItem13"_s);
    AHMMenuItem13->setText(u"Home Page"_s);
    bar->addMenu(AHMMenuItem6);

    // The context menu is never added to the bar. The list's context-menu request pops it up at
    // the cursor.
    AHMPopupMenu1 = addMenu(this, u"AHMPopupMenu1"_s, true);
    Jugar2 = addItem(AHMPopupMenu1, u"Jugar2"_s);
    AHMPopupMenu1->addSeparator();
    Comprimir1 = addItem(AHMPopupMenu1, u"Comprimir1"_s);
    Descomprimir1 = addItem(AHMPopupMenu1, u"Descomprimir1"_s);
    AHMPopupMenu1->addSeparator();
    Importarnombreaggcodesini1 = addItem(AHMPopupMenu1, u"Importarnombreaggcodesini1"_s);
    ExtraerTtulo1 = addItem(AHMPopupMenu1, u"ExtraerTtulo1"_s);
    AHMPopupMenu1->addSeparator();
    Eliminar2 = addItem(AHMPopupMenu1, u"Eliminar2"_s);
    Rename2 = addItem(AHMPopupMenu1, u"Rename2"_s);
    Cambiartitulo = addItem(AHMPopupMenu1, u"Cambiartitulo"_s);
    AHMPopupMenu1->addSeparator();
    Actualizar2 = addItem(AHMPopupMenu1, u"Actualizar2"_s);
    AHMPopupMenu1->addSeparator();
    AHMMenuItem12 = addItem(AHMPopupMenu1, u"AHMMenuItem12"_s);

    // Radio groups: the chosen item is checked and shows image 4.
    for (const auto &group : {std::initializer_list<QAction *>{Ga1, Ga2, ZipRoms1, Tr},
             std::initializer_list<QAction *>{Autoactivar1, SiempreActivo1, Nousar1},
             std::initializer_list<QAction *>{espa, eng}}) {
        auto *radio = new QActionGroup(this);
        // ExclusiveOptional lets a click on the checked item uncheck it; the item's handler then
        // calls marcarRadio, which checks it again.
        radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction *a : group) {
            a->setCheckable(true);
            radio->addAction(a);
        }
    }
    // The designed choices, shown until FormCreate reads the stored ones: all ROM types, Nousar1
    // and Spanish.
    marcarRadio(Tr, {Ga1, Ga2, ZipRoms1, Tr});
    marcarRadio(Nousar1, {Autoactivar1, SiempreActivo1, Nousar1});
    marcarRadio(espa, {espa, eng});

    // Commands that need a selection start disabled.
    for (QAction *a : {Jugar1, ImportarnombredejuegoaGGcodesini1, ExtraetTtuloajueoseleccionado1, Comprimir2,
             Descomprimir2, Eliminar, Rename, cambiartitulo2, Jugar2, Comprimir1, Descomprimir1,
             Importarnombreaggcodesini1, ExtraerTtulo1, Eliminar2, Rename2, Cambiartitulo})
        a->setEnabled(false);
    // Commands whose windows are not built yet stay disabled rather than do nothing.

    conectar(BuscarRoms1, &QAction::triggered, this, &TForm1::BuscarRoms1Click);
    conectar(BuscarTovy1, &QAction::triggered, this, &TForm1::BuscarTovy1Click);
    conectar(Salir1, &QAction::triggered, this, &TForm1::Salir1Click);
    conectarRadio(Ga1, &TForm1::Ga1Click);
    conectarRadio(Ga2, &TForm1::Ga2Click);
    conectarRadio(Tr, &TForm1::TrClick);
    conectarRadio(ZipRoms1, &TForm1::ZipRoms1Click);
    conectar(Actualizar1, &QAction::triggered, this, &TForm1::Actualizar1Click);
    conectar(Actualizar2, &QAction::triggered, this, &TForm1::Actualizar2Click);
    conectar(AHMMenuItem12, &QAction::triggered, this, &TForm1::AHMMenuItem12Click);
    conectarRadio(Autoactivar1, &TForm1::Autoactivar1Click);
    conectarRadio(SiempreActivo1, &TForm1::SiempreActivo1Click);
    conectarRadio(Nousar1, &TForm1::Nousar1Click);
    conectarRadio(espa, &TForm1::espaClick);
    conectar(Eliminar, &QAction::triggered, this, &TForm1::EliminarClick);
    conectar(Eliminar2, &QAction::triggered, this, &TForm1::Eliminar2Click);
    conectar(Rename, &QAction::triggered, this, &TForm1::RenameClick);
    conectar(Rename2, &QAction::triggered, this, &TForm1::Rename2Click);
    conectar(Filelistbox1, &RomListView::deleteKey, this, &TForm1::EliminarClick);
    conectar(Filelistbox1, &RomListView::renameKey, this, &TForm1::RenameClick);
    conectar(Leeme1, &QAction::triggered, this, &TForm1::Leeme1Click);
    conectar(Comprimir1, &QAction::triggered, this, &TForm1::Comprimir1Click);
    conectar(Comprimir2, &QAction::triggered, this, &TForm1::Comprimir2Click);
    conectar(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    conectar(Descomprimir1, &QAction::triggered, this, &TForm1::Descomprimir1Click);
    conectar(Descomprimir2, &QAction::triggered, this, &TForm1::Descomprimir2Click);
    conectar(GenerarlistadeTitulos1, &QAction::triggered, this, &TForm1::GenerarlistadeTitulos1Click);
    conectar(ExtraetTtuloajueoseleccionado1, &QAction::triggered, this,
        &TForm1::ExtraetTtuloajueoseleccionado1Click);
    conectar(ExtraerTtulo1, &QAction::triggered, this, &TForm1::ExtraerTtulo1Click);
    conectar(cambiartitulo2, &QAction::triggered, this, &TForm1::cambiartitulo2Click);
    conectar(Cambiartitulo, &QAction::triggered, this, &TForm1::CambiartituloClick);
    conectar(ImportarnombredejuegoaGGcodesini1, &QAction::triggered, this,
        &TForm1::ImportarnombredejuegoaGGcodesini1Click);
    conectar(Importarnombreaggcodesini1, &QAction::triggered, this, &TForm1::Importarnombreaggcodesini1Click);
    conectar(AudioVideo1, &QAction::triggered, this, &TForm1::AudioVideo1Click);
    conectar(Controles1, &QAction::triggered, this, &TForm1::Controles1Click);
    conectar(Joystick1, &QAction::triggered, this, &TForm1::Joystick1Click);
    conectar(Controles2, &QAction::triggered, this, &TForm1::Controles2Click);
    conectar(Otrasconfiguraciomes1, &QAction::triggered, this, &TForm1::Otrasconfiguraciomes1Click);
    conectar(Acercade1, &QAction::triggered, this, &TForm1::Acercade1Click);
    conectar(AHMMenuItem13, &QAction::triggered, this, &TForm1::AHMMenuItem13Click);
    // Queued, so the list is read again only after the editor has closed.
    connect(
        Filelistbox1->model(), &RomListModel::renameRequested, this,
        [this](int row, const QString &newName) {
            // Through runHandler, the rename gets the same error handling as the other handlers.
            runHandler(dialogs(), [this, row, newName] { Filelistbox1Renombrar(row, newName); });
        },
        Qt::QueuedConnection);
    conectarRadio(eng, &TForm1::engClick);
    conectar(Jugar1, &QAction::triggered, this, &TForm1::Jugar1Click);
    conectar(Jugar2, &QAction::triggered, this, &TForm1::Jugar2Click);
    conectar(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    conectar(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    conectar(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    conectar(Filelistbox1, &RomListView::click, this, &TForm1::FileListBox1Click);
    conectar(Filelistbox1, &RomListView::doubleClick, this, &TForm1::FileListBox1DblClick);
    conectar(Filelistbox1, &RomListView::keyRelease, this, &TForm1::Filelistbox1KeyUp);
    // Opening the context menu first refreshes the selection state, so the enabled items match the
    // current selection.
    conectar(AHMPopupMenu1, &QMenu::aboutToShow, this, &TForm1::AHMPopupMenu1Popup);
    connect(Filelistbox1, &RomListView::keyPress, this,
        [this](QKeyEvent *event) { runHandler(dialogs(), [this, event] { Filelistbox1KeyPress(event); }); });
    // The request gives the position in viewport coordinates, which is why it is mapped to global
    // coordinates before the popup.
    connect(Filelistbox1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { AHMPopupMenu1->popup(Filelistbox1->viewport()->mapToGlobal(pos)); });
}

void TForm1::conectarRadio(QAction *item, void (TForm1::*handler)())
{
    // If runHandler reports a failure, every item of the group is checked again according to its
    // icon, because image 4 marks the choice that the handler last made.
    connect(item, &QAction::triggered, this, [this, item, handler] {
        // Qt checks the item before the handler runs; the handler checks it itself, so a
        // handler that fails puts back the check of the item that still shows image 4.
        if (runHandler(dialogs(), [this, handler] { (this->*handler)(); }))
            return;
        // Every item passed here was added to a group in crearMenus, so actionGroup() is set.
        for (QAction *a : item->actionGroup()->actions())
            a->setChecked(!a->icon().isNull());
    });
}

void TForm1::registrarTextos()
{
    // Caption rows 0 to 41 each name one menu title, item, group title or button. Row 102 names
    // the language submenu.
    const std::pair<int, QAction *> items[] = {{1, Jugar1}, {2, BuscarRoms1}, {3, BuscarTovy1},
        {4, ImportarnombredejuegoaGGcodesini1}, {5, GenerarlistadeTitulos1},
        {6, ExtraetTtuloajueoseleccionado1}, {7, Comprimir2}, {8, Descomprimir2}, {9, Eliminar}, {10, Rename},
        {11, cambiartitulo2}, {12, Salir1}, {14, Ga1}, {15, Ga2}, {16, ZipRoms1}, {17, Tr}, {18, Actualizar1},
        {20, Controles1}, {21, Controles2}, {22, Otrasconfiguraciomes1}, {24, Autoactivar1},
        {25, SiempreActivo1}, {26, Nousar1}, {28, Leeme1}, {29, Acercade1}, {30, Jugar2}, {31, Comprimir1},
        {32, Descomprimir1}, {33, Importarnombreaggcodesini1}, {34, ExtraerTtulo1}, {35, Eliminar2},
        {36, Rename2}, {37, Cambiartitulo}, {38, Actualizar2}, {39, AHMMenuItem12}};
    for (const auto &[row, action] : items)
        registrarTexto(row, [action](const QString &text) { action->setText(text); });
    const std::pair<int, QMenu *> menus[] = {{0, AHMMenuItem1}, {13, AHMMenuItem3}, {19, AHMMenuItem4},
        {23, AHMMenuItem35}, {27, AHMMenuItem6}, {102, AHMMenuItem15}};
    for (const auto &[row, menu] : menus)
        registrarTexto(row, [menu](const QString &text) { menu->setTitle(text); });
    registrarTexto(40, [this](const QString &text) { GroupBox1->setTitle(text); });
    registrarTexto(41, [this](const QString &text) { Button2->setText(text); });
}

void TForm1::registrarTexto(int row, std::function<void(const QString &)> setter)
{
    // The built-in row is the designed caption, so the control shows it from the start.
    setter(HeaderList1.value(row));
    // Registering a row a second time replaces its setter. value gives an empty caption for a row
    // beyond the table.
    m_textos[row] = std::move(setter);
}

void TForm1::aplicar_idioma()
{
    // Only rows below both CaptionRows and the table size are applied, and only those a control
    // registered; all other rows are skipped.
    for (int row = 0; row < MessageTable::CaptionRows && row < HeaderList1.size(); ++row) {
        const auto it = m_textos.find(row);
        if (it != m_textos.end())
            it->second(HeaderList1.at(row));
    }
}

void TForm1::cargar_mensajes()
{
    // Message k comes from row CaptionRows - 1 + k, so message 1 is row CaptionRows, the first row
    // after the captions. mensajes[0] is never filled here, and rows beyond the table give empty
    // messages.
    for (int k = 1; k <= MessageTable::MessageCount; ++k)
        mensajes[size_t(k)] = HeaderList1.value(MessageTable::CaptionRows - 1 + k);
}

QString TForm1::panelText(int panel) const
{
    // at throws std::out_of_range for any panel outside 0 to 2.
    return Panels.at(size_t(panel))->text();
}

void TForm1::marcarRadio(QAction *chosen, std::initializer_list<QAction *> group)
{
    // Checking the chosen item is enough, because the group is exclusive and Qt unchecks the
    // others.
    chosen->setChecked(true);
    for (QAction *a : group)
        a->setIcon(a == chosen ? imagen(4) : QIcon());
}

bool TForm1::FormCreate()
{
    // Returns false only when the library check fails. Messages are loaded right after it, before
    // the first message that FormCreate can show.
    if (!checkzipdll())
        return false;
    cargar_mensajes();

    const QString temporal = PlatformPaths::tempRomFolder();
    PlatformPaths::ensurePrivateFolder(temporal); // a failure shows later, in the archive commands
    // Points the temporary list at its folder with the ROM mask. setFolder refuses a folder that
    // does not exist, and prepararTemporal tries again later.
    FLB->setMask(u"*.gb;*.gbc"_s);
    FLB->setFolder(temporal);

    const ProfileFile settings = ini();
    // Top and left are read one at a time. Each keeps the other coordinate and defaults to the
    // designed position.
    move(x(), settings.readInteger(Posicion, u"top"_s, y()));
    move(settings.readInteger(Posicion, u"left"_s, x()), y());

    const QString roms = settings.readString(Directorios, u"roms"_s, m_directorioPrograma);
    // A stored ROM folder that no longer exists is reported and replaced by the program folder for
    // this run only; the stored value is not changed.
    if (QFileInfo(roms).isDir()) {
        Filelistbox1->setFolder(roms);
    } else {
        dialogs().message(mensajes[1] + roms + mensajes[2]);
        Filelistbox1->setFolder(m_directorioPrograma);
    }

    // 3 is the default. A number outside 1 to 4 matches no filter and leaves the designed mask and
    // marks in place.
    const int troms = settings.readInteger(Configuracion, u"Troms"_s, 3);
    for (const Filtro &filtro : Filtros) {
        if (filtro.troms == troms)
            aplicarFiltro(filtro);
    }

    Edit2 = settings.readString(AudioVideoOptions::PaletteKey.section, AudioVideoOptions::PaletteKey.name,
        AudioVideoOptions::PaletteKey.defaultValue);

    // In the exclusive group, a later flag stored as true replaces an earlier one. With all three
    // stored as false, none stays checked, and modo reads that as Ninguno. The icons then follow
    // whatever is checked.
    Autoactivar1->setChecked(settings.readBool(Mchar, u"Autoactivar"_s, false));
    SiempreActivo1->setChecked(settings.readBool(Mchar, u"SiempreActivo"_s, false));
    Nousar1->setChecked(settings.readBool(Mchar, u"Nousar"_s, true));
    for (QAction *a : {Autoactivar1, SiempreActivo1, Nousar1})
        a->setIcon(a->isChecked() ? imagen(4) : QIcon());

    // Only the mark changes here and no language file is loaded, so the captions stay built-in. 0,
    // the default, keeps the designed Spanish mark.
    const int idioma = settings.readInteger(Idioma, Idioma, 0);
    if (idioma == 1)
        marcarRadio(espa, {espa, eng});
    else if (idioma == 2)
        marcarRadio(eng, {espa, eng});

    // Button4Click fills the list from the stored folder, and Filelistbox1Change then shows the
    // count. When the stored folder is missing, setFolder refuses it and the fallback folder is
    // simply read again.
    Button4Click();
    Filelistbox1Change();
    return true;
}

void TForm1::FormClose()
{
    // The editor's position is saved only when that window exists. The short launch copy is
    // deleted last.
    ProfileFile settings = ini();
    settings.writeInteger(Posicion, u"top"_s, y());
    settings.writeInteger(Posicion, u"left"_s, x());
    if (const TForm8 *editor = m_ventanas.Form8) {
        settings.writeInteger(Posicion, u"top2"_s, editor->y());
        settings.writeInteger(Posicion, u"left2"_s, editor->x());
    }
    borrarCopiaTemporal();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A settings file that cannot be written keeps the window open.
    if (runHandler(dialogs(), [this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}

void TForm1::aplicarFiltro(const Filtro &filtro)
{
    // The member pointer picks the item; e.g. troms 4 gives ZipRoms1 and the mask "*.zip".
    QAction *item = this->*filtro.item;
    marcarRadio(item, {Ga1, Ga2, ZipRoms1, Tr});
    Filelistbox1->setMask(QString::fromUtf16(filtro.mask));
}

void TForm1::filtroClick(int troms)
{
    // The number is stored first, then the matching filter is applied, and the title label is
    // cleared because it belonged to the previous listing.
    ini().writeInteger(Configuracion, u"Troms"_s, troms);
    for (const Filtro &filtro : Filtros) {
        if (filtro.troms == troms)
            aplicarFiltro(filtro);
    }
    AHMLabel1->clear();
}

void TForm1::Ga1Click()
{
    filtroClick(1);
}

void TForm1::Ga2Click()
{
    filtroClick(2);
}

void TForm1::TrClick()
{
    filtroClick(3);
}

void TForm1::ZipRoms1Click()
{
    filtroClick(4);
}

void TForm1::refrescar()
{
    const QString roms = ini().readString(Directorios, u"roms"_s, m_directorioPrograma);
    // setFolder refills only for a new folder, so fill runs afterwards to re-read an unchanged
    // one. A new folder is therefore read twice.
    Filelistbox1->setFolder(roms);
    Filelistbox1->fill();
}

void TForm1::Actualizar1Click()
{
    refrescar();
}

void TForm1::Actualizar2Click()
{
    refrescar();
}

void TForm1::Button4Click()
{
    refrescar();
}

void TForm1::Button5Click()
{
    // Re-reads the current folder without consulting the settings.
    Filelistbox1->fill();
}

void TForm1::BuscarRoms1Click()
{
    m_ventanas.Form2->exec();
}

void TForm1::BuscarTovy1Click()
{
    // The dialog starts in the current directory, which is the listed ROM folder.
    const QString chosen = dialogs().openFile(BuscarTovy1->text(),
        {u"Tovy (tovy.exe tovy)"_s, u"Ejecutables (*.exe)"_s, u"Todos los archivos (*)"_s},
        QDir::currentPath());
    // A cancelled dialog gives an empty name and nothing is stored.
    if (chosen.isEmpty())
        return;
    ProfileFile settings = ini();
    settings.writeString(u"Directorios"_s, u"Tovy"_s, chosen);
    settings.writeString(u"Directorios"_s, u"Tovyd"_s, FileNames::directoriobarra(chosen));
}

void TForm1::Salir1Click()
{
    close();
}

void TForm1::AHMMenuItem12Click()
{
    close();
}

void TForm1::Filelistbox1Change()
{
    // Panel 2 shows message 22 followed by the entry count.
    Panels[2]->setText(mensajes[22] + QString::number(Filelistbox1->count()));
}

// ---- Selection handling and command line

CommandLine::Modo TForm1::modo() const
{
    // The first checked item decides, in menu order, as the three tests run in that order.
    if (Autoactivar1->isChecked())
        return CommandLine::Modo::AutoActivar;
    if (SiempreActivo1->isChecked())
        return CommandLine::Modo::SiempreActivo;
    if (Nousar1->isChecked())
        return CommandLine::Modo::NoUsar;
    return CommandLine::Modo::Ninguno;
}

void TForm1::validarseleccion()
{
    // No selection disables all three groups. A selected archive enables everything except
    // compress. A selected plain file enables everything except extract.
    const QString path = Filelistbox1->selectedPath();
    const bool selected = !path.isEmpty();
    const bool archive = selected && FileNames::esArchivoZip(path);
    for (QAction *a : {Jugar1, ImportarnombredejuegoaGGcodesini1, ExtraetTtuloajueoseleccionado1, Eliminar,
             Rename, cambiartitulo2, Jugar2, Importarnombreaggcodesini1, ExtraerTtulo1, Eliminar2, Rename2,
             Cambiartitulo})
        a->setEnabled(selected);
    for (QAction *a : {Comprimir2, Comprimir1})
        a->setEnabled(selected && !archive);
    for (QAction *a : {Descomprimir2, Descomprimir1})
        a->setEnabled(archive);
}

void TForm1::cargardatos()
{
    const QString path = Filelistbox1->selectedPath();
    if (path.isEmpty())
        return;
    // Loads the selection into the code editor and the title label. The label shows the catalogue
    // title, or the base name when none is stored.
    const ProfileFile catalogo = titulos();
    TForm8 *editor = m_ventanas.Form8;
    Edit3 = FileNames::nombrebase(path);
    editor->a5->setText(Edit3);
    const QString titulo = catalogo.readString(Edit3, TitleCatalog::TitleKey, QString());
    // Edit1 is set twice: first to the stored title, which may be empty, then to what the label
    // shows.
    editor->Edit1->setText(titulo);
    const QString mostrado = titulo.isEmpty() ? Edit3 : titulo;
    AHMLabel1->setText(mostrado);
    editor->Edit1->setText(mostrado);
    editor->Button4Click();
    if (CheckBox1->isChecked())
        editor->Button6Click();
    else
        editor->Button7Click();
}

void TForm1::actualizarSeleccion()
{
    // Shared by click, key release and context-menu opening. After enabling items and loading the
    // editor, it recomputes the command lines for the status panels.
    validarseleccion();
    cargardatos();
    const QString path = Filelistbox1->selectedPath();
    if (path.isEmpty())
        return;
    const QString emulador = ini().readString(Directorios, u"tovy"_s, QString());
    const QString completa = CommandLine::completa(emulador, path);
    const QString corta = CommandLine::corta(emulador, ShortCopy::nombreCorto(path), false);
    // Ninguno leaves Edit1 as it was. In every other mode, usaCorta chooses between the short line
    // and the full line.
    switch (modo()) {
    case CommandLine::Modo::Ninguno:
        break;
    case CommandLine::Modo::AutoActivar:
    case CommandLine::Modo::SiempreActivo:
    case CommandLine::Modo::NoUsar:
        Edit1 = CommandLine::usaCorta(modo(), completa) ? corta : completa;
        break;
    }
    Edit5 = FileNames::nombrearchivo(path);
    // Panel 0 shows the length of the chosen line and panel 1 the length of the full line, so the
    // two are equal when the full line is used.
    Panels[0]->setText(QString::number(Edit1.size()));
    Panels[1]->setText(QString::number(completa.size()));
    // The previous first path is dropped and the new one is put in its place.
    if (!al1.isEmpty())
        al1.removeFirst();
    al1.prepend(path);
}

void TForm1::FileListBox1Click()
{
    actualizarSeleccion();
}

void TForm1::Filelistbox1KeyUp()
{
    actualizarSeleccion();
}

void TForm1::AHMPopupMenu1Popup()
{
    actualizarSeleccion();
}

void TForm1::modoClick(QAction *chosen)
{
    marcarRadio(chosen, {Autoactivar1, SiempreActivo1, Nousar1});
    ProfileFile settings = ini();
    settings.writeString(Mchar, u"Autoactivar"_s, chosen == Autoactivar1 ? u"1"_s : u"0"_s);
    settings.writeString(Mchar, u"SiempreActivo"_s, chosen == SiempreActivo1 ? u"1"_s : u"0"_s);
    settings.writeString(Mchar, u"Nousar"_s, chosen == Nousar1 ? u"1"_s : u"0"_s);
}

void TForm1::Autoactivar1Click()
{
    modoClick(Autoactivar1);
}

void TForm1::SiempreActivo1Click()
{
    modoClick(SiempreActivo1);
}

void TForm1::Nousar1Click()
{
    modoClick(Nousar1);
}

// ---- Launch

void TForm1::borrarCopiaTemporal()
{
    // Empty means no copy was made. The path is cleared even when the removal fails, so each copy
    // is removed only once at most.
    if (copiatemporal.isEmpty())
        return;
    FileAttributes::makeWritable(copiatemporal);
    QFile::remove(copiatemporal);
    copiatemporal.clear();
}

void TForm1::lanzar()
{
    // The previous launch's short copy is deleted before every launch, including one that finds no
    // selection.
    borrarCopiaTemporal();
    const QString path = Filelistbox1->selectedPath();
    if (!path.isEmpty())
        jugar(path);
}

void TForm1::Jugar1Click()
{
    lanzar();
}

void TForm1::Jugar2Click()
{
    lanzar();
}

void TForm1::Button1Click()
{
    lanzar();
}

void TForm1::FileListBox1DblClick()
{
    lanzar();
}

void TForm1::Filelistbox1KeyPress(QKeyEvent *event)
{
    // Enter launches only while a row is selected; every other key does nothing here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Filelistbox1->selectedRow() >= 0)
        lanzar();
}

void TForm1::jugar(const QString &rom)
{
    const QString buscado = ini().readString(Directorios, u"tovy"_s, u"tovy.exe"_s);
    // A relative name is looked up in the current directory, the listed ROM folder.
    if (!QFileInfo(buscado).isFile()) {
        dialogs().message(mensajes[12]);
        return;
    }
    TForm8 *editor = m_ventanas.Form8;
    // The editor's data are checked and the codes choice is applied before Tovy.cfg is written.
    editor->RevisardatosClick();
    if (CheckBox1->isChecked())
        editor->Button6Click();
    else
        editor->Button7Click();

    const QString carpeta = ini().readString(Directorios, u"tovyd"_s, m_directorioPrograma);
    // A missing emulator folder stops the launch before any file is written or any program is
    // started.
    if (!QFileInfo(carpeta).isDir()) {
        dialogs().message(mensajes[10] + carpeta + mensajes[11]);
        return;
    }
    // Tovy.cfg is appended directly, so the stored folder must end with a separator, as this
    // default does.
    RichEdit1.writeTo(ini().readString(Directorios, u"tovyd"_s, m_directorioPrograma + u'/') + u"Tovy.cfg"_s);

    const ProfileFile settings = ini();
    const QString emulador = settings.readString(Directorios, u"tovy"_s, QString());
    const QString completa = CommandLine::completa(emulador, rom);
    // With nothing stored, the tovy.exe found in the listed folder is the one started.
    const QString programa = emulador.isEmpty() ? QFileInfo(buscado).absoluteFilePath() : emulador;
    const CommandLine::Modo elegido = modo();
    // Ninguno writes the option file but starts nothing.
    if (elegido == CommandLine::Modo::Ninguno)
        return;
    if (CommandLine::usaCorta(elegido, completa)) {
        // The copy is remembered for deletion only when one was made; otherwise its path is used
        // as it is and left in place.
        const ShortCopy::Copia copia = ShortCopy::hacer(rom);
        if (copia.made)
            copiatemporal = copia.path;
        Edit1 = CommandLine::corta(emulador, copia.path, true);
        iniciar(programa, copia.path);
    } else {
        Edit1 = completa;
        iniciar(programa, rom);
    }
}

void TForm1::iniciar(const QString &emulador, const QString &argumento)
{
    // The ROM path is one argument whatever it holds: no shell ever sees it. The emulator
    // runs in the listed ROM folder, the current directory.
    QProcess process;
    process.setProgram(QFileInfo(emulador).absoluteFilePath());
    process.setArguments({argumento});
    process.setWorkingDirectory(QDir::currentPath());
    // The emulator keeps running on its own after this returns. A failure only shows a message
    // naming the program and Qt's error text.
    if (!process.startDetached()) {
        dialogs().message(
            u"No se pudo iniciar el emulador \"%1\": %2"_s.arg(emulador, process.errorString()));
    }
}

void TForm1::CheckBox1Click()
{
    TForm8 *editor = m_ventanas.Form8;
    if (CheckBox1->isChecked())
        editor->Button6Click();
    else
        editor->Button7Click();
    // The default here is empty, unlike in jugar, so with nothing stored Tovy.cfg is written under
    // its bare name in the current directory.
    RichEdit1.writeTo(ini().readString(Directorios, u"tovyd"_s, QString()) + u"Tovy.cfg"_s);
}

void TForm1::Button2Click()
{
    m_ventanas.Form8->abrir();
}

// ---- Language

namespace {

// One language file's name and the fixed texts for a missing file and for one that is too short.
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

bool TForm1::cargarIdioma(bool ingles)
{
    // A missing file shows its fixed message and returns false. A file that exists but will not
    // open raises AppError instead.
    const ArchivoIdioma &archivo = ingles ? Ingles : Espanol;
    const QString path = rutaDatos(QString::fromUtf16(archivo.nombre));
    if (!QFileInfo(path).isFile()) {
        dialogs().message(QString::fromUtf16(archivo.noEncontrado));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError::cannotOpen(path);
    HeaderList1 = LanguageFile::rows(file.readAll());
    // A rejected file stays in the table; captions and messages keep their texts.
    if (HeaderList1.size() < MessageTable::RowCount) {
        dialogs().message(QString::fromUtf16(archivo.invalido));
        return false;
    }
    // Captions are applied before the messages are reloaded, and both read the new table.
    aplicar_idioma();
    cargar_mensajes();
    return true;
}

void TForm1::espaClick()
{
    marcarRadio(espa, {espa, eng});
    // The choice is stored before loading, so 1 stays stored even when the Spanish file is
    // missing.
    ini().writeInteger(Idioma, Idioma, 1);
    cargarIdioma(false);
}

void TForm1::engClick()
{
    marcarRadio(eng, {espa, eng});
    ini().writeInteger(Idioma, Idioma, 2);
    if (cargarIdioma(true))
        return;
    // Back to Spanish, without reloading: captions stay as they were before the click.
    ini().writeInteger(Idioma, Idioma, 1);
    marcarRadio(espa, {espa, eng});
}

// ---- File commands and help

void TForm1::eliminar()
{
    const QString path = Filelistbox1->selectedPath();
    // The current directory moves back to the listed folder before deleting; if that fails,
    // nothing is deleted.
    if (!path.isEmpty() && QDir::setCurrent(Filelistbox1->model()->folder())) {
        const QString name = FileNames::nombrearchivo(path);
        // Declining the question still re-reads the list.
        if (dialogs().question(Eliminar->text(), u"¿Enviar \"%1\" a la papelera?"_s.arg(name))) {
            WaitCursor wait;
            // Without the data folder Qt would "trash" into ./files of the current directory.
            QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
            // On failure the file stays where it was and a message says so.
            if (!QFile::moveToTrash(path))
                dialogs().message(
                    u"No se pudo enviar \"%1\" a la papelera; el archivo sigue en su sitio."_s.arg(name));
        }
        Filelistbox1->releer(name);
    }
    validarseleccion();
}

void TForm1::EliminarClick()
{
    eliminar();
}

void TForm1::Eliminar2Click()
{
    eliminar();
}

void TForm1::renombrar()
{
    // This only opens the view's editor on the row. The rename itself happens when the model's
    // request reaches Filelistbox1Renombrar.
    const int row = Filelistbox1->selectedRow();
    if (row >= 0) {
        const QFileInfo info(Filelistbox1->model()->fullPath(row));
        // Read-only together with hidden does not count, as read-only with another attribute.
        if (FileAttributes::isReadOnly(info.filePath()) && !info.isHidden())
            dialogs().message(u"It's ReadOnly"_s);
        else
            Filelistbox1->edit(Filelistbox1->model()->index(row));
    }
    validarseleccion();
}

void TForm1::RenameClick()
{
    renombrar();
}

void TForm1::Rename2Click()
{
    renombrar();
}

void TForm1::Filelistbox1Renombrar(int row, const QString &newName)
{
    RomListModel *model = Filelistbox1->model();
    const QString oldPath = model->fullPath(row);
    if (row < 0 || row >= model->count() || newName.isEmpty())
        return;
    // The new name is a name in the same folder, never a path to somewhere else.
    if (newName.contains(u'/') || newName == u"." || newName == u".." || newName.contains(QChar(0))) {
        dialogs().message(u"ERROR - \""_s + newName + u"\" no es un nombre válido"_s);
        return;
    }
    // The folder ends with "/", so the name joins it directly.
    const QString newPath = model->folder() + newName;
    // A change of case only counts as no change and is dropped.
    if (newPath.compare(oldPath, Qt::CaseInsensitive) == 0)
        return;
    const QFileInfo target(newPath);
    // isSymLink catches a dangling link, which exists() reports as absent because it follows the
    // link.
    if (target.exists() || target.isSymLink()) {
        dialogs().message(u"ERROR - \""_s + newName + u"\" already exists !"_s);
        return;
    }
    if (!QFile::rename(oldPath, newPath)) {
        dialogs().message(u"No se pudo cambiar el nombre de \"%1\"."_s.arg(model->name(row)));
        return;
    }
    Filelistbox1->releer(newName);
    validarseleccion();
}

void TForm1::Leeme1Click()
{
    // Names compare without regard to case; the plain spelling wins over the accented one.
    const QStringList files = QDir(m_directorioPrograma).entryList(QDir::Files | QDir::Hidden);
    QString found;
    // Both spellings are searched in that order and the first match stays; e.g. a folder with
    // LEEME.TXT and léeme.txt opens LEEME.TXT.
    for (const QString &wanted : {u"leeme.txt"_s, u"léeme.txt"_s}) {
        for (const QString &file : files) {
            if (found.isEmpty() && file.compare(wanted, Qt::CaseInsensitive) == 0)
                found = file;
        }
    }
    if (found.isEmpty()) {
        dialogs().message(mensajes[3]);
        return;
    }
    AHMTextFileView1->setFileName(rutaDatos(found));
    AHMTextFileView1->hide();
    AHMTextFileView1->show();
    AHMTextFileView1->raise();
}

void TForm1::Acercade1Click()
{
    // Row 100 of the table gives the second line of the about text.
    dialogs().about(Acercade1->text(),
        u"Palvoreen 1.21\n"_s + HeaderList1.value(100)
            + u"\n\nInterfaz para el emulador de Game Boy Tovy.\nQt "_s + QString::fromLatin1(qVersion()));
}

void TForm1::AHMMenuItem13Click()
{
    m_ventanas.Form11->exec();
}

// ---- Settings dialogs

void TForm1::AudioVideo1Click()
{
    m_ventanas.Form3->exec();
}

void TForm1::Controles1Click()
{
    m_ventanas.Form4->exec();
}

void TForm1::Joystick1Click()
{
    m_ventanas.Form6->exec();
}

void TForm1::Controles2Click()
{
    m_ventanas.Form7->exec();
}

void TForm1::Otrasconfiguraciomes1Click()
{
    m_ventanas.Form5->exec();
}

// ---- Archives

bool TForm1::checkzipdll()
{
    // An empty error text means the library is usable. Any other text is shown as an error, and
    // FormCreate then ends start-up.
    const QString error = Zip32::checkzipdll();
    if (error.isEmpty())
        return true;
    dialogs().error(error);
    return false;
}

void TForm1::prepararTemporal()
{
    // Run before every archive command. It sets FLB's folder only when start-up could not, because
    // setFolder refuses a folder that did not exist at that time.
    const QString temporal = PlatformPaths::tempRomFolder();
    PlatformPaths::ensurePrivateFolder(temporal);
    if (FLB->folder().isEmpty())
        FLB->setFolder(temporal);
}

QStringList TForm1::listarTemporal(const QString &mask)
{
    // setMask fills only on a change, so an unchanged mask needs an explicit fill; either way the
    // names reflect the folder now. Hidden files are left out, as FLB was set up to do.
    if (!FLB->setMask(mask))
        FLB->fill();
    QStringList names;
    for (int i = 0; i < FLB->count(); ++i)
        names << FLB->name(i);
    return names;
}

void TForm1::vaciarTemporal()
{
    // Every plain file goes, hidden ones included, so nothing is left for the next command.
    const QString temporal = PlatformPaths::tempRomFolder();
    for (const QString &name : QDir(temporal).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = temporal + u'/' + name;
        FileAttributes::makeWritable(path);
        QFile::remove(path);
    }
    // The final "*.*" listing leaves FLB showing the empty folder with a changed mask, so the next
    // listing with a ROM mask refills it anyway.
    listarTemporal(u"*.*"_s);
}

void TForm1::comprimir()
{
    prepararTemporal();
    const QString rom = Filelistbox1->selectedPath();
    // Nothing happens without a selection or when the selection is already an archive.
    if (rom.isEmpty() || FileNames::esArchivoZip(rom))
        return;
    const TForm5 *opciones = m_ventanas.Form5;
    QString nombre;
    // With CheckBox7 checked, the archive name is asked for; a cancel or an empty name ends the
    // command.
    if (opciones->CheckBox7->isChecked()) {
        TForm9 *prompt = m_ventanas.Form9;
        prompt->ofe1->clear();
        if (prompt->exec() != QDialog::Accepted || prompt->ofe1->text().isEmpty())
            return;
        nombre = prompt->ofe1->text();
        // The archive goes into the listed folder: a name, never a path elsewhere.
        if (nombre.contains(u'/') || nombre == u"." || nombre == u"..") {
            dialogs().message(u"ERROR - \""_s + nombre + u"\" no es un nombre válido"_s);
            return;
        }
        // ".zip" is appended, so "mario" becomes "mario.zip" in the listed folder.
        nombre += u".zip"_s;
    } else {
        nombre = FileNames::nombrebase(rom) + u".zip"_s;
    }
    const QString archivo = Filelistbox1->model()->folder() + nombre;
    // An archive that already has this name is made writable so it can be updated.
    FileAttributes::makeWritable(archivo);
    Zip32::ZipOptions options;
    Zip32::setzipoptions(
        options, opciones->CheckBox5->isChecked(), QString::number(opciones->nivelCompresion()));
    FileAttributes::makeWritable(rom);
    // The selected ROM itself: the compress list may still name the entry of an earlier selection.
    const QList<Zip32::Estado> estados = Zip32::zipfiles(archivo, {rom}, options,
        [this](const QString &) { dialogs().message(u"La Rom ha sido Comprimida Exitosamente"_s); });
    // The ROM goes only once it is safely in the archive: a member of that name that was
    // already there may be another file, and is no copy of this one.
    const bool guardada = !estados.isEmpty() && estados.first() == Zip32::Estado::Added;
    // CheckBox4 decides the removal, and it happens only while the same ROM is still selected.
    if (guardada && opciones->CheckBox4->isChecked() && rom == Filelistbox1->selectedPath()) {
        FileAttributes::makeWritable(rom);
        QFile::remove(rom);
    }
    // The refill shows the new archive and drops a removed ROM.
    Filelistbox1->fill();
}

void TForm1::Comprimir1Click()
{
    comprimir();
}

void TForm1::Comprimir2Click()
{
    comprimir();
}

void TForm1::SpeedButton1Click()
{
    comprimir();
}

void TForm1::unzipselected(const QString &archive, const QString &target)
{
    // Everything is extracted into the temporary folder, but only its .gb and .gbc files are
    // copied to target. The messages report none or several, yet every ROM found is still copied.
    // The folder is emptied at the end.
    prepararTemporal();
    UnZip32::unziparchive(archive, PlatformPaths::tempRomFolder());
    const QStringList roms = listarTemporal(u"*.gb;*.gbc"_s);
    const QString nombre = FileNames::nombrearchivo(archive);
    if (roms.isEmpty())
        dialogs().message(mensajes[17] + nombre + mensajes[18]);
    if (roms.size() > 1)
        dialogs().message(mensajes[19] + nombre + mensajes[20] + QString::number(roms.size()) + mensajes[21]);
    for (const QString &rom : roms) {
        const QString destino = target + u'/' + rom;
        // A dangling link counts as well, so the copy never meets an existing name.
        if (QFileInfo(destino).isFile() || QFileInfo(destino).isSymLink()) {
            FileAttributes::makeWritable(destino);
            QFile::remove(destino);
        }
        QFile::copy(FLB->folder() + rom, destino);
    }
    vaciarTemporal();
}

void TForm1::Descomprimir1Click()
{
    Descomprimir2Click();
}

void TForm1::Descomprimir2Click()
{
    const QString path = Filelistbox1->selectedPath();
    if (path.isEmpty())
        return;
    // The ROMs land in the archive's own folder.
    unzipselected(path, FileNames::directorio(path));
    Filelistbox1->fill();
}

// ---- Title catalog

std::optional<QString> TForm1::tituloDeArchivo(const QString &archive, const QString &none1,
    const QString &none2, const QString &many1, const QString &many2,
    const std::function<void()> &beforeMessage)
{
    UnZip32::unziparchive(archive, PlatformPaths::tempRomFolder());
    const QStringList roms = listarTemporal(u"*.gb;*.gbc"_s);
    const QString nombre = FileNames::nombrearchivo(archive);
    std::optional<QString> titulo;
    // Exactly one ROM gives its title. Zero or several call beforeMessage and then show
    // none1/none2 or many1/many2 around the archive name. The folder is emptied in every case.
    if (roms.size() == 1) {
        titulo = getGBname(FLB->folder() + roms.first());
    } else {
        beforeMessage();
        dialogs().message((roms.isEmpty() ? none1 : many1) + nombre + (roms.isEmpty() ? none2 : many2));
    }
    vaciarTemporal();
    return titulo;
}

void TForm1::GenerarlistadeTitulos1Click()
{
    WaitCursor wait;
    prepararTemporal();
    ProfileFile catalogo = titulos();
    // The titles are stored together, and before every message and on any error, so that
    // what was written is on disk whenever the user sees anything.
    QList<ProfileFile::Write> pendientes;
    // Writes the pending titles and empties the list; tituloDeArchivo calls it before each of its
    // messages.
    const auto guardar = [&] {
        catalogo.writeStrings(pendientes);
        pendientes.clear();
    };
    const RomListModel *lista = Filelistbox1->model();
    const int total = lista->count();
    try {
        for (int i = 0; i < total; ++i) {
            const QString path = lista->fullPath(i);
            const QString base = FileNames::nombrebase(path);
            // Plain ROMs are read directly; archives go through the temporary folder.
            if (!FileNames::esArchivoZip(path)) {
                pendientes.append({base, TitleCatalog::TitleKey, getGBname(path)});
                continue;
            }
            if (const auto titulo
                = tituloDeArchivo(path, mensajes[4], mensajes[5], mensajes[6], mensajes[7], guardar))
                pendientes.append({base, TitleCatalog::TitleKey, *titulo});
        }
        guardar();
    } catch (const AppError &) {
        guardar();
        throw;
    }
    // An empty list gets message 9 instead of message 8.
    dialogs().message(total > 0 ? mensajes[8] : mensajes[9]);
}

void TForm1::extraertitulo()
{
    const QString path = Filelistbox1->selectedPath();
    if (path.isEmpty())
        return;
    ProfileFile catalogo = titulos();
    prepararTemporal();
    const QString base = FileNames::nombrebase(path);
    if (!FileNames::esArchivoZip(path)) {
        catalogo.writeString(base, TitleCatalog::TitleKey, getGBname(path));
    } else if (const auto titulo
        = tituloDeArchivo(path, mensajes[13], mensajes[14], mensajes[15], mensajes[16], [] {})) {
        catalogo.writeString(base, TitleCatalog::TitleKey, *titulo);
    }
    TForm8 *editor = m_ventanas.Form8;
    editor->a5->setText(base);
    // The title shown is the selected file's: after a refresh the list selects its first
    // entry without loading it, so the base name last loaded may belong to another file.
    Edit3 = base;
    const QString titulo = catalogo.readString(Edit3, TitleCatalog::TitleKey, QString());
    if (!titulo.isEmpty()) {
        AHMLabel1->setText(titulo);
        editor->Edit1->setText(titulo);
    } else {
        // With no title stored, the label shows message 23 while the editor gets the base name.
        AHMLabel1->setText(mensajes[23]);
        editor->Edit1->setText(base);
    }
}

void TForm1::ExtraetTtuloajueoseleccionado1Click()
{
    extraertitulo();
}

void TForm1::ExtraerTtulo1Click()
{
    extraertitulo();
}

void TForm1::cambiartitulo2Click()
{
    // The title dialog opens only while a row is selected.
    if (Filelistbox1->selectedRow() >= 0)
        m_ventanas.Form10->exec();
}

void TForm1::CambiartituloClick()
{
    cambiartitulo2Click();
}

void TForm1::importarNombre()
{
    const QString path = Filelistbox1->selectedPath();
    if (path.isEmpty())
        return;
    // Writes the title label's text, not the catalogue value, under the ROM's base name in the
    // code book file.
    ProfileFile(rutaDatos(CodeBook::FileName))
        .writeString(FileNames::nombrebase(path), TitleCatalog::TitleKey, AHMLabel1->text());
}

void TForm1::ImportarnombredejuegoaGGcodesini1Click()
{
    importarNombre();
}

void TForm1::Importarnombreaggcodesini1Click()
{
    importarNombre();
}
