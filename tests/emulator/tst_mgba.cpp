/*
 * Tests how MgbaOptions and LaunchPlan handle mGBA: recognising it from a path, link or script;
 * turning the option lines into mGBA arguments; picking out cheat codes; and writing the cheats
 * file into the cache. startLines gives a baseline of option lines, and each data row patches it
 * with "n=text" entries before the expected arguments are compared. initTestCase runs before every
 * other slot and points XDG_CACHE_HOME and XDG_RUNTIME_DIR into m_dir, so the cheats files written
 * by cheatsFileInTheCache and launchCommand land in the temporary folder.
 */
#include "Fixtures.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/LaunchPlan.h"
#include "core/emulator/MgbaOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// mGBA as the located emulator: how it is recognised, what the option lines become on its
// command line, and the cheats file of the active codes.
class TestMgba : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recognised_data();
    void recognised();
    void options_data();
    void options();
    void codesAndCheatsFile();
    void cheatsFileInTheCache();
    void launchCommand();

private:
    // Lives for the whole run, so the cache and runtime folders set in initTestCase stay valid for
    // every slot.
    QTemporaryDir m_dir;
};

namespace {

// The option lines after a start with no settings file, as the dialogs leave them.
QStringList startLines()
{
    QStringList lines = ConfigTemplate::initialLines();
    lines[4] = u"-sound 1 "_s;
    lines[12] = u"-stereo 1"_s;
    lines[13] = u"-vol 7"_s;
    lines[14] = u"-video 0"_s;
    lines[15] = u";xxxxx"_s;
    for (int n = 20; n < 24; ++n)
        lines[n] = n == 23 ? u"-br 0"_s : QString();
    lines[29] = u" "_s;
    return lines;
}

// Each setting becomes a "-C" pair, e.g. {"mute=0", "volume=119"} gives -C mute=0 -C volume=119.
QStringList configs(const QStringList &settings)
{
    QStringList arguments;
    for (const QString &setting : settings)
        arguments << u"-C"_s << setting;
    return arguments;
}

// Fills gb.pal[0] to gb.pal[11] by cycling the four colours with i % 4, so colours needs at least
// four entries. The uint is printed in decimal, e.g. 0xFFFFFF becomes 16777215.
QStringList palette(const QList<uint> &colours)
{
    QStringList settings;
    for (int i = 0; i < 12; ++i)
        settings << u"gb.pal[%1]=%2"_s.arg(i).arg(colours.at(i % 4));
    return settings;
}

} // namespace

void TestMgba::initTestCase()
{
    // Must be set before any writeCheatsFile call; cheatsFileInTheCache expects its files under
    // this cache folder.
    qputenv("XDG_CACHE_HOME", (m_dir.path() + u"/cache"_s).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
}

void TestMgba::recognised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "->target" makes a link to a file of that name
    QTest::addColumn<bool>("mgba");
    // Split into two literals because E is a hex digit: written as one, "\x7fELF" would make the
    // escape swallow it.
    const QByteArray elf("\x7f"
                         "ELF");
    QTest::newRow("mgba") << u"mgba"_s << elf << true;
    QTest::newRow("mgba-qt") << u"mgba-qt"_s << elf << true;
    QTest::newRow("mgba-sdl") << u"mgba-sdl"_s << elf << true;
    QTest::newRow("AppImage") << u"mGBA-0.10.1-x64.AppImage"_s << elf << true;
    QTest::newRow("Flatpak export") << u"io.mgba.mGBA"_s
                                    << QByteArray("#!/bin/sh\nexec flatpak run io.mgba.mGBA \"$@\"\n")
                                    << true;
    QTest::newRow("another emulator") << u"tovy"_s << elf << false;
    // A name that merely begins with "mgba" is not enough.
    QTest::newRow("a name that only starts alike") << u"mgbax"_s << elf << false;
    // Only the link's target carries the mGBA name; the link itself is called "gba".
    QTest::newRow("link to mgba-qt") << u"gba"_s << QByteArray("->mgba-qt") << true;
    QTest::newRow("wrapper script") << u"play"_s
                                    << QByteArray("#!/bin/sh\nexec /usr/games/mgba-qt -f \"$@\"\n") << true;
    // The word mgba sits only in a comment, while the exec line runs another program.
    QTest::newRow("script naming it in a comment")
        << u"play"_s << QByteArray("#!/bin/sh\n# not mgba\nexec tovy \"$@\"\n") << false;
}

void TestMgba::recognised()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, mgba);
    QTemporaryDir dir;
    const QString path = dir.path() + u'/' + name;
    // For "->" rows, a real ELF file is written under real/ and the tested path becomes a symlink
    // to it.
    if (content.startsWith("->")) {
        const QString target
            = Fixtures::writeFile(dir.path() + u"/real/"_s + QString::fromLatin1(content.mid(2)),
                "\x7f"
                "ELF");
        QVERIFY(QFile::link(target, path));
    } else {
        Fixtures::writeFile(path, content);
    }
    QCOMPARE(MgbaOptions::isMgba(path), mgba);
}

void TestMgba::options_data()
{
    QTest::addColumn<QStringList>("changes"); // "n=text" replaces option line n
    QTest::addColumn<QStringList>("arguments");
    // What the unpatched start lines give: -vol 7 maps to volume=119, sound on to mute=0, and the
    // update and video lists to "-s 0" and "-2".
    const QStringList byDefault
        = configs({u"mute=0"_s, u"volume=119"_s}) + QStringList{u"-s"_s, u"0"_s, u"-2"_s};
    QTest::newRow("no settings") << QStringList{} << byDefault;
    // With sound off, only mute=1 is passed and no volume.
    QTest::newRow("sound off") << QStringList{u"4=-sound 0 "_s, u"12= "_s, u"13= "_s}
                               << configs({u"mute=1"_s}) + QStringList{u"-s"_s, u"0"_s, u"-2"_s};
    QTest::newRow("full volume, 15 fps, 180x144") << QStringList{u"13=-vol 15"_s, u"5=-uperiod 2"_s,
        u"14=-video 3"_s} << configs({u"mute=0"_s, u"volume=256"_s}) + QStringList{u"-s"_s, u"3"_s, u"-1"_s};
    QTest::newRow("silent, 30 fps") << QStringList{u"13=-vol 0"_s,
        u"5=-uperiod 1"_s} << configs({u"mute=0"_s, u"volume=0"_s}) + QStringList{u"-s"_s, u"1"_s, u"-2"_s};
    // A -1 selection in both lists drops the "-s" pair and the video flag, leaving only the sound
    // settings.
    QTest::newRow("lists without a selection")
        << QStringList{u"5=-uperiod -1"_s, u"14=-video -1"_s} << configs({u"mute=0"_s, u"volume=119"_s});
    // The test expects 6-bit channels scaled to 8 bits: 0x3f becomes 0xFF, 0x32 becomes 0xCB and
    // 0x1f becomes 0x7D.
    QTest::newRow("Color Gris") << QStringList{u"15=-dcs 6 #3f3f3f #323232 #2c2c2c #1f1f1f"_s}
                                << byDefault + configs(palette({0xFFFFFF, 0xCBCBCB, 0xB2B2B2, 0x7D7D7D}));
    // "#93f19" is expected to read as 09 3F 19, which gives 24 FF 65.
    QTest::newRow("Color Dorado, five digits")
        << QStringList{u"15=-dcs 5 #93f19 #093209 #062506 #001600"_s}
        << byDefault + configs(palette({0x24FF65, 0x24CB24, 0x189618, 0x005900}));
    // Here every colour is expected unchanged.
    QTest::newRow("colours of eight bits")
        << QStringList{u"15=-dcs 1 #ffffff #aaaaaa #555555 #000000"_s}
        << byDefault + configs(palette({0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000}));
    QTest::newRow("Color Estandar") << QStringList{u"15= "_s} << byDefault;
    const QStringList kinds{
        u"gb.model"_s, u"sgb.model"_s, u"cgb.model"_s, u"cgb.hybridModel"_s, u"cgb.sgbModel"_s};
    QStringList dmg;
    QStringList sgb;
    for (const QString &kind : kinds) {
        dmg << kind + u"=DMG"_s;
        sgb << kind + u"=SGB"_s;
    }
    // Forcing DMG or SGB sets all five model keys, while forcing Game Boy Color sets only the
    // hybrid and SGB ones.
    QTest::newRow("Forzar Gameboy Normal") << QStringList{u"28=-gb "_s} << byDefault + configs(dmg);
    QTest::newRow("Forzar Super Gameboy") << QStringList{u"28=-sgb "_s} << byDefault + configs(sgb);
    QTest::newRow("Forzar Gameboy Color") << QStringList{
        u"28=-cgb "_s} << byDefault + configs({u"cgb.hybridModel=CGB"_s, u"cgb.sgbModel=CGB"_s});
    QTest::newRow("Autodetectar") << QStringList{u"28= "_s} << byDefault;
    QTest::newRow("Disable Synk") << QStringList{u"25=-ifreq 0"_s} << byDefault + configs({u"videoSync=0"_s});
    // Lines mGBA has nothing for change nothing.
    QTest::newRow("no equivalent") << QStringList{u"6=-keys [A][B][C][D][E][F][G][H] "_s, u"7=-autoa "_s,
        u"8=-autob "_s, u"10=-exjoy"_s, u"12=-stereo 2"_s, u"20=-bbr 40"_s, u"24=-delay "_s, u"26=-crc"_s,
        u"29=-bg /pics/a.bmp"_s, u"46=-logsnd /s/a.snd "_s}
                                   << byDefault;
}

void TestMgba::options()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, arguments);
    QStringList lines = startLines();
    for (const QString &change : changes)
        lines[change.section(u'=', 0, 0).toInt()] = change.section(u'=', 1);
    QCOMPARE(MgbaOptions::options(lines), arguments);
}

void TestMgba::codesAndCheatsFile()
{
    QStringList lines = startLines();
    // The test expects lowercase codes to be upper-cased, "nonsense" to be dropped and line order
    // to be kept.
    lines[35] = u"-cheat 00a-17b-c49 "_s;
    lines[36] = u"-cheat nonsense"_s;
    lines[38] = u"-cheat 01FFC0D1"_s;
    lines[44] = u"-cheat 0A1-B2C"_s;
    const QStringList codes = MgbaOptions::codes(lines);
    QCOMPARE(codes, (QStringList{u"00A-17B-C49"_s, u"01FFC0D1"_s, u"0A1-B2C"_s}));
    // Each code is expected to be written twice: first after "# " as a title line, then on its
    // own.
    QCOMPARE(MgbaOptions::cheatsFileText(codes),
        QByteArray("# 00A-17B-C49\n00A-17B-C49\n# 01FFC0D1\n01FFC0D1\n# 0A1-B2C\n0A1-B2C\n"));
    // Codes not in use leave their lines empty: no cheats.
    QCOMPARE(MgbaOptions::codes(startLines()), QStringList());
}

void TestMgba::cheatsFileInTheCache()
{
    // The folder follows from XDG_CACHE_HOME, set in initTestCase.
    const QString folder = m_dir.path() + u"/cache/palvoreen"_s;
    QDir().mkpath(folder);
    // Left by an earlier run, by another window a moment ago, and a file of another kind.
    const QString old = Fixtures::writeFile(folder + u"/mgba-old123.cheats"_s, "# old\n");
    QFile oldFile(old);
    QVERIFY(oldFile.open(QIODevice::ReadWrite));
    // Ageing this file by two minutes makes it the stale one. The recent .cheats file and the
    // non-.cheats log must both survive the write.
    QVERIFY(
        oldFile.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    oldFile.close();
    const QString recent = Fixtures::writeFile(folder + u"/mgba-new123.cheats"_s, "# new\n");
    const QString log = Fixtures::writeFile(folder + u"/launch.log"_s, "log");

    const QString path = MgbaOptions::writeCheatsFile({u"00A-17B-C49"_s});
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).absolutePath(), folder);
    QCOMPARE(Fixtures::readFile(path), QByteArray("# 00A-17B-C49\n00A-17B-C49\n"));
    // Neither group nor others may read the file.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(recent));
    QVERIFY(QFileInfo::exists(log));
    // Each launch has a file of its own.
    const QString second = MgbaOptions::writeCheatsFile({u"01FFC0D1"_s});
    // The second write gets a new name and leaves the first file in place.
    QVERIFY(second != path);
    QVERIFY(QFileInfo::exists(path));
}

void TestMgba::launchCommand()
{
    QTemporaryDir dir;
    // The emulator is reached through a symlink to mgba-qt, so recognition has to follow the link.
    const QString real = Fixtures::writeFile(dir.path() + u"/bin/mgba-qt"_s, "#!/bin/sh\n");
    const QString emulator = dir.path() + u"/games/mgba"_s;
    QDir().mkpath(dir.path() + u"/games"_s);
    QVERIFY(QFile::link(real, emulator));
    // The ROM name starts with "-" and holds a space, brackets and a non-ASCII letter. The "--"
    // before it in the arguments keeps mGBA from taking it as an option.
    const QString rom = Fixtures::writeFile(dir.path() + u"/roms/-Game (Ñ).gb"_s, "rom");
    const LaunchPlan plan = LaunchPlan::make({.emulator = emulator, .rom = rom});
    QVERIFY(plan.ok());
    QVERIFY(plan.isMgba());
    // What the user sees stays the emulator and the ROM.
    QCOMPARE(plan.fullCommandLine(), emulator + u" \""_s + rom + u'"');

    QStringList lines = startLines();
    const EmulatorCommand plain = plan.command(lines);
    QCOMPARE(plain.program, emulator);
    QCOMPARE(plain.arguments, (MgbaOptions::options(lines) + QStringList{u"--"_s, rom}));
    // With no codes there is no cheats file and no "-c".
    QVERIFY(plain.cheatsFile.isEmpty());

    lines[35] = u"-cheat 00A-17B-C49"_s;
    const EmulatorCommand cheating = plan.command(lines);
    QVERIFY(!cheating.cheatsFile.isEmpty());
    // "-c" and the file go between the options and the "--".
    QCOMPARE(cheating.arguments,
        (MgbaOptions::options(lines) + QStringList{u"-c"_s, cheating.cheatsFile, u"--"_s, rom}));
    QCOMPARE(Fixtures::readFile(cheating.cheatsFile), QByteArray("# 00A-17B-C49\n00A-17B-C49\n"));

    // Another native emulator gets the ROM alone.
    const QString other = Fixtures::writeFile(dir.path() + u"/games/tovy"_s, "#!/bin/sh\n");
    const LaunchPlan otherPlan = LaunchPlan::make({.emulator = other, .rom = rom});
    QVERIFY(!otherPlan.isMgba());
    // The mGBA option lines are ignored for another emulator.
    QCOMPARE(otherPlan.command(lines).arguments, QStringList{rom});
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestMgba)
#include "tst_mgba.moc"
