#include "Fixtures.h"
#include "core/common/AppError.h"
#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/emulator/CommandLine.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/ShortCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using CommandLine::Mode;

// The option template and Tovy.cfg, the command line rules and the short-path copy.
class TestEmulatorFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void templateFileBytes();
    void replaceLineKeepsTheRest();
    void unwritableFile();
    void fileInReadOnlyFolder_data();
    void fileInReadOnlyFolder();
    void placedLines();
    void nativeEncoding();
    void commandLine_data();
    void commandLine();
    void shortCopy();

private:
    QTemporaryDir m_xdg;
};

namespace {

ino_t inodeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

void TestEmulatorFiles::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_xdg.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_xdg.path() + u"/cache"_s).toLocal8Bit());
}

void TestEmulatorFiles::templateFileBytes()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/Tovy.cfg"_s;
    ConfigTemplate tpl;
    tpl.writeTo(path);
    QByteArray expected = ";***********  Tovy Archivo de Configuracion  ************\r\n"
                          ";                            Por Quendal\r\n"
                          ";\r\n-verbose 0\r\n-sound 1\r\n-uperiod 0\r\n"
                          "-keys [LEFT][RIGHT][UP][DOWN][A][S][ENTER][RSHIFT] \r\n"
                          "\r\n\r\n\r\n\r\n-2pj\r\n";
    for (int i = 12; i < 24; ++i)
        expected += "\r\n";
    expected += "-nodelay\r\n\r\n-nocrc\r\n";
    for (int i = 27; i < 33; ++i)
        expected += "\r\n";
    expected += "-csw\r\n";
    for (int i = 34; i < 59; ++i)
        expected += "\r\n";
    QCOMPARE(Fixtures::readFile(path), expected);
    QCOMPARE(Fixtures::readFile(path).count("\r\n"), 59);
    tpl.writeTo(path);
    QCOMPARE(Fixtures::readFile(path), expected);
    // Windows-1252 for what comes from controls: "Ñ" is byte 209.
    tpl.replaceLine(29, u"-bg /home/ÑU/fondo.bmp"_s);
    tpl.writeTo(path);
    QVERIFY(Fixtures::readFile(path).contains("-bg /home/\xD1U/fondo.bmp\r\n"));
}

void TestEmulatorFiles::replaceLineKeepsTheRest()
{
    ConfigTemplate tpl;
    const QStringList before = tpl.lines();
    tpl.replaceLine(35, u"-cheat 00A-17B-C49"_s);
    tpl.replaceLine(35, QString());
    QCOMPARE(tpl.lines(), before);
    tpl.replaceLine(58, u" "_s);
    QCOMPARE(tpl.lines().size(), 59);
    QCOMPARE(tpl.line(58), u" "_s);
    QCOMPARE(tpl.line(57), QString());
}

void TestEmulatorFiles::unwritableFile()
{
    QTemporaryDir dir;
    ConfigTemplate tpl;
    const QString missingFolder = dir.path() + u"/nowhere/Tovy.cfg"_s;
    try {
        tpl.writeTo(missingFolder);
        QFAIL("no error raised");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), u"Cannot create file "_s + missingFolder);
    }
    const QString readOnly = Fixtures::writeFile(dir.path() + u"/Tovy.cfg"_s, "old");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(AppError, tpl.writeTo(readOnly));
    QCOMPARE(Fixtures::readFile(readOnly), QByteArray("old"));
}

void TestEmulatorFiles::fileInReadOnlyFolder_data()
{
    // An emulator installed for all users: its folder takes no new file, by the program's own
    // rule (the mode bits, which bind the superuser too).
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("written");
    QTest::newRow("writable file: rewritten in place") << true << true << true;
    QTest::newRow("read-only file: refused") << true << false << false;
    QTest::newRow("no file: cannot be created") << false << true << false;
}

void TestEmulatorFiles::fileInReadOnlyFolder()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, fileWritable);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/emu"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/Tovy.cfg"_s;
    // Longer than the template, so a rewrite must also cut the file.
    const QByteArray old(4096, 'x');
    if (fileThere) {
        Fixtures::writeFile(path, old);
        QFile::setPermissions(path, fileWritable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
    }
    const ino_t inode = inodeOf(path);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    ConfigTemplate tpl;
    tpl.replaceLine(29, u"-bg /pics/fondo.bmp"_s);
    try {
        tpl.writeTo(path);
        QVERIFY(written);
    } catch (const AppError &e) {
        QVERIFY2(!written, qPrintable(e.message()));
        QCOMPARE(e.message(), u"Cannot create file "_s + path);
    }
    if (written) {
        QCOMPARE(Fixtures::readFile(path), tpl.toBytes());
        QCOMPARE(inodeOf(path), inode);
    } else if (fileThere) {
        QCOMPARE(Fixtures::readFile(path), old);
    }
    // No temporary file is left, nor a file made, in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        fileThere ? QStringList{u"Tovy.cfg"_s} : QStringList{});
}

void TestEmulatorFiles::placedLines()
{
    // A line naming a place is made for the emulator of each write; a plain text ends that.
    ConfigTemplate tpl;
    const EmulatorTarget native{EmulatorKind::Elf, WinePrefix(QString())};
    const EmulatorTarget windows{EmulatorKind::Windows, WinePrefix(u"/p"_s)};
    int made = 0;
    tpl.placeLine(
        29,
        [&made](const EmulatorTarget &target) -> ConfigTemplate::PlacedLine {
            ++made;
            if (target.kind == EmulatorKind::Windows)
                return {u" "_s, u"unreachable in "_s + target.prefix.path()};
            return {u"-bg /pics/a.bmp"_s, {}};
        },
        native);
    QCOMPARE(tpl.line(29), u"-bg /pics/a.bmp"_s);
    QCOMPARE(tpl.takeNewProblems(), QStringList());

    tpl.retarget(windows);
    QCOMPARE(tpl.line(29), u" "_s);
    // A problem is told once, until it goes away and comes back.
    QCOMPARE(tpl.takeNewProblems(), QStringList{u"unreachable in /p"_s});
    tpl.retarget(windows);
    QCOMPARE(tpl.takeNewProblems(), QStringList());
    tpl.retarget(native);
    tpl.retarget(windows);
    QCOMPARE(tpl.takeNewProblems(), QStringList{u"unreachable in /p"_s});

    tpl.replaceLine(29, u"-bg plain"_s);
    const int before = made;
    tpl.retarget(native);
    QCOMPARE(tpl.line(29), u"-bg plain"_s);
    QCOMPARE(made, before);
}

void TestEmulatorFiles::commandLine_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("romLength");
    QTest::addColumn<bool>("shortLine");
    // With an emulator path of 20 characters, a ROM path of 103 gives 126 characters in all.
    QTest::newRow("auto 126") << int(Mode::AutoShort) << 103 << false;
    QTest::newRow("auto 127") << int(Mode::AutoShort) << 104 << true;
    QTest::newRow("always short, short path") << int(Mode::AlwaysShort) << 10 << true;
    QTest::newRow("never short, long path") << int(Mode::NeverShort) << 200 << false;
    QTest::newRow("none") << int(Mode::None) << 200 << false;
}

void TestEmulatorFiles::commandLine()
{
    QFETCH(int, mode);
    QFETCH(int, romLength);
    QFETCH(bool, shortLine);
    const QString emulator = u"/opt/emu/bin/tovy.ex"_s;
    QCOMPARE(emulator.size(), 20);
    const QString rom = u"/"_s + QString(romLength - 4, u'r') + u".gb"_s;
    QCOMPARE(rom.size(), romLength);
    const QString full = CommandLine::fullLine(emulator, rom);
    QCOMPARE(full.size(), romLength + 23);
    QCOMPARE(CommandLine::usesShortLine(Mode(mode), full), shortLine);
}

void TestEmulatorFiles::shortCopy()
{
    QTemporaryDir dir;
    // Blanks and quotes stay as they are: the emulator path is never quoted, the ROM always.
    QCOMPARE(
        CommandLine::fullLine(u"/a b/tovy"_s, u"/r/My \"Game\".gb"_s), u"/a b/tovy \"/r/My \"Game\".gb\""_s);
    QCOMPARE(CommandLine::fullLine(QString(), u"/r/g.gb"_s), u" \"/r/g.gb\""_s);
    QCOMPARE(CommandLine::shortLine(u"/e/tovy"_s, u"/s/My Game.gb"_s, false), u"/e/tovy /s/My Game.gb"_s);
    QCOMPARE(CommandLine::shortLine(u"/e/tovy"_s, u"/s/My Game.gb"_s, true), u"/e/tovy \"/s/My Game.gb\""_s);

    const QString rom = Fixtures::writeFile(dir.path() + u"/My Game.gb"_s, "rom bytes");
    QFile::setPermissions(rom, QFile::ReadOwner);
    const QString folder = PlatformPaths::shortCopyFolder();
    QCOMPARE(ShortCopy::shortName(rom), folder + u"/My Game.gb"_s);

    const ShortCopy::Copy first = ShortCopy::make(rom);
    QVERIFY(first.made);
    QCOMPARE(first.path, folder + u"/My Game.gb"_s);
    QCOMPARE(Fixtures::readFile(first.path), QByteArray("rom bytes"));
    QVERIFY(QFileInfo(first.path).isWritable());
    QCOMPARE(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // A file of that name that this copy did not make is never replaced.
    const ShortCopy::Copy second = ShortCopy::make(rom);
    QVERIFY(second.made);
    QCOMPARE(second.path, folder + u"/My Game~2.gb"_s);
    QCOMPARE(Fixtures::readFile(first.path), QByteArray("rom bytes"));

    // A ROM that already lies in the short folder is used as it is.
    const ShortCopy::Copy itself = ShortCopy::make(first.path);
    QVERIFY(!itself.made);
    QCOMPARE(itself.path, first.path);

    // A copy that fails still gives the short name, unmade.
    const ShortCopy::Copy failed = ShortCopy::make(dir.path() + u"/gone.gb"_s);
    QVERIFY(!failed.made);
    QCOMPARE(failed.path, folder + u"/gone.gb"_s);
}

void TestEmulatorFiles::nativeEncoding()
{
    // A native emulator reads its system's encoding: UTF-8, and a name's own bytes where they
    // are not UTF-8; a Windows one (and one not known) keeps Windows-1252.
    ConfigTemplate tpl;
    tpl.replaceLine(29, u"-bg /home/ana/Imágenes/fondo.bmp"_s);
    tpl.replaceLine(46, u"-logsnd /home/ana/M"_s + QChar(0xDCFA) + u"sica/a.snd "_s);
    const QByteArray native = tpl.toBytes(EmulatorKind::Elf);
    QVERIFY(native.contains("-bg /home/ana/Im\xC3\xA1genes/fondo.bmp\r\n"));
    QVERIFY(native.contains("-logsnd /home/ana/M\xFAsica/a.snd \r\n"));
    QCOMPARE(tpl.toBytes(EmulatorKind::Script), native);
    QVERIFY(tpl.toBytes(EmulatorKind::Windows).contains("-bg /home/ana/Im\xE1genes/fondo.bmp\r\n"));
    QCOMPARE(tpl.toBytes(EmulatorKind::Unknown), tpl.toBytes(EmulatorKind::Windows));
    QCOMPARE(native.count("\r\n"), 59);
}

QTEST_GUILESS_MAIN(TestEmulatorFiles)
#include "tst_emulatorfiles.moc"
