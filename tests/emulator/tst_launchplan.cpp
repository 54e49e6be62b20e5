/*
 * Tests how an emulator file is classed from its first bytes, how WinePrefix maps Unix paths to
 * Windows drive paths through the dosdevices links, and what LaunchPlan builds for Windows and
 * native emulators. A plan is made by LaunchPlan::make from the emulator, the ROM, a short-copy
 * mode and an environment. It reports ok or a problem and previews the command line, and command()
 * then produces the EmulatorCommand, making the short copy only at that call. Most tests use the
 * FakeWinePrefix fixture, whose seen() gives the path a Windows emulator is expected to see.
 */
#include "FakeEmulator.h"
#include "Fixtures.h"
#include "core/common/PlatformPaths.h"
#include "core/emulator/EmulatorKind.h"
#include "core/emulator/LaunchPlan.h"
#include "core/emulator/WinePrefix.h"
#include "core/settings/AudioVideoOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using CommandLine::Mode;

// Which emulators run through Wine, the paths a Windows emulator sees, and the plan of a
// launch: what is started, what is shown, where the short copy goes.
class TestLaunchPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void kind_data();
    void kind();
    void windowsPath_data();
    void windowsPath();
    void windowsEmulator();
    void windowsShortCopy();
    void autoLimitOnWindowsPaths_data();
    void autoLimitOnWindowsPaths();
    void romNoDriveReaches();
    void wineMissing();
    void nativeEmulator();
    void optionPaths();

private:
    // Wraps the fixture's link in QVERIFY; a failure returns from this helper only, so the caller
    // goes on while the test is marked failed.
    static void link(const QString &prefix, const QString &name, const QString &target);

    // Holds the runtime, cache and data homes that initTestCase points at, for the life of the
    // test object.
    QTemporaryDir m_xdg;
};

void TestLaunchPlan::initTestCase()
{
    // Set before any test, so folders derived from these XDG variables, such as the short-copy and
    // sound folders, fall inside the temporary folder.
    qputenv("XDG_RUNTIME_DIR", m_xdg.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_xdg.path() + u"/cache"_s).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_xdg.path() + u"/data"_s).toLocal8Bit());
}

void TestLaunchPlan::link(const QString &prefix, const QString &name, const QString &target)
{
    QVERIFY(FakeWinePrefix::link(prefix, name, target));
}

void TestLaunchPlan::kind_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<EmulatorKind>("expected");
    // The length is given because the bytes hold a zero, where a plain string literal would stop.
    QTest::newRow("windows") << QByteArray("MZ\x90\x00\x03", 5) << EmulatorKind::Windows;
    // The literal is split because "\x7fELF" would read E and F as further hex digits of one
    // escape.
    QTest::newRow("elf") << QByteArray("\x7f"
                                       "ELF\x02\x01")
                         << EmulatorKind::Elf;
    QTest::newRow("script") << QByteArray("#!/bin/sh\nexit 0\n") << EmulatorKind::Script;
    // Two bytes are enough to class a file as Windows; one is not, and the match is
    // case-sensitive.
    QTest::newRow("two bytes MZ") << QByteArray("MZ") << EmulatorKind::Windows;
    QTest::newRow("one byte") << QByteArray("M") << EmulatorKind::Unknown;
    QTest::newRow("lower case mz") << QByteArray("mz......") << EmulatorKind::Unknown;
    QTest::newRow("text") << QByteArray("echo hello\n") << EmulatorKind::Unknown;
    QTest::newRow("empty") << QByteArray() << EmulatorKind::Unknown;
}

void TestLaunchPlan::kind()
{
    QFETCH(QByteArray, bytes);
    QFETCH(EmulatorKind, expected);
    QTemporaryDir dir;
    QCOMPARE(EmulatorKinds::fromHeader(bytes), expected);
    QCOMPARE(EmulatorKinds::ofFile(Fixtures::writeFile(dir.path() + u"/emu"_s, bytes)), expected);
    QCOMPARE(EmulatorKinds::ofFile(dir.path() + u"/missing"_s), EmulatorKind::Unknown);
    // A folder cannot be read as a file, so it is Unknown like a missing path.
    QCOMPARE(EmulatorKinds::ofFile(dir.path()), EmulatorKind::Unknown);
    // No emulator chosen yet: each selection asks, and Qt would warn on the terminal each time.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QCOMPARE(EmulatorKinds::ofFile(QString()), EmulatorKind::Unknown);
}

void TestLaunchPlan::windowsPath_data()
{
    // "@" is the test folder; in expectations "@W" is that folder as Z: shows it (no "Z:\").
    // Links "-" means the prefix has no dosdevices folder yet.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected"); // empty: none
    QTest::addColumn<int>("why");
    const QStringList usual{u"c:=../drive_c"_s, u"z:=/"_s};
    // Reasons are compared as ints so that the column type needs no registration.
    const int noDrive = int(WinePrefix::Unreachable::NoDrive);
    const int forbidden = int(WinePrefix::Unreachable::ForbiddenCharacter);
    QTest::newRow("z: is the root") << usual << u"@/roms/Game.gb"_s << u"Z:\\@W\\roms\\Game.gb"_s << 0;
    QTest::newRow("drive_c file") << usual << u"@/prefix/drive_c/Game.gb"_s << u"C:\\Game.gb"_s << 0;
    // Both z: (the root) and d: reach the file; the drive whose target is the longer path is
    // chosen.
    QTest::newRow("longer drive wins")
        << (QStringList(usual) << u"d:=@/roms"_s) << u"@/roms/sub/Game.gb"_s << u"D:\\sub\\Game.gb"_s << 0;
    QTest::newRow("the drive folder itself") << QStringList{u"d:=@/roms"_s} << u"@/roms"_s << u"D:\\"_s << 0;
    QTest::newRow("a name that only begins alike")
        << QStringList{u"d:=@/roms"_s} << u"@/roms2/Game.gb"_s << QString() << noDrive;
    QTest::newRow("drive through a symlink")
        << QStringList{u"z:=/"_s, u"d:=@/link"_s} << u"@/roms/Game.gb"_s << u"D:\\Game.gb"_s << 0;
    QTest::newRow("file through a symlink")
        << QStringList{u"z:=/"_s} << u"@/link/Game.gb"_s << u"Z:\\@W\\roms\\Game.gb"_s << 0;
    QTest::newRow("no z:") << QStringList{u"c:=../drive_c"_s} << u"@/roms/Game.gb"_s << QString() << noDrive;
    QTest::newRow("no z:, in drive_c")
        << QStringList{u"c:=../drive_c"_s} << u"@/prefix/drive_c/x/G.gb"_s << u"C:\\x\\G.gb"_s << 0;
    // With no dosdevices folder at all, the usual z: and c: are taken for granted.
    QTest::newRow("new prefix: z:") << QStringList{u"-"_s} << u"@/roms/Game.gb"_s
                                    << u"Z:\\@W\\roms\\Game.gb"_s << 0;
    QTest::newRow("new prefix: c:") << QStringList{u"-"_s} << u"@/prefix/drive_c/Game.gb"_s
                                    << u"C:\\Game.gb"_s << 0;
    // A dosdevices folder with no links gives no drive, not even the default ones.
    QTest::newRow("empty dosdevices") << QStringList{} << u"@/roms/Game.gb"_s << QString() << noDrive;
    QTest::newRow("dangling and device links ignored")
        << QStringList{u"z:=/"_s, u"d:=@/gone"_s, u"e::=@/roms"_s, u"com1=@/roms"_s} << u"@/roms/Game.gb"_s
        << u"Z:\\@W\\roms\\Game.gb"_s << 0;
    QTest::newRow("blanks, brackets, letters") << usual << u"@/My Roms [GB]/Pokémon (Ñ) [!].gb"_s
                                               << u"Z:\\@W\\My Roms [GB]\\Pokémon (Ñ) [!].gb"_s << 0;
    QTest::newRow("question mark") << usual << u"@/roms/What?.gb"_s << QString() << forbidden;
    QTest::newRow("backslash") << usual << u"@/roms/a\\b.gb"_s << QString() << forbidden;
    QTest::newRow("colon in a folder") << usual << u"@/ro:ms/Game.gb"_s << QString() << forbidden;
    // A lone surrogate code unit cannot be written as a valid character, so the name is refused as
    // forbidden.
    QTest::newRow("name not UTF-8") << usual << u"@/roms/Pok"_s + QChar(0xDCE9) + u"mon.gb"_s << QString()
                                    << forbidden;
    const int reserved = int(WinePrefix::Unreachable::ForbiddenName);
    QTest::newRow("folder ending in a dot") << usual << u"@/Games./T.gb"_s << QString() << reserved;
    QTest::newRow("device name") << usual << u"@/roms/con.gb"_s << QString() << reserved;
    // Only exact device names count: COM10 and CONSOLE pass through unchanged.
    QTest::newRow("names only like devices")
        << usual << u"@/COM10/CONSOLE.gb"_s << u"Z:\\@W\\COM10\\CONSOLE.gb"_s << 0;
}

void TestLaunchPlan::windowsPath()
{
    QFETCH(QStringList, links);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(int, why);
    QTemporaryDir dir;
    // Canonical, so that a temporary folder reached through a symlink matches the resolved paths
    // the prefix returns.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QString prefix = root + u"/prefix"_s;
    QDir().mkpath(root + u"/roms/sub"_s);
    QVERIFY(QFile::link(root + u"/roms"_s, root + u"/link"_s));
    // The "-" row makes no prefix folders at all.
    if (links != QStringList{u"-"_s}) {
        QDir().mkpath(prefix + u"/drive_c"_s);
        QDir().mkpath(prefix + u"/dosdevices"_s);
        for (const QString &entry : links)
            link(prefix, entry.section(u'=', 0, 0), entry.section(u'=', 1).replace(u'@', root));
    }
    const WinePrefix wine(prefix);
    // Starts at a value that is no reason, so the check sees that the call really set it.
    WinePrefix::Unreachable reason = WinePrefix::Unreachable(-1);
    const std::optional<QString> result = wine.windowsPath(file.replace(u'@', root), &reason);
    if (expected.isEmpty()) {
        QVERIFY2(!result, qPrintable(result.value_or(QString())));
        QCOMPARE(int(reason), why);
    } else {
        QVERIFY(result);
        // For a root of /tmp/abc, "@W" becomes tmp\abc, so the expectation reads
        // Z:\tmp\abc\roms\Game.gb.
        QCOMPARE(*result, expected.replace(u"@W"_s, root.mid(1).replace(u'/', u'\\')));
    }
}

void TestLaunchPlan::windowsEmulator()
{
    FakeWinePrefix s;
    const QString rom = Fixtures::writeFile(s.root + u"/My Roms/Game.gb"_s, "rom");
    const QString romSeen = s.seen(rom);
    const QString emulatorSeen = s.seen(s.emulator);

    const LaunchPlan plan = LaunchPlan::make({.emulator = s.emulator,
        .rom = rom,
        .mode = Mode::NeverShort,
        .workingFolder = s.root + u"/My Roms"_s,
        .environment = s.environment});
    QVERIFY(plan.ok());
    QCOMPARE(plan.kind(), EmulatorKind::Windows);
    QCOMPARE(plan.prefix().path(), s.prefix);
    // The emulator is not quoted in the line; the ROM is, and both appear as the emulator sees
    // them.
    QCOMPARE(plan.fullCommandLine(), emulatorSeen + u" \""_s + romSeen + u'"');
    // Without a short copy the preview and the full line are the same.
    QCOMPARE(plan.previewCommandLine(), plan.fullCommandLine());
    QVERIFY(!plan.usesShortCopy());

    const EmulatorCommand command = plan.command();
    QCOMPARE(command.program, s.root + u"/bin/wine"_s);
    // wine gets the emulator's Unix path but the ROM in its Windows form.
    QCOMPARE(command.arguments, (QStringList{s.emulator, romSeen}));
    QCOMPARE(command.workingFolder, s.root + u"/My Roms"_s);
    QCOMPARE(command.commandLine, plan.fullCommandLine());
    QCOMPARE(command.environment.value(u"WINEPREFIX"_s), s.prefix);
    QCOMPARE(command.environment.value(u"WINEDEBUG"_s), u"-all"_s);
    QCOMPARE(command.emulatorName, u"tovy.exe"_s);
    QVERIFY(command.madeCopy.isEmpty());
    // Windows launches get a longer watch than the 3000 ms of a native one in nativeEmulator.
    QVERIFY(command.watchTime > std::chrono::seconds(3));

    // The user's own debug channels are kept.
    s.environment.insert(u"WINEDEBUG"_s, u"+relay"_s);
    const LaunchPlan debugging
        = LaunchPlan::make({.emulator = s.emulator, .rom = rom, .environment = s.environment});
    QCOMPARE(debugging.command().environment.value(u"WINEDEBUG"_s), u"+relay"_s);
}

void TestLaunchPlan::windowsShortCopy()
{
    FakeWinePrefix s;
    const QString rom = Fixtures::writeFile(s.root + u"/My Roms/Game.gb"_s, "rom");
    // The ROM is read-only, so the writable check below proves that the copy does not keep its
    // mode.
    QFile::setPermissions(rom, QFile::ReadOwner);
    const QString emulatorSeen = s.seen(s.emulator);
    const LaunchPlan plan = LaunchPlan::make(
        {.emulator = s.emulator, .rom = rom, .mode = Mode::AlwaysShort, .environment = s.environment});
    QVERIFY(plan.ok());
    QVERIFY(plan.usesShortCopy());
    QCOMPARE(plan.shortCopyFolder(), s.prefix + u"/drive_c"_s);
    // The preview leaves the path unquoted, while the command line built by command() quotes it.
    QCOMPARE(plan.previewCommandLine(), emulatorSeen + u" C:\\Game.gb"_s);
    // Planning alone copies nothing.
    QVERIFY(!QFileInfo::exists(s.prefix + u"/drive_c/Game.gb"_s));

    const EmulatorCommand first = plan.command();
    QCOMPARE(first.madeCopy, s.prefix + u"/drive_c/Game.gb"_s);
    QCOMPARE(Fixtures::readFile(first.madeCopy), QByteArray("rom"));
    QVERIFY(QFileInfo(first.madeCopy).isWritable());
    QCOMPARE(first.commandLine, emulatorSeen + u" \"C:\\Game.gb\""_s);
    QCOMPARE(first.arguments, (QStringList{s.emulator, u"C:\\Game.gb"_s}));

    // The name is taken now: the next copy gets another and the first is kept.
    const EmulatorCommand second = plan.command();
    // Each command() call copies again, and a taken name gains ~2 before the suffix.
    QCOMPARE(second.madeCopy, s.prefix + u"/drive_c/Game~2.gb"_s);
    QCOMPARE(second.arguments.at(1), u"C:\\Game~2.gb"_s);
    QCOMPARE(Fixtures::readFile(first.madeCopy), QByteArray("rom"));

    // A ROM already at the root of C: is used where it is.
    const LaunchPlan atRoot = LaunchPlan::make({.emulator = s.emulator,
        .rom = first.madeCopy,
        .mode = Mode::AlwaysShort,
        .environment = s.environment});
    // The ROM is already at C:'s root, so no copy is made and its own Windows path is passed.
    const EmulatorCommand itself = atRoot.command();
    QVERIFY(itself.madeCopy.isEmpty());
    QCOMPARE(itself.arguments.at(1), u"C:\\Game.gb"_s);
}

void TestLaunchPlan::autoLimitOnWindowsPaths_data()
{
    QTest::addColumn<int>("windowsLength");
    QTest::addColumn<bool>("shortForm");
    QTest::newRow("126") << 126 << false;
    // 126 keeps the full line and 127 switches to the short copy; the switch depends on the
    // Windows line, not the Unix one.
    QTest::newRow("127") << 127 << true;
}

void TestLaunchPlan::autoLimitOnWindowsPaths()
{
    QFETCH(int, windowsLength);
    QFETCH(bool, shortForm);
    FakeWinePrefix s;
    // Each path gains "Z:" under Wine: the limit is counted on what the emulator sees.
    const QString emulatorSeen = s.seen(s.emulator);
    const QString folder = s.root + u"/r/"_s;
    // The Windows line is emulator + ' "' + "Z:" + folder + name + ".gb" + '"': the 3 counts the
    // blank and both quotes, the 2 counts "Z:" and the last 3 counts ".gb".
    const qsizetype nameLength = windowsLength - (emulatorSeen.size() + 3 + 2 + folder.size() + 3);
    QVERIFY(nameLength > 0);
    const QString rom = Fixtures::writeFile(folder + QString(nameLength, u'g') + u".gb"_s, "rom");
    const QString unixLine = CommandLine::fullLine(s.emulator, rom);
    // The Unix line lacks the two "Z:" prefixes, so it is 4 shorter: 122 or 123, both below the
    // switch point.
    QCOMPARE(unixLine.size(), windowsLength - 4);

    const LaunchPlan plan = LaunchPlan::make(
        {.emulator = s.emulator, .rom = rom, .mode = Mode::AutoShort, .environment = s.environment});
    QCOMPARE(plan.fullCommandLine().size(), windowsLength);
    QCOMPARE(plan.usesShortCopy(), shortForm);
    // With the copy the ROM argument starts at C:\.
    QCOMPARE(plan.command().arguments.at(1).startsWith(u"C:\\"_s), shortForm);
}

void TestLaunchPlan::romNoDriveReaches()
{
    // A prefix without z:: the emulator lives in drive_c and the ROM outside every drive is
    // given through a copy in C:, whatever the mode.
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QString prefix = root + u"/prefix"_s;
    QDir().mkpath(prefix + u"/drive_c"_s);
    // Only c: exists, so nothing outside drive_c can be reached.
    link(prefix, u"c:"_s, u"../drive_c"_s);
    const QString emulator = Fixtures::writeFile(prefix + u"/drive_c/Tovy/tovy.exe"_s, "MZ");
    const QString rom = Fixtures::writeFile(root + u"/roms/Game.gb"_s, "rom");
    QProcessEnvironment environment;
    const QString wine = Fixtures::writeFile(root + u"/bin/wine"_s, "#!/bin/sh\n");
    QFile::setPermissions(wine, QFile::ReadOwner | QFile::ExeOwner);
    environment.insert(u"PATH"_s, root + u"/bin"_s);
    environment.insert(u"WINEPREFIX"_s, prefix);

    const LaunchPlan plan = LaunchPlan::make(
        {.emulator = emulator, .rom = rom, .mode = Mode::NeverShort, .environment = environment});
    QVERIFY(plan.ok());
    // A copy is used even under NeverShort, because the ROM cannot be reached any other way.
    QVERIFY(plan.usesShortCopy());
    const EmulatorCommand command = plan.command();
    QCOMPARE(command.commandLine, u"C:\\Tovy\\tovy.exe \"C:\\Game.gb\""_s);
    QCOMPARE(command.madeCopy, prefix + u"/drive_c/Game.gb"_s);

    // Names Windows cannot take are refused, with the reason, before anything is copied.
    const QString odd = Fixtures::writeFile(root + u"/roms/What?.gb"_s, "rom");
    const LaunchPlan refused = LaunchPlan::make(
        {.emulator = emulator, .rom = odd, .mode = Mode::AlwaysShort, .environment = environment});
    QCOMPARE(refused.problem(), LaunchPlan::Problem::RomUnreachable);
    QVERIFY(refused.problemText(true).contains(u"What?.gb"_s));
    QVERIFY(refused.problemText(false).contains(u"carácter"_s));
    // Refusal happens at planning time, so no file with that name ever appears in drive_c.
    QVERIFY(!QFileInfo::exists(prefix + u"/drive_c/What?.gb"_s));

    // An emulator no drive reaches cannot be named to Wine.
    const QString outside = Fixtures::writeFile(root + u"/emu/tovy.exe"_s, "MZ");
    const LaunchPlan unreachable
        = LaunchPlan::make({.emulator = outside, .rom = rom, .environment = environment});
    // The emulator has no Windows path, so the plan fails rather than copying anything.
    QCOMPARE(unreachable.problem(), LaunchPlan::Problem::EmulatorUnreachable);
    QVERIFY(unreachable.problemText(true).contains(outside));
}

void TestLaunchPlan::wineMissing()
{
    FakeWinePrefix s;
    const QString rom = Fixtures::writeFile(s.root + u"/roms/Game.gb"_s, "rom");
    QDir().mkpath(s.root + u"/empty"_s);
    // A PATH holding only an empty folder means no wine can be found.
    s.environment.insert(u"PATH"_s, s.root + u"/empty"_s);
    const LaunchPlan plan = LaunchPlan::make(
        {.emulator = s.emulator, .rom = rom, .mode = Mode::AlwaysShort, .environment = s.environment});
    QVERIFY(!plan.ok());
    QCOMPARE(plan.problem(), LaunchPlan::Problem::WineMissing);
    QCOMPARE(plan.problemText(true),
        u"\"tovy.exe\" is a Windows program and needs Wine to run, but Wine is not installed. "
        u"Install it (for example: apt install wine) and try again."_s);
    QCOMPARE(plan.problemText(false),
        u"\"tovy.exe\" es un programa de Windows y necesita Wine para funcionar, pero Wine no está "
        u"instalado. "
        u"Instálelo (por ejemplo: apt install wine) y vuelva a intentarlo."_s);
    // Even under AlwaysShort, a plan that failed leaves drive_c empty.
    QCOMPARE(
        QDir(s.prefix + u"/drive_c"_s).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // A native emulator needs no Wine.
    const QString script = Fixtures::writeFile(s.root + u"/emu/tovy"_s, "#!/bin/sh\n");
    QVERIFY(LaunchPlan::make({.emulator = script, .rom = rom, .environment = s.environment}).ok());
}

void TestLaunchPlan::nativeEmulator()
{
    QTemporaryDir dir;
    const QString emulator = Fixtures::writeFile(dir.path() + u"/emu/tovy"_s, "#!/bin/sh\n");
    const QString shortFolder = PlatformPaths::shortCopyFolder();
    const QString deep = dir.path() + u"/a/long/way/down/to/the/roms/"_s;
    const QString longRom = Fixtures::writeFile(deep + u"Long Game.gb"_s, "rom");
    // "/Long Game.gb" is 13 characters, so this ensures the copy's path is shorter than the ROM's
    // own.
    QVERIFY(longRom.size() > shortFolder.size() + 13);

    const LaunchPlan plan
        = LaunchPlan::make({.emulator = emulator, .rom = longRom, .mode = Mode::NeverShort});
    QVERIFY(plan.ok());
    QCOMPARE(plan.kind(), EmulatorKind::Script);
    const EmulatorCommand command = plan.command();
    QCOMPARE(command.program, emulator);
    QCOMPARE(command.arguments, QStringList{longRom});
    QCOMPARE(command.commandLine, emulator + u" \""_s + longRom + u'"');
    // A plan made without a working folder gives an empty one to the command.
    QCOMPARE(command.workingFolder, QString());
    QCOMPARE(command.watchTime, std::chrono::milliseconds(3000));

    const LaunchPlan always
        = LaunchPlan::make({.emulator = emulator, .rom = longRom, .mode = Mode::AlwaysShort});
    QVERIFY(always.usesShortCopy());
    QCOMPARE(always.previewCommandLine(), emulator + u' ' + shortFolder + u"/Long Game.gb"_s);
    const EmulatorCommand copied = always.command();
    QCOMPARE(copied.madeCopy, shortFolder + u"/Long Game.gb"_s);
    QCOMPARE(copied.arguments, QStringList{copied.madeCopy});
    QCOMPARE(copied.commandLine, emulator + u" \""_s + copied.madeCopy + u'"');
    // Removed so that a later make of the same name is not moved to a ~2 name.
    QFile::remove(copied.madeCopy);

    // A copy that would not be shorter than the ROM's own path is not made.
    QVERIFY(QDir::setCurrent(dir.path()));
    Fixtures::writeFile(dir.path() + u"/G.gb"_s, "rom");
    const LaunchPlan shortPath
        = LaunchPlan::make({.emulator = emulator, .rom = u"G.gb"_s, .mode = Mode::AlwaysShort});
    QVERIFY(!shortPath.usesShortCopy());
    const EmulatorCommand asIs = shortPath.command();
    QVERIFY(asIs.madeCopy.isEmpty());
    QCOMPARE(asIs.arguments, QStringList{u"G.gb"_s});
    QVERIFY(!QFileInfo::exists(shortFolder + u"/G.gb"_s));

    // Nothing stored: the command line names no emulator, the found file is started.
    const LaunchPlan found
        = LaunchPlan::make({.emulator = QString(), .program = u"emu/tovy"_s, .rom = longRom});
    QCOMPARE(found.command().program, emulator);
    // With no emulator stored, the line starts with the blank before the quoted ROM.
    QCOMPARE(found.fullCommandLine(), u" \""_s + longRom + u'"');
}

void TestLaunchPlan::optionPaths()
{
    FakeWinePrefix s;
    const WinePrefix prefix(s.prefix);
    const SoundFolder windows = soundFolderFor(EmulatorKind::Windows, prefix);
    QCOMPARE(windows.folder, s.prefix + u"/drive_c/sndfiles"_s);
    QCOMPARE(AudioVideoOptions::recordingText(true, windows.named, u"My Song"_s, windows.separator),
        u"-logsnd c:\\sndfiles\\My_Song.snd "_s);
    QCOMPARE(prefix.windowsPath(windows.folder), u"C:\\sndfiles"_s);
    const SoundFolder native = soundFolderFor(EmulatorKind::Elf, prefix);
    QCOMPARE(native.folder, PlatformPaths::soundFolder());
    QCOMPARE(AudioVideoOptions::recordingText(true, native.named, u"x"_s, native.separator),
        u"-logsnd "_s + PlatformPaths::soundFolder() + u"/x.snd "_s);

    const QString picture = s.root + u"/pics/fondo.bmp"_s;
    QCOMPARE(backgroundPathFor(EmulatorKind::Windows, prefix, picture).seen, s.seen(picture));
    QCOMPARE(backgroundPathFor(EmulatorKind::Script, prefix, picture).seen, picture);
    // A settings file from Windows names the picture by its drive already.
    QCOMPARE(backgroundPathFor(EmulatorKind::Windows, prefix, u"D:\\Fondos\\a.bmp"_s).seen,
        u"D:\\Fondos\\a.bmp"_s);

    // The kind is read from the file; only a Windows emulator has a prefix.
    const EmulatorTarget windowsTarget = EmulatorTarget::ofProgram(s.emulator, s.environment);
    QCOMPARE(windowsTarget.kind, EmulatorKind::Windows);
    QCOMPARE(windowsTarget.prefix.path(), s.prefix);
    const QString script = Fixtures::writeFile(s.root + u"/emu/tovy"_s, "#!/bin/sh\n");
    QCOMPARE(EmulatorTarget::ofProgram(script, s.environment).kind, EmulatorKind::Script);

    // Drive C: pointed elsewhere holds the recordings and short copies.
    QDir().mkpath(s.root + u"/elsewhere"_s);
    QVERIFY(QFile::remove(s.prefix + u"/dosdevices/c:"_s));
    link(s.prefix, u"c:"_s, s.root + u"/elsewhere"_s);
    // The prefix made before the link changed follows the new c: link, so drive links are read at
    // the time of each call.
    QCOMPARE(prefix.soundFolder(), s.root + u"/elsewhere/sndfiles"_s);
    QCOMPARE(prefix.windowsPath(prefix.soundFolder()), u"C:\\sndfiles"_s);
}

QTEST_GUILESS_MAIN(TestLaunchPlan)
#include "tst_launchplan.moc"
