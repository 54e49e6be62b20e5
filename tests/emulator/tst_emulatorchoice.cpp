/*
 * Runs the whole program in a ProgramFixture with FakeEmulator processes standing in for
 * emulators, and f.dialogs recording each message shown and handing out queued answers to
 * questions. Each test writes an ini, starts the program, selects the first ROM and clicks launch,
 * then checks the messages, the keys written back to the ini through ProfileFile, the cheats file,
 * and the arguments the fake emulator received.
 */
#include "FakeEmulator.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/EmulatorTarget.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

// The whole program choosing and feeding its emulator: the emulator a first launch offers,
// mGBA's options and cheats file, and option files that cannot be written.
class TestEmulatorChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLaunchOffers_data();
    void firstLaunchOffers();
    void mgbaCheatsFile();
    void optionFileNotWritable_data();
    void optionFileNotWritable();
};

namespace {

// The chosen emulator's path is stored under Directorios/Tovy; it stays empty until one is
// accepted.
QString storedEmulator(const ProgramFixture &f)
{
    return ProfileFile(f.iniPath()).readString(u"Directorios"_s, u"Tovy"_s, QString());
}

} // namespace

void TestEmulatorChoice::firstLaunchOffers_data()
{
    QTest::addColumn<QString>("found"); // "mgba", "tovy.exe" (in the program folder) or "none"
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("answer");
    QTest::newRow("mGBA, yes") << u"mgba"_s << false << true;
    QTest::newRow("mGBA, no") << u"mgba"_s << false << false;
    QTest::newRow("mGBA in English") << u"mgba"_s << true << true;
    QTest::newRow("tovy.exe in the program folder") << u"tovy.exe"_s << false << true;
    QTest::newRow("nothing found") << u"none"_s << false << false;
}

void TestEmulatorChoice::firstLaunchOffers()
{
    QFETCH(QString, found);
    QFETCH(bool, english);
    QFETCH(bool, answer);
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"Game.gb"_s});
    // Idioma=2 gives the English texts and 1 the Spanish ones, as the expected messages below
    // show.
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"[Idioma]"_s, english ? u"Idioma=2"_s : u"Idioma=1"_s});
    const QString games = f.makeFolder(u"games"_s, {});
    // Stays null for the "none" row, which returns before the pointer is used.
    std::unique_ptr<FakeEmulator> emulator;
    if (found == u"mgba")
        emulator = std::make_unique<FakeEmulator>(games, u"mgba"_s);
    else if (found == u"tovy.exe")
        emulator = std::make_unique<FakeEmulator>(f.dir(), u"tovy.exe"_s);
    QVERIFY(f.start());
    // Setting the search folders after start is enough: the offer is only made on the launch
    // click.
    f.program().launcher().setEmulatorSearchFolders({games});
    f.mainWindow()->romList->selectRow(0);

    const QString missing = u"No se encuentra Tovy.exe...Use el menú para localizarlo, (Crtl+D)"_s;
    // In Spanish the not-found message is the fixed text above; in English it comes from the
    // captions.
    const QString notFound = english ? f.captions().message(MessageRow::EmulatorNotFound) : missing;
    if (found == u"none") {
        f.mainWindow()->launchButton->click();
        QCOMPARE(f.dialogs.shown, QStringList{notFound});
        return;
    }
    const QString name = found == u"mgba" ? u"mGBA"_s : u"tovy.exe"_s;
    const QString question = (english ? u"Use %1 (%2)?"_s : u"¿Usar %1 (%2)?"_s).arg(name, emulator->path());
    // The answer is queued before the click so the fake dialogs can return it when the question
    // comes.
    f.dialogs.questionAnswers.enqueue(answer);
    f.mainWindow()->launchButton->click();
    if (!answer) {
        // The question is recorded as "question: " plus title, a bar and text; declining leads
        // straight to the not-found message in the same click.
        QCOMPARE(f.dialogs.shown, (QStringList{u"question: Palvoreen|"_s + question, notFound}));
        QVERIFY(storedEmulator(f).isEmpty());
        // Asked once a run: the next launch is as before.
        f.dialogs.clear();
        f.mainWindow()->launchButton->click();
        QCOMPARE(f.dialogs.shown, QStringList{notFound});
        // Neither click may start the declined emulator.
        QVERIFY(!emulator->started());
        return;
    }
    QCOMPARE(f.dialogs.shown, QStringList{u"question: Palvoreen|"_s + question});
    QCOMPARE(storedEmulator(f), emulator->path());
    // Accepting also stores the emulator's folder, with a trailing slash, under Tovyd.
    QCOMPARE(ProfileFile(f.iniPath()).readString(u"Directorios"_s, u"Tovyd"_s, QString()),
        QFileInfo(emulator->path()).absolutePath() + u'/');
    QVERIFY(emulator->waitForStart());
    // The ROM's full path is always the last argument.
    QCOMPARE(emulator->arguments().last(), roms + u"/Game.gb"_s);
    // mGBA gets the options, then the ROM; another emulator the ROM alone.
    QCOMPARE(emulator->arguments().contains(u"--"_s), found == u"mgba");
}

void TestEmulatorChoice::mgbaCheatsFile()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"Golf.gb"_s});
    const QString games = f.makeFolder(u"games"_s, {});
    const FakeEmulator mgba(games, u"mgba-qt"_s);
    // The ini already names the emulator and its folder, so no question is asked.
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + mgba.path(), u"Tovyd="_s + games + u'/'});
    Fixtures::writeFile(
        f.dir() + u"/GGCodes.ini"_s, "[Golf]\r\nAC1=1\r\nC1=00A-17B-C49\r\nAC2=1\r\nC2=01FFC0D1\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->romList->selectRow(0);
    f.program().selection().update();
    w->useCodesCheck->setChecked(true);
    // Drops whatever startup showed, so the final check covers only the launches.
    f.dialogs.clear();

    w->launchButton->click();
    QVERIFY(mgba.waitForStart());
    const QString first = f.program().launcher().cheatsFilePath();
    QVERIFY(!first.isEmpty());
    // Each code is written as a comment line with the code, then the code itself, with LF endings.
    QCOMPARE(Fixtures::readFile(first), QByteArray("# 00A-17B-C49\n00A-17B-C49\n# 01FFC0D1\n01FFC0D1\n"));
    const QStringList arguments = mgba.arguments();
    QCOMPARE(
        arguments.mid(arguments.size() - 4), (QStringList{u"-c"_s, first, u"--"_s, roms + u"/Golf.gb"_s}));
    QCOMPARE(arguments.mid(0, 4), (QStringList{u"-C"_s, u"mute=0"_s, u"-C"_s, u"volume=119"_s}));

    // One file a launch: the next one removes it.
    mgba.reset();
    w->launchButton->click();
    QVERIFY(mgba.waitForStart());
    const QString second = f.program().launcher().cheatsFilePath();
    QVERIFY(!second.isEmpty() && second != first);
    // Starting the second launch removes the first launch's file.
    QVERIFY(!QFileInfo::exists(first));

    // Codes off: no cheats file at all.
    w->useCodesCheck->setChecked(false);
    mgba.reset();
    w->launchButton->click();
    QVERIFY(mgba.waitForStart());
    QVERIFY(f.program().launcher().cheatsFilePath().isEmpty());
    // A launch with codes off removes the previous launch's file as well.
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(!mgba.arguments().contains(u"-c"_s));
    QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(u'\n')));
}

void TestEmulatorChoice::optionFileNotWritable_data()
{
    // The Windows row runs a tovy.exe through a fake wine; the native row runs a fake native
    // emulator directly.
    QTest::addColumn<bool>("windows");
    QTest::newRow("native") << false;
    QTest::newRow("Windows") << true;
}

void TestEmulatorChoice::optionFileNotWritable()
{
    QFETCH(bool, windows);
    // An emulator installed where the user may not write: the launch goes on without Tovy.cfg.
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"Game.gb"_s});
    const QString emu = f.makeFolder(u"Emu"_s, {});
    const QString wineFolder = f.makeFolder(u"bin"_s, {});
    FakeEmulator wine(wineFolder, u"wine"_s);
    std::unique_ptr<FakeEmulator> native;
    QString emulator;
    if (windows) {
        // A plain file, not a FakeEmulator: it is the fake wine that must start.
        emulator = Fixtures::writeFile(emu + u"/tovy.exe"_s, "MZ\x90");
    } else {
        native = std::make_unique<FakeEmulator>(emu, u"tovy"_s, f.dir());
        emulator = native->path();
    }
    const FakeEmulator &started = windows ? wine : *native;
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emulator, u"Tovyd="_s + emu + u'/'});
    const QByteArray path = qgetenv("PATH");
    // The fake wine's folder goes first on PATH so it is found before any other wine.
    qputenv("PATH", QFile::encodeName(wineFolder) + ':' + path);
    qputenv("WINEPREFIX", QFile::encodeName(f.dir() + u"/prefix"_s));
    // Without the write bit the folder takes no new Tovy.cfg; the guard restores it, PATH and
    // WINEPREFIX even when a check returns early.
    QVERIFY(QFile::setPermissions(emu, QFile::ReadOwner | QFile::ExeOwner));
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        qunsetenv("WINEPREFIX");
        QFile::setPermissions(emu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->romList->selectRow(0);
    const QStringList told{
        u"Las opciones no se pudieron escribir en \"%1\": la carpeta del emulador no es "
        u"suya o no tiene permiso para escribir en ella. El emulador se inicia sin ellas."_s.arg(
            emu + u"/Tovy.cfg"_s)};
    // The dialogs are not cleared between rounds, so a single entry after the second launch shows
    // the message was not repeated.
    for (int round = 0; round < 2; ++round) {
        started.reset();
        w->launchButton->click();
        QVERIFY(started.waitForStart());
        QVERIFY(!QFileInfo::exists(emu + u"/Tovy.cfg"_s));
        // Told once, a Windows emulator only.
        QCOMPARE(f.dialogs.shown, windows ? told : QStringList());
    }
    // The Game Genie switch writes the file where it can, and stays quiet where it cannot.
    w->useCodesCheck->setChecked(true);
    // Switching codes on adds no further message where the file cannot be written.
    QCOMPARE(f.dialogs.shown, windows ? told : QStringList());
}

QTEST_MAIN(TestEmulatorChoice)
#include "tst_emulatorchoice.moc"
