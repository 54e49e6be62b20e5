#include "Fixtures.h"
#include "emulator/EmulatorProcess.h"
#include "emulator/LaunchPlan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using CommandLine::Mode;

#ifndef WINDOWS_STANDIN
#define WINDOWS_STANDIN ""
#endif

// A real Windows program started through Wine in a prefix of its own: the paths it is
// given, where it runs, the short copy in drive C:, and the explanation of a failure.
class TestWine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void romFolderWithOddNames();
    void shortCopyInDriveC();
    void failingEmulator();

private:
    struct Run
    {
        EmulatorCommand command;
        QMap<QString, QString> report;
        QList<EarlyExit> early;
    };
    Run launch(const QString &rom, Mode mode, const QProcessEnvironment &extra = {});

    QTemporaryDir m_dir;
    QString m_root;
    QString m_prefix;
    QString m_emulator;
    QString m_roms;
    QString m_rom;
    bool m_serverStarted = false;
    QElapsedTimer m_clock;
};

void TestWine::initTestCase()
{
    m_clock.start();
    if (QStandardPaths::findExecutable(u"wine"_s).isEmpty())
        QSKIP("wine is not installed");
    if (!QFileInfo::exists(QString::fromUtf8(WINDOWS_STANDIN)))
        QSKIP("the Windows stand-in was not built (no MinGW-w64 cross compiler)");

    m_root = QFileInfo(m_dir.path()).canonicalFilePath();
    m_prefix = m_root + u"/prefix"_s;
    qputenv("WINEPREFIX", m_prefix.toLocal8Bit());
    qputenv("WINEDEBUG", "-all");
    // No Mono or Gecko installer prompts, no window.
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    qunsetenv("DISPLAY");
    qputenv("XDG_CACHE_HOME", (m_root + u"/cache"_s).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", m_root.toLocal8Bit());

    QProcess boot;
    boot.start(u"wineboot"_s, {u"-i"_s});
    QVERIFY(boot.waitForFinished(300000));
    m_serverStarted = true;
    QCOMPARE(boot.exitCode(), 0);
    QVERIFY(QFileInfo(m_prefix + u"/dosdevices/z:"_s).isSymLink());
    // Keep the server up between the starts, so each start is quick.
    QProcess::execute(u"wineserver"_s, {u"-p"_s});
    qInfo("Wine prefix made in %lld ms", m_clock.elapsed());

    m_emulator = m_root + u"/Tovy Emu/tovy.exe"_s;
    QDir().mkpath(m_root + u"/Tovy Emu"_s);
    QVERIFY(QFile::copy(QString::fromUtf8(WINDOWS_STANDIN), m_emulator));
    QByteArray options;
    for (int i = 0; i < 59; ++i)
        options += "-line\r\n";
    Fixtures::writeFile(m_root + u"/Tovy Emu/Tovy.cfg"_s, options);
    m_roms = m_root + u"/My Roms [GB] (ñandú)"_s;
    m_rom = Fixtures::writeRom(m_roms + u"/Pokémon Azul [!] (Ñ).gb"_s, "POKEMON BLUE");
}

void TestWine::cleanupTestCase()
{
    if (m_serverStarted)
        QProcess::execute(u"wineserver"_s, {u"-k"_s});
    qInfo("Wine tests took %lld ms", m_clock.elapsed());
}

TestWine::Run TestWine::launch(const QString &rom, Mode mode, const QProcessEnvironment &extra)
{
    Run run;
    const QString report = m_root + u"/Tovy Emu/standin-report.txt"_s;
    QFile::remove(report);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    const LaunchPlan plan = LaunchPlan::make({.emulator = m_emulator,
        .rom = rom,
        .mode = mode,
        .workingFolder = m_roms,
        .environment = environment});
    if (!plan.ok()) {
        qWarning() << plan.problemText(true);
        return run;
    }
    run.command = plan.command();
    EmulatorProcess process;
    QSignalSpy early(&process, &EmulatorProcess::endedEarly);
    QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
    const EmulatorProcess::Started started = process.start(run.command);
    if (!started.ok()) {
        qWarning() << started.failure->text(true);
        return run;
    }
    if (!finished.wait(120000))
        qWarning("the stand-in did not end");
    for (const QList<QVariant> &arguments : early)
        run.early << arguments.at(0).value<EarlyExit>();
    const QString text = QString::fromUtf8(Fixtures::readFile(report));
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        run.report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return run;
}

void TestWine::romFolderWithOddNames()
{
    const Run run = launch(m_rom, Mode::NeverShort);
    const QString romSeen = u"Z:"_s + QString(m_rom).replace(u'/', u'\\');
    const QString emulatorSeen = u"Z:"_s + QString(m_emulator).replace(u'/', u'\\');
    QCOMPARE(run.command.commandLine, emulatorSeen + u" \""_s + romSeen + u'"');
    QVERIFY(run.command.madeCopy.isEmpty());
    QCOMPARE(run.report.value(u"argc"_s), u"2"_s);
    QCOMPARE(run.report.value(u"argv0"_s), emulatorSeen);
    QCOMPARE(run.report.value(u"argv1"_s), romSeen);
    QCOMPARE(run.report.value(u"cwd"_s), u"Z:"_s + QString(m_roms).replace(u'/', u'\\'));
    QCOMPARE(run.report.value(u"title"_s), u"POKEMON BLUE"_s);
    QCOMPARE(run.report.value(u"cfglines"_s), u"59"_s);
    // Wine quotes by its own rules; the ROM stays one argument with its blanks.
    qInfo() << "Command line seen:" << run.report.value(u"commandline"_s);
    QVERIFY2(run.report.value(u"commandline"_s).endsWith(u'"' + romSeen + u'"'),
        qPrintable(run.report.value(u"commandline"_s)));
    QCOMPARE(run.early.size(), 0);
}

void TestWine::shortCopyInDriveC()
{
    const Run run = launch(m_rom, Mode::AlwaysShort);
    const QString copy = m_prefix + u"/drive_c/Pokémon Azul [!] (Ñ).gb"_s;
    QCOMPARE(run.command.madeCopy, copy);
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(run.command.commandLine.endsWith(u" \"C:\\Pokémon Azul [!] (Ñ).gb\""_s));
    QCOMPARE(run.report.value(u"argv1"_s), u"C:\\Pokémon Azul [!] (Ñ).gb"_s);
    QCOMPARE(run.report.value(u"title"_s), u"POKEMON BLUE"_s);
    QCOMPARE(run.early.size(), 0);
    QFile::remove(copy);
}

void TestWine::failingEmulator()
{
    QProcessEnvironment failing;
    failing.insert(u"STANDIN_EXIT"_s, u"3"_s);
    const Run run = launch(m_rom, Mode::NeverShort, failing);
    QCOMPARE(run.report.value(u"title"_s), u"POKEMON BLUE"_s);
    QCOMPARE(run.early.size(), 1);
    const EarlyExit &exit = run.early.first();
    QCOMPARE(exit.exitCode, 3);
    QCOMPARE(exit.signal, 0);
    QCOMPARE(exit.emulatorName, u"tovy.exe"_s);
    QVERIFY2(
        exit.lastLines.contains(u"stand-in: exiting with status 3"_s), qPrintable(exit.lastLines.join(u'|')));
    QVERIFY(exit.lastLines.contains(u"stand-in: started with 1 arguments"_s));
    QVERIFY(exit.text(false).contains(u"código de salida 3"_s));
}

QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine.moc"
