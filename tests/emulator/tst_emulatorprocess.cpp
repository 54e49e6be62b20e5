/*
 * Tests EmulatorProcess by starting small shell scripts in place of real emulators, all kept in
 * one temporary folder. Each test starts a process, watches its signals through QSignalSpy and
 * checks what the script saw, what was reported and which processes still exist in /proc.
 * initTestCase must run first: it makes this process the subreaper, so emulators left running or
 * orphaned become its children. That lets each test end them with waitpid, and lets zombieChildren
 * prove that nothing was left unreaped. Fetched rows drive the early exit, start failure and Wine
 * cases.
 */
#include "Fixtures.h"
#include "Waits.h"
#include "core/emulator/EmulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Starting an emulator without a shell, the launch log, and the explanation of an
// emulator that ends at once; the emulator outlives the object that started it.
class TestEmulatorProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void earlyEnd_data();
    void earlyEnd();
    void keepsRunning();
    void startFailure_data();
    void startFailure();
    void wineStart_data();
    void wineStart();
    void settlesAtFirstWindow();

private:
    // Writes body under a "#!/bin/sh" line to emu/name in the temporary folder and makes it
    // executable by its owner only; the file name is what the early-exit report later gives as the
    // emulator's name.
    QString script(const QString &name, const QByteArray &body);
    // Builds a launch that runs in "My Roms", a folder with a blank in its name, and carries one
    // extra variable the scripts echo back, so a test can prove the folder and the environment
    // were passed on.
    EmulatorCommand command(const QString &program, const QStringList &arguments = {}) const;

    // Holds the scripts, the record file, the cache home and "My Roms" for every test of the
    // class; it is removed when the test object goes away.
    QTemporaryDir m_dir;
};

namespace {

// The state letter of a process in /proc (R, S, Z...), or 0 when there is none.
char processState(qint64 pid)
{
    // An ended and reaped process has no stat file, so the read comes back empty and the function
    // returns 0.
    const QByteArray stat = Fixtures::readFile(u"/proc/%1/stat"_s.arg(pid));
    // The command name in brackets may itself hold ')' or blanks, so the state is found after the
    // last ')'; in "123 (sh) S 1", close is 7 and the letter at 9 is 'S'.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || close + 2 >= stat.size() ? 0 : stat.at(close + 2);
}

// Children of this process that ended and were never waited for.
QStringList zombieChildren()
{
    QStringList result;
    const QString self = QString::number(::getpid());
    // Non-numeric entries such as "self" are read as well; they never show this process as a
    // zombie whose parent is itself, so they add nothing to the result.
    for (const QString &pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        const QByteArray stat = Fixtures::readFile(u"/proc/"_s + pid + u"/stat"_s);
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        // After ") " the first field is the state and the second is the parent pid, so a zombie
        // counts only when its parent is this process.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields.at(0) == "Z" && fields.at(1) == self.toLatin1())
            result << pid;
    }
    return result;
}

} // namespace

void TestEmulatorProcess::initTestCase()
{
    // Points the XDG cache home into the temporary folder before any test runs, so whatever is
    // written under the cache home stays there and not in the user's own cache.
    qputenv("XDG_CACHE_HOME", (m_dir.path() + u"/cache"_s).toLocal8Bit());
    // Orphaned emulators come to this process, as they would to the session's reaper, so
    // the test can end the ones it leaves running and leave no zombie behind.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

QString TestEmulatorProcess::script(const QString &name, const QByteArray &body)
{
    const QString path = Fixtures::writeFile(m_dir.path() + u"/emu/"_s + name, "#!/bin/sh\n" + body);
    // Only the owner bits are set, so the script can be run but is reachable by nobody else.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

EmulatorCommand TestEmulatorProcess::command(const QString &program, const QStringList &arguments) const
{
    EmulatorCommand c;
    c.program = program;
    c.arguments = arguments;
    c.workingFolder = m_dir.path() + u"/My Roms"_s;
    // The folder is created here because a launch whose working folder is missing fails to start,
    // which is the "working folder missing" row of startFailure.
    QDir().mkpath(c.workingFolder);
    c.environment = QProcessEnvironment::systemEnvironment();
    c.environment.insert(u"EMULATOR_TEST_VALUE"_s, u"from the launch"_s);
    return c;
}

void TestEmulatorProcess::earlyEnd_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("lastLines");
    QByteArray twelve;
    QStringList lastTen;
    for (int i = 1; i <= 12; ++i) {
        // Odd lines go to standard output and even ones to standard error (i % 2 is 0 for even i),
        // so the expected tail shows that both streams are merged in the order they were written.
        twelve += "echo 'line " + QByteArray::number(i) + "'" + (i % 2 ? "" : " >&2") + "\n";
        if (i > 2)
            lastTen << u"line %1"_s.arg(i);
    }
    QTest::newRow("exit 3") << twelve + "exit 3\n" << true << 3 << 0 << lastTen;
    // The shell kills itself, so no exit status is set: exitCode stays 0 and signal is SIGKILL.
    QTest::newRow("killed by a signal")
        << QByteArray("echo dying\nkill -KILL $$\n") << true << 0 << SIGKILL << QStringList{u"dying"_s};
    QTest::newRow("silent failure") << QByteArray("exit 1\n") << true << 1 << 0 << QStringList();
    // A clean exit, even right after the start, is not reported as an early end.
    QTest::newRow("normal exit") << QByteArray("echo bye\nexit 0\n") << false << 0 << 0 << QStringList();
}

void TestEmulatorProcess::earlyEnd()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, reported);
    QFETCH(int, exitCode);
    QFETCH(int, signal);
    QFETCH(QStringList, lastLines);
    // The script records what it was given, then behaves as the row says.
    const QString record = m_dir.path() + u"/record"_s;
    // Removed first so a record left by an earlier row can never match this row's expectations.
    QFile::remove(record);
    const QString program = script(u"fake emulator"_s,
        "{ pwd; for a in \"$@\"; do echo \"$a\"; done; echo \"$EMULATOR_TEST_VALUE\"; } > '"
            + QFile::encodeName(record) + "'\n" + body);
    // Quotes, blanks and shell syntax in the ROM path reach the emulator untouched.
    const QString rom = m_dir.path() + u"/My Roms/a \"b\" $(touch pwned); `x` [!].gb"_s;

    EmulatorProcess process;
    QSignalSpy early(&process, &EmulatorProcess::endedEarly);
    QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
    // The ROM path goes as a single argument; the record below proves that its quotes, $(...) and
    // backticks were not run by a shell.
    const EmulatorProcess::Started started = process.start(command(program, {rom}));
    QVERIFY(started.ok());
    QVERIFY(started.pid > 0);
    // watchFinished carries the pid of the watched process as its first argument.
    QVERIFY(finished.wait(Waits::AsyncMs));
    QCOMPARE(finished.at(0).at(0).toLongLong(), started.pid);
    QCOMPARE(Fixtures::readFile(record),
        QFile::encodeName(m_dir.path() + u"/My Roms\n"_s + rom + u"\nfrom the launch\n"_s));
    QVERIFY(!QFileInfo::exists(m_dir.path() + u"/My Roms/pwned"_s));
    // The script has ended by now, and it must already have been waited for.
    QCOMPARE(zombieChildren(), QStringList());

    QCOMPARE(early.size(), reported ? 1 : 0);
    if (!reported)
        return;
    const EarlyExit exit = early.at(0).at(0).value<EarlyExit>();
    QCOMPARE(exit.pid, started.pid);
    QCOMPARE(exit.exitCode, exitCode);
    QCOMPARE(exit.signal, signal);
    QCOMPARE(exit.lastLines, lastLines);
    QCOMPARE(exit.emulatorName, u"fake emulator"_s);
    QCOMPARE(exit.logPath, EmulatorProcess::logPath());
    // text(true) gives the English message and text(false) the Spanish one.
    const QString english = exit.text(true);
    QVERIFY2(english.startsWith(u"The emulator \"fake emulator\" closed right after starting"_s),
        qPrintable(english));
    // On Linux SIGKILL is signal 9, so the killed row names the signal and the others their exit
    // status.
    QVERIFY(english.contains(signal ? u"signal 9 (SIGKILL)"_s : u"exit status %1"_s.arg(exitCode)));
    QVERIFY(english.endsWith(u"Full output: "_s + EmulatorProcess::logPath()));
    QCOMPARE(
        english.contains(u"Last lines of its output:\n"_s + lastLines.join(u'\n')), !lastLines.isEmpty());
    QVERIFY(exit.text(false).startsWith(u"El emulador \"fake emulator\" se cerró nada más empezar"_s));
}

void TestEmulatorProcess::keepsRunning()
{
    // exec turns the script into sleep under the same pid, so the watched pid keeps running past
    // the watch time.
    const QString program = script(u"game"_s, "echo playing\nexec sleep 60\n");
    qint64 watched = 0;
    qint64 dropped = 0;
    {
        EmulatorProcess process;
        QSignalSpy early(&process, &EmulatorProcess::endedEarly);
        QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
        watched = process.start(command(program)).pid;
        QVERIFY(watched > 0);
        QVERIFY(finished.wait(Waits::AsyncMs));
        QCOMPARE(early.size(), 0);
        // The log of the last start holds its output alone.
        QCOMPARE(Fixtures::readFile(EmulatorProcess::logPath()), QByteArray("playing\n"));

        // The object goes away while this one is still being watched.
        dropped = process.start(command(program)).pid;
        QVERIFY(dropped > 0);
    }
    for (const qint64 pid : {watched, dropped}) {
        // 'S' or 'R' means the process is alive and neither a zombie nor gone, even though the
        // object that started it no longer exists.
        QCOMPARE(processState(pid) == 'S' || processState(pid) == 'R', true);
        // Its own session: the terminal and the program's group do not reach it.
        QCOMPARE(qint64(::getsid(pid_t(pid))), pid);
        ::kill(pid_t(pid), SIGKILL);
        // waitpid works because each emulator is this process's child, either directly or through
        // the subreaper setting, and it also clears the zombie left by the kill.
        QCOMPARE(qint64(::waitpid(pid_t(pid), nullptr, 0)), pid);
    }
    QCOMPARE(zombieChildren(), QStringList());
}

void TestEmulatorProcess::startFailure_data()
{
    QTest::addColumn<QString>("program");
    // An empty value makes no file at all, as in the "missing" row.
    QTest::addColumn<QByteArray>("bytes"); // made when not empty; "dir" makes a folder
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("english");
    // The program sits under a folder that is never made, so the file does not exist.
    QTest::newRow("missing") << u"nowhere/tovy"_s << QByteArray() << false << QString()
                             << u"it does not exist"_s;
    QTest::newRow("not executable") << u"tovy"_s << QByteArray("#!/bin/sh\n") << false << QString()
                                    << u"permission denied (is it executable?)"_s;
    QTest::newRow("a folder") << u"tovy"_s << QByteArray("dir") << true << QString() << u"it is a folder"_s;
    // The bytes are executable but carry no header or interpreter line that the system can run.
    QTest::newRow("not a program") << u"tovy"_s << QByteArray("just some text\x01\x02") << true << QString()
                                   << u"it is not a program this system can run"_s;
    QTest::newRow("interpreter missing")
        << u"tovy"_s << QByteArray("#!/nonexistent/shell\n") << true << QString()
        << u"the program it needs to run (the interpreter named on a script's first line, or a library) is missing"_s;
    QTest::newRow("working folder missing")
        << u"tovy"_s << QByteArray("#!/bin/sh\n") << true << u"gone"_s << u"it does not exist"_s;
}

void TestEmulatorProcess::startFailure()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, executable);
    QFETCH(QString, folder);
    QFETCH(QString, english);
    // Each row gets its own folder, so files made for one row never meet another.
    QTemporaryDir dir;
    const QString path = dir.path() + u'/' + program;
    if (bytes == "dir") {
        QDir().mkpath(path);
    } else if (!bytes.isEmpty()) {
        Fixtures::writeFile(path, bytes);
        // An empty Permissions() leaves only ReadOwner, which is what the "not executable" row
        // needs.
        QFile::setPermissions(path, QFile::ReadOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
    }
    EmulatorCommand c = command(path, {u"/roms/Game.gb"_s});
    if (!folder.isEmpty())
        c.workingFolder = dir.path() + u'/' + folder;

    EmulatorProcess process;
    QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
    const EmulatorProcess::Started started = process.start(c);
    QVERIFY(!started.ok());
    QCOMPARE(started.pid, 0);
    // When the folder is what failed, the failure names the folder rather than the program.
    const QString named = folder.isEmpty() ? path : c.workingFolder;
    QCOMPARE(started.failure->program, named);
    QCOMPARE(started.failure->text(true), u"Could not start the emulator \"%1\": %2."_s.arg(named, english));
    QVERIFY(started.failure->text(false).startsWith(u"No se pudo iniciar el emulador \""_s));
    // A launch that never started is not watched, so watchFinished must not come.
    QCOMPARE(finished.size(), 0);
    QCOMPARE(zombieChildren(), QStringList());
}

void TestEmulatorProcess::wineStart_data()
{
    // A stand-in for wine takes a while before it runs the Windows program (a new prefix), as
    // wine does; the program then behaves as the row says.
    QTest::addColumn<QByteArray>("body");
    // -1 means no exit status is reported, either because the program keeps running or because
    // only a crash line is reported.
    QTest::addColumn<int>("exitCode"); // -1: no exit reported
    QTest::addColumn<QString>("crash");
    // True when endedEarly should come while the process is still alive.
    QTest::addColumn<bool>("runsOn"); // still running when reported (Wine's box is open)
    const QByteArray crashLine
        = "echo 'wine: Unhandled page fault on write access to 0000000000000000 at address "
          "0000000140001959 (thread 0024), starting debugger...' >&2\n";
    const QString crash = u"Unhandled page fault on write access to 0000000000000000 at address "
                          u"0000000140001959 (thread 0024)"_s;
    QTest::newRow("exits once the prefix is made")
        << QByteArray("sleep 0.3\nexit 3\n") << 3 << QString() << false;
    // After the crash line the program keeps running, so the crash must be reported from the
    // output alone.
    QTest::newRow("crash, Wine's box open") << crashLine + "exec sleep 30\n" << -1 << crash << true;
    QTest::newRow("crash, no display") << crashLine + "sleep 0.3\nexit 0\n" << -1 << crash << false;
    QTest::newRow("runs") << QByteArray("exec sleep 30\n") << -1 << QString() << false;
}

void TestEmulatorProcess::wineStart()
{
    QFETCH(QByteArray, body);
    QFETCH(int, exitCode);
    QFETCH(QString, crash);
    QFETCH(bool, runsOn);
    const QString program = script(u"tovy.exe"_s, "echo started\n" + body);
    // The wine script waits 1.5 s, longer than the 1000 ms watch, then replaces itself with
    // tovy.exe, passing every argument on; the pid therefore stays the same from wine to the
    // program.
    const QString wine = script(u"wine"_s, "sleep 1.5\nexec \"$(dirname \"$0\")/tovy.exe\" \"$@\"\n");
    EmulatorCommand c = command(wine, {program, u"Z:\\roms\\Game.gb"_s});
    c.emulatorName = u"tovy.exe"_s;
    c.windowsProgramName = u"tovy.exe"_s;
    c.newWinePrefix = true;
    // Shorter than Wine's start: counted from the program's own start, it still sees the exit.
    c.watchTime = std::chrono::milliseconds(1000);

    EmulatorProcess process;
    QSignalSpy launched(&process, &EmulatorProcess::launchStarted);
    QSignalSpy programs(&process, &EmulatorProcess::programStarted);
    QSignalSpy early(&process, &EmulatorProcess::endedEarly);
    QSignalSpy settled(&process, &EmulatorProcess::launchSettled);
    QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
    const EmulatorProcess::Started started = process.start(c);
    QVERIFY(started.ok());
    // Ends whatever is still running when the row returns, so an early return leaves no process
    // behind.
    const auto stop = qScopeGuard([&] { ::kill(pid_t(started.pid), SIGKILL); });
    // launchStarted has already fired when start() returns; no waiting is needed.
    QCOMPARE(launched.size(), 1);
    const LaunchStart start = launched.at(0).at(0).value<LaunchStart>();
    QCOMPARE(start.pid, started.pid);
    QCOMPARE(start.emulatorName, u"tovy.exe"_s);
    QVERIFY(start.newWinePrefix);

    // With Wine's box open the process never ends, so the report must come while it still runs,
    // and the launch has settled by then.
    if (runsOn) {
        QVERIFY(early.wait(20000));
        QVERIFY(processState(started.pid) == 'S' || processState(started.pid) == 'R');
        QCOMPARE(settled.size(), 1);
    }
    // watchFinished may already have arrived while waiting for endedEarly above.
    QVERIFY(finished.size() == 1 || finished.wait(20000));
    QCOMPARE(programs.size(), 1);
    QCOMPARE(settled.size(), 1);
    // A report is expected when the row gives an exit status or a crash line; the "runs" row
    // expects none.
    QCOMPARE(early.size(), exitCode >= 0 || !crash.isEmpty() ? 1 : 0);
    if (early.isEmpty())
        return;
    const EarlyExit exit = early.at(0).at(0).value<EarlyExit>();
    QCOMPARE(exit.wineCrash, crash);
    if (exitCode >= 0) {
        QCOMPARE(exit.exitCode, exitCode);
        return;
    }
    // section with indexes 0 to 1 keeps the first two paragraphs, the crash text and the advice
    // about Wine's box.
    QCOMPARE(exit.text(true).section(u"\n\n"_s, 0, 1),
        u"The emulator \"tovy.exe\" crashed right after starting. Wine reports: %1\n\nIf Wine shows its "
        u"\"Program Error\" box, close it to end the emulator."_s.arg(crash));
    QVERIFY(
        exit.text(false).startsWith(u"El emulador \"tovy.exe\" falló nada más empezar. Wine informa: "_s));
    // The program's own "started" line is kept in the tail, even though wine ran first under the
    // same pid.
    QVERIFY(exit.lastLines.contains(u"started"_s));
}

void TestEmulatorProcess::settlesAtFirstWindow()
{
    const QString program = script(u"game"_s, "exec sleep 60\n");
    qint64 pid = 0;
    {
        EmulatorProcess process;
        bool windowShown = false;
        // pid is captured by reference, so the probe sees the value set by start() below; until
        // then, and until windowShown is set, it answers false.
        process.setWindowProbe([&](qint64 asked) { return asked == pid && windowShown; });
        QSignalSpy settled(&process, &EmulatorProcess::launchSettled);
        QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
        EmulatorCommand c = command(program);
        // A watch far longer than the test, so a settle seen here can only come from the window.
        c.watchTime = std::chrono::milliseconds(60000);
        pid = process.start(c).pid;
        QVERIFY(pid > 0);
        // With no window shown the launch must not settle within 600 ms.
        QVERIFY(!settled.wait(600));
        windowShown = true;
        QVERIFY(settled.wait(5000));
        QCOMPARE(settled.at(0).at(0).toLongLong(), pid);
        // Settling at the window does not end the watch.
        QCOMPARE(finished.size(), 0);
    }
    ::kill(pid_t(pid), SIGKILL);
    QCOMPARE(qint64(::waitpid(pid_t(pid), nullptr, 0)), pid);

    // Without a window seen, the launch settles when the watch ends.
    EmulatorProcess process;
    QSignalSpy settled(&process, &EmulatorProcess::launchSettled);
    QSignalSpy finished(&process, &EmulatorProcess::watchFinished);
    EmulatorCommand c = command(program);
    // No probe is set on this object, so the launch settles only when the 500 ms watch ends.
    c.watchTime = std::chrono::milliseconds(500);
    pid = process.start(c).pid;
    QVERIFY(finished.wait(20000));
    QCOMPARE(settled.size(), 1);
    ::kill(pid_t(pid), SIGKILL);
    QCOMPARE(qint64(::waitpid(pid_t(pid), nullptr, 0)), pid);
}

// A main without a GUI that still runs an event loop, which QSignalSpy::wait needs.
QTEST_GUILESS_MAIN(TestEmulatorProcess)
#include "tst_emulatorprocess.moc"
