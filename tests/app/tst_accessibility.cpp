/*
 * Tests what a screen reader is told about each program window, in Spanish and in English. A table
 * maps window names to accessors. start opens the program on a folder with one ROM, and collect
 * walks the accessible tree, gathering every control by role. The tests check that each control
 * has a non-blank name no other control shares, and that chosen controls carry given names that
 * follow language switches. They also check that the list's context menu is a child of the main
 * window only while it is open.
 */
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/language/Mnemonics.h"
#include "ui/archive/ArchiveNameDialog.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/HomePageDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/TextFileView.h"
#include "ui/settings/AudioVideoDialog.h"
#include "ui/settings/ControlsDialog.h"
#include "ui/settings/JoystickDialog.h"
#include "ui/settings/KeyboardDialog.h"
#include "ui/settings/OtherSettingsDialog.h"
#include "ui/titles/ChangeTitleDialog.h"
#include "ui/titles/PropertiesDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// What a screen reader finds in every window: each control a user works has a name that says
// what it is for, in the language in force; the list's menu is in the tree with its items.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two rows per window, one for each language, carrying the window's index in Windows.
    void everyControlHasItsOwnName_data();
    void everyControlHasItsOwnName();
    void namesSayWhatControlsAreFor_data();
    void namesSayWhatControlsAreFor();
    void listMenuIsInTheTree();
};

namespace {

using WindowOf = QWidget *(*)(Program &);

// namesSayWhatControlsAreFor_data refers to windows by their index in this table, so reordering it
// changes which window those rows test.
const struct
{
    const char *name;
    WindowOf window;
} Windows[] = {
    {"main window", [](Program &p) -> QWidget * { return p.mainWindow(); }},
    {"folder browser", [](Program &p) -> QWidget * { return p.folderBrowser(); }},
    {"audio/video", [](Program &p) -> QWidget * { return p.audioVideoDialog(); }},
    {"keyboard", [](Program &p) -> QWidget * { return p.keyboardDialog(); }},
    {"other settings", [](Program &p) -> QWidget * { return p.otherSettingsDialog(); }},
    {"joystick", [](Program &p) -> QWidget * { return p.joystickDialog(); }},
    {"controls", [](Program &p) -> QWidget * { return p.controlsDialog(); }},
    {"code editor", [](Program &p) -> QWidget * { return p.codeEditor(); }},
    {"archive name", [](Program &p) -> QWidget * { return p.archiveNameDialog(); }},
    {"change title", [](Program &p) -> QWidget * { return p.changeTitleDialog(); }},
    {"home page", [](Program &p) -> QWidget * { return p.homePageDialog(); }},
    {"properties", [](Program &p) -> QWidget * { return p.propertiesDialog(); }},
    {"readme viewer", [](Program &p) -> QWidget * { return p.readmeViewer(); }},
};

// The program on a folder with a ROM, in the language asked for.
bool start(ProgramFixture &f, bool english)
{
    // The single ROM gives the list a row to select in listMenuIsInTheTree.
    f.makeFolder(u"roms"_s, {u"Game.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + f.dir() + u"/roms"_s});
    if (!f.start())
        return false;
    // The program starts in Spanish here; English is reached through the menu action, as a user
    // would reach it.
    if (english)
        action(f.mainWindow(), u"englishAction"_s)->trigger();
    return true;
}

// Roles a user works; other roles, such as labels and groupings, are walked through but never
// checked for names.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

struct Control
{
    QString name;
    QString where; // class and object name, to tell which one failed
};

// The controls a screen reader lists in the tree under iface, shown or not but not hidden.
// The entries of lists and trees are their content, not controls.
void collect(QAccessibleInterface *iface, QList<Control> &controls)
{
    // An invisible node is skipped together with everything below it.
    if (!iface || iface->state().invisible)
        return;
    const QAccessible::Role role = iface->role();
    if (isControl(role)) {
        const QObject *object = iface->object();
        // Without a QObject behind the interface, the role number is the only identification left.
        controls.append({iface->text(QAccessible::Name),
            object ? QString::fromLatin1(object->metaObject()->className()) + u' ' + object->objectName()
                   : u"role %1"_s.arg(int(role))});
    }
    // Lists, trees and tables are checked as single controls; their entries are not descended
    // into.
    if (role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), controls);
}

} // namespace

void TestAccessibility::everyControlHasItsOwnName_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("english");
    for (int i = 0; i < int(std::size(Windows)); ++i) {
        QTest::addRow("%s, Spanish", Windows[i].name) << i << false;
        QTest::addRow("%s, English", Windows[i].name) << i << true;
    }
}

void TestAccessibility::everyControlHasItsOwnName()
{
    QFETCH(int, row);
    QFETCH(bool, english);
    ProgramFixture f;
    QVERIFY(start(f, english));
    QWidget *window = Windows[row].window(f.program());
    // Opening the find field brings it into the tree, so its name is checked as well.
    if (window == f.mainWindow())
        f.mainWindow()->openFind();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QList<Control> controls;
    collect(QAccessible::queryAccessibleInterface(window), controls);
    // An empty collection would pass both checks below without testing anything.
    QVERIFY(!controls.isEmpty());
    QStringList unnamed;
    QMultiHash<QString, QString> byName;
    for (const Control &control : controls) {
        // Names made only of whitespace count as missing.
        if (control.name.trimmed().isEmpty())
            unnamed << control.where;
        else
            byName.insert(control.name, control.where);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"no name: "_s + unnamed.join(u", "_s)));
    // Two controls of one name cannot be told apart by ear.
    QStringList shared;
    // Each name held by more than one control is reported with all its holders, for example "OK
    // (QPushButton a, QPushButton b)".
    for (const QString &name : byName.uniqueKeys()) {
        if (byName.count(name) > 1)
            shared << name + u" ("_s + byName.values(name).join(u", "_s) + u')';
    }
    QVERIFY2(shared.isEmpty(), qPrintable(u"shared names: "_s + shared.join(u"; "_s)));
    window->hide();
}

void TestAccessibility::namesSayWhatControlsAreFor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    const auto add = [](int row, const QString &control, const QString &spanish, const QString &english) {
        // Row names read like "main window findField".
        QTest::addRow("%s %s", Windows[row].name, qPrintable(control)) << row << control << spanish << english;
    };
    add(0, u"romList"_s, u"Juegos"_s, u"Games"_s);
    add(0, u"findField"_s, u"Buscar juego"_s, u"Find a game"_s);
    add(0, u"compressButton"_s, u"Comprimir"_s, u"Compress"_s);
    add(0, u"launchButton"_s, u"Jugar"_s, u"Play"_s);
    add(0, u"refillButton"_s, u"Volver a leer la carpeta"_s, u"Read the folder again"_s);
    add(1, u"folderTree"_s, u"Carpetas"_s, u"Folders"_s);
    add(2, u"recordingNameEdit"_s, u"Nombre de la grabación"_s, u"Recording name"_s);
    add(3, u"autofireACheck"_s, u"Autofire del botón A"_s, u"Autofire of button A"_s);
    add(3, u"autofireBCheck"_s, u"Autofire del botón B"_s, u"Autofire of button B"_s);
    add(4, u"backgroundPathEdit"_s, u"Archivo de la imagen de fondo"_s, u"Background picture file"_s);
    add(7, u"flagCheck3"_s, u"Activar código 3"_s, u"Enable code 3"_s);
    add(7, u"codeEdit3"_s, u"Código 3"_s, u"Code 3"_s);
    add(7, u"descriptionEdit3"_s, u"Descripción del código 3"_s, u"Description of code 3"_s);
    add(7, u"codeEdit10"_s, u"Código 10"_s, u"Code 10"_s);
    add(8, u"nameEdit"_s, u"Nombre del archivo ZIP"_s, u"ZIP archive name"_s);
    add(9, u"titleEdit"_s, u"Nuevo título"_s, u"New title"_s);
}

void TestAccessibility::namesSayWhatControlsAreFor()
{
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    // Started in Spanish, the names follow the language to English and back.
    ProgramFixture f;
    QVERIFY(start(f, false));
    QWidget *widget = named(Windows[row].window(f.program()), control);
    // The name is queried again on each call, so every comparison sees the text after the latest
    // language switch.
    const auto name = [widget] { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    QCOMPARE(name(), spanish);
    action(f.mainWindow(), u"englishAction"_s)->trigger();
    QCOMPARE(name(), english);
    action(f.mainWindow(), u"spanishAction"_s)->trigger();
    QCOMPARE(name(), spanish);
}

void TestAccessibility::listMenuIsInTheTree()
{
    ProgramFixture f;
    QVERIFY(start(f, false));
    MainWindow *w = f.mainWindow();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    RomListView *list = romList(w);
    list->setFocus();
    list->selectRow(0);
    // Shift+F10 opens the context menu from the keyboard on the selected row.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *listMenu = menu(w, u"listMenu"_s);
    QCOMPARE(QApplication::activePopupWidget(), listMenu);

    // A reader that walks down from the window finds the open menu, and the menu's parent is
    // that window.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w);
    QAccessibleInterface *menuIface = QAccessible::queryAccessibleInterface(listMenu);
    QVERIFY(menuIface);
    QCOMPARE(menuIface->role(), QAccessible::PopupMenu);
    // The menu's parent must be the main window, and the window must list the menu among its
    // children at a matching index.
    QCOMPARE(menuIface->parent(), window);
    const int index = window->indexOfChild(menuIface);
    QVERIFY(index >= 0);
    QCOMPARE(window->child(index), menuIface);

    // Its items read as those of any menu: name, enabled state, mnemonic.
    QStringList items;
    for (int i = 0; i < menuIface->childCount(); ++i) {
        QAccessibleInterface *item = menuIface->child(i);
        // Separators carry no name or action, so they are skipped.
        if (item->role() == QAccessible::Separator)
            continue;
        QCOMPARE(item->role(), QAccessible::MenuItem);
        auto *itemAction = qobject_cast<QAction *>(item->object());
        QVERIFY(itemAction);
        // The accessible name must equal the action's text as passed through Mnemonics::shown.
        QCOMPARE(item->text(QAccessible::Name), Mnemonics::shown(itemAction->text()));
        QCOMPARE(item->state().disabled, !itemAction->isEnabled());
        QVERIFY(!item->text(QAccessible::Accelerator).isEmpty());
        items << item->text(QAccessible::Name);
    }
    QCOMPARE(items.first(), u"Jugar"_s);
    QVERIFY(items.contains(u"Cambiar nombre"_s));
    // Twelve items, separators excluded, counting "Favorito".
    QCOMPARE(items.size(), 12); // with "Favorito"
    listMenu->close();

    // Closed, it leaves the window's children.
    QCOMPARE(window->indexOfChild(menuIface), -1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
