/*
 * Drives the whole program through ProgramFixture, with FakeEmulator executables started in place
 * of the emulator. Each launch is checked through several results: the arguments and working
 * folder the emulator saw, the config file it found when it started, the command line kept on the
 * selection, and the messages recorded by the fixture's dialogs. Setup writes a settings file that
 * points at a ROM folder, the fake emulator and the emulator's folder. Tests then adjust the ini
 * or file permissions before start() and press a launch control. Other tests cover failures before
 * a start, a Windows emulator run through a fake wine found on PATH, the short copy of a ROM, and
 * config files written without a launch.
 */
#include "FakeEmulator.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "core/common/PlatformPaths.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/language/ProgramTexts.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/settings/AudioVideoDialog.h"
#include "ui/settings/OtherSettingsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Starting the emulator: every launch command, Tovy.cfg, the command line and the short copy.
class TestLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emulatorFolderWithoutSeparator();
    void launchCommands_data();
    void launchCommands();
    void romNamesArriveAsOneArgument_data();
    void romNamesArriveAsOneArgument();
    void missingEmulator();
    void missingEmulatorFolder();
    void readOnlyConfigFile();
    void placesFollowTheLocatedEmulator();
    void emulatorFoundInListedFolder_data();
    void emulatorFoundInListedFolder();
    void emulatorThatCannotStart();
    void noModeStartsNothing();
    void shortCopy();
    void shortCopyNeverReplacesOthersFiles();
    void editCodesOpensTheEditor();
    void configFileWithEmptySettings();
    void gameGenieSwitchWritesConfig();
};

namespace {

// A program with a located fake emulator and a ROM folder.
struct Setup
{
    // Declared first, so it is destroyed after the emulator that lives in one of its folders.
    ProgramFixture f;
    QString emuDir;
    QString roms;
    std::unique_ptr<FakeEmulator> emu;

    explicit Setup(
        const QStringList &romFiles, const QStringList &extraIni = {}, const QString &romFolder = u"roms"_s)
    {
        // The folder name has a blank, so the config path and the command line must cope with
        // spaces.
        emuDir = f.makeFolder(u"Emu Dir"_s, {});
        emu = std::make_unique<FakeEmulator>(emuDir);
        roms = f.makeFolder(romFolder, romFiles);
        // The emulator folder is stored with a trailing separator. The extraIni lines come after
        // the directory section, so they can open sections of their own.
        f.setIni(QStringList{u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emu->path(),
                     u"Tovyd="_s + emuDir + u'/'}
            + extraIni);
    }
    MainWindow *w() const { return f.mainWindow(); }
};

// Longer than the short copy folder's path, so the copy in that folder really is shorter, which
// the short copy tests rely on.
const QString LongFolder = u"a ROM folder with a name longer than the short copy folder"_s;

// The lines of a Tovy.cfg: Windows-1252 (here its Latin-1 part) for a Windows emulator, UTF-8 for
// a native one.
QStringList cfgLines(const QByteArray &bytes, bool utf8 = false)
{
    // The file is split on CRLF, with the text decoded as UTF-8 only for a native emulator.
    QStringList lines = (utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes)).split(u"\r\n"_s);
    // A final CRLF leaves an empty last piece, which is dropped so the count equals the number of
    // lines: "a\r\nb\r\n" gives two.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void TestLaunch::launchCommands_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << u"button"_s;
    QTest::newRow("enter") << u"enter"_s;
    QTest::newRow("enter on the button") << u"enter on the button"_s;
    QTest::newRow("double click") << u"double click"_s;
    // The last two rows are QAction object names, looked up with findChild.
    QTest::newRow("Jugar menu") << u"launchAction"_s;
    QTest::newRow("Jugar context") << u"listLaunchAction"_s;
}

void TestLaunch::launchCommands()
{
    QFETCH(QString, how);
    Setup s({u"Game.gb"_s, u"Other.gb"_s});
    QVERIFY(s.f.start());
    MainWindow *w = s.w();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    RomListView *list = w->romList;
    const QString rom = s.roms + u"/Other.gb"_s;
    // Row 1 holds Other.gb, so every path must launch the selected row rather than the first one.
    if (how == u"button") {
        list->selectRow(1);
        QTest::mouseClick(w->launchButton, Qt::LeftButton);
    } else if (how == u"enter") {
        list->setFocus();
        list->selectRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == u"enter on the button") {
        list->selectRow(1);
        w->launchButton->setFocus();
        QTest::keyClick(w->launchButton, Qt::Key_Return);
    } else if (how == u"double click") {
        // The double click goes to the centre of row 1, with no separate selection step.
        const QRect item = list->visualRect(list->model()->index(1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    } else {
        list->selectRow(1);
        // Refreshes the selection state so that the actions are enabled before they are triggered.
        s.f.program().selection().update();
        QAction *item = w->findChild<QAction *>(how);
        QVERIFY(item->isEnabled());
        item->trigger();
    }
    QVERIFY(s.emu->waitForStart());
    // The ROM path arrives as the only argument, and the emulator runs in the ROM folder.
    QCOMPARE(s.emu->arguments(), QStringList{rom});
    QCOMPARE(s.emu->workingDirectory(), s.roms);
    const QStringList cfg = cfgLines(s.emu->configSeen());
    QCOMPARE(cfg.size(), 59);
    QCOMPARE(cfg.at(3), u"-verbose 0"_s);
    // commandLine is the emulator path, a blank and the ROM path in double quotes, while the
    // argument itself carries no quotes.
    QCOMPARE(s.f.program().selection().selection().commandLine, s.emu->path() + u" \""_s + rom + u'"');
    // A normal launch shows no dialog.
    QVERIFY(s.f.dialogs.shown.isEmpty());
}

void TestLaunch::romNamesArriveAsOneArgument_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << u"Super Mario Land.gb"_s;
    QTest::newRow("quotes") << u"Say \"hi\" 'now'.gb"_s;
    // This row and the next hold shell syntax, which must reach the emulator as plain text.
    QTest::newRow("command substitution") << u"$(touch pwned).gb"_s;
    QTest::newRow("semicolon and ampersand") << u"a; rm -rf x & b.gb"_s;
    QTest::newRow("leading dash") << u"-help.gb"_s;
    QTest::newRow("non-ASCII") << u"Pokémon Ñandú.gbc"_s;
}

void TestLaunch::romNamesArriveAsOneArgument()
{
    QFETCH(QString, name);
    Setup s({name});
    QVERIFY(s.f.start());
    MainWindow *w = s.w();
    w->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    // The name arrives unchanged as a single argument, so nothing split or interpreted it.
    QCOMPARE(s.emu->arguments(), QStringList{s.roms + u'/' + name});
    // No file named pwned exists in either folder, so the command substitution in the name never
    // ran.
    QVERIFY(!QFile::exists(s.roms + u"/pwned"_s));
    QVERIFY(!QFile::exists(s.emuDir + u"/pwned"_s));
    QCOMPARE(s.f.program().selection().selection().commandLine,
        s.emu->path() + u" \""_s + s.roms + u'/' + name + u'"');
}

void TestLaunch::missingEmulator()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"a.gb"_s});
    // Lower-case section and key names are read like Setup's capitalised ones, and the emulator
    // path points into a folder that does not exist.
    f.setIni({u"[directorios]"_s, u"roms="_s + roms, u"tovy="_s + f.dir() + u"/gone/tovy.exe"_s});
    QVERIFY(f.start());
    f.mainWindow()->launchButton->click();
    QCOMPARE(f.dialogs.messages,
        QStringList{u"No se encuentra Tovy.exe...Use el menú para localizarlo, (Crtl+D)"_s});
    // With the emulator missing, no config file is written in either the program folder or the ROM
    // folder.
    QVERIFY(!QFile::exists(f.dir() + u"/Tovy.cfg"_s));
    QVERIFY(!QFile::exists(roms + u"/Tovy.cfg"_s));
}

void TestLaunch::missingEmulatorFolder()
{
    Setup s({u"a.gb"_s});
    const QString gone = s.f.dir() + u"/nowhere/"_s;
    // Replaces the emulator folder with a missing one after Setup has written the ini and before
    // the program reads it.
    ProfileFile(s.f.iniPath()).writeString(u"directorios"_s, u"tovyd"_s, gone);
    QVERIFY(s.f.start());
    s.w()->launchButton->click();
    QCOMPARE(s.f.dialogs.messages,
        QStringList{u"Imposible crear tovy.cfg, el directorio \""_s + gone + u"\" no existe"_s});
    // Waits as long as a process would need to start, so a false started() means the emulator
    // never ran.
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(!s.emu->started());
}

void TestLaunch::readOnlyConfigFile()
{
    Setup s({u"a.gb"_s});
    const QString cfg = Fixtures::writeFile(s.emuDir + u"/Tovy.cfg"_s, "mine");
    // The existing config file is made read-only, so the launch must report an error with its
    // path, keep its content and start nothing.
    QFile::setPermissions(cfg, QFile::ReadOwner);
    QVERIFY(s.f.start());
    s.w()->launchButton->click();
    QCOMPARE(s.f.dialogs.errors, QStringList{u"Cannot create file "_s + cfg});
    QCOMPARE(Fixtures::readFile(cfg), QByteArray("mine"));
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(!s.emu->started());
}

void TestLaunch::placesFollowTheLocatedEmulator()
{
    // Recording and background picture set up with a native emulator; then a Windows one is
    // located: the next launch names both places as Wine shows them to it.
    Setup s({u"Game.gb"_s});
    // The canonical form of the fixture folder, used for every expected path below.
    const QString root = QFileInfo(s.f.dir()).canonicalFilePath();
    // The picture path holds brackets, a blank and a non-ASCII letter.
    const QString picture = Fixtures::writeFile(root + u"/Fondos [1]/fondo ñ.bmp"_s, "BM");
    ProfileFile ini(s.f.iniPath());
    // Fondo=1 turns the background picture on, and FondoF names it.
    ini.writeString(u"OtrasConfig"_s, u"Fondo"_s, u"1"_s);
    ini.writeString(u"OtrasConfig"_s, u"FondoF"_s, picture);
    QVERIFY(s.f.start());
    AudioVideoDialog *audioVideo = s.f.program().audioVideoDialog();
    audioVideo->recordCheck->setChecked(true);
    audioVideo->recordingNameEdit->setText(u"Mi tema"_s);
    s.w()->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    QStringList cfg = cfgLines(s.emu->configSeen(), true);
    QCOMPARE(cfg.at(46), u"-logsnd "_s + PlatformPaths::soundFolder() + u"/Mi_tema.snd "_s);
    QCOMPARE(cfg.at(29), u"-bg "_s + picture);

    // A Windows emulator with a wine beside it standing in for the real one.
    const QString windowsFolder = s.f.makeFolder(u"Win Emu"_s, {});
    const QString windowsEmulator = Fixtures::writeFile(windowsFolder + u"/tovy.exe"_s, "MZ\x90");
    // A fake named wine in the same folder; putting that folder first on PATH makes it the wine
    // that gets found.
    FakeEmulator wine(windowsFolder, u"wine"_s);
    const QString prefix = root + u"/prefix"_s;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(windowsFolder) + ':' + path);
    // WINEPREFIX points into the fixture, so the drive_c folders are created there.
    qputenv("WINEPREFIX", QFile::encodeName(prefix));
    // Restores PATH and clears WINEPREFIX however the test ends.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        qunsetenv("WINEPREFIX");
    });
    // The next file dialog answers with the Windows emulator, so locating picks that emulator.
    s.f.dialogs.openFileAnswers.enqueue(windowsEmulator);
    s.w()->locateEmulatorAction->trigger();
    s.w()->launchButton->click();
    QVERIFY(wine.waitForStart());
    // Converts a Linux path into the form Wine shows it: drive Z: plus the path with backslashes,
    // so /a/b becomes Z:\a\b.
    const auto seen
        = [](const QString &linuxPath) { return u"Z:"_s + QString(linuxPath).replace(u'/', u'\\'); };
    // wine receives the Windows emulator first and then the ROM path as Wine sees it.
    QCOMPARE(wine.arguments(),
        (QStringList{windowsEmulator, seen(QFileInfo(s.roms + u"/Game.gb"_s).canonicalFilePath())}));
    cfg = cfgLines(wine.configSeen());
    // The recording now goes to c:\sndfiles, and that folder is created inside the prefix.
    QCOMPARE(cfg.at(46), u"-logsnd c:\\sndfiles\\Mi_tema.snd "_s);
    QVERIFY(QFileInfo(prefix + u"/drive_c/sndfiles"_s).isDir());
    QCOMPARE(cfg.at(29), u"-bg "_s + seen(picture));
    QVERIFY(s.f.dialogs.shown.isEmpty());

    // A picture Wine cannot reach: told once, in the language in force, and left out.
    const QString odd = Fixtures::writeFile(root + u"/Fondos [1]/¿qué?.bmp"_s, "BM");
    s.f.dialogs.openFileAnswers.enqueue(odd);
    s.f.program().otherSettingsDialog()->browseBackgroundButton->click();
    // The expected message is built from the same program text with in(false), filled in with the
    // picture path and the prefix path.
    const QString told = ProgramTexts::BackgroundUnreachable.in(false).arg(odd, WinePrefix(prefix).path());
    QCOMPARE(s.f.dialogs.messages, QStringList{told});
    QVERIFY(told.startsWith(u"La imagen de fondo \""_s + odd));
    // Clears the fake's record so that waitForStart waits for the next start.
    wine.reset();
    s.w()->launchButton->click();
    QVERIFY(wine.waitForStart());
    QCOMPARE(cfgLines(wine.configSeen()).at(29), u" "_s);
    QCOMPARE(s.f.dialogs.messages, QStringList{told});
}

void TestLaunch::emulatorFoundInListedFolder_data()
{
    QTest::addColumn<QString>("stored"); // the stored emulator; none when null
    QTest::addColumn<QString>("emulator"); // where it is, from the listed folder
    QTest::addColumn<QString>("shownName"); // how the command line names it
    // With nothing stored, tovy.exe is found in the listed folder, and the command line starts
    // with the empty shown name.
    QTest::newRow("nothing stored") << QString() << u"tovy.exe"_s << QString();
    QTest::newRow("relative name") << u"Emu/tovy"_s << u"Emu/tovy"_s << u"Emu/tovy"_s;
}

void TestLaunch::emulatorFoundInListedFolder()
{
    // A relative emulator name is looked up in the listed folder, never in the program folder
    // or the process's current directory; Tovy.cfg goes to the program folder, and the emulator
    // starts in the listed folder.
    QFETCH(QString, stored);
    QFETCH(QString, emulator);
    QFETCH(QString, shownName);
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"a.gb"_s});
    // Three fakes with the same name sit in the ROM folder, the program folder and the current
    // folder; only the one in the ROM folder may start.
    FakeEmulator emu(roms, emulator);
    FakeEmulator inProgramFolder(f.dir(), emulator);
    FakeEmulator inCurrentFolder(f.currentFolder(), emulator);
    QStringList ini{u"[directorios]"_s, u"roms="_s + roms};
    if (!stored.isNull())
        ini << u"tovy="_s + stored;
    f.setIni(ini);
    QVERIFY(f.start());
    f.mainWindow()->launchButton->click();
    QVERIFY(emu.waitForStart());
    QCOMPARE(emu.arguments(), QStringList{roms + u"/a.gb"_s});
    QCOMPARE(emu.workingDirectory(), roms);
    // The process's current directory is left unchanged.
    QCOMPARE(QDir::currentPath(), f.currentFolder());
    QVERIFY(QFile::exists(f.dir() + u"/Tovy.cfg"_s));
    QCOMPARE(f.program().selection().selection().commandLine, shownName + u" \""_s + roms + u"/a.gb\""_s);
    QVERIFY(!inProgramFolder.started());
    QVERIFY(!inCurrentFolder.started());
}

void TestLaunch::emulatorThatCannotStart()
{
    Setup s({u"a.gb"_s});
    // Read and write bits only, with no execute bit, so starting the emulator fails.
    QFile::setPermissions(s.emu->path(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(s.f.start());
    s.w()->launchButton->click();
    QCOMPARE(s.f.dialogs.errors.size(), 1);
    // Exactly one error, and it names the emulator path.
    QVERIFY(s.f.dialogs.errors.first().startsWith(u"No se pudo iniciar el emulador \""_s + s.emu->path()));
    // Tovy.cfg was still written first.
    QVERIFY(QFile::exists(s.emuDir + u"/Tovy.cfg"_s));
}

void TestLaunch::noModeStartsNothing()
{
    // All three Mchar switches are 0, so the launch writes the config file, starts nothing and
    // leaves the command line empty.
    Setup s({u"a.gb"_s}, {u"[Mchar]"_s, u"Autoactivar=0"_s, u"SiempreActivo=0"_s, u"Nousar=0"_s});
    QVERIFY(s.f.start());
    s.w()->launchButton->click();
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(!s.emu->started());
    QVERIFY(QFile::exists(s.emuDir + u"/Tovy.cfg"_s));
    QVERIFY(s.f.program().selection().selection().commandLine.isEmpty());
}

void TestLaunch::shortCopy()
{
    // Deep enough that the copy in the short folder really is shorter.
    Setup s({u"My Game.gb"_s, u"b.gb"_s}, {u"[Mchar]"_s, u"SiempreActivo=1"_s, u"Nousar=0"_s}, LongFolder);
    // The ROM is made read-only, yet its copy must be writable.
    QFile::setPermissions(s.roms + u"/My Game.gb"_s, QFile::ReadOwner);
    QVERIFY(s.f.start());
    MainWindow *w = s.w();
    // rowOf finds the row by file name, so the list's order does not matter.
    w->romList->selectRow(w->romList->model()->rowOf(u"My Game.gb"_s));
    w->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    const QString copy = PlatformPaths::shortCopyFolder() + u"/My Game.gb"_s;
    QCOMPARE(s.emu->arguments(), QStringList{copy});
    QCOMPARE(s.f.program().selection().selection().commandLine, s.emu->path() + u" \""_s + copy + u'"');
    // The launcher keeps the copy's path until it deletes the copy.
    QCOMPARE(s.f.program().launcher().shortCopyPath(), copy);
    QVERIFY(QFileInfo(copy).isWritable());
    QCOMPARE(Fixtures::readFile(copy), QByteArray("x"));

    // The next launch command deletes it first, even with nothing selected.
    s.emu->reset();
    w->romList->clearSelection();
    // Even with no selection, launchSelected removes the previous copy and clears the stored path.
    s.f.program().launchSelected();
    QVERIFY(!QFile::exists(copy));
    QVERIFY(s.f.program().launcher().shortCopyPath().isEmpty());

    // Closing the program deletes the last copy.
    w->romList->selectRow(w->romList->model()->rowOf(u"b.gb"_s));
    w->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    const QString second = PlatformPaths::shortCopyFolder() + u"/b.gb"_s;
    QVERIFY(QFile::exists(second));
    // The window is shown so that close goes through its close handling; close must return true.
    w->show();
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(second));
}

void TestLaunch::shortCopyNeverReplacesOthersFiles()
{
    Setup s({u"Game.gb"_s}, {u"[Mchar]"_s, u"SiempreActivo=1"_s, u"Nousar=0"_s}, LongFolder);
    // Creates the short copy folder in advance and puts a foreign file in it under the copy's
    // name.
    QVERIFY(PlatformPaths::ensurePrivateFolder(PlatformPaths::shortCopyFolder()));
    const QString theirs = Fixtures::writeFile(PlatformPaths::shortCopyFolder() + u"/Game.gb"_s, "theirs");
    QVERIFY(s.f.start());
    MainWindow *w = s.w();
    w->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    // The copy takes the name with ~2 before the extension instead of replacing the foreign file.
    const QString ours = PlatformPaths::shortCopyFolder() + u"/Game~2.gb"_s;
    QCOMPARE(s.emu->arguments(), QStringList{ours});
    w->show();
    QVERIFY(w->close());
    // Closing deletes only the program's own copy and leaves the foreign file's content intact.
    QVERIFY(!QFile::exists(ours));
    QCOMPARE(Fixtures::readFile(theirs), QByteArray("theirs"));
}

void TestLaunch::configFileWithEmptySettings()
{
    // Only the emulator's place is stored: every dialog starts from its defaults.
    Setup s({u"a.gb"_s});
    QVERIFY(s.f.start());
    s.w()->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    // Starts as 59 empty strings, so every line not set below must be empty.
    QStringList expected(59);
    expected[0] = u";***********  Tovy Archivo de Configuracion  ************"_s;
    expected[1] = u";                            Por Quendal"_s;
    expected[2] = u";"_s;
    expected[3] = u"-verbose 0"_s;
    expected[4] = u"-sound 1 "_s;
    expected[5] = u"-uperiod 0"_s;
    expected[6] = u"-keys [LEFT][RIGHT][UP][DOWN][A][S][ENTER][RSHIFT] "_s;
    expected[9] = u" "_s;
    expected[11] = u"-2pj"_s;
    expected[12] = u"-stereo 1"_s;
    expected[13] = u"-vol 7"_s;
    expected[14] = u"-video 0"_s;
    expected[15] = u";xxxxx"_s;
    expected[20] = u"-bbr 0"_s;
    expected[21] = u"-sbr 0"_s;
    expected[22] = u"-wbr 0"_s;
    expected[23] = u"-br 0"_s;
    expected[24] = u"-nodelay"_s;
    expected[26] = u"-nocrc"_s;
    expected[29] = u" "_s;
    expected[33] = u"-csw"_s;
    QCOMPARE(cfgLines(s.emu->configSeen()), expected);
    // Every line, the last one included, ends in CRLF: 59 separators for 59 lines.
    QCOMPARE(s.emu->configSeen().count("\r\n"), 59);
}

void TestLaunch::editCodesOpensTheEditor()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    w->move(300, 120);
    w->editCodesButton->click();
    CodeEditor *editor = f.program().codeEditor();
    QVERIFY(editor->isVisible());
    // Opening the editor moves the main window from x 300 to 170 and puts the editor at x 394,
    // both at y 120.
    QCOMPARE(w->x(), 170);
    QCOMPARE(editor->pos(), QPoint(394, 120));
    QVERIFY(w->isEnabled()); // not modal
}

void TestLaunch::gameGenieSwitchWritesConfig()
{
    // No emulator folder stored: Tovy.cfg goes to the current directory, the listed folder.
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"Puzzle.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    // The section is named after the ROM's base name; AC1=1 turns code 1 on and AC2=0 leaves code
    // 2 off.
    Fixtures::writeFile(
        f.dir() + u"/GGCodes.ini"_s, "[Puzzle]\r\nAC1=1\r\nC1=00A-17B-C49\r\nAC2=0\r\nC2=AAA-BBB\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // Refreshes the selection so that Puzzle.gb is selected before the switch is ticked.
    f.program().selection().update();
    const QString cfg = roms + u"/Tovy.cfg"_s;
    // Ticking the switch alone rewrites the config file, with no launch.
    w->useCodesCheck->setChecked(true);
    QStringList lines = cfgLines(Fixtures::readFile(cfg));
    QCOMPARE(lines.size(), 59);
    QCOMPARE(lines.at(35), u"-cheat 00A-17B-C49"_s);
    QCOMPARE(lines.at(36), QString());
    w->useCodesCheck->setChecked(false);
    lines = cfgLines(Fixtures::readFile(cfg));
    QCOMPARE(lines.at(35), QString());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestLaunch::emulatorFolderWithoutSeparator()
{
    // A folder stored without its trailing separator still gets Tovy.cfg inside it.
    Setup s({u"a.gb"_s});
    ProfileFile(s.f.iniPath()).writeString(u"Directorios"_s, u"Tovyd"_s, s.emuDir);
    QVERIFY(s.f.start());
    s.w()->launchButton->click();
    QVERIFY(s.emu->waitForStart());
    QVERIFY(QFile::exists(s.emuDir + u"/Tovy.cfg"_s));
    // Joining the name without a separator would create a sibling file named after the folder, and
    // that file must not exist.
    QVERIFY(!QFile::exists(s.emuDir + u"Tovy.cfg"_s));
}

// QTEST_MAIN rather than the GUI-less form, because these tests create widgets.
QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
