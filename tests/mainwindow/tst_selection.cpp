/*
 * Runs the whole program through ProgramFixture to check what follows a change of highlighted ROM:
 * which menu actions turn on, which title and cheat codes load, how the command line preview is
 * built under each short-path mode, and how the mode menu stores its choice. Each test builds a
 * fresh temporary program folder with makeFolder or setIni, then calls start before touching the
 * main window. Several tests call selection().update() by hand after changing the list. Others
 * rely on start-up, a key press or the context menu to do the refresh. Results are read back from
 * selection().selection(), the status panels, named widgets and the raw settings file bytes.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/common/PlatformPaths.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// What a selection in the ROM list updates: commands, title and codes, command line preview.
class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandsFollowTheSelection_data();
    void commandsFollowTheSelection();
    void previewByMode_data();
    void previewByMode();
    void modeCommandSavesWithoutRebuilding();
    void modeThatCannotBeStoredStaysChosen();
    void titleAndCodesLoaded();
    void arrowKeysUpdateTwice();
    void contextMenuUpdates();
};

// Each row pairs a file name with whether compress or extract should be on. The GAME.ZIP and
// game.zipx rows expect extract too, so the archive check accepts upper case and the longer
// extension alike.
void TestSelection::commandsFollowTheSelection_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<bool>("extract");
    QTest::newRow("gb") << u"Game.gb"_s << true << false;
    QTest::newRow("gbc") << u"Game.gbc"_s << true << false;
    QTest::newRow("zip") << u"Game.zip"_s << false << true;
    QTest::newRow("ZIP") << u"GAME.ZIP"_s << false << true;
    QTest::newRow("zipx") << u"game.zipx"_s << false << true;
}

void TestSelection::commandsFollowTheSelection()
{
    QFETCH(QString, file);
    QFETCH(bool, compress);
    QFETCH(bool, extract);
    ProgramFixture f;
    // The "." folder puts the file straight into the program folder, which start-up lists when no
    // ROM folder is stored.
    f.makeFolder(u"."_s, {file});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // A mask of "*" lets every row's file appear, including game.zipx, which the default
    // "*.gb;*.gbc;*.zip" mask would hide.
    romList(w)->setMask(u"*"_s);
    // rowOf gives a negative row for a name the model does not hold, so the next line guards
    // selectRow.
    const int row = romList(w)->model()->rowOf(file);
    QVERIFY(row >= 0);
    romList(w)->selectRow(row);
    // update is called explicitly because selectRow here is not a user click and is not counted on
    // to refresh the actions.
    f.program().selection().update();
    // These twelve, each in its main-menu and list-menu form, are on for any selected file
    // whatever its type.
    for (QAction *a : {action(w, u"launchAction"_s), action(w, u"copyTitleToCodeBookAction"_s),
             action(w, u"catalogSelectedAction"_s), action(w, u"deleteAction"_s),
             action(w, u"renameAction"_s), action(w, u"changeTitleAction"_s),
             action(w, u"listLaunchAction"_s), action(w, u"listCopyTitleToCodeBookAction"_s),
             action(w, u"listCatalogSelectedAction"_s), action(w, u"listDeleteAction"_s),
             action(w, u"listRenameAction"_s), action(w, u"listChangeTitleAction"_s)})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // Compress and extract are exclusive: a plain ROM can only be compressed, an archive only
    // extracted.
    QCOMPARE(action(w, u"compressAction"_s)->isEnabled(), compress);
    QCOMPARE(action(w, u"listCompressAction"_s)->isEnabled(), compress);
    QCOMPARE(action(w, u"extractAction"_s)->isEnabled(), extract);
    QCOMPARE(action(w, u"listExtractAction"_s)->isEnabled(), extract);

    // With nothing selected all sixteen go off; the preview stays as it was.
    const QString preview = f.program().selection().selection().commandLine;
    romList(w)->clearSelection();
    f.program().selection().update();
    for (QAction *a : {action(w, u"launchAction"_s), action(w, u"copyTitleToCodeBookAction"_s),
             action(w, u"catalogSelectedAction"_s), action(w, u"compressAction"_s),
             action(w, u"extractAction"_s), action(w, u"deleteAction"_s), action(w, u"renameAction"_s),
             action(w, u"changeTitleAction"_s), action(w, u"listLaunchAction"_s),
             action(w, u"listCompressAction"_s), action(w, u"listExtractAction"_s),
             action(w, u"listCopyTitleToCodeBookAction"_s), action(w, u"listCatalogSelectedAction"_s),
             action(w, u"listDeleteAction"_s), action(w, u"listRenameAction"_s),
             action(w, u"listChangeTitleAction"_s)})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(f.program().selection().selection().commandLine, preview);
    // The files to compress also keep the last selection rather than going empty.
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{f.dir() + u'/' + file});
}

// Autoactivar switches to the short form only once the full line reaches 127 characters,
// SiempreActivo always does, and Nousar never does, so the 126 and 127 rows sit on each side of
// that limit.
void TestSelection::previewByMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("romLength");
    QTest::addColumn<bool>("shortForm");
    // The emulator path has 20 characters: a ROM path of 103 gives 126 in all, 104 gives 127.
    QTest::newRow("auto 126") << u"Autoactivar"_s << 103 << false;
    QTest::newRow("auto 127") << u"Autoactivar"_s << 104 << true;
    QTest::newRow("siempre 126") << u"SiempreActivo"_s << 103 << true;
    QTest::newRow("siempre 127") << u"SiempreActivo"_s << 104 << true;
    QTest::newRow("no usar 126") << u"Nousar"_s << 103 << false;
    QTest::newRow("no usar 127") << u"Nousar"_s << 104 << false;
}

void TestSelection::previewByMode()
{
    QFETCH(QString, mode);
    QFETCH(int, romLength);
    QFETCH(bool, shortForm);
    ProgramFixture f;
    const QString emulator = u"/opt/emulador/tovy.x"_s;
    QCOMPARE(emulator.size(), 20);
    // A folder name padded so that the ROM's full path has exactly romLength characters.
    const QString prefix = f.dir() + u"/r"_s;
    const QString name = u"My Game.gb"_s;
    // The pad is what remains after the prefix, one slash and the 10-character name; for romLength
    // 103 that is 103 minus prefix.size() minus 11.
    const int pad = romLength - int(prefix.size()) - 1 - int(name.size());
    QVERIFY(pad > 0);
    // The folder name "r" followed by pad x's makes prefix, padding, slash and name add up to
    // exactly romLength.
    const QString folder = f.makeFolder(u"r"_s + QString(pad, u'x'), {name});
    const QString rom = folder + u'/' + name;
    QCOMPARE(rom.size(), romLength);
    // The ROM folder and the tovy emulator path go under [directorios]; exactly one of the three
    // [Mchar] keys is set to 1.
    QStringList ini{u"[directorios]"_s, u"roms="_s + folder, u"tovy="_s + emulator, u"[Mchar]"_s};
    for (const QString &key : {u"Autoactivar"_s, u"SiempreActivo"_s, u"Nousar"_s})
        ini << key + (key == mode ? u"=1"_s : u"=0"_s);
    f.setIni(ini);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // The only entry, highlighted at start-up, is loaded at once.
    const QString full = emulator + u" \""_s + rom + u'"';
    const QString expected
        = shortForm ? emulator + u' ' + PlatformPaths::shortCopyFolder() + u'/' + name : full;
    QCOMPARE(f.program().selection().selection().commandLine, expected);
    // Panel 0 shows the length of the line actually used, so it changes with the form chosen.
    QCOMPARE(w->panelText(0), QString::number(expected.size()));
    // Panel 1 always shows the full line's length: 20 for the emulator, a space, two quotes and
    // the ROM path, so 103 gives 126.
    QCOMPARE(w->panelText(1), QString::number(romLength + 23));
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{rom});
    QCOMPARE(f.program().selection().selection().fileName, name);
}

void TestSelection::modeCommandSavesWithoutRebuilding()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    f.program().selection().update();
    const QString full = f.program().selection().selection().commandLine;
    // With no settings file the emulator path is empty, so the line starts with the space before
    // the quoted ROM path.
    QCOMPARE(full, u" \""_s + f.dir() + u"/a.gb\""_s);
    action(w, u"alwaysShortAction"_s)->trigger();
    // The choice rewrites the whole [Mchar] section in CRLF lines with only the chosen key at 1,
    // even though no file existed before.
    QCOMPARE(f.iniBytes(), QByteArray("[Mchar]\r\nAutoactivar=0\r\nSiempreActivo=1\r\nNousar=0\r\n"));
    QVERIFY(action(w, u"alwaysShortAction"_s)->isChecked());
    QVERIFY(!action(w, u"alwaysShortAction"_s)->icon().isNull());
    QVERIFY(action(w, u"neverShortAction"_s)->icon().isNull());
    QVERIFY(!action(w, u"neverShortAction"_s)->isChecked());
    // Choosing a mode stores it but does not rebuild the preview; only the update below does.
    QCOMPARE(f.program().selection().selection().commandLine, full);
    f.program().selection().update();
    // The copy would sit deeper than the ROM itself, so the full line stays.
    QVERIFY(PlatformPaths::shortCopyFolder().size() > f.dir().size());
    QCOMPARE(f.program().selection().selection().commandLine, full);
    // Choosing the active mode again keeps it checked.
    action(w, u"alwaysShortAction"_s)->trigger();
    QVERIFY(action(w, u"alwaysShortAction"_s)->isChecked());
}

// The mode is in force from the choice on; the settings file that refuses it is reported, and
// the menu marks the mode in force.
void TestSelection::modeThatCannotBeStoredStaysChosen()
{
    ProgramFixture f;
    f.setIni({u"[Mchar]"_s, u"Nousar=1"_s});
    // The file is made read-only before start so that the mode change is the write that cannot
    // happen.
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    action(w, u"alwaysShortAction"_s)->trigger();
    // The error is reported once, with the path of the settings file.
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    // The mode in memory follows the choice even though the file kept Nousar.
    QCOMPARE(f.program().selection().shortPathMode(), CommandLine::Mode::AlwaysShort);
    for (const QString &name : {u"autoShortAction"_s, u"alwaysShortAction"_s, u"neverShortAction"_s}) {
        QCOMPARE(action(w, name)->isChecked(), name == u"alwaysShortAction");
        QCOMPARE(!action(w, name)->icon().isNull(), name == u"alwaysShortAction");
    }
    QCOMPARE(f.iniBytes(), QByteArray("[Mchar]\r\nNousar=1\r\n"));
}

void TestSelection::titleAndCodesLoaded()
{
    ProgramFixture f;
    // Game.gb and Game.zip share the base name "Game", so both must load the same title and codes.
    f.makeFolder(u"."_s, {u"Game.gb"_s, u"Game.zip"_s, u"Other.gbc"_s});
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[Game]\r\nTitulo=The Legend\r\n");
    // The section is written in lower case while the base name is "Game", so the codes lookup
    // ignores case; AC3, C3 and D3 fill the flag, code and description of slot 3.
    Fixtures::writeFile(f.dir() + u"/GGCodes.ini"_s, "[game]\r\nAC3=1\r\nC3=ABC-DEF-GHI\r\nD3=Lives\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *editor = f.program().codeEditor();
    RomListView *list = romList(w);
    for (const QString &file : {u"Game.gb"_s, u"Game.zip"_s}) {
        // The same steps run for both files, so the archive takes its title and codes from the
        // base name without its extension.
        list->selectRow(list->model()->rowOf(file));
        f.program().selection().update();
        QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"The Legend"_s);
        QCOMPARE(f.program().selection().selection().loadedBaseName, u"Game"_s);
        QCOMPARE(named<QLabel>(editor, u"gameLabel"_s)->text(), u"Game"_s);
        QCOMPARE(named<QLineEdit>(editor, u"nameEdit"_s)->text(), u"The Legend"_s);
        QVERIFY(named<QCheckBox>(editor, u"flagCheck3"_s)->isChecked());
        QCOMPARE(named<QLineEdit>(editor, u"codeEdit3"_s)->text(), u"ABC-DEF-GHI"_s);
        QCOMPARE(named<QLineEdit>(editor, u"descriptionEdit3"_s)->text(), u"Lives"_s);
    }
    // Without a catalog entry the base name shows, and every slot is overwritten.
    list->selectRow(list->model()->rowOf(u"Other.gbc"_s));
    f.program().selection().update();
    // Other has no entry in either file, so the title falls back to the base name and slot 3 is
    // cleared rather than left with Game's codes.
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"Other"_s);
    QCOMPARE(named<QLineEdit>(editor, u"nameEdit"_s)->text(), u"Other"_s);
    QVERIFY(!named<QCheckBox>(editor, u"flagCheck3"_s)->isChecked());
    QVERIFY(named<QLineEdit>(editor, u"codeEdit3"_s)->text().isEmpty());
    QVERIFY(named<QLineEdit>(editor, u"descriptionEdit3"_s)->text().isEmpty());
    // Game Genie off: no cheat line.
    QCOMPARE(f.program().context().optionLines.line(37), QString());
}

void TestSelection::arrowKeysUpdateTwice()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"b.gb"_s});
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[a]\r\nTitulo=First\r\n[b]\r\nTitulo=Second\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    romList(w)->setFocus();
    QStringList labels;
    // Each click records the title on show at that moment, so the list shows which entry the click
    // handled.
    connect(
        romList(w), &RomListView::click, this, [&] { labels << named<QLabel>(w, u"titleLabel"_s)->text(); });
    // The press emits click before the highlight moves, so the first handling runs for a.gb.
    QTest::keyPress(romList(w), Qt::Key_Down);
    // The click ran for the entry that was selected before the key.
    QCOMPARE(labels, QStringList{u"First"_s});
    // The release handles the entry now highlighted, which is why the title becomes Second only
    // after it.
    QTest::keyRelease(romList(w), Qt::Key_Down);
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"Second"_s);
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{f.dir() + u"/b.gb"_s});
}

void TestSelection::contextMenuUpdates()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // Only aboutToShow is emitted, with no explicit update, to show that opening the list menu
    // refreshes the selection by itself.
    Q_EMIT menu(w, u"listMenu"_s)->aboutToShow();
    QVERIFY(action(w, u"listLaunchAction"_s)->isEnabled());
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"a"_s);
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{f.dir() + u"/a.gb"_s});
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
