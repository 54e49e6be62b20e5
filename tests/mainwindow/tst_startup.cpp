/*
 * Starts the whole program through ProgramFixture on a temporary program folder and checks what
 * start-up reads from the settings file and what shutdown writes back. Settings come from setIni
 * or from raw bytes written to iniPath. After start, the tests read the window position, the ROM
 * list's folder and mask, menu check marks and icons, option template lines and the dialogs the
 * fixture recorded. Start-up is checked to read only; closing the window writes the [Posicion]
 * section and deletes the short-path copy adopted by the launcher. In these tests a checked mark
 * always comes with an icon and an unchecked one without.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/SideBarMenu.h"

#include "core/common/PlatformPaths.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

// Start-up and shutdown of the whole program on a temporary program directory.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noSettingsFile();
    void offScreenPositionComesBack();
    void emptyFolderHintAndTooltips();
    void longTitleElided();
    void filterFromSettings_data();
    void filterFromSettings();
    void fewerCharactersMode_data();
    void fewerCharactersMode();
    void languageChoice_data();
    void languageChoice();
    void missingSavedFolder();
    void savedPositionAndFolder();
    void shutdownWritesPositions();
    void readOnlySettingsReportedOnceThenClose();
    void menusAsDesigned();
    void badSettingsFiles_data();
    void badSettingsFiles();
    void folderTreeReadsWhenShown();
};

// With no settings file every value takes its default: the position 271, 101, the program folder
// as ROM folder, every ROM type shown, no short paths and Spanish.
void TestStartup::noSettingsFile()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"b.gb"_s, u"A.gbc"_s, u"c.zip"_s, u"d.txt"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->x(), 271);
    QCOMPARE(w->y(), 101);
    QCOMPARE(romList(w)->model()->folder(), f.dir() + u'/');
    QCOMPARE(romList(w)->model()->mask(), u"*.gb;*.gbc;*.zip"_s);
    QVERIFY(action(w, u"filterAllAction"_s)->isChecked());
    QVERIFY(!action(w, u"filterAllAction"_s)->icon().isNull());
    for (QAction *other :
        {action(w, u"filterGbAction"_s), action(w, u"filterGbcAction"_s), action(w, u"filterZipAction"_s)}) {
        QVERIFY(!other->isChecked());
        QVERIFY(other->icon().isNull());
    }
    QVERIFY(action(w, u"neverShortAction"_s)->isChecked());
    QVERIFY(!action(w, u"neverShortAction"_s)->icon().isNull());
    QVERIFY(action(w, u"spanishAction"_s)->isChecked());
    QVERIFY(!action(w, u"spanishAction"_s)->icon().isNull());
    QVERIFY(action(w, u"englishAction"_s)->icon().isNull());
    // Only three of the four files match the default mask: d.txt is left out.
    QCOMPARE(romList(w)->count(), 3);
    // A.gbc is the entry in row 0, which the command line below confirms.
    QCOMPARE(romList(w)->selectedRow(), 0);
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 3"_s);
    // The entry highlighted at start-up is the game on show, ready to launch.
    QVERIFY(action(w, u"launchAction"_s)->isEnabled());
    QCOMPARE(f.program().selection().selection().commandLine, u" \""_s + f.dir() + u"/A.gbc\""_s);
    QCOMPARE(f.program().selection().selection().loadedBaseName, u"A"_s);
    QCOMPARE(f.program().context().optionLines.line(AudioVideoOptions::PaletteLine), u";xxxxx"_s);
    QVERIFY(f.dialogs.shown.isEmpty());
    // Reading defaults must not create the settings file.
    QVERIFY(!QFile::exists(f.iniPath()));
    // The program folder is the one start-up gave; the current directory stays where it was.
    QCOMPARE(f.program().context().data.path(), f.dir());
    QCOMPARE(QDir::currentPath(), f.currentFolder());
    // The temporary ROM folder exists, private to the user, and the auxiliary list points at it.
    const QString temporal = PlatformPaths::tempRomFolder();
    QVERIFY(temporal.startsWith(f.dir()));
    QVERIFY(QFileInfo(temporal).isDir());
    // The User flags describe the current user's access and so are masked out; what remains must
    // be exactly the owner's three bits, with nothing for group or others.
    QCOMPARE(QFile::permissions(temporal) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(f.program().tempFolder().path(), temporal + u'/');
    // The auxiliary list on the temporary folder takes only plain ROMs, never archives.
    QCOMPARE(f.program().tempFolder().mask(), u"*.gb;*.gbc"_s);
}

// The four files include B.GB, so the "*.gb" row counts 2 only if matching ignores case.
void TestStartup::filterFromSettings_data()
{
    QTest::addColumn<QString>("troms");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("count");
    QTest::newRow("1 gb") << u"1"_s << u"*.gb"_s << u"filterGbAction"_s << 2;
    QTest::newRow("2 gbc") << u"2"_s << u"*.gbc"_s << u"filterGbcAction"_s << 1;
    QTest::newRow("3 all") << u"3"_s << u"*.gb;*.gbc;*.zip"_s << u"filterAllAction"_s << 4;
    QTest::newRow("4 zip") << u"4"_s << u"*.zip"_s << u"filterZipAction"_s << 1;
    // Out of range or not a number: the designed mask, whose order differs from "Todas las Roms".
    QTest::newRow("9") << u"9"_s << u"*.gb;*.zip;*.gbc"_s << u"filterAllAction"_s << 4;
    QTest::newRow("0") << u"0"_s << u"*.gb;*.zip;*.gbc"_s << u"filterAllAction"_s << 4;
    // Not a number: the default 3, applied like the stored value.
    QTest::newRow("text") << u"two"_s << u"*.gb;*.gbc;*.zip"_s << u"filterAllAction"_s << 4;
}

// Each row checks that exactly the named filter action is checked and has an icon.
void TestStartup::filterFromSettings()
{
    QFETCH(QString, troms);
    QFETCH(QString, mask);
    QFETCH(QString, checked);
    QFETCH(int, count);
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"B.GB"_s, u"c.gbc"_s, u"d.zip"_s});
    f.setIni({u"[Configuracion]"_s, u"Troms="_s + troms});
    const QByteArray before = f.iniBytes();
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(romList(w)->model()->mask(), mask);
    QCOMPARE(romList(w)->count(), count);
    for (QAction *a : {action(w, u"filterGbAction"_s), action(w, u"filterGbcAction"_s),
             action(w, u"filterZipAction"_s), action(w, u"filterAllAction"_s)}) {
        QCOMPARE(a->isChecked(), a->objectName() == checked);
        QCOMPARE(!a->icon().isNull(), a->objectName() == checked);
    }
    QCOMPARE(f.iniBytes(), before); // read, never written back
}

// The three keys are read in order, so a later key at 1 overrides an earlier one.
void TestStartup::fewerCharactersMode_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("checked");
    QTest::newRow("auto only") << QStringList{u"Autoactivar=1"_s, u"SiempreActivo=0"_s, u"Nousar=0"_s}
                               << u"autoShortAction"_s;
    QTest::newRow("auto and nousar: last wins")
        << QStringList{u"Autoactivar=1"_s, u"SiempreActivo=0"_s, u"Nousar=1"_s} << u"neverShortAction"_s;
    // With every key at 0 no mode is checked at all.
    QTest::newRow("all zero: none") << QStringList{u"Autoactivar=0"_s, u"SiempreActivo=0"_s, u"Nousar=0"_s}
                                    << QString();
    // A missing Nousar ends up with the never-short mode checked, the same as for unreadable
    // values.
    QTest::newRow("siempre, nousar missing") << QStringList{u"SiempreActivo=1"_s} << u"neverShortAction"_s;
    // Any non-zero value counts as on: 7 selects always-short.
    QTest::newRow("siempre") << QStringList{u"SiempreActivo=7"_s, u"Nousar=0"_s} << u"alwaysShortAction"_s;
    QTest::newRow("garbage reads default")
        << QStringList{u"Autoactivar=yes"_s, u"Nousar=x"_s} << u"neverShortAction"_s;
}

void TestStartup::fewerCharactersMode()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, checked);
    ProgramFixture f;
    f.setIni(QStringList{u"[Mchar]"_s} + keys);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    for (QAction *a : {action(w, u"autoShortAction"_s), action(w, u"alwaysShortAction"_s),
             action(w, u"neverShortAction"_s)}) {
        QCOMPARE(a->isChecked(), a->objectName() == checked);
        QCOMPARE(!a->icon().isNull(), a->objectName() == checked);
    }
}

// Only the value 2 selects English; 1, 3 and text all leave Spanish.
void TestStartup::languageChoice_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("english");
    QTest::newRow("1") << u"1"_s << false;
    QTest::newRow("2") << u"2"_s << true;
    QTest::newRow("3") << u"3"_s << false;
    QTest::newRow("text") << u"en"_s << false;
}

void TestStartup::languageChoice()
{
    QFETCH(QString, value);
    QFETCH(bool, english);
    ProgramFixture f;
    // The spaces around "=" must not stop the value from being read.
    f.setIni({u"[IDIOMA]"_s, u"idioma = "_s + value});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(action(w, u"englishAction"_s)->isChecked(), english);
    QCOMPARE(action(w, u"spanishAction"_s)->isChecked(), !english);
    QCOMPARE(!action(w, u"englishAction"_s)->icon().isNull(), english);
    QCOMPARE(!action(w, u"spanishAction"_s)->icon().isNull(), !english);
}

// The stored folder does not exist: a message names it, the list falls back to the program folder
// and the setting is left as stored.
void TestStartup::missingSavedFolder()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"here.gb"_s});
    const QString gone = f.dir() + u"/Juegos borrados"_s;
    f.setIni({u"[directorios]"_s, u"roms="_s + gone});
    const QByteArray before = f.iniBytes();
    QVERIFY(f.start());
    QCOMPARE(f.dialogs.messages, QStringList{u"El directorio \""_s + gone + u"\" no Existe"_s});
    MainWindow *w = f.mainWindow();
    QCOMPARE(romList(w)->model()->folder(), f.dir() + u'/');
    QCOMPARE(romList(w)->model()->name(0), u"here.gb"_s);
    QCOMPARE(f.iniBytes(), before);
}

// top and left are the main window's y and x, top2 and left2 the code editor's; a negative left is
// kept as is.
void TestStartup::savedPositionAndFolder()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"x.gb"_s, u"y.gbc"_s});
    // The section and key are spelled "Directorios" and "Roms" here but lower case elsewhere, so
    // both lookups ignore case.
    f.setIni({u"[Posicion]"_s, u"top=40"_s, u"left=-5"_s, u"top2=300"_s, u"left2=500"_s, u"[Directorios]"_s,
        u"Roms="_s + roms, u"[Video]"_s, u"dcs=;abc"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->y(), 40);
    QCOMPARE(w->x(), -5);
    QCOMPARE(f.program().codeEditor()->y(), 300);
    QCOMPARE(f.program().codeEditor()->x(), 500);
    QCOMPARE(romList(w)->model()->folder(), roms + u'/');
    QCOMPARE(romList(w)->count(), 2);
    // The stored dcs value becomes the palette line verbatim, without checking its form.
    QCOMPARE(f.program().context().optionLines.line(AudioVideoOptions::PaletteLine), u";abc"_s);
    // The program directory stays where the program started.
    QCOMPARE(f.program().context().data.path(), f.dir());
}

void TestStartup::shutdownWritesPositions()
{
    ProgramFixture f;
    // The comment line and existing section must survive the rewrite at shutdown.
    f.setIni({u"; mine"_s, u"[Configuracion]"_s, u"Troms=2"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    w->move(123, 77);
    f.program().codeEditor()->move(400, 90);
    f.program().launcher().adoptShortCopy(Fixtures::writeFile(f.dir() + u"/short.gb"_s, "rom"));
    // The copy is made read-only to show its deletion does not depend on write permission.
    QFile::setPermissions(f.program().launcher().shortCopyPath(), QFile::ReadOwner);
    QVERIFY(w->close());
    // Shutdown appends [Posicion] in the order top, left, top2, left2, with each y before its x.
    QCOMPARE(f.iniBytes(),
        QByteArray("; mine\r\n[Configuracion]\r\nTroms=2\r\n"
                   "[Posicion]\r\ntop=77\r\nleft=123\r\ntop2=90\r\nleft2=400\r\n"));
    // The short-path copy goes even when it is read-only.
    QVERIFY(!QFile::exists(f.dir() + u"/short.gb"_s));
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestStartup::readOnlySettingsReportedOnceThenClose()
{
    // Running as root can write read-only files, so this only logs that the program still treats
    // the file as read-only.
    if (QFileInfo(u"/"_s).isWritable() && qEnvironmentVariable("USER") == u"root"_s)
        qInfo("running as root: the read-only mark is still honoured by the program");
    ProgramFixture f;
    f.setIni({u"[Posicion]"_s, u"top=10"_s});
    // Read-only for everyone, so the write at close cannot succeed.
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    const QString copy = Fixtures::writeFile(f.dir() + u"/short.gb"_s, "rom");
    f.program().launcher().adoptShortCopy(copy);
    w->show();
    // The positions cannot be stored: said once, and the window closes all the same.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    // Exactly one error names the settings file, and the file keeps its content.
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    QCOMPARE(f.iniBytes(), QByteArray("[Posicion]\r\ntop=10\r\n"));
    // The adopted short-path copy is deleted even though saving failed.
    QVERIFY(!QFile::exists(copy));
}

void TestStartup::offScreenPositionComesBack()
{
    ProgramFixture f;
    f.setIni({u"[Posicion]"_s, u"top=5000"_s, u"left=-9000"_s});
    const QByteArray stored = f.iniBytes();
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // A stored position far outside the screen is moved so that the window's top-left corner lies
    // inside the primary screen's available area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(QRect(w->pos(), w->size()).topLeft()));
    // The stored position changes only at the next shutdown.
    QCOMPARE(f.iniBytes(), stored);
}

void TestStartup::emptyFolderHintAndTooltips()
{
    // No folder is made, so the program folder holds no ROMs.
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // First start on an empty folder: a hint, not an entry, and the count stays 0.
    QCOMPARE(romList(w)->count(), 0);
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 0"_s);
    QVERIFY(romList(w)->placeholderText().contains(u"Buscar Roms"_s));
    QVERIFY(romList(w)->placeholderText().contains(u"Ctrl+D"_s));
    // Switching to English must retranslate the placeholder as well.
    action(w, u"englishAction"_s)->trigger();
    QVERIFY(romList(w)->placeholderText().startsWith(u"No games in this folder."_s));

    // An entry's tooltip holds its whole name and its catalogue title.
    const QString name = u"A very long file name that the narrow list cuts (Europe) [!].gb"_s;
    Fixtures::writeFile(f.dir() + u'/' + name, "x");
    // The catalogue section is the file name without its extension, brackets included.
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s,
        "[A very long file name that the narrow list cuts (Europe) [!]]\r\nTitulo=LONG GAME\r\n");
    // fill re-reads the folder, since the file was added after start.
    romList(w)->fill();
    const QModelIndex entry = romList(w)->model()->index(0);
    // The tooltip joins the full file name and the catalogue title with a newline.
    QCOMPARE(entry.data(Qt::ToolTipRole).toString(), name + u"\nLONG GAME"_s);
}

void TestStartup::longTitleElided()
{
    ProgramFixture f;
    QVERIFY(f.start());
    // The title label must be an ElidedLabel, or the cast yields null and the check below stops
    // the test.
    auto *label = qobject_cast<ElidedLabel *>(named<QLabel>(f.mainWindow(), u"titleLabel"_s));
    QVERIFY(label);
    const QString title = u"<b>A VERY LONG TITLE THAT CANNOT FIT IN THE NARROW WINDOW AT ALL</b> & co"_s;
    label->setText(title);
    // text keeps the whole string while shownText is elided with an ellipsis that keeps both ends.
    QCOMPARE(label->text(), title);
    QVERIFY(label->shownText().contains(u'…'));
    QVERIFY(label->shownText().startsWith(u"<b>A VERY"_s));
    QVERIFY(label->shownText().endsWith(u"& co"_s));
    // The text format is plain, so the "<b>" tags and "&" are shown as typed rather than read as
    // markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    label->setText(u"TETRIS"_s);
    // A short title fits and is shown whole.
    QCOMPARE(label->shownText(), u"TETRIS"_s);
}

void TestStartup::menusAsDesigned()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->windowTitle(), u"Palvoreen 1.21"_s);
    QCOMPARE(w->centralWidget()->size(), QSize(218, 403));
    QCOMPARE(romList(w)->size(), QSize(199, 260));
    // The window is not shown here, so the launch button counts if it is either the focused widget
    // or the one that would receive focus.
    QVERIFY(named<QPushButton>(w, u"launchButton"_s)->hasFocus()
        || w->focusWidget() == named<QPushButton>(w, u"launchButton"_s));

    // Captions, separators and shortcuts of each menu, in order ("-" is a separator).
    const auto items = [w](const QString &name) {
        QStringList shown;
        for (QAction *a : menu(w, name)->actions())
            shown << (a->isSeparator() ? u"-"_s : shownText(a) + u'|' + a->shortcut().toString());
        return shown;
    };
    QCOMPARE(items(u"fileMenu"_s),
        (QStringList{u"Jugar|Ctrl+P"_s, u"Recientes|"_s, u"-"_s, u"Buscar Roms|Ctrl+R"_s, u"Buscar Tovy|Ctrl+D"_s, u"-"_s,
            u"Importar nombre a GGcodes.ini|Ctrl+I"_s, u"Generar lista de Títulos (A Todo)|Ctrl+G"_s,
            u"Extraer Título a juego seleccionado|"_s, u"-"_s, u"Comprimir|"_s, u"Descomprimir|"_s, u"-"_s,
            u"Eliminar|"_s, u"Cambiar Nombre|"_s, u"Cambiar Título|"_s, u"Propiedades|Alt+Return"_s, u"Favorito|Ctrl+B"_s,
            u"-"_s, u"Salir|Ctrl+S"_s}));
    QCOMPARE(items(u"viewMenu"_s),
        (QStringList{u"Gameboy Roms|"_s, u"Gameboy Color Roms|"_s, u"Roms formato ZIP|"_s,
            u"Todas las Roms|"_s, u"-"_s, u"Actualizar|"_s, u"-"_s, u"Buscar…|Ctrl+F"_s,
            u"Mostrar títulos|"_s, u"Solo favoritos|"_s, u"Usar la fuente del escritorio|"_s, u"-"_s,
            u"Vista previa|"_s, u"Vista previa doble|"_s}));
    QCOMPARE(items(u"settingsMenu"_s),
        (QStringList{u"Audio / Video|Ctrl+A"_s, u"Teclado|Ctrl+T"_s, u"Joystick|Ctrl+J"_s,
            u"Controles|Ctrl+C"_s, u"Otras Configuraciones|Ctrl+O"_s, u"-"_s, u"Usar menos caracteres|"_s,
            u"Idioma|"_s}));
    QCOMPARE(
        items(u"shortPathMenu"_s), (QStringList{u"Auto Activar|"_s, u"Siempre Activo|"_s, u"No usar|"_s}));
    QCOMPARE(items(u"languageMenu"_s), (QStringList{u"Español|"_s, u"English|"_s}));
    QCOMPARE(items(u"helpMenu"_s), (QStringList{u"Léeme|"_s, u"Acerca de..|"_s, u"Home Page|"_s}));
    // The list's context menu has captions of its own and no shortcuts.
    QCOMPARE(items(u"listMenu"_s),
        (QStringList{u"Jugar|"_s, u"-"_s, u"Comprimir|"_s, u"Descomprimir|"_s, u"-"_s,
            u"Importar nombre a ggcodes.ini|"_s, u"Extraer Título|"_s, u"-"_s, u"Eliminar|"_s,
            u"Cambiar nombre|"_s, u"Cambiar Título|"_s, u"Propiedades|"_s, u"Favorito|"_s, u"-"_s,
            u"Actualizar|"_s, u"-"_s,
            u"Salir|"_s}));
    // Every menu but the language one carries the side bar.
    for (const QString &name : {u"fileMenu"_s, u"viewMenu"_s, u"settingsMenu"_s, u"shortPathMenu"_s,
             u"languageMenu"_s, u"helpMenu"_s, u"listMenu"_s})
        QCOMPARE(bool(qobject_cast<SideBarMenu *>(menu(w, name))), name != u"languageMenu");
    QStringList titles;
    for (QAction *a : w->menuBar()->actions())
        titles << shownText(a);
    // The help menu's title starts with a dot in this list.
    QCOMPARE(titles, (QStringList{u"Archivo"_s, u"Ver"_s, u"Configuración"_s, u".Ayuda"_s}));
    // With no ROMs nothing is selected, so every action on a selected file is off.
    for (QAction *a : {action(w, u"launchAction"_s), action(w, u"copyTitleToCodeBookAction"_s),
             action(w, u"catalogSelectedAction"_s), action(w, u"compressAction"_s),
             action(w, u"extractAction"_s), action(w, u"deleteAction"_s), action(w, u"renameAction"_s),
             action(w, u"changeTitleAction"_s), action(w, u"propertiesAction"_s)})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // Actions that need no selection stay on even with an empty list.
    for (QAction *a : {action(w, u"chooseRomFolderAction"_s), action(w, u"locateEmulatorAction"_s),
             action(w, u"exitAction"_s), action(w, u"filterGbAction"_s), action(w, u"refreshAction"_s),
             action(w, u"listRefreshAction"_s)})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
}

void TestStartup::badSettingsFiles_data()
{
    // Each row is a settings file start-up must survive: start succeeds, the window sits at its
    // default y, and it closes.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("]]][[\r\n=====\r\nno equals\r\n[Configuracion\r\nTroms=1\r\n");
    // The explicit length of 20 keeps the embedded zero bytes in the array.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[Posicion]\x00\r\n\x01\x02=\x03\r\n", 20);
    // 4 << 20 makes a top value of 4,194,304 nines, too long to be a valid integer.
    QTest::newRow("huge line") << QByteArray("[Posicion]\r\ntop=") + QByteArray(4 << 20, '9') + "\r\n";
    QTest::newRow("no final newline") << QByteArray("[Configuracion]\r\nTroms=1");
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF[Configuracion]\r\nTroms=1\r\n");
    QTest::newRow("duplicate sections")
        << QByteArray("[Configuracion]\r\nTroms=1\r\n[configuracion]\r\nTroms=2\r\n");
}

void TestStartup::badSettingsFiles()
{
    QFETCH(QByteArray, bytes);
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"b.gbc"_s});
    Fixtures::writeFile(f.iniPath(), bytes);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // Where the Troms key is readable it is the first one: "*.gb".
    if (bytes.contains("Troms=1\r\n[configuracion]") || bytes.startsWith("\xEF\xBB\xBF")
        || bytes.endsWith("Troms=1"))
        QCOMPARE(romList(w)->model()->mask(), u"*.gb"_s);
    // None of the rows gives a usable top, so every row keeps the default 101.
    QCOMPARE(w->y(), 101); // the huge number is not a valid integer
    QVERIFY(w->close());
}

void TestStartup::folderTreeReadsWhenShown()
{
    ProgramFixture f;
    QVERIFY(f.start());
    // The hidden folder browser reads no folder while the program starts.
    FolderBrowser *browser = f.program().folderBrowser();
    // The tree model is looked up among the browser's children, where it must exist before the
    // browser is shown.
    const QFileSystemModel *tree = browser->findChild<QFileSystemModel *>();
    QVERIFY(tree);
    QVERIFY(tree->rootPath() != QDir::rootPath());
    browser->show();
    // Showing the browser is what sets the tree's root to the file system root.
    QCOMPARE(tree->rootPath(), QDir::rootPath());
    browser->hide();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
