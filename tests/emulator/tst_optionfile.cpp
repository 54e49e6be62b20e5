/*
 * Checks where OptionFileWriter may put Tovy.cfg and what it tells the user when it cannot.
 * systemFolders and noNewFileInSystemFolders call the folder checks and the writer directly.
 * optionFileWhereItMay runs write twice for each row of permissions and compares the outcome, the
 * file's bytes and what RecordingDialogs collected. ordinaryUser, run as root, starts this same
 * binary through setpriv as uid Nobody with only ordinaryUserLaunch selected. It passes the
 * emulator script through PALVOREEN_TEST_EMULATOR, and that variable is what lets the child run
 * instead of skipping.
 */
#include "Fixtures.h"
#include "core/common/AppContext.h"
#include "core/common/AppError.h"
#include "core/common/DataFolder.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorProcess.h"
#include "core/emulator/LaunchPlan.h"
#include "core/emulator/OptionFileWriter.h"
#include "core/language/Captions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Where Tovy.cfg may be written: folders of the user, of the system and of other users, what is
// told when it cannot be, and a launch by an ordinary user of an emulator installed for all.
class TestOptionFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void systemFolders();
    void optionFileWhereItMay_data();
    void optionFileWhereItMay();
    void noNewFileInSystemFolders();
    void ordinaryUser();
    void ordinaryUserLaunch();

private:
    // Lives as long as the test object, so the folders set in initTestCase stay valid for every
    // test function.
    QTemporaryDir m_xdg;
};

namespace {

// Records what would be shown; no question is expected here.
class RecordingDialogs : public UserDialogs
{
public:
    void message(const QString &text) override { shown << text; }
    // Errors land in the same list as messages, marked by this prefix, so a comparison with shown
    // checks both the kind and the text.
    void error(const QString &text) override { shown << u"error: "_s + text; }
    bool question(const QString &, const QString &text) override
    {
        shown << u"question: "_s + text;
        // Answers no and still records the question, so any question asked makes the comparisons
        // against the expected lists fail.
        return false;
    }
    // The remaining requests record nothing and return empty values, false or nullptr.
    std::optional<QString> prompt(const QString &, const QString &, const QString &) override { return {}; }
    QString openFile(const QString &, const QStringList &, const QString &, int) override { return {}; }
    void about(const QString &, const QString &) override { }
    bool openAddress(const QString &) override { return false; }
    std::unique_ptr<Progress> progress(const QString &, const QString &, int) override { return nullptr; }

    // Every message, error and question, in the order they were shown.
    QStringList shown;
};

// What a launch shares: dialogs, program folder, captions and option lines.
struct Context
{
    // folder becomes the DataFolder; the tests pass a temporary folder or the user's home.
    explicit Context(const QString &folder)
        : data(folder)
    { }
    RecordingDialogs dialogs;
    DataFolder data;
    Captions captions;
    ConfigTemplate lines;
    // Declared after dialogs, data, captions and lines, so those members are constructed before
    // context takes them; moved above them, it would be handed unconstructed objects.
    AppContext context{dialogs, data, captions, lines};
};

// The user the ordinary-user test runs as.
constexpr uid_t Nobody = 65534;

} // namespace

void TestOptionFile::initTestCase()
{
    // Cache and runtime locations resolved through these variables then fall inside m_xdg rather
    // than the real user's folders, for the whole run.
    qputenv("XDG_RUNTIME_DIR", m_xdg.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_xdg.path() + u"/cache"_s).toLocal8Bit());
}

void TestOptionFile::systemFolders()
{
    QTemporaryDir dir;
    QVERIFY(OptionFileWriter::isSystemFolder(u"/usr/bin"_s));
    QVERIFY(OptionFileWriter::isSystemFolder(u"/etc"_s));
    // A temporary folder owned by the current user is not a system folder and takes new files; a
    // path that does not exist takes none.
    QVERIFY(!OptionFileWriter::isSystemFolder(dir.path()));
    QVERIFY(OptionFileWriter::takesNewFiles(dir.path()));
    QVERIFY(!OptionFileWriter::takesNewFiles(dir.path() + u"/missing"_s));
    // Through a link, the real folder counts.
    QVERIFY(QFile::link(u"/usr/bin"_s, dir.path() + u"/bin"_s));
    QVERIFY(OptionFileWriter::isSystemFolder(dir.path() + u"/bin"_s));
    // Somebody else's folder, even one anybody may write.
    const QString theirs = dir.path() + u"/theirs"_s;
    QDir().mkpath(theirs);
    // 0777 lets anybody write the folder, so the check that follows must rest on ownership, not on
    // write permission.
    QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
    // Giving a folder away needs root. The || stops at the uid test, so chown is tried only as
    // root, and a failing chown also skips the rest.
    if (::geteuid() != 0 || ::chown(QFile::encodeName(theirs).constData(), Nobody, Nobody) != 0)
        QSKIP("cannot give a folder to another user");
    QVERIFY(OptionFileWriter::isSystemFolder(theirs));
    QVERIFY(!OptionFileWriter::takesNewFiles(theirs));
}

void TestOptionFile::optionFileWhereItMay_data()
{
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("folder"); // "writable", "read-only" or "theirs"
    QTest::addColumn<QString>("file"); // "none", "writable" or "read-only"
    QTest::addColumn<QString>("outcome"); // "written", "skipped" or the error
    QTest::addColumn<bool>("told");
    // told is true only for the two Windows rows that end in skipped; native emulators that get no
    // options are skipped without a word.
    QTest::newRow("writable folder") << true << u"writable"_s << u"none"_s << u"written"_s << false;
    // The file is refused rather than skipped: write throws AppError, whose message is this text,
    // a blank and the path.
    QTest::newRow("read-only file in a writable folder")
        << true << u"writable"_s << u"read-only"_s << u"Cannot create file"_s << false;
    QTest::newRow("native, read-only folder")
        << false << u"read-only"_s << u"none"_s << u"skipped"_s << false;
    QTest::newRow("Windows, read-only folder") << true << u"read-only"_s << u"none"_s << u"skipped"_s << true;
    // An existing writable file is rewritten even though its folder is read-only, so the outcome
    // follows the file's own permission and not only the folder's.
    QTest::newRow("writable file in a read-only folder")
        << true << u"read-only"_s << u"writable"_s << u"written"_s << false;
    QTest::newRow("Windows, read-only file and folder")
        << true << u"read-only"_s << u"read-only"_s << u"skipped"_s << true;
    QTest::newRow("native, somebody else's folder")
        << false << u"theirs"_s << u"none"_s << u"skipped"_s << false;
}

void TestOptionFile::optionFileWhereItMay()
{
    QFETCH(bool, windows);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, outcome);
    QFETCH(bool, told);
    QTemporaryDir dir;
    const QString emu = dir.path() + u"/emu"_s;
    QDir().mkpath(emu);
    const QString path = emu + u"/Tovy.cfg"_s;
    // Existing files hold "old", so afterwards it shows whether the file was replaced.
    if (file != u"none") {
        Fixtures::writeFile(path, "old");
        QFile::setPermissions(
            path, file == u"writable" ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
    }
    // The folder loses write permission only after the file is made, since a read-only folder
    // would refuse creating it.
    if (folder == u"read-only")
        QVERIFY(QFile::setPermissions(emu, QFile::ReadOwner | QFile::ExeOwner));
    if (folder == u"theirs"
        && (::geteuid() != 0 || ::chown(QFile::encodeName(emu).constData(), Nobody, Nobody) != 0))
        QSKIP("cannot give a folder to another user");
    // Gives the owner write permission back before QTemporaryDir removes the folder, also when a
    // QVERIFY or QCOMPARE returns early; declared after dir, it runs first.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(emu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    Context c(dir.path());
    // The option lines then carry a character outside ASCII, which the byte comparison below
    // includes.
    c.lines.replaceLine(29, u"-bg /fondos/ñ.bmp"_s);
    const EmulatorTarget target{windows ? EmulatorKind::Windows : EmulatorKind::Elf, WinePrefix(dir.path())};
    OptionFileWriter writer;
    // Each round must give the same outcome or the same error; the second round is what the check
    // that the message is told once relies on.
    for (int round = 0; round < 2; ++round) {
        try {
            // Written maps to "written" and any other outcome, such as NotWritable, to "skipped".
            const OptionFileWriter::Outcome result = writer.write(c.context, target, path);
            QCOMPARE(result == OptionFileWriter::Outcome::Written ? u"written"_s : u"skipped"_s, outcome);
        } catch (const AppError &e) {
            // For the error row: "Cannot create file", a blank, then the path.
            QCOMPARE(e.message(), outcome + u' ' + path);
        }
    }
    // A skip or an error leaves the file as it was: absent, or still holding "old".
    if (outcome == u"written")
        QCOMPARE(Fixtures::readFile(path), c.lines.toBytes(target.kind));
    else
        QCOMPARE(Fixtures::readFile(path), file == u"none" ? QByteArray() : QByteArray("old"));
    // The file exists afterwards only if it existed before or was written; in the skipped rows
    // with no file nothing is created.
    QCOMPARE(QFileInfo::exists(path), file != u"none" || outcome == u"written");
    // Told once, however often it is tried.
    const QStringList expected{
        u"Las opciones no se pudieron escribir en \"%1\": la carpeta del emulador no es "
        u"suya o no tiene permiso para escribir en ella. El emulador se inicia sin ellas."_s.arg(path)};
    QCOMPARE(c.dialogs.shown, told ? expected : QStringList());
}

void TestOptionFile::noNewFileInSystemFolders()
{
    // Even the superuser, who may write there, leaves no option file beside a packaged emulator.
    const QString games = u"/usr/games"_s;
    const QString path = games + u"/Tovy.cfg"_s;
    // Skipped where /usr/games is missing or already holds a Tovy.cfg, so the cleanup below can
    // only remove a file this test made.
    if (!QFileInfo(games).isDir() || QFileInfo::exists(path))
        QSKIP("needs /usr/games without a Tovy.cfg");
    QTemporaryDir dir;
    Context c(dir.path());
    OptionFileWriter writer;
    // If write did leave a file, a run as root would otherwise leave Tovy.cfg in /usr/games.
    const auto cleanUp = qScopeGuard([&] { QFile::remove(path); });
    // An Elf target with an empty WinePrefix. NotWritable is expected even for the superuser, and
    // since the emulator is native nothing is told.
    QCOMPARE(writer.write(c.context, {EmulatorKind::Elf, WinePrefix(QString())}, path),
        OptionFileWriter::Outcome::NotWritable);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(c.dialogs.shown, QStringList());
}

void TestOptionFile::ordinaryUser()
{
    // The launch of an emulator in a folder an ordinary user cannot write, as such a user.
    if (::geteuid() != 0)
        QSKIP("run ordinaryUserLaunch directly as the user you are");
    const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
    if (setpriv.isEmpty())
        QSKIP("setpriv (util-linux) is not installed");
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for its owner only; 0755 lets Nobody pass through it to games
    // and home.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // The emulator's folder belongs to root; the user's home and the ROMs to the user.
    const QString emu = dir.path() + u"/games"_s;
    // Each argument goes on its own line into record.tmp, which is then renamed to record, so the
    // check waiting for record never reads a half-written list. exec sleep 30 keeps the process
    // alive like a running emulator.
    const QString emulator = Fixtures::writeFile(emu + u"/mgba"_s,
        "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$HOME/record.tmp\"\n"
        "mv \"$HOME/record.tmp\" \"$HOME/record\"\nexec sleep 30\n");
    QFile::setPermissions(emulator,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            | QFile::ReadGroup | QFile::ExeGroup);
    // games stays owned by root with mode 0755, so Nobody may run the script but cannot create
    // Tovy.cfg beside it.
    QCOMPARE(::chmod(QFile::encodeName(emu).constData(), 0755), 0);
    const QString home = dir.path() + u"/home"_s;
    Fixtures::writeFile(home + u"/roms/Juego (Ñ).gb"_s, "rom");
    QProcess chown;
    // Only home goes to Nobody, recursively: the ROM and the folders the child's variables point
    // into.
    chown.start(u"chown"_s, {u"-R"_s, u"%1:%1"_s.arg(Nobody), home});
    QVERIFY(chown.waitForFinished(30000));
    QCOMPARE(chown.exitCode(), 0);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the XDG variables all point into home, the only folder Nobody may write.
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_CACHE_HOME"_s, home + u"/cache"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    environment.insert(u"PALVOREEN_TEST_EMULATOR"_s, emulator);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv sets the real and effective uid and gid to Nobody and drops supplementary groups,
    // then runs this binary with only ordinaryUserLaunch selected.
    child.start(setpriv,
        {u"--reuid=%1"_s.arg(Nobody), u"--regid=%1"_s.arg(Nobody), u"--clear-groups"_s,
            QCoreApplication::applicationFilePath(), u"ordinaryUserLaunch"_s});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    // Merged channels put the child's whole test log in output, shown on failure. A zero exit
    // alone is not enough, because a skipped function also exits with 0, so the PASS line is
    // required too.
    QVERIFY2(child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestOptionFile::ordinaryUserLaunch()"), output.constData());
    // Checked again from root's side: nothing appeared in the root-owned folder.
    QVERIFY(!QFileInfo::exists(emu + u"/Tovy.cfg"_s));
}

void TestOptionFile::ordinaryUserLaunch()
{
    const QString emulator = qEnvironmentVariable("PALVOREEN_TEST_EMULATOR");
    // Without the variable this function was not started by ordinaryUser, and it skips.
    if (emulator.isEmpty())
        QSKIP("started by ordinaryUser as another user");
    // As root the write beside the emulator could succeed, and the checks below would prove
    // nothing.
    QVERIFY(::geteuid() != 0);
    const QString home = QDir::homePath();
    const QString rom = home + u"/roms/Juego (Ñ).gb"_s;
    Context c(home);
    // Two option lines are changed; their effects are checked below, in the arguments the script
    // recorded and in the cheats file.
    c.lines.replaceLine(4, u"-sound 0 "_s);
    c.lines.replaceLine(35, u"-cheat 00A-17B-C49"_s);
    const QString optionFile = QFileInfo(emulator).absolutePath() + u"/Tovy.cfg"_s;
    OptionFileWriter writer;
    // As Nobody, the writer reports NotWritable for the root-owned folder and shows no message for
    // a Script target.
    QCOMPARE(writer.write(c.context, {EmulatorKind::Script, WinePrefix(QString())}, optionFile),
        OptionFileWriter::Outcome::NotWritable);
    QCOMPARE(c.dialogs.shown, QStringList());

    // The script is named mgba and the plan must treat it so; its command takes the option lines
    // directly, which is how they reach the emulator while Tovy.cfg is not written.
    const LaunchPlan plan = LaunchPlan::make({.emulator = emulator, .rom = rom, .workingFolder = home});
    QVERIFY(plan.ok());
    QVERIFY(plan.isMgba());
    const EmulatorCommand command = plan.command(c.lines.lines());
    EmulatorProcess process;
    const EmulatorProcess::Started started = process.start(command);
    QVERIFY2(started.ok(), qPrintable(started.failure->text(true)));
    // The script sleeps 30 seconds after recording; killing it by pid ends it however the function
    // ends.
    const auto stop = qScopeGuard([&] { ::kill(pid_t(started.pid), SIGKILL); });
    // record appears only through the script's rename, so once it exists its contents are
    // complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home + u"/record"_s), 30000);
    const QStringList arguments
        = QString::fromUtf8(Fixtures::readFile(home + u"/record"_s)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments, command.arguments);
    QVERIFY(arguments.contains(u"mute=1"_s));
    // The last four arguments are -c, the cheats file, -- and the ROM, so the ROM, blanks and Ñ
    // included, arrives whole after --.
    QCOMPARE(arguments.mid(arguments.size() - 4), (QStringList{u"-c"_s, command.cheatsFile, u"--"_s, rom}));
    QCOMPARE(Fixtures::readFile(command.cheatsFile), QByteArray("# 00A-17B-C49\n00A-17B-C49\n"));
    QVERIFY(!QFileInfo::exists(optionFile));
}

// No GUI application is created; ordinaryUser passes a function name on the command line, and this
// main accepts it.
QTEST_GUILESS_MAIN(TestOptionFile)
#include "tst_optionfile.moc"
