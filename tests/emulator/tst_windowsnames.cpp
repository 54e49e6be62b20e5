/*
 * Checks the rules for names and paths handed to Windows emulators under Wine, and how native
 * emulators are exempt from them. It covers the option paths Tovy.cfg cannot hold, the names
 * Windows refuses, how LaunchPlan reaches or refuses an emulator and a ROM with such names, which
 * locale variables it sets, and what the launch watch is given. Each test builds a FakeWinePrefix
 * and passes its environment to LaunchPlan::make; s.seen gives the Windows form a path is expected
 * to take. Data functions feed one row at a time to their test, and problem values are stored and
 * compared as int.
 */
#include "FakeEmulator.h"
#include "Fixtures.h"
#include "core/common/NativeNames.h"
#include "core/emulator/EmulatorTarget.h"
#include "core/emulator/LaunchPlan.h"
#include "core/emulator/WindowsNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using CommandLine::Mode;

// What a Windows emulator can be given: names Windows refuses, places and names Tovy.cfg cannot
// hold, the locale Wine decodes its arguments in, and the watch of a start under Wine.
class TestWindowsNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void optionPathProblems_data();
    void optionPathProblems();
    void windowsNames_data();
    void windowsNames();
    void namesWindowsCannotTake();
    void wineLocale_data();
    void wineLocale();
    void wineWatch();

private:
    // Lives as long as the test object, so the folders set in initTestCase stay valid for every
    // test function.
    QTemporaryDir m_xdg;
};

void TestWindowsNames::initTestCase()
{
    // Cache and runtime locations resolved through these variables then fall inside m_xdg for the
    // whole run.
    qputenv("XDG_RUNTIME_DIR", m_xdg.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_xdg.path() + u"/cache"_s).toLocal8Bit());
}

void TestWindowsNames::optionPathProblems_data()
{
    // "@" is the test folder; a background picture or a recording's file name, for an emulator.
    QTest::addColumn<bool>("picture"); // else a file name
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("badName");
    using P = OptionPath::Problem;
    // Windows-1252 holds ñ but not ł, so the same folder gives NotWindows1252 in one row and None
    // in the next.
    QTest::newRow("picture outside Windows-1252")
        << true << true << u"@/pics/fondo ł.bmp"_s << int(P::NotWindows1252) << QString();
    QTest::newRow("picture in Windows-1252")
        << true << true << u"@/pics/fondo ñ.bmp"_s << int(P::None) << QString();
    // The folder part ends in a dot, so the problem is ForbiddenName and badName is that one part,
    // not the whole path.
    QTest::newRow("picture in a folder Windows cannot name")
        << true << true << u"@/Fondos./a.bmp"_s << int(P::ForbiddenName) << u"Fondos."_s;
    // A path already in Windows form is still checked for its characters.
    QTest::newRow("Windows form outside Windows-1252")
        << true << true << u"D:\\ł.bmp"_s << int(P::NotWindows1252) << QString();
    // A native emulator takes any name, so ł gives no problem.
    QTest::newRow("native picture, any name")
        << true << false << u"@/pics/fondo ł.bmp"_s << int(P::None) << QString();
    // Rows with picture false go to fileNameFor, which gets no prefix; a bare name is checked on
    // its own.
    QTest::newRow("recording") << false << true << u"Mi_tema.snd"_s << int(P::None) << QString();
    QTest::newRow("recording outside Windows-1252")
        << false << true << u"ł.snd"_s << int(P::NotWindows1252) << QString();
    // CON is refused even with an extension, as Windows reserves device names whatever follows the
    // dot.
    QTest::newRow("recording with a device name")
        << false << true << u"CON.snd"_s << int(P::ForbiddenName) << u"CON.snd"_s;
    QTest::newRow("recording with a forbidden character")
        << false << true << u"a?.snd"_s << int(P::ForbiddenCharacter) << u"a?.snd"_s;
    QTest::newRow("native recording, any name") << false << false << u"ł.snd"_s << int(P::None) << QString();
}

void TestWindowsNames::optionPathProblems()
{
    QFETCH(bool, picture);
    QFETCH(bool, windows);
    QFETCH(QString, path);
    QFETCH(int, problem);
    QFETCH(QString, badName);
    FakeWinePrefix s;
    // Rows start with "@", which becomes the prefix's root, so they do not depend on where the
    // temporary folder is.
    path.replace(u'@', s.root);
    const EmulatorKind kind = windows ? EmulatorKind::Windows : EmulatorKind::Elf;
    // Pictures go through backgroundPathFor, which is given the Wine prefix; file names go through
    // fileNameFor, which is given only the kind.
    const OptionPath seen
        = picture ? backgroundPathFor(kind, WinePrefix(s.prefix), path) : fileNameFor(kind, path);
    QCOMPARE(int(seen.problem), problem);
    QCOMPARE(seen.badName, badName);
    // Only when there is no problem: a Windows picture must come back in the form s.seen gives,
    // and every other case unchanged.
    if (seen.ok())
        QCOMPARE(seen.seen, windows && picture ? s.seen(path) : path);
    // Both forms of reason, with true and with false, must name the encoding.
    if (seen.problem == OptionPath::Problem::NotWindows1252) {
        QVERIFY(seen.reason(false).contains(u"Windows-1252"_s));
        QVERIFY(seen.reason(true).contains(u"Windows-1252"_s));
    }
}

void TestWindowsNames::windowsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    const int none = int(WindowsNames::Problem::None);
    const int character = int(WindowsNames::Problem::ForbiddenCharacter);
    const int reserved = int(WindowsNames::Problem::ForbiddenName);
    QTest::newRow("plain") << u"Pokémon (Ñ) [!].gb"_s << none;
    // A trailing dot or blank, or a name made only of dots, is ForbiddenName.
    QTest::newRow("ends in a dot") << u"Games."_s << reserved;
    QTest::newRow("ends in a blank") << u"Games "_s << reserved;
    QTest::newRow("dots only") << u"..."_s << reserved;
    QTest::newRow("CON") << u"CON"_s << reserved;
    // Device names must match regardless of case and with any extension, even a double one or one
    // after a blank.
    QTest::newRow("con.gb") << u"con.gb"_s << reserved;
    QTest::newRow("Nul.tar.gz") << u"Nul.tar.gz"_s << reserved;
    QTest::newRow("CON .gb") << u"CON .gb"_s << reserved;
    QTest::newRow("PRN") << u"prn"_s << reserved;
    QTest::newRow("AUX.snd") << u"AUX.snd"_s << reserved;
    QTest::newRow("COM1") << u"COM1"_s << reserved;
    QTest::newRow("com9.txt") << u"com9.txt"_s << reserved;
    QTest::newRow("LPT5") << u"LPT5"_s << reserved;
    // Not reserved: COM and LPT count only with one digit from 1 to 9, and a device name only as
    // the whole part before the dot.
    QTest::newRow("COM0") << u"COM0"_s << none;
    QTest::newRow("COM10") << u"COM10"_s << none;
    QTest::newRow("CONSOLE") << u"CONSOLE.gb"_s << none;
    // Control characters and the row named not UTF-8 fall under ForbiddenCharacter, like ':' and
    // '?'.
    QTest::newRow("colon") << u"a:b.gb"_s << character;
    QTest::newRow("question mark") << u"What?.gb"_s << character;
    QTest::newRow("tab") << u"a\tb.gb"_s << character;
    QTest::newRow("not UTF-8") << u"Pok"_s + QChar(0xDCE9) + u"mon.gb"_s << character;
}

void TestWindowsNames::windowsNames()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    // Each name is checked alone, then as the middle part of a longer path; pathFault must report
    // that part alone, and no name where problem is 0, which the rows use as None.
    QCOMPARE(int(WindowsNames::nameProblem(name)), problem);
    const WindowsNames::Fault fault = WindowsNames::pathFault(u"ok/"_s + name + u"/fine.gb"_s);
    QCOMPARE(int(fault.problem), problem);
    QCOMPARE(fault.name, problem == 0 ? QString() : name);
}

void TestWindowsNames::namesWindowsCannotTake()
{
    FakeWinePrefix s;
    const QString rom = Fixtures::writeFile(s.root + u"/roms/Game.gb"_s, "rom");

    // Wine is given the emulator by its Linux path and reaches a folder named with ':' through Z:.
    const QString colon = Fixtures::writeFile(s.root + u"/Emu: X/tovy.exe"_s, "MZ");
    const LaunchPlan reached
        = LaunchPlan::make({.emulator = colon, .rom = rom, .environment = s.environment});
    QVERIFY2(reached.ok(), qPrintable(reached.problemText(true)));
    // The arguments keep the emulator's Linux path and give the ROM in its Windows form. The full
    // command line shows the emulator in Windows form, then the quoted ROM.
    QCOMPARE(reached.command().arguments, (QStringList{colon, s.seen(rom)}));
    QVERIFY(reached.fullCommandLine().startsWith(s.seen(colon) + u" \""_s));

    // Bytes that are not UTF-8 in its name cannot pass through Wine's decoding: said so.
    const QString raw = s.root + u"/Emu "_s + QChar(0xDCE9) + u"/tovy.exe"_s;
    QVERIFY(QDir().mkpath(s.root + u"/unused"_s));
    // The folder with the odd name is made through NativeNames::encode. The file is written under
    // an ordinary name first, then renamed into the raw path.
    QCOMPARE(::mkdir(NativeNames::encode(s.root + u"/Emu "_s + QChar(0xDCE9)).constData(), 0700), 0);
    Fixtures::writeFile(s.root + u"/unused/tovy.exe"_s, "MZ");
    QCOMPARE(::rename(QFile::encodeName(s.root + u"/unused/tovy.exe"_s).constData(),
                 NativeNames::encode(raw).constData()),
        0);
    // Removes the raw file, then its folder, since rmdir needs an empty folder.
    const auto removeRaw = qScopeGuard([&] {
        ::unlink(NativeNames::encode(raw).constData());
        ::rmdir(NativeNames::encode(s.root + u"/Emu "_s + QChar(0xDCE9)).constData());
    });
    const LaunchPlan undecodable
        = LaunchPlan::make({.emulator = raw, .rom = rom, .environment = s.environment});
    QCOMPARE(undecodable.problem(), LaunchPlan::Problem::EmulatorUnreachable);
    // The English text names the part of the path at fault and the path given.
    QCOMPARE(undecodable.problemText(true),
        u"Wine cannot start \"%1\": the name \"tovy.exe\" in its path is not valid UTF-8 text."_s.arg(raw));

    // A ROM in a folder Windows cannot name is given through a copy in C:, whatever the mode.
    const QString dotted = Fixtures::writeFile(s.root + u"/Games./T.gb"_s, "rom");
    // Games. ends in a dot; even with NeverShort the ROM is copied, passed as C:\T.gb, and
    // madeCopy holds the ROM's bytes.
    const LaunchPlan copied = LaunchPlan::make(
        {.emulator = s.emulator, .rom = dotted, .mode = Mode::NeverShort, .environment = s.environment});
    QVERIFY(copied.ok());
    QVERIFY(copied.usesShortCopy());
    const EmulatorCommand command = copied.command();
    QCOMPARE(command.arguments.at(1), u"C:\\T.gb"_s);
    QCOMPARE(Fixtures::readFile(command.madeCopy), QByteArray("rom"));

    // A ROM whose own name Windows cannot take is refused, with the name and the reason.
    const QString device = Fixtures::writeFile(s.root + u"/roms/CON.gb"_s, "rom");
    // AlwaysShort would copy the ROM, yet a ROM named CON.gb is refused before any copy reaches
    // drive_c; the Spanish text says reserved name too.
    const LaunchPlan refused = LaunchPlan::make(
        {.emulator = s.emulator, .rom = device, .mode = Mode::AlwaysShort, .environment = s.environment});
    QCOMPARE(refused.problem(), LaunchPlan::Problem::RomUnreachable);
    QCOMPARE(refused.problemText(true),
        u"\"tovy.exe\" cannot open \"%1\" under Wine: Windows does not allow the name \"CON.gb\" (it ends "
        u"in a dot or a blank, or it is a reserved name such as CON, NUL, PRN, AUX, COM1 or LPT1)."_s.arg(
            device));
    QVERIFY(refused.problemText(false).contains(u"nombre reservado"_s));
    QVERIFY(!QFileInfo::exists(s.prefix + u"/drive_c/CON.gb"_s));
}

void TestWindowsNames::wineLocale_data()
{
    QTest::addColumn<QStringList>("locale"); // the locale variables of the user's environment
    QTest::addColumn<QString>("set"); // the variable the launch sets, with its value; empty: none
    QTest::newRow("no locale at all (env -i)") << QStringList{} << u"LC_CTYPE=C.UTF-8"_s;
    QTest::newRow("UTF-8 already") << QStringList{u"LANG=C.UTF-8"_s} << QString();
    // Both spellings, utf8 and UTF-8, count as UTF-8.
    QTest::newRow("utf8 spelling") << QStringList{u"LANG=es_ES.utf8"_s} << QString();
    QTest::newRow("legacy language without a UTF-8 locale")
        << QStringList{u"LANG=xx_XX.ISO-8859-1"_s} << u"LC_CTYPE=C.UTF-8"_s;
    // LC_ALL outranks LC_CTYPE and LANG, so a non-UTF-8 LC_ALL is itself replaced. A non-UTF-8
    // LC_CTYPE is replaced while LANG stays, and with none set, LC_CTYPE is added.
    QTest::newRow("LC_ALL overrides") << QStringList{u"LANG=C.UTF-8"_s, u"LC_ALL=C"_s} << u"LC_ALL=C.UTF-8"_s;
    QTest::newRow("LC_CTYPE overrides LANG")
        << QStringList{u"LANG=C.UTF-8"_s, u"LC_CTYPE=POSIX"_s} << u"LC_CTYPE=C.UTF-8"_s;
}

void TestWindowsNames::wineLocale()
{
    QFETCH(QStringList, locale);
    QFETCH(QString, set);
    FakeWinePrefix s;
    // The name is the text before the first '=', and the value is everything after it, so a value
    // holding '=' stays whole.
    for (const QString &entry : locale)
        s.environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    const QString rom = Fixtures::writeFile(s.root + u"/roms/Juego (Ñ).gb"_s, "rom");
    const EmulatorCommand command
        = LaunchPlan::make({.emulator = s.emulator, .rom = rom, .environment = s.environment}).command();
    QProcessEnvironment expected = s.environment;
    if (!set.isEmpty())
        expected.insert(set.section(u'=', 0, 0), set.section(u'=', 1));
    // Only the three locale variables are compared between the command and the expected
    // environment.
    for (const QString &name : {u"LANG"_s, u"LC_ALL"_s, u"LC_CTYPE"_s})
        QCOMPARE(command.environment.value(name), expected.value(name));

    // A native emulator decodes nothing: its environment is the user's.
    const QString native = Fixtures::writeFile(s.root + u"/emu/tovy"_s, "#!/bin/sh\n");
    const EmulatorCommand direct
        = LaunchPlan::make({.emulator = native, .rom = rom, .environment = s.environment}).command();
    // The whole environment must be equal, not only the locale variables.
    QCOMPARE(direct.environment, s.environment);
}

void TestWindowsNames::wineWatch()
{
    FakeWinePrefix s;
    const QString rom = Fixtures::writeFile(s.root + u"/roms/Game.gb"_s, "rom");
    const auto commandFor = [&](const QString &emulator) {
        return LaunchPlan::make({.emulator = emulator, .rom = rom, .environment = s.environment}).command();
    };
    // A prefix Wine has not made yet: its first start makes it.
    EmulatorCommand command = commandFor(s.emulator);
    // windowsProgramName is the exe's file name, and newWinePrefix holds while the prefix has no
    // system.reg.
    QCOMPARE(command.windowsProgramName, u"tovy.exe"_s);
    QVERIFY(command.newWinePrefix);
    Fixtures::writeFile(s.prefix + u"/system.reg"_s, "WINE REGISTRY Version 2\n");
    QVERIFY(!commandFor(s.emulator).newWinePrefix);
    // Linux keeps 15 bytes of a process name.
    const QString longName = Fixtures::writeFile(s.root + u"/emu dir/Émulateur de Tovy.exe"_s, "MZ");
    // É takes two bytes in UTF-8, so "mulateur de T" fills the other thirteen and the rest of the
    // name is cut.
    QCOMPARE(
        NativeNames::encode(commandFor(longName).windowsProgramName), QByteArray("\xC3\x89mulateur de T"));
    // A native emulator is watched from its own start.
    const QString native = Fixtures::writeFile(s.root + u"/emu/tovy"_s, "#!/bin/sh\n");
    command = commandFor(native);
    // No Windows program name and no new prefix for a native emulator.
    QVERIFY(command.windowsProgramName.isEmpty());
    QVERIFY(!command.newWinePrefix);
}

QTEST_GUILESS_MAIN(TestWindowsNames)
#include "tst_windowsnames.moc"
