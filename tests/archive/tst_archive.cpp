/*
 * Tests ZipWriter, which adds files to archives, and ZipExtractor, which unpacks the ROMs in an
 * archive or reads the header of its only ROM, both working through libzip. Each slot makes its
 * own QTemporaryDir and builds its input there, with Fixtures for sound archives and DamagedZips
 * for broken ones. It then calls the code under test and checks two things: the returned result or
 * report, and the files left on disk. No state is shared between slots. The helpers in the
 * anonymous namespace make ROM-like data, set modification times and list a folder in sorted
 * order.
 */
#include "DamagedZips.h"
#include "Fixtures.h"
#include "core/archive/ZipExtractor.h"
#include "core/archive/ZipWriter.h"
#include "core/common/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <zip.h>

using namespace Qt::StringLiterals;
using ZipWriter::Status;
using Members = QList<std::pair<QByteArray, QByteArray>>;

// Compressing and extracting through libzip.
class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionCheck_data();
    void versionCheck();
    void levelOption_data();
    void levelOption();
    void compressNewArchive();
    void compressKeepsFolderNames();
    void compressIntoExisting_data();
    void compressIntoExisting();
    void nothingToDo();
    void failedWriteIsExplained();
    void cancelLeavesArchiveAsItWas();
    void extractOnlyRomsIntoTheFolder();
    void extractSkipsOversizedMembers();
    void extractReportsDamage_data();
    void extractReportsDamage();
    void soleRomHeader_data();
    void soleRomHeader();
    void controlCharactersInMemberNames();
    void overlappingMembersAreRefused();
    void extractionStopsAtTheTotalLimit();
    void totalLimit_data();
    void totalLimit();
    void onlyRegularFilesAreArchives_data();
    void onlyRegularFilesAreArchives();
    void linksAreFollowedButNeverChanged();
    void archiveIsReplacedUnderARecognisableName();
};

namespace {

// Bytes that compress about as well as a ROM does: some noise, some patterns.
QByteArray romLike(int size)
{
    // Builds alternating 4096-byte blocks: even blocks repeat the pattern i % 61, odd blocks are
    // random. For example, bytes 0–4095 are the pattern and bytes 4096–8191 are noise. The fixed
    // seed 7 gives the same bytes on every run, so archive sizes and progress steps repeat.
    QByteArray bytes(size, '\0');
    QRandomGenerator random(7);
    for (int i = 0; i < size; ++i)
        bytes[i] = (i / 4096) % 2 ? char(random.bounded(256)) : char(i % 61);
    return bytes;
}

void setModified(const QString &path, const QDateTime &when)
{
    // setFileTime works on an open file, so the file is opened read-write first.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

QStringList filesIn(const QString &folder)
{
    // Hidden and system entries are listed too, so dot-named temporary files show up. Sorting
    // makes the result comparable with literal lists whatever order the file system returns.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

} // namespace

void TestArchive::versionCheck_data()
{
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("built");
    QTest::addColumn<bool>("passes");
    // A pass needs the run-time and build versions to be equal as strings. "1.7.30" against
    // "1.7.3" shows that a shared prefix is not enough.
    QTest::newRow("same") << u"1.7.3"_s << u"1.7.3"_s << true;
    QTest::newRow("newer") << u"1.7.4"_s << u"1.7.3"_s << false;
    QTest::newRow("longer") << u"1.7.30"_s << u"1.7.3"_s << false;
}

void TestArchive::versionCheck()
{
    QFETCH(QString, runTime);
    QFETCH(QString, built);
    QFETCH(bool, passes);
    // An empty message means the check passed. Otherwise the message names the run-time version.
    const QString message = ZipWriter::checkVersion(runTime, built);
    QCOMPARE(message.isEmpty(), passes);
    if (!passes)
        QCOMPARE(message,
            u"libzip "_s + runTime
                + u" has the wrong version number.\nInsure that you have the correct dll's installed, "
                  u"and that \nan older dll is not in your path or Windows System directory."_s);
    // The library this program runs with is the one it was built against.
    QVERIFY(ZipWriter::checkLibrary().isEmpty());
}

void TestArchive::levelOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("level");
    QTest::addColumn<bool>("ok");
    // The level comes from the first character of the text, so "9x" gives '9'. Rejected text
    // returns false and leaves the level at '6', which a fresh ZipOptions holds here.
    QTest::newRow("6") << u"6"_s << '6' << true;
    QTest::newRow("9 and more") << u"9x"_s << '9' << true;
    QTest::newRow("1") << u"1"_s << '1' << true;
    QTest::newRow("empty") << QString() << '6' << false;
    QTest::newRow("0") << u"0"_s << '6' << false;
    QTest::newRow("letter") << u"a"_s << '6' << false;
}

void TestArchive::levelOption()
{
    QFETCH(QString, text);
    QFETCH(char, level);
    QFETCH(bool, ok);
    ZipWriter::ZipOptions options;
    QCOMPARE(ZipWriter::setOptions(options, false, text), ok);
    QCOMPARE(options.level, level);
    // Whatever the level text, this call leaves junkDir off and update on.
    QVERIFY(!options.junkDir);
    QVERIFY(options.update);
}

void TestArchive::compressNewArchive()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/roms/Game.gb"_s, QByteArray(4096, 'g'));
    const QString archive = dir.path() + u"/roms/Game.zip"_s;
    const ZipWriter::Result result = ZipWriter::addFiles(archive, {rom}, {});
    QCOMPARE(result.statuses, QList<Status>{Status::Added});
    QCOMPARE(result.error, QString());
    const QMap<QString, QByteArray> members = Fixtures::readZip(archive);
    // With default options only the file name is stored, without its folder.
    QCOMPARE(members.keys(), QStringList{u"Game.gb"_s});
    QCOMPARE(members.value(u"Game.gb"_s), QByteArray(4096, 'g'));
    // 4096 equal bytes must deflate to under 1000, which shows the member was compressed rather
    // than stored.
    QVERIFY(QFileInfo(archive).size() < 1000); // deflated
    QVERIFY(ZipWriter::syncToDisk(archive));
}

void TestArchive::compressKeepsFolderNames()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/roms/Zelda.gbc"_s, "z");
    ZipWriter::ZipOptions options;
    options.junkDir = false;
    ZipWriter::addFiles(dir.path() + u"/x.zip"_s, {rom}, options);
    // The expected name is the absolute path without its leading slash. For example,
    // "/tmp/d/roms/Zelda.gbc" is stored as "tmp/d/roms/Zelda.gbc".
    QString stored = rom;
    stored.remove(0, 1);
    QCOMPARE(Fixtures::readZip(dir.path() + u"/x.zip"_s).keys(), QStringList{stored});
}

void TestArchive::compressIntoExisting_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<int>("age"); // seconds the file on disk is older than now (negative: newer)
    QTest::addColumn<Status>("status");
    // Equal bytes give Identical whatever the times. Different bytes give Added if the file on
    // disk is newer and StoredCopyNewer if it is older. The "abc"/"abd" row shows that equal sizes
    // do not count as equal content.
    QTest::newRow("newer file replaces the copy")
        << QByteArray("old") << QByteArray("new") << -60 << Status::Added;
    QTest::newRow("newer file, same size, other bytes")
        << QByteArray("abc") << QByteArray("abd") << -60 << Status::Added;
    QTest::newRow("older file keeps the copy")
        << QByteArray("old") << QByteArray("new") << 86400 << Status::StoredCopyNewer;
    QTest::newRow("same bytes, older file")
        << QByteArray("same") << QByteArray("same") << 86400 << Status::Identical;
    QTest::newRow("same bytes, newer file")
        << QByteArray("same") << QByteArray("same") << -60 << Status::Identical;
}

void TestArchive::compressIntoExisting()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, onDisk);
    QFETCH(int, age);
    QFETCH(Status, status);
    QTemporaryDir dir;
    const QString archive
        = Fixtures::writeZip(dir.path() + u"/Pack.zip"_s, {{"Other.gb", "keep"}, {"Game.gb", stored}});
    const QByteArray before = Fixtures::readFile(archive);
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, onDisk);
    // age 86400 dates the file a day back. age -60 dates it a minute ahead, because the sign is
    // flipped here.
    setModified(rom, QDateTime::currentDateTime().addSecs(-age));
    const ZipWriter::Result result = ZipWriter::addFiles(archive, {rom}, {});
    QCOMPARE(result.statuses, QList<Status>{status});
    const QMap<QString, QByteArray> members = Fixtures::readZip(archive);
    QCOMPARE(members.value(u"Game.gb"_s), status == Status::Added ? onDisk : stored);
    QCOMPARE(members.value(u"Other.gb"_s), QByteArray("keep"));
    // Without an Added status the archive must stay byte for byte as it was, so it was not
    // rewritten at all.
    if (status != Status::Added)
        QCOMPARE(Fixtures::readFile(archive), before);
}

void TestArchive::nothingToDo()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, "g");
    // An archive name made only of blanks fails the one file. An empty file list yields an empty
    // status list.
    QCOMPARE(ZipWriter::addFiles(u"   \t"_s, {rom}, {}).statuses, QList<Status>{Status::Failed});
    QCOMPARE(ZipWriter::addFiles(dir.path() + u"/a.zip"_s, {}, {}).statuses, QList<Status>{});
    // A file that is gone is not added; an archive with nothing in it is not written.
    const ZipWriter::Result gone
        = ZipWriter::addFiles(dir.path() + u"/b.zip"_s, {dir.path() + u"/gone.gb"_s}, {});
    QCOMPARE(gone.statuses, QList<Status>{Status::Failed});
    QCOMPARE(gone.error, u"No such file or directory"_s);
    // Neither a.zip nor b.zip may appear on disk, so only the ROM written above remains.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Game.gb"_s});
}

void TestArchive::failedWriteIsExplained()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, "g");
    const ZipWriter::Result result = ZipWriter::addFiles(dir.path() + u"/missing/Game.zip"_s, {rom}, {});
    QCOMPARE(result.statuses, QList<Status>{Status::Failed});
    QVERIFY(!result.cancelled);
    // The error joins the failing step with the system's reason.
    QCOMPARE(result.error, u"Failure to create temporary file: No such file or directory"_s);
}

void TestArchive::cancelLeavesArchiveAsItWas()
{
    QTemporaryDir dir;
    const QString archive = Fixtures::writeZip(dir.path() + u"/Game.zip"_s, {{"Other.gb", "keep"}});
    const QByteArray before = Fixtures::readFile(archive);
    // A mebibyte of ROM-like data is enough to get more than two progress calls.
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, romLike(1 << 20));
    QList<double> seen;
    // Returning false from the progress callback stops the work. Here that happens on the first
    // fraction at or above one half.
    const ZipWriter::Result result = ZipWriter::addFiles(archive, {rom}, {}, [&](double fraction) {
        seen << fraction;
        return fraction < 0.5;
    });
    QVERIFY(result.cancelled);
    QCOMPARE(result.statuses, QList<Status>{Status::Failed});
    QVERIFY(seen.size() > 2);
    QVERIFY(seen.last() >= 0.5); // and nothing read after the stop
    QCOMPARE(Fixtures::readFile(archive), before);
    // Apart from the unchanged archive, only the ROM is left: no temporary file survives the stop.
    QCOMPARE(filesIn(dir.path()), (QStringList{u"Game.gb"_s, u"Game.zip"_s}));
}

void TestArchive::extractOnlyRomsIntoTheFolder()
{
    QTemporaryDir dir;
    const QString target = dir.path() + u"/out"_s;
    QDir().mkpath(target);
    // The file is made read-only to its owner, yet the check below expects it replaced by the
    // archive's "a".
    const QString existing = Fixtures::writeFile(target + u"/A.gb"_s, "mine");
    QFile::setPermissions(existing, QFile::ReadOwner);
    // A link in the folder is replaced, never followed out of it.
    const QString outside = Fixtures::writeFile(dir.path() + u"/outside.gb"_s, "outside");
    QVERIFY(QFile::link(outside, target + u"/C.gb"_s));
    // The member list mixes folder paths, a folder entry, a path climbing out with "..", a text
    // file, a name matching the link and a hidden ".gb" file. Only the four visible ".gb"/".GBC"
    // members count as ROMs, each written under its bare name inside the target.
    const QString archive = Fixtures::writeZip(dir.path() + u"/X.zip"_s,
        {{"games/A.gb", "a"}, {"games/deep/B.GBC", "b"}, {"folder/", ""}, {"../../evil.gb", "e"},
            {"notes.txt", "t"}, {"C.gb", "c"}, {".hidden.gb", "h"}});
    QFile::setPermissions(archive, QFile::ReadOwner);
    QList<std::pair<int, int>> steps;
    const ZipExtractor::ExtractReport report
        = ZipExtractor::extractRoms(archive, target, [&](int done, int total) {
              steps << std::pair{done, total};
              return true;
          });
    QCOMPARE(report.romNames, (QStringList{u"A.gb"_s, u"B.GBC"_s, u"evil.gb"_s, u"C.gb"_s}));
    QCOMPARE(report.written, report.romNames);
    QCOMPARE(steps, (QList<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    // filesIn sorts, so "C.gb" comes before "evil.gb" here, while the report keeps archive order.
    QCOMPARE(filesIn(target), (QStringList{u"A.gb"_s, u"B.GBC"_s, u"C.gb"_s, u"evil.gb"_s}));
    QCOMPARE(Fixtures::readFile(existing), QByteArray("a"));
    QVERIFY(!QFileInfo(target + u"/C.gb"_s).isSymLink());
    QCOMPARE(Fixtures::readFile(outside), QByteArray("outside"));
    QVERIFY(!QFile::exists(dir.path() + u"/evil.gb"_s));
    QVERIFY(QFileInfo(archive).isWritable());

    // Stopped before the third ROM: the first two stay.
    const QString second = dir.path() + u"/second"_s;
    QDir().mkpath(second);
    const ZipExtractor::ExtractReport stopped
        = ZipExtractor::extractRoms(archive, second, [](int done, int) { return done < 2; });
    QVERIFY(stopped.cancelled);
    QCOMPARE(stopped.written, (QStringList{u"A.gb"_s, u"B.GBC"_s}));
    QCOMPARE(filesIn(second), stopped.written);

    // Not an archive: it says why.
    const ZipExtractor::ExtractReport notZip = ZipExtractor::extractRoms(existing, target);
    QCOMPARE(notZip.openError, u"Not a zip archive"_s);
    QVERIFY(notZip.written.isEmpty());
}

void TestArchive::extractSkipsOversizedMembers()
{
    QTemporaryDir dir;
    // One byte over the largest ROM allowed.
    const QByteArray huge(ZipExtractor::MaxRomSize + 1, '\0');
    const QString declared
        = Fixtures::writeZip(dir.path() + u"/declared.zip"_s, {{"bomb.gb", huge}, {"ok.gb", "ok"}});
    // A header that claims 1,000 bytes for the same 16 MiB and a byte.
    const QString lying = Fixtures::writeZip(dir.path() + u"/lying.zip"_s, {{"bomb.gb", huge}});
    // declareSize rewrites the size in both the local and central headers, so no header tells the
    // truth. Refusing bomb.gb here shows the limit is also enforced on the data as it is unpacked.
    DamagedZips::declareSize(lying, 1000);
    for (const QString &archive : {declared, lying}) {
        const QString target = dir.path() + u"/out-"_s + QFileInfo(archive).baseName();
        QDir().mkpath(target);
        const ZipExtractor::ExtractReport report = ZipExtractor::extractRoms(archive, target);
        QCOMPARE(report.tooLarge, QStringList{u"bomb.gb"_s});
        QVERIFY(!QFile::exists(target + u"/bomb.gb"_s));
        // The lying archive holds only the oversized member, so its folder stays empty.
        QCOMPARE(filesIn(target), archive == declared ? QStringList{u"ok.gb"_s} : QStringList{});
    }
}

void TestArchive::extractReportsDamage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("badCrc");
    QTest::addColumn<QString>("unreadable");
    // kept is what out/A.gb must hold afterwards. The folder starts with "old" in it.
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("bad CRC") << u"crc"_s << QStringList{u"A.gb"_s} << QString() << QByteArray("old");
    QTest::newRow("encrypted") << u"encrypted"_s << QStringList{} << u"A.gb: No password provided"_s
                               << QByteArray("old");
    // The first copy, "first", is sound and the last is damaged. The sound copy stays and the name
    // is reported as repeated.
    QTest::newRow("repeated name, last copy damaged")
        << u"repeated"_s << QStringList{u"A.gb"_s} << QString() << QByteArray("first");
}

void TestArchive::extractReportsDamage()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, badCrc);
    QFETCH(QString, unreadable);
    QFETCH(QByteArray, kept);
    QTemporaryDir dir;
    const QString archive = dir.path() + u"/X.zip"_s;
    // 4096 equal bytes meet addWithBadCrc's need of at least 200 bytes, and the first 64 of them
    // are found only in the member data.
    const QByteArray bytes(4096, 'x');
    if (damage == u"encrypted") {
        DamagedZips::writeEncrypted(archive, "A.gb", bytes);
    } else {
        // For the repeated case the sound member is written first and the damaged one is added to
        // the same archive. For the CRC case the damaged member is the archive's only one.
        if (damage == u"repeated")
            Fixtures::writeZip(archive, {{"one/A.gb", "first"}});
        DamagedZips::addWithBadCrc(archive, "two/A.gb", bytes);
    }
    const QString target = dir.path() + u"/out"_s;
    Fixtures::writeFile(target + u"/A.gb"_s, "old");
    const ZipExtractor::ExtractReport report = ZipExtractor::extractRoms(archive, target);
    // Two members sharing a bare name are listed once.
    QCOMPARE(report.romNames, QStringList{u"A.gb"_s});
    QCOMPARE(report.badCrc, badCrc);
    QStringList seen;
    for (const ZipExtractor::Problem &problem : report.unreadable)
        seen << problem.name + u": "_s + problem.reason;
    QCOMPARE(seen.join(u'\n'), unreadable);
    QCOMPARE(report.repeated, damage == u"repeated" ? QStringList{u"A.gb"_s} : QStringList{});
    // A damaged copy never replaces what was there.
    QCOMPARE(Fixtures::readFile(target + u"/A.gb"_s), kept);
    QCOMPARE(filesIn(target), QStringList{u"A.gb"_s});
}

void TestArchive::soleRomHeader_data()
{
    QTest::addColumn<Members>("members");
    QTest::addColumn<QStringList>("roms");
    QTest::addColumn<QByteArray>("header");
    // A 0x8000-byte (32 KiB) ROM from Fixtures, of which only the first 330 bytes are expected
    // back.
    const QByteArray rom = Fixtures::romBytes("TETRIS", 0x8000);
    QTest::newRow("one rom among other files") << Members{{"readme.txt", "t"}, {"dir/Tetris.gb", rom}}
                                               << QStringList{u"Tetris.gb"_s} << rom.left(330);
    // A ROM shorter than the requested length comes back whole.
    QTest::newRow("short rom") << Members{{"a.gbc", "abc"}} << QStringList{u"a.gbc"_s} << QByteArray("abc");
    QTest::newRow("same name twice: the last copy") << Members{{"x/a.gb", "first"}, {"y/a.gb", "second"}}
                                                    << QStringList{u"a.gb"_s} << QByteArray("second");
    // With more than one ROM no header is read. A hidden ".h.gb" is no ROM at all.
    QTest::newRow("two roms") << Members{{"a.gb", "a"}, {"b.gb", "b"}} << QStringList{u"a.gb"_s, u"b.gb"_s}
                              << QByteArray();
    QTest::newRow("no rom") << Members{{"a.txt", "a"}, {".h.gb", "h"}} << QStringList{} << QByteArray();
}

void TestArchive::soleRomHeader()
{
    QFETCH(Members, members);
    QFETCH(QStringList, roms);
    QFETCH(QByteArray, header);
    QTemporaryDir dir;
    const QString archive = Fixtures::writeZip(dir.path() + u"/X.zip"_s, members);
    // 330 is the number of leading bytes asked for.
    const ZipExtractor::SoleRom read = ZipExtractor::readSoleRom(archive, 330);
    QCOMPARE(read.openError, QString());
    QCOMPARE(read.romNames, roms);
    QCOMPARE(read.header, header);
    QCOMPARE(read.readError, QString());
    // Nothing is unpacked anywhere.
    QCOMPARE(filesIn(dir.path()), QStringList{u"X.zip"_s});

    // writeEncrypted truncates, so the archive now holds only the locked member. libzip's refusal
    // shows up as readError rather than openError.
    DamagedZips::writeEncrypted(archive, "Locked.gb", "secret bytes");
    QCOMPARE(ZipExtractor::readSoleRom(archive, 330).readError, u"No password provided"_s);
}

void TestArchive::controlCharactersInMemberNames()
{
    // A line break in a name would split the list's line, the catalogue's section and the
    // messages: the ROM is taken under a name with '_' in place of each control character.
    QTemporaryDir dir;
    const QString archive = Fixtures::writeZip(
        dir.path() + u"/X.zip"_s, {{"new\nline.gb", "n"}, {"dir/tab\there\r.gbc", "t"}, {"ok.gb", "o"}});
    const QString target = dir.path() + u"/out"_s;
    QDir().mkpath(target);
    const ZipExtractor::ExtractReport report = ZipExtractor::extractRoms(archive, target);
    QCOMPARE(report.written, (QStringList{u"new_line.gb"_s, u"tab_here_.gbc"_s, u"ok.gb"_s}));
    QCOMPARE(filesIn(target), (QStringList{u"new_line.gb"_s, u"ok.gb"_s, u"tab_here_.gbc"_s}));
    QCOMPARE(report.renamed.size(), 2);
    QCOMPARE(report.renamed[0].stored, u"new\nline.gb"_s);
    QCOMPARE(report.renamed[0].name, u"new_line.gb"_s);
    QCOMPARE(report.renamed[1].stored, u"tab\there\r.gbc"_s);
    QCOMPARE(Fixtures::readFile(target + u"/new_line.gb"_s), QByteArray("n"));
    // Reading the header applies the same replacement, so both paths agree on names.
    QCOMPARE(ZipExtractor::readSoleRom(dir.path() + u"/X.zip"_s, 330).romNames, report.written);
}

void TestArchive::overlappingMembersAreRefused()
{
    // 40 central entries share one local record of a megabyte: each would unpack it again.
    QTemporaryDir dir;
    // 39 copies plus the original make 40 central entries, m000.gb to m039.gb, all pointing at one
    // mebibyte of zeros.
    const QString archive
        = DamagedZips::shareOneRecord(dir.path() + u"/bomb.zip"_s, QByteArray(1 << 20, '\0'), 39);
    const QString target = dir.path() + u"/out"_s;
    QDir().mkpath(target);
    const ZipExtractor::ExtractReport report = ZipExtractor::extractRoms(archive, target);
    QVERIFY(report.overlapping);
    QCOMPARE(report.romNames.size(), 40);
    // The overlap refuses the whole archive: even the first entry, which alone would be sound, is
    // not written.
    QVERIFY(report.written.isEmpty());
    QCOMPARE(filesIn(target), QStringList{});
    // A sound archive of as many members is no bomb.
    Members members;
    for (int i = 0; i < 40; ++i)
        members.append({"m" + QByteArray::number(i) + ".gb", QByteArray(1000, char(i))});
    const QString sound = Fixtures::writeZip(dir.path() + u"/sound.zip"_s, members);
    const ZipExtractor::ExtractReport fine = ZipExtractor::extractRoms(sound, target);
    QVERIFY(!fine.overlapping);
    QCOMPARE(fine.written.size(), 40);
}

void TestArchive::extractionStopsAtTheTotalLimit()
{
    // Five members of almost 16 MiB of zeros make an archive of a few dozen KiB: four fill the
    // least limit of 64 MiB, the fifth would pass it.
    QTemporaryDir dir;
    // One byte under the largest ROM, so no member is refused on its own size and only the total
    // limit can stop them.
    const QByteArray zeros(ZipExtractor::MaxRomSize - 1, '\0');
    const QString archive = Fixtures::writeZip(dir.path() + u"/many.zip"_s,
        {{"a.gb", zeros}, {"b.gb", zeros}, {"c.gb", zeros}, {"d.gb", zeros}, {"e.gb", zeros}, {"f.gb", "f"}});
    // A small archive gets the floor of four maximal ROMs, which is 64 MiB here.
    QCOMPARE(ZipExtractor::totalLimit(QFileInfo(archive).size()), 4 * ZipExtractor::MaxRomSize);
    const QString target = dir.path() + u"/out"_s;
    QDir().mkpath(target);
    const ZipExtractor::ExtractReport report = ZipExtractor::extractRoms(archive, target);
    // limitReached holds the limit in force when it was hit.
    QCOMPARE(report.limitReached, 4 * ZipExtractor::MaxRomSize);
    QCOMPARE(report.written, (QStringList{u"a.gb"_s, u"b.gb"_s, u"c.gb"_s, u"d.gb"_s}));
    // Once the limit is reached every member after it is listed, even the one-byte f.gb.
    QCOMPARE(report.overLimit, (QStringList{u"e.gb"_s, u"f.gb"_s}));
    QCOMPARE(filesIn(target), report.written); // nothing half-written is left
}

void TestArchive::totalLimit_data()
{
    QTest::addColumn<qint64>("archiveSize");
    QTest::addColumn<qint64>("limit");
    constexpr qint64 MiB = 1024 * 1024;
    // The limit is eight times the archive size, at least four largest ROMs (64 MiB) and at most 4
    // GiB. 40 KiB times 8 is 320 KiB, so the floor applies. 10 MiB gives 80 MiB. 600 MiB would
    // give 4800 MiB and is capped.
    QTest::newRow("small archive: four of the largest ROMs") << qint64(40 * 1024) << 64 * MiB;
    QTest::newRow("eight times its size") << 10 * MiB << 80 * MiB;
    QTest::newRow("at most 4 GiB") << 600 * MiB << 4096 * MiB;
    // Eight times 2^62 does not fit in a qint64, and the result must still be the 4 GiB cap.
    QTest::newRow("huge archive") << (qint64(1) << 62) << 4096 * MiB;
}

void TestArchive::totalLimit()
{
    QFETCH(qint64, archiveSize);
    QFETCH(qint64, limit);
    QCOMPARE(ZipExtractor::totalLimit(archiveSize), limit);
}

void TestArchive::onlyRegularFilesAreArchives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << u"fifo"_s << u"Not a regular file"_s;
    QTest::newRow("folder") << u"folder"_s << u"Is a directory"_s;
}

void TestArchive::onlyRegularFilesAreArchives()
{
    // A pipe named like an archive would make every read wait for a writer.
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString archive = dir.path() + u"/X.zip"_s;
    // A named pipe with owner read-write, in the place an archive would be.
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(archive));
    // Extracting, reading the header and adding must all refuse with the same reason.
    QCOMPARE(ZipExtractor::extractRoms(archive, dir.path()).openError, reason);
    QCOMPARE(ZipExtractor::readSoleRom(archive, 330).openError, reason);
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, "g");
    const ZipWriter::Result result = ZipWriter::addFiles(archive, {rom}, {});
    QCOMPARE(result.statuses, QList<Status>{Status::Failed});
    QCOMPARE(result.error, reason);
}

void TestArchive::linksAreFollowedButNeverChanged()
{
    // An archive that is a link: it is read and replaced where it points, and the file there
    // keeps its mode, read-only or not.
    QTemporaryDir dir;
    const QString real = Fixtures::writeZip(dir.path() + u"/real/Pack.zip"_s, {{"A.gb", "a"}});
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString link = dir.path() + u"/Pack.zip"_s;
    QVERIFY(QFile::link(real, link));
    const QString target = dir.path() + u"/out"_s;
    QDir().mkpath(target);
    QCOMPARE(ZipExtractor::extractRoms(link, target).written, QStringList{u"A.gb"_s});
    // 0x7077 keeps the owner, group and other bits and drops Qt's "user" bits, which depend on who
    // runs the test.
    QCOMPARE(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString rom = Fixtures::writeFile(dir.path() + u"/B.gb"_s, "b");
    // Adding through the link rewrites the file it points to. The link itself stays a link, and
    // the file keeps its owner-write, group-read mode.
    QCOMPARE(ZipWriter::addFiles(link, {rom}, {}).statuses, QList<Status>{Status::Added});
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Fixtures::readZip(real).keys(), (QStringList{u"A.gb"_s, u"B.gb"_s}));
    QCOMPARE(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

void TestArchive::archiveIsReplacedUnderARecognisableName()
{
    // While an archive is rewritten, the new one is a temporary file that the start-up sweep
    // knows for the program's own, should the program be killed right then.
    QTemporaryDir dir;
    const QString archive = Fixtures::writeZip(dir.path() + u"/Pack.zip"_s, {{"Other.gb", "keep"}});
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, romLike(1 << 20));
    QStringList during;
    // The folder is listed on the first progress call only, while the rewrite is under way.
    ZipWriter::addFiles(archive, {rom}, {}, [&](double) {
        if (during.isEmpty())
            during = filesIn(dir.path());
        return true;
    });
    // The three files are the temporary archive, Game.gb and Pack.zip. The temporary's leading dot
    // sorts it first.
    QCOMPARE(during.size(), 3);
    const QString temporary = during.first();
    QVERIFY2(
        temporary.startsWith(u".Pack.zip."_s) && AtomicFile::isTemporaryName(QFile::encodeName(temporary)),
        qPrintable(temporary));
    // After success the temporary is gone and the archive holds both members.
    QCOMPARE(filesIn(dir.path()), (QStringList{u"Game.gb"_s, u"Pack.zip"_s}));
    QCOMPARE(Fixtures::readZip(archive).keys(), (QStringList{u"Game.gb"_s, u"Other.gb"_s}));
}

// The tests need no widgets, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
