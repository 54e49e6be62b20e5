/*
 * Runs the whole program against real Wine in one prefix, which initTestCase makes with wineboot.
 * It copies the program at WINDOWS_STANDIN in as tovy.exe and writes a ROM whose folder and name
 * hold blanks, brackets and non-ASCII letters. startProgram writes an ini naming the ROM folder,
 * answers the emulator file dialog and selects the first ROM. launch clicks the launch button,
 * waits for watchFinished and parses standin-report.txt, written beside the emulator as key=value
 * lines. Each test then compares that report, the command line, any copy in drive_c and the
 * dialogs' texts.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/EmulatorProcess.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/emulator/LaunchPlan.h"
#include "core/language/ProgramTexts.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

#ifndef WINDOWS_STANDIN
// With no path given when building, the macro is empty, QFileInfo::exists fails, and initTestCase
// skips every test.
#define WINDOWS_STANDIN ""
#endif

// The whole program starting a real Windows program through Wine, in one prefix made for
// these tests: the emulator is chosen as "Buscar Tovy" does and started with the launch
// button; the stand-in reports what it was given and what it found.
class TestWine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void romFolderWithOddNames();
    void shortCopyInDriveC();
    void wineMissing_data();
    void wineMissing();
    void failingEmulator_data();
    void failingEmulator();
    void withoutUtf8Locale();
    void namesWindowsCannotTake();
    void freshPrefix();

private:
    // The program on its own folder, listing the ROM folder, with the stand-in located.
    std::unique_ptr<ProgramFixture> startProgram(const QStringList &extraIni = {},
        const QString &emulator = QString(), const QString &roms = QString());
    // Presses the launch button and waits for the watch of the start to end; the stand-in's report.
    QMap<QString, QString> launch(ProgramFixture &f);
    // The report and Tovy.cfg sit beside the emulator in m_emulatorFolder; namesWindowsCannotTake
    // reads its own folder instead.
    QString reportPath() const { return m_emulatorFolder + u"/standin-report.txt"_s; }
    QString configPath() const { return m_emulatorFolder + u"/Tovy.cfg"_s; }
    // Z: is the Linux root, so /a/b becomes Z:\a\b; the argument is copied because replace changes
    // the string it is called on.
    static QString seenOnZ(const QString &path) { return u"Z:"_s + QString(path).replace(u'/', u'\\'); }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_prefix;
    QString m_emulatorFolder;
    QString m_emulator;
    QString m_roms;
    QString m_rom;
    // Set once wineboot has run, so cleanupTestCase stops a server only when one may exist.
    bool m_serverStarted = false;
    QElapsedTimer m_clock;
};

void TestWine::initTestCase()
{
    // Started before any skip, so the closing message covers the whole run.
    m_clock.start();
    if (QStandardPaths::findExecutable(u"wine"_s).isEmpty())
        QSKIP("wine is not installed");
    if (!QFileInfo::exists(QString::fromUtf8(WINDOWS_STANDIN)))
        QSKIP("the Windows stand-in was not built (no MinGW-w64 cross compiler)");

    // The canonical form, so paths built from it match the ones the program and Wine report for
    // the same files.
    m_root = QFileInfo(m_dir.path()).canonicalFilePath();
    m_prefix = m_root + u"/prefix"_s;
    // Set in this process, so the program started here and the Wine it launches inherit them.
    // WINEDEBUG=-all turns off Wine's debug channels.
    qputenv("WINEPREFIX", m_prefix.toLocal8Bit());
    qputenv("WINEDEBUG", "-all");
    // No Mono or Gecko installer prompts, no window.
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    // Without DISPLAY no window can open. STANDIN_EXIT is cleared, so the emulator exits early
    // only where a test sets it.
    qunsetenv("DISPLAY");
    qunsetenv("STANDIN_EXIT");

    QProcess boot;
    // Making the prefix may take up to five minutes.
    boot.start(u"wineboot"_s, {u"-i"_s});
    QVERIFY(boot.waitForFinished(300000));
    // Set before the exit code is checked, so a failing boot still gets its server stopped.
    m_serverStarted = true;
    QCOMPARE(boot.exitCode(), 0);
    // The z: link in dosdevices is the Z: drive that seenOnZ relies on.
    QVERIFY(QFileInfo(m_prefix + u"/dosdevices/z:"_s).isSymLink());
    // Keep the server up between the starts, so each start is quick.
    QProcess::execute(u"wineserver"_s, {u"-p"_s});
    qInfo("Wine prefix made in %lld ms", m_clock.elapsed());

    m_emulatorFolder = m_root + u"/Tovy Emu"_s;
    m_emulator = m_emulatorFolder + u"/tovy.exe"_s;
    QDir().mkpath(m_emulatorFolder);
    QVERIFY(QFile::copy(QString::fromUtf8(WINDOWS_STANDIN), m_emulator));
    m_roms = m_root + u"/My Roms [GB] (ñandú)"_s;
    // Each launch's report must give this title back.
    m_rom = Fixtures::writeRom(m_roms + u"/Pokémon Azul [!] (Ñ).gb"_s, "POKEMON BLUE");
}

void TestWine::cleanupTestCase()
{
    if (m_serverStarted)
        QProcess::execute(u"wineserver"_s, {u"-k"_s});
    qInfo("Wine tests took %lld ms", m_clock.elapsed());
}

std::unique_ptr<ProgramFixture> TestWine::startProgram(
    const QStringList &extraIni, const QString &emulator, const QString &roms)
{
    // Removes the previous launch's report and Tovy.cfg, so each check sees only this launch's
    // files.
    QFile::remove(reportPath());
    QFile::remove(configPath());
    auto f = std::make_unique<ProgramFixture>();
    f->setIni(QStringList{u"[Directorios]"_s, u"Roms="_s + (roms.isEmpty() ? m_roms : roms)} + extraIni);
    // A program that does not start gives nullptr, and each test stops on its QVERIFY.
    if (!f->start())
        return nullptr;
    // Queued before the action fires, since the emulator file dialog takes its answer from this
    // queue.
    f->dialogs.openFileAnswers.enqueue(emulator.isEmpty() ? m_emulator : emulator);
    f->mainWindow()->locateEmulatorAction->trigger();
    f->mainWindow()->romList->selectRow(0);
    return f;
}

QMap<QString, QString> TestWine::launch(ProgramFixture &f)
{
    // The spy exists before the click, so an emission during the click is kept; isEmpty covers
    // that case, and otherwise it waits up to two minutes.
    QSignalSpy finished(&f.program().launcher().processes(), &EmulatorProcess::watchFinished);
    f.mainWindow()->launchButton->click();
    if (finished.isEmpty() && !finished.wait(120000))
        qWarning("the watch of the start did not end");
    QMap<QString, QString> report;
    const QString text = QString::fromUtf8(Fixtures::readFile(reportPath()));
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return report;
}

void TestWine::romFolderWithOddNames()
{
    const std::unique_ptr<ProgramFixture> f = startProgram();
    QVERIFY(f);
    // Locating the emulator stored its path in the ini under Directorios, key Tovy.
    QCOMPARE(ProfileFile(f->iniPath()).readString(u"Directorios"_s, u"Tovy"_s, QString()), m_emulator);
    QCOMPARE(f->mainWindow()->romList->selectedPath(), m_rom);
    const QMap<QString, QString> report = launch(*f);

    const QString romSeen = seenOnZ(m_rom);
    const QString emulatorSeen = seenOnZ(m_emulator);
    // The command line shown is the emulator's Z: form, a blank, then the ROM's Z: form in quotes.
    QCOMPARE(f->program().selection().selection().commandLine, emulatorSeen + u" \""_s + romSeen + u'"');
    // Two arguments, the emulator and the ROM, with the ROM folder as the working folder in Z:
    // form.
    QCOMPARE(report.value(u"argc"_s), u"2"_s);
    QCOMPARE(report.value(u"argv0"_s), emulatorSeen);
    QCOMPARE(report.value(u"argv1"_s), romSeen);
    QCOMPARE(report.value(u"cwd"_s), seenOnZ(m_roms));
    QCOMPARE(report.value(u"title"_s), u"POKEMON BLUE"_s);
    // The Tovy.cfg the program wrote beside the emulator.
    QCOMPARE(report.value(u"cfglines"_s), u"59"_s);
    // Wine quotes by its own rules; the ROM stays one argument with its blanks.
    QVERIFY2(report.value(u"commandline"_s).endsWith(u'"' + romSeen + u'"'),
        qPrintable(report.value(u"commandline"_s)));
    QVERIFY2(f->dialogs.shown.isEmpty(), qPrintable(f->dialogs.shown.join(u'\n')));
    QVERIFY(f->program().launcher().shortCopyPath().isEmpty());
}

void TestWine::shortCopyInDriveC()
{
    const std::unique_ptr<ProgramFixture> f
        = startProgram({u"[Mchar]"_s, u"SiempreActivo=1"_s, u"Nousar=0"_s});
    QVERIFY(f);
    const QMap<QString, QString> report = launch(*f);
    const QString copy = m_prefix + u"/drive_c/Pokémon Azul [!] (Ñ).gb"_s;
    QCOMPARE(report.value(u"argv1"_s), u"C:\\Pokémon Azul [!] (Ñ).gb"_s);
    QCOMPARE(report.value(u"title"_s), u"POKEMON BLUE"_s);
    QCOMPARE(report.value(u"cfglines"_s), u"59"_s);
    QCOMPARE(f->program().selection().selection().commandLine,
        seenOnZ(m_emulator) + u" \"C:\\Pokémon Azul [!] (Ñ).gb\""_s);
    QCOMPARE(f->program().launcher().shortCopyPath(), copy);
    QCOMPARE(Fixtures::readFile(copy), Fixtures::readFile(m_rom));
    QVERIFY(f->dialogs.shown.isEmpty());

    // The next launch command deletes it first.
    f->mainWindow()->romList->clearSelection();
    // With no ROM selected the launch still removes the copy left by the previous launch.
    f->program().launchSelected();
    QVERIFY(!QFileInfo::exists(copy));
}

void TestWine::wineMissing_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<bool>("english");
    QTest::newRow("Spanish") << QStringList{} << false;
    QTest::newRow("English") << QStringList{u"[Idioma]"_s, u"Idioma=2"_s} << true;
}

void TestWine::wineMissing()
{
    QFETCH(QStringList, ini);
    QFETCH(bool, english);
    const std::unique_ptr<ProgramFixture> f
        = startProgram(ini + QStringList{u"[Mchar]"_s, u"SiempreActivo=1"_s, u"Nousar=0"_s});
    QVERIFY(f);
    QCOMPARE(f->captions().english(), english);
    // PATH is pointed at an empty folder, so wine cannot be found; the guard puts the old value
    // back when the function ends.
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    const QString noWine = f->dir() + u"/bin"_s;
    QDir().mkpath(noWine);
    qputenv("PATH", QFile::encodeName(noWine));

    f->mainWindow()->launchButton->click();
    // Exactly one error, in the chosen language, with the emulator's name inserted.
    QCOMPARE(f->dialogs.errors, QStringList{ProgramTexts::WineMissing.in(english).arg(u"tovy.exe"_s)});
    QVERIFY(f->dialogs.errors.first().contains(
        english ? u"Wine is not installed"_s : u"Wine no está instalado"_s));
    // Nothing written, copied or started.
    QVERIFY(!QFileInfo::exists(configPath()));
    QVERIFY(!QFileInfo::exists(m_prefix + u"/drive_c/Pokémon Azul [!] (Ñ).gb"_s));
    QVERIFY(f->program().launcher().shortCopyPath().isEmpty());
    // The wait gives an emulator started anyway time to write its report before its absence is
    // checked.
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(!QFileInfo::exists(reportPath()));
}

void TestWine::failingEmulator_data()
{
    // An exit status, or a crash (Wine prints it, and shows its box where there is a display).
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("holds");
    QTest::newRow("exit status")
        << QByteArray("STANDIN_EXIT") << QStringList{}
        << u"El emulador \"tovy.exe\" se cerró nada más empezar, con el código de salida 3."_s
        << u"stand-in: exiting with status 3"_s;
    QTest::newRow("crash")
        << QByteArray("STANDIN_CRASH") << QStringList{u"[Idioma]"_s, u"Idioma=2"_s}
        << u"The emulator \"tovy.exe\" crashed right after starting. Wine reports: Unhandled "
           u"page fault on write access to 0000000000000000"_s
        << u"\"Program Error\""_s;
}

void TestWine::failingEmulator()
{
    QFETCH(QByteArray, variable);
    QFETCH(QStringList, ini);
    QFETCH(QString, begins);
    QFETCH(QString, holds);
    const std::unique_ptr<ProgramFixture> f = startProgram(ini);
    QVERIFY(f);
    // Set just before the launch; the guard removes it, so later tests start without it.
    qputenv(variable.constData(), "3");
    const auto restore = qScopeGuard([&] { qunsetenv(variable.constData()); });
    const QMap<QString, QString> report = launch(*f);
    QCOMPARE(report.value(u"title"_s), u"POKEMON BLUE"_s);
    // One error, beginning with the summary and holding the program's or Wine's output, the
    // program's first log line, and at its end the log's path.
    QCOMPARE(f->dialogs.errors.size(), 1);
    const QString &text = f->dialogs.errors.first();
    QVERIFY2(text.startsWith(begins), qPrintable(text));
    QVERIFY2(text.contains(holds), qPrintable(text));
    QVERIFY(text.contains(u"stand-in: started with 1 arguments"_s));
    QVERIFY(text.endsWith(EmulatorProcess::logPath()));
}

void TestWine::withoutUtf8Locale()
{
    // Started with an empty environment (env -i): Wine must still read the ROM's name as UTF-8.
    const QStringList names{u"LANG"_s, u"LC_ALL"_s, u"LC_CTYPE"_s, u"LANGUAGE"_s};
    QMap<QString, QByteArray> saved;
    // Only variables that were set are saved, so the restore leaves unset ones unset.
    for (const QString &name : names) {
        if (qEnvironmentVariableIsSet(name.toLatin1().constData()))
            saved.insert(name, qgetenv(name.toLatin1().constData()));
        qunsetenv(name.toLatin1().constData());
    }
    const auto restore = qScopeGuard([&] {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            qputenv(it.key().toLatin1().constData(), it.value());
    });
    const std::unique_ptr<ProgramFixture> f = startProgram();
    QVERIFY(f);
    const QMap<QString, QString> report = launch(*f);
    QCOMPARE(report.value(u"argv1"_s), seenOnZ(m_rom));
    QCOMPARE(report.value(u"title"_s), u"POKEMON BLUE"_s);
    QVERIFY2(f->dialogs.shown.isEmpty(), qPrintable(f->dialogs.shown.join(u'\n')));
}

void TestWine::namesWindowsCannotTake()
{
    // An emulator folder with ':' in its name: Wine reaches it through Z: when given its Linux path.
    const QString folder = m_root + u"/Emu: Tovy"_s;
    QDir().mkpath(folder);
    const QString emulator = folder + u"/tovy.exe"_s;
    // QFile::copy does not overwrite, so an earlier file is removed first.
    QFile::remove(emulator);
    QVERIFY(QFile::copy(QString::fromUtf8(WINDOWS_STANDIN), emulator));
    // A ROM folder whose name ends in a dot, which Windows would drop: the ROM goes through C:.
    const QString roms = m_root + u"/Juegos."_s;
    const QString rom = Fixtures::writeRom(roms + u"/Tetris.gb"_s, "TETRIS");
    const std::unique_ptr<ProgramFixture> f = startProgram({}, emulator, roms);
    QVERIFY(f);
    // Unlike launch, a watch that does not end fails here; the report is read from this emulator's
    // own folder.
    QSignalSpy finished(&f->program().launcher().processes(), &EmulatorProcess::watchFinished);
    f->mainWindow()->launchButton->click();
    QVERIFY(finished.wait(120000));
    QMap<QString, QString> report;
    for (const QString &line : QString::fromUtf8(Fixtures::readFile(folder + u"/standin-report.txt"_s))
                                   .split(u'\n', Qt::SkipEmptyParts))
        report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    QCOMPARE(report.value(u"argv1"_s), u"C:\\Tetris.gb"_s);
    QCOMPARE(report.value(u"title"_s), u"TETRIS"_s);
    QCOMPARE(report.value(u"cfglines"_s), u"59"_s);
    QVERIFY2(f->dialogs.shown.isEmpty(), qPrintable(f->dialogs.shown.join(u'\n')));
    // The ROM's folder ends in a dot, so it went through a copy in drive_c.
    QCOMPARE(f->program().launcher().shortCopyPath(), m_prefix + u"/drive_c/Tetris.gb"_s);
}

void TestWine::freshPrefix()
{
    // The first start in a new prefix: Wine makes it first (seconds, a minute under load), and an
    // emulator that fails at once is still reported, its watch counting from its own start.
    const QString fresh = m_root + u"/fresh prefix"_s;
    const QByteArray prefix = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", QFile::encodeName(fresh));
    qputenv("STANDIN_EXIT", "3");
    // The server is stopped while WINEPREFIX still points at the fresh prefix, and only then is
    // the old prefix restored.
    const auto restore = qScopeGuard([&] {
        QProcess::execute(u"wineserver"_s, {u"-k"_s});
        qputenv("WINEPREFIX", prefix);
        qunsetenv("STANDIN_EXIT");
    });
    const std::unique_ptr<ProgramFixture> f = startProgram();
    QVERIFY(f);
    // Both spies exist before the launch, so every emission during it is counted.
    QSignalSpy started(&f->program().launcher().processes(), &EmulatorProcess::launchStarted);
    QSignalSpy programs(&f->program().launcher().processes(), &EmulatorProcess::programStarted);
    QElapsedTimer clock;
    clock.start();
    const QMap<QString, QString> report = launch(*f);
    qInfo("the first start in a new prefix took %lld ms", clock.elapsed());
    QCOMPARE(started.size(), 1);
    // The one launchStarted carries a LaunchStart that marks the prefix as new.
    QVERIFY(started.at(0).at(0).value<LaunchStart>().newWinePrefix);
    // The stand-in may end before its start is seen; it is never seen twice.
    QVERIFY(programs.size() <= 1);
    QCOMPARE(report.value(u"title"_s), u"POKEMON BLUE"_s);
    // Exit status 3 is still reported, once, though the prefix had to be made first.
    QCOMPARE(f->dialogs.errors.size(), 1);
    QVERIFY2(f->dialogs.errors.first().startsWith(
                 u"El emulador \"tovy.exe\" se cerró nada más empezar, con el código de salida 3."_s),
        qPrintable(f->dialogs.errors.first()));
}

// A full application is created, since the main window and its widgets are used.
QTEST_MAIN(TestWine)
#include "tst_wine.moc"
