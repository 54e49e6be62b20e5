#include "FakeEmulator.h"
#include "Fixtures.h"
#include "GbTestRom.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "core/emulator/EmulatorProcess.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// Playing with mGBA from the whole program, as a user does: the cheats file a launch writes,
// read by libmgba's own cheat parser while the game runs, and the real mgba started with the
// arguments the launch builds from the stored settings and codes.
class TestMgbaPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codesReachTheGame_data();
    void codesReachTheGame();
    void realMgbaTakesTheLaunch();
};

namespace {

// What the Game Genie code makes the copier ROM read instead of GbTestRom::CopiedValue.
constexpr quint8 PatchedValue = 0x5A;
// A RAM byte the copier leaves alone, written by a GameShark code that stays ticked: it shows
// that the cheats file was read even when the Game Genie code is not in it.
constexpr quint16 MarkerAddress = 0xC001;
constexpr quint8 MarkerValue = 0x77;
// mGBA refuses an option, a cheats file or a ROM it cannot take within a fraction of a
// second; a loaded machine gets a few seconds for such an early exit.
constexpr int EarlyExitWindowMs = 3000;

// The game "Copier" in its folder, and its code book: the Game Genie code in slot 1 (ticked or
// not) and the GameShark marker in slot 2 (ticked).
QString copierGame(ProgramFixture &f, bool gameGenieTicked)
{
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::writeFile(roms + u"/Copier.gb"_s, GbTestRom::copier("COPIER"));
    const QString codes
        = u"[Copier]\r\nAC1=%1\r\nC1=%2\r\nD1=Copied byte\r\nAC2=1\r\nC2=%3\r\nD2=Marker\r\n"_s
              .arg(gameGenieTicked ? 1 : 0)
              .arg(GbTestRom::gameGenieCode(GbTestRom::CopiedFrom, PatchedValue),
                  GbTestRom::gameSharkCode(MarkerAddress, MarkerValue));
    Fixtures::writeFile(f.dir() + u"/GGCodes.ini"_s, codes.toLatin1());
    return roms;
}

// Selects the game with codes in use and presses the launch button.
void launchWithCodes(ProgramFixture &f)
{
    MainWindow *w = f.mainWindow();
    w->romList->selectRow(0);
    f.program().selection().update();
    w->useCodesCheck->setChecked(true);
    f.dialogs.clear();
    w->launchButton->click();
}

// mGBA as Debian installs it (mgba-sdl, or mgba-qt), outside the usual PATH.
QString installedMgba()
{
    for (const QString &name : {u"mgba"_s, u"mgba-qt"_s}) {
        QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(name, {u"/usr/games"_s});
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// Alive and not a zombie waiting to be reaped.
bool isRunning(qint64 pid)
{
    const QByteArray stat = Fixtures::readFile(u"/proc/%1/stat"_s.arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat.at(end + 2) != 'Z';
}

QStringList commandLineOf(qint64 pid)
{
    QByteArray bytes = Fixtures::readFile(u"/proc/%1/cmdline"_s.arg(pid));
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList arguments;
    for (const QByteArray &argument : bytes.split('\0'))
        arguments << QFile::decodeName(argument);
    return arguments;
}

} // namespace

void TestMgbaPlay::codesReachTheGame_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("copied");
    QTest::newRow("code ticked") << true << int(PatchedValue);
    QTest::newRow("code not ticked") << false << int(GbTestRom::CopiedValue);
}

void TestMgbaPlay::codesReachTheGame()
{
    QFETCH(bool, ticked);
    QFETCH(int, copied);
    ProgramFixture f;
    const QString roms = copierGame(f, ticked);
    const QString games = f.makeFolder(u"games"_s, {});
    const FakeEmulator mgba(games, u"mgba"_s);
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + mgba.path(), u"Tovyd="_s + games + u'/'});
    QVERIFY(f.start());
    launchWithCodes(f);
    QVERIFY(mgba.waitForStart());
    QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(u'\n')));

    // The cheats file and the ROM exactly as mGBA was given them.
    const QStringList arguments = mgba.arguments();
    const qsizetype option = arguments.indexOf(u"-c"_s);
    QVERIFY2(option >= 0 && option + 3 < arguments.size(), qPrintable(arguments.join(u' ')));
    const QString cheats = arguments.at(option + 1);
    QCOMPARE(cheats, f.program().launcher().cheatsFilePath());
    QCOMPARE(arguments.mid(option + 2), (QStringList{u"--"_s, roms + u"/Copier.gb"_s}));

    QProcess probe;
    probe.start(QStringLiteral(MGBA_PROBE),
        {u"--cheats"_s, cheats, u"--frames"_s, u"10"_s, arguments.last(),
            QString::number(GbTestRom::CopiedTo, 16), QString::number(MarkerAddress, 16)});
    QVERIFY(probe.waitForFinished(Waits::AsyncMs));
    QCOMPARE(probe.readAllStandardError(), QByteArray());
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput(),
        QString::asprintf("%04X=%02X\n%04X=%02X\n", unsigned(GbTestRom::CopiedTo), unsigned(copied),
            unsigned(MarkerAddress), unsigned(MarkerValue))
            .toLatin1());
}

void TestMgbaPlay::realMgbaTakesTheLaunch()
{
    const QString emulator = installedMgba();
    if (emulator.isEmpty())
        QSKIP("mGBA is not installed (Debian package mgba-sdl or mgba-qt: scripts/deps.sh test)");
    ProgramFixture f;
    // No display, no sound device; mGBA's own settings stay in the test folder.
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("HOME", QFile::encodeName(f.dir()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(f.dir() + u"/xdg/config"_s));
    const QString roms = copierGame(f, true);
    const QString folder = QFileInfo(emulator).absolutePath();
    const bool hadOptionFile = QFileInfo::exists(folder + u"/Tovy.cfg"_s);
    // Sound off, 15 frames a second, 180x144, Game Boy Color forced, video sync off.
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emulator, u"Tovyd="_s + folder + u'/',
        u"[Sonido]"_s, u"Activado=0"_s, u"[Video]"_s, u"Resolucion=3"_s, u"Screen update frequency=2"_s,
        u"[OtrasConfig]"_s, u"GBmodos=2"_s, u"DisableSynk=1"_s});
    QVERIFY(f.start());
    qint64 pid = 0;
    QObject::connect(&f.program().launcher().processes(), &EmulatorProcess::launchStarted,
        [&pid](const LaunchStart &start) { pid = start.pid; });
    launchWithCodes(f);
    QVERIFY2(pid != 0, qPrintable(f.dialogs.shown.join(u'\n')));
    const auto stop = qScopeGuard([pid] { ::kill(pid_t(pid), SIGKILL); });

    const QDeadlineTimer earlyExit(EarlyExitWindowMs);
    while (isRunning(pid) && !earlyExit.hasExpired())
        QTest::qWait(50);
    const QString log = QString::fromUtf8(Fixtures::readFile(EmulatorProcess::logPath()));
    QVERIFY2(isRunning(pid), qPrintable(u"mGBA ended at once:\n"_s + log));
    // After some options mGBA goes on past one it does not know, but still says so.
    QVERIFY2(!log.contains(u"option"_s), qPrintable(log));
    const QString cheats = f.program().launcher().cheatsFilePath();
    QVERIFY(QFileInfo::exists(cheats));
    QCOMPARE(commandLineOf(pid),
        (QStringList{emulator, u"-C"_s, u"mute=1"_s, u"-s"_s, u"3"_s, u"-1"_s, u"-C"_s,
            u"cgb.hybridModel=CGB"_s, u"-C"_s, u"cgb.sgbModel=CGB"_s, u"-C"_s, u"videoSync=0"_s, u"-c"_s,
            cheats, u"--"_s, roms + u"/Copier.gb"_s}));
    QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(u'\n')));
    // A run as root leaves nothing in the system's games folder.
    QCOMPARE(QFileInfo::exists(folder + u"/Tovy.cfg"_s), hadOptionFile);
}

QTEST_MAIN(TestMgbaPlay)
#include "tst_mgbaplay.moc"
