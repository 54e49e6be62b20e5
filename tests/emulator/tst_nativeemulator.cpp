#include "Fixtures.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorProcess.h"
#include "core/emulator/LaunchPlan.h"
#include "core/emulator/MgbaOptions.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// A real native emulator, where the system has one: mGBA (Debian's mgba-sdl) started through
// the launch plan on a made-up cartridge, with SDL's dummy video and sound so no display is
// needed, given the options and codes the option lines carry, exactly as a launch builds them.
class TestNativeEmulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void start_data();
    void start();

private:
    QTemporaryDir m_dir;
    QString m_emulator;
};

namespace {

// A cartridge that jumps from its entry point to an endless loop, so it runs for ever.
QByteArray runningCartridge()
{
    QByteArray image = Fixtures::cartridgeImage({.title = "LOOP"});
    image.replace(0x100, 4, QByteArray("\x00\xC3\x50\x01", 4)); // nop; jp 0x150
    image.replace(0x150, 2, QByteArray("\x18\xFE", 2)); // jr -2
    unsigned sum = 0;
    for (int i = 0; i < image.size(); ++i) {
        if (i != 0x14E && i != 0x14F)
            sum += static_cast<unsigned char>(image[i]);
    }
    image[0x14E] = char((sum >> 8) & 0xFF);
    image[0x14F] = char(sum & 0xFF);
    return image;
}

// Alive and not a zombie waiting to be reaped.
bool isRunning(qint64 pid)
{
    const QByteArray stat = Fixtures::readFile(u"/proc/%1/stat"_s.arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat.at(end + 2) != 'Z';
}

} // namespace

void TestNativeEmulator::initTestCase()
{
    // Debian installs games outside the usual PATH.
    m_emulator = QStandardPaths::findExecutable(u"mgba"_s);
    if (m_emulator.isEmpty())
        m_emulator = QStandardPaths::findExecutable(u"mgba"_s, {u"/usr/games"_s});
    if (m_emulator.isEmpty())
        QSKIP("mgba is not installed (Debian package mgba-sdl)");
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    // Its configuration and our launch log stay in the test folder.
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + u"/config"_s).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_dir.path() + u"/cache"_s).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
}

void TestNativeEmulator::start_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QStringList>("changes"); // "n=text" replaces option line n
    QTest::addColumn<bool>("keepsRunning");
    QTest::newRow("a cartridge") << runningCartridge() << QStringList{} << true;
    QTest::newRow("every setting mGBA takes, and codes")
        << runningCartridge()
        << QStringList{u"4=-sound 1 "_s, u"13=-vol 15"_s, u"5=-uperiod 2"_s, u"14=-video 3"_s,
               u"15=-dcs 2 #1C3B3F #12283F #0F1938 #06061F"_s, u"28=-sgb "_s, u"25=-ifreq 0"_s,
               u"35=-cheat 00A-17B-C49"_s, u"36=-cheat 01FFC0D1"_s}
        << true;
    QTest::newRow("sound off, forced colour")
        << runningCartridge() << QStringList{u"4=-sound 0 "_s, u"13= "_s, u"28=-cgb "_s} << true;
    QTest::newRow("not a cartridge") << QByteArray("not a game\n") << QStringList{} << false;
}

void TestNativeEmulator::start()
{
    QFETCH(QByteArray, rom);
    QFETCH(QStringList, changes);
    QFETCH(bool, keepsRunning);
    QStringList lines = ConfigTemplate::initialLines();
    for (const QString &change : changes)
        lines[change.section(u'=', 0, 0).toInt()] = change.section(u'=', 1);
    const QString path = Fixtures::writeFile(m_dir.path() + u"/My Roms/Juego [!] (ñ).gb"_s, rom);
    const LaunchPlan plan = LaunchPlan::make({.emulator = m_emulator,
        .rom = path,
        .mode = CommandLine::Mode::NeverShort,
        .workingFolder = m_dir.path() + u"/My Roms"_s});
    QVERIFY(plan.ok());
    QCOMPARE(plan.kind(), EmulatorKind::Elf);
    QVERIFY(plan.isMgba());
    const EmulatorCommand command = plan.command(lines);
    QCOMPARE(command.arguments,
        (MgbaOptions::options(lines)
            + (command.cheatsFile.isEmpty() ? QStringList() : QStringList{u"-c"_s, command.cheatsFile})
            + QStringList{u"--"_s, path}));
    QCOMPARE(command.cheatsFile.isEmpty(), MgbaOptions::codes(lines).isEmpty());

    EmulatorProcess process;
    QSignalSpy early(&process, &EmulatorProcess::endedEarly);
    QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
    const EmulatorProcess::Started started = process.start(command);
    QVERIFY2(started.ok(), qPrintable(started.failure->text(true)));
    const auto stop = qScopeGuard([&] { ::kill(pid_t(started.pid), SIGKILL); });
    QVERIFY(finished.wait(60000));

    if (keepsRunning) {
        const QString ended = early.isEmpty() ? QString() : early.first().at(0).value<EarlyExit>().text(true);
        QVERIFY2(early.isEmpty(), qPrintable(ended));
        QVERIFY(isRunning(started.pid));
    } else {
        QCOMPARE(early.size(), 1);
        const EarlyExit exit = early.first().at(0).value<EarlyExit>();
        QCOMPARE(exit.emulatorName, u"mgba"_s);
        QVERIFY(exit.exitCode != 0 || exit.signal != 0);
        // What it printed is in the message.
        QVERIFY2(!exit.lastLines.isEmpty(), qPrintable(exit.text(true)));
        QVERIFY(exit.text(true).contains(exit.lastLines.last()));
    }
}

QTEST_GUILESS_MAIN(TestNativeEmulator)
#include "tst_nativeemulator.moc"
