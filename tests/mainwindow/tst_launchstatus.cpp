#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "core/emulator/EmulatorProcess.h"
#include "core/language/ProgramTexts.h"
#include "ui/mainwindow/LaunchStatus.h"
#include "ui/mainwindow/MainWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// Waiting for an emulator shows: the status bar names it and the pointer is busy from its start
// until its first window appears or the launch settles otherwise; the panels come back as they
// were.
class TestLaunchStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void untilTheFirstWindow_data();
    void untilTheFirstWindow();
    void emulatorThatEndsAtOnce();
    void newWinePrefix();
};

namespace {

// An emulator that runs until the test ends it (exit 0 at once when `staysUp` is false).
QString writeEmulator(const QString &folder, bool staysUp)
{
    const QString path = folder + u"/tovy.exe"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(staysUp ? "#!/bin/sh\nexec sleep 60\n" : "#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

bool busyCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BusyCursor;
}

} // namespace

void TestLaunchStatus::untilTheFirstWindow_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Spanish") << false;
    QTest::newRow("English") << true;
}

void TestLaunchStatus::untilTheFirstWindow()
{
    QFETCH(bool, english);
    ProgramFixture f;
    const QString emuDir = f.makeFolder(u"Emu"_s, {});
    const QString emulator = writeEmulator(emuDir, true);
    const QString roms = f.makeFolder(u"roms"_s, {u"Tetris.gb"_s, u"Zelda.gbc"_s});
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emulator, u"Tovyd="_s + emuDir + u'/',
        u"[Idioma]"_s, english ? u"Idioma=2"_s : u"Idioma=1"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    EmulatorProcess &processes = f.program().launcher().processes();
    bool windowShown = false;
    qint64 asked = 0;
    processes.setWindowProbe([&](qint64 probed) {
        asked = probed;
        return windowShown;
    });
    qint64 pid = 0;
    connect(&processes, &EmulatorProcess::launchStarted, this, [&pid](const LaunchStart &start) { pid = start.pid; });
    const auto endEmulator = qScopeGuard([&pid] {
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    });
    const QString count = w->panelText(2);

    named<QPushButton>(w, u"launchButton"_s)->click();
    QVERIFY(pid > 0);
    QLabel *status = named<QLabel>(w, u"launchStatus"_s);
    QVERIFY(!status->isHidden());
    QCOMPARE(status->text(), ProgramTexts::EmulatorStarting.in(english).arg(u"tovy.exe"_s));
    QVERIFY(busyCursor());
    // The window still answers while the emulator starts.
    QVERIFY(w->isEnabled());
    // Past a few looks for a window, the wait is still shown.
    Waits::settle(600);
    QVERIFY(!status->isHidden());

    windowShown = true;
    QTRY_VERIFY_WITH_TIMEOUT(status->isHidden(), Waits::AsyncMs);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(asked, pid);
    // The panels show what they showed before.
    QCOMPARE(w->panelText(2), count);
}

void TestLaunchStatus::emulatorThatEndsAtOnce()
{
    ProgramFixture f;
    const QString emuDir = f.makeFolder(u"Emu"_s, {});
    const QString emulator = writeEmulator(emuDir, false);
    const QString roms = f.makeFolder(u"roms"_s, {u"Tetris.gb"_s});
    f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emulator, u"Tovyd="_s + emuDir + u'/'});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    named<QPushButton>(w, u"launchButton"_s)->click();
    QLabel *status = named<QLabel>(w, u"launchStatus"_s);
    // No window ever comes: the end of the emulator ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(status->isHidden(), Waits::AsyncMs);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestLaunchStatus::newWinePrefix()
{
    // A first start under Wine says that Wine prepares its folder, then names the emulator once
    // the Windows program runs.
    QTemporaryDir dir;
    const QString emulator = writeEmulator(dir.path(), true);
    Captions captions;
    EmulatorProcess processes;
    QStringList shown;
    LaunchStatus status(processes, captions, [&shown](const QString &text) { shown << text; });
    EmulatorCommand command;
    command.program = emulator;
    command.emulatorName = u"tovy.exe"_s;
    command.newWinePrefix = true;
    command.watchTime = std::chrono::milliseconds(500);
    const EmulatorProcess::Started started = processes.start(command);
    QVERIFY(started.ok());
    const auto endEmulator = qScopeGuard([&started] { ::kill(pid_t(started.pid), SIGKILL); });
    QCOMPARE(shown.value(0), ProgramTexts::WinePreparingFolder.in(false));
    QVERIFY(busyCursor());
    Q_EMIT processes.programStarted(started.pid);
    QCOMPARE(shown.value(1), ProgramTexts::EmulatorStarting.in(false).arg(u"tovy.exe"_s));
    // The watch time passes without a window.
    QTRY_COMPARE_WITH_TIMEOUT(shown.value(2, u"-"_s), QString(), Waits::AsyncMs);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestLaunchStatus)
#include "tst_launchstatus.moc"
