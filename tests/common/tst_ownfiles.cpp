/*
 * Checks that the program changes only what it owns. Each slot builds a scene in a temporary
 * folder, with links into a Documents folder, entries given to another user, or backdated
 * timestamps, then calls one routine: PlatformPaths::ensurePrivateFolder, TempRomFolder listing
 * and clearing, FileAttributes::makeWritable or LeftoverFiles::sweep. Afterwards it compares link
 * targets, foreign entries and young files with their earlier state. Steps that give files away
 * need root and are skipped or left out otherwise.
 */
#include "Fixtures.h"
#include "core/archive/TempRomFolder.h"
#include "core/common/FileAttributes.h"
#include "core/common/FileNotices.h"
#include "core/common/LeftoverFiles.h"
#include "core/common/PlatformPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The program changes, empties and removes only files and folders it made itself: its fixed
// folders are never reached through a link, and what it clears or sweeps is its own.
class TestOwnFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void privateFolder_data();
    void privateFolder();
    void tempFolderClearsOnlyWhatItWrote();
    void makeWritableLeavesLinksAlone();
    void sweepRemovesOnlyOwnOldLeftovers();

private:
    // Shared by slots that need no folder of their own; initTestCase checks it was made.
    QTemporaryDir m_dir;
};

namespace {

// Another user, for files that are not ours (the tests run as root, who may give files away).
constexpr uid_t Nobody = 65534;

mode_t modeOf(const QString &path)
{
    struct stat info;
    // lstat describes a link itself rather than its target; a missing entry gives 0, which fails
    // S_ISDIR and every mode comparison.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

QStringList filesIn(const QString &folder)
{
    QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

void setAge(const QString &path, int seconds)
{
    // Access and modification times both move back by seconds; AT_SYMLINK_NOFOLLOW dates a link
    // itself, so the sweep test's link is as old as the files while its target keeps its own time.
    const struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

} // namespace

void TestOwnFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOwnFiles::privateFolder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("made");
    // made is ensurePrivateFolder's expected result, and when true a real folder of mode 0700 must
    // then sit at the path.
    QTest::newRow("missing, parents too") << u"missing"_s << true;
    QTest::newRow("ours, open to all") << u"open"_s << true;
    QTest::newRow("link to a folder of the user") << u"link"_s << true;
    QTest::newRow("dangling link") << u"dangling"_s << true;
    QTest::newRow("another user's folder") << u"foreign"_s << false;
    QTest::newRow("a file in the way") << u"file"_s << false;
}

void TestOwnFiles::privateFolder()
{
    QFETCH(QString, before);
    QFETCH(bool, made);
    QTemporaryDir dir;
    // Two parents are missing too, so the missing row checks that parents are made.
    const QString path = dir.path() + u"/cache/palvoreen/gbrom"_s;
    const QString user = dir.path() + u"/Documents"_s;
    Fixtures::writeFile(user + u"/notes.txt"_s, "mine");
    // The Documents folder is opened to others first, so any tightening through a link would show
    // as a change from userMode.
    QVERIFY(QFile::setPermissions(user, QFile::permissions(user) | QFile::ReadOther | QFile::ExeOther));
    const mode_t userMode = modeOf(user);
    if (before != u"missing")
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (before == u"open" || before == u"foreign") {
        QVERIFY(QDir().mkpath(path));
        Fixtures::writeFile(path + u"/kept.gb"_s, "k");
        // Both rows start at 0755 with a file inside: ours must end at 0700 still holding kept.gb,
        // another user's must keep 0755.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    }
    if (before == u"foreign") {
        if (::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    }
    if (before == u"link")
        QVERIFY(QFile::link(user, path));
    if (before == u"dangling")
        QVERIFY(QFile::link(dir.path() + u"/gone"_s, path));
    if (before == u"file")
        Fixtures::writeFile(path, "in the way");
    // Empties notices left from earlier calls so that only this row's are compared.
    FileNotices::takePending();

    QCOMPARE(PlatformPaths::ensurePrivateFolder(path), made);
    if (made) {
        // modeOf uses lstat, so for the link rows this proves a real folder replaced the link.
        QVERIFY(S_ISDIR(modeOf(path)));
        QCOMPARE(modeOf(path) & 07777, mode_t(0700));
    }
    // What a link pointed to, and whatever was not ours, is as it was.
    QCOMPARE(modeOf(user), userMode);
    QCOMPARE(filesIn(user), QStringList{u"notes.txt"_s});
    QVERIFY(!QFileInfo::exists(dir.path() + u"/gone"_s));
    if (before == u"open")
        QCOMPARE(filesIn(path), QStringList{u"kept.gb"_s});
    if (before == u"foreign") {
        QCOMPARE(modeOf(path) & 07777, mode_t(0755));
        QCOMPARE(FileNotices::takePending(),
            QStringList{path + u" belongs to another user; this program does not use it."_s});
    }
    if (before == u"file")
        QCOMPARE(Fixtures::readFile(path), QByteArray("in the way"));
}

void TestOwnFiles::tempFolderClearsOnlyWhatItWrote()
{
    // The scratch folder was a link to a folder of the user's: the link goes, the user's folder
    // keeps its files and its mode, and clearing removes only what the program wrote.
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + u"/cache"_s));
    const QString user = dir.path() + u"/Documents"_s;
    Fixtures::writeFile(user + u"/notes.txt"_s, "mine");
    Fixtures::writeFile(user + u"/.config"_s, "mine");
    QVERIFY(QDir().mkpath(user + u"/sub"_s));
    QCOMPARE(::chmod(QFile::encodeName(user).constData(), 0755), 0);
    QVERIFY(QDir().mkpath(dir.path() + u"/cache/palvoreen"_s));
    QVERIFY(QFile::link(user, PlatformPaths::tempRomFolder()));

    TempRomFolder temp;
    // path() ends with a separator so names can be appended directly.
    QCOMPARE(temp.path(), PlatformPaths::tempRomFolder() + u'/');
    QVERIFY(!QFileInfo(PlatformPaths::tempRomFolder()).isSymLink());
    QCOMPARE(modeOf(user) & 07777, mode_t(0755));
    QCOMPARE(filesIn(user), (QStringList{u".config"_s, u"notes.txt"_s, u"sub"_s}));

    for (const QString &name : {u"a.gb"_s, u"b.gb"_s, u"C.GBC"_s, u".h.gb"_s, u"n.txt"_s})
        Fixtures::writeFile(temp.path() + name, "x");
    // The mask holds patterns split at semicolons and matched without case: C.GBC is listed, n.txt
    // is not, and the hidden .h.gb is left out although it matches.
    QCOMPARE(temp.list(u"*.gb;*.gbc"_s), (QStringList{u"a.gb"_s, u"b.gb"_s, u"C.GBC"_s}));
    QCOMPARE(temp.mask(), u"*.gb;*.gbc"_s);
    // Only recorded names are cleared; the name climbing out with .. does not reach notes.txt in
    // Documents, and b.gb, never recorded, stays.
    temp.addWritten({u"a.gb"_s, u"C.GBC"_s, u"../Documents/notes.txt"_s});
    temp.clear();
    QCOMPARE(filesIn(temp.path()), (QStringList{u".h.gb"_s, u"b.gb"_s, u"n.txt"_s}));
    QCOMPARE(filesIn(user), (QStringList{u".config"_s, u"notes.txt"_s, u"sub"_s}));
    // Once cleared, the names are forgotten: a file of that name made since stays.
    Fixtures::writeFile(temp.path() + u"a.gb"_s, "again");
    // The first clear emptied the record, so the new a.gb survives.
    temp.clear();
    QVERIFY(QFile::exists(temp.path() + u"a.gb"_s));
}

void TestOwnFiles::makeWritableLeavesLinksAlone()
{
    const QString target = Fixtures::writeFile(m_dir.filePath(u"Game.gb"_s), "g");
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    const QString link = m_dir.filePath(u"Link.gb"_s);
    QVERIFY(QFile::link(target, link));
    // Called on a link it refuses and leaves the target read-only.
    QVERIFY(!FileAttributes::makeWritable(link));
    QCOMPARE(modeOf(target) & 07777, mode_t(0444));
    QVERIFY(FileAttributes::makeWritable(target));
    // Only owner write is added: 0444 becomes 0644.
    QCOMPARE(modeOf(target) & 07777, mode_t(0644));
}

void TestOwnFiles::sweepRemovesOnlyOwnOldLeftovers()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The four-byte signature a zip archive starts with.
    const QByteArray zipStart("PK\x03\x04", 4);
    const QString outside = Fixtures::writeFile(m_dir.filePath(u"outside.gb"_s), "outside");
    // Left by a killed write, a minute old or more: removed.
    const QString picture = u"0123456789abcdef0123456789abcdef01234567.png"_s;
    // These names are removed: a leading dot with eight lowercase hex digits at the end, a .zip
    // name with a six-character suffix that is empty or starts with the zip signature, and forty
    // lowercase hex digits before .png.part. The kept list below holds the near misses: uppercase
    // or seven digits, an uppercase picture name, holiday.png.part, and .backup files holding a
    // complete archive or text.
    const QStringList leftovers{u".Game.gb.0a1b2c3d"_s, u".Palvoreen.ini.deadbeef"_s, u"Big.zip.AbC123"_s,
        u"Old.ZIP.x1Y2z3"_s, u"Empty.zip.000000"_s, picture + u".part"_s};
    Fixtures::writeFile(folder + u"/.Game.gb.0a1b2c3d"_s, "half a rom");
    Fixtures::writeFile(folder + u'/' + picture + u".part"_s, "\x89PNG half a picture");
    Fixtures::writeFile(folder + u"/.Palvoreen.ini.deadbeef"_s, "[A]\r\n");
    Fixtures::writeFile(folder + u"/Big.zip.AbC123"_s, zipStart + QByteArray(5000, 'z'));
    Fixtures::writeFile(folder + u"/Old.ZIP.x1Y2z3"_s, zipStart);
    Fixtures::writeFile(folder + u"/Empty.zip.000000"_s, "");
    // Kept: the user's files, names of other forms, links, files of other users, young ones.
    const QString complete = Fixtures::writeZip(folder + u"/Big.zip.backup"_s, {{"a.gb", "a"}});
    Fixtures::writeFile(folder + u"/notes.zip.backup"_s, "text, not an archive");
    Fixtures::writeFile(folder + u"/.Upper.gb.0A1B2C3D"_s, "x");
    Fixtures::writeFile(folder + u"/.short.gb.0a1b2c3"_s, "x");
    Fixtures::writeFile(folder + u"/Game.gb"_s, "rom");
    Fixtures::writeFile(folder + u"/Game.zip"_s, zipStart);
    // A finished picture, and names of the user's that only look alike.
    Fixtures::writeFile(folder + u'/' + picture, "\x89PNG");
    Fixtures::writeFile(folder + u"/holiday.png.part"_s, "x");
    Fixtures::writeFile(folder + u"/0123456789ABCDEF0123456789ABCDEF01234567.png.part"_s, "x");
    QVERIFY(QFile::link(outside, folder + u"/.Link.gb.11111111"_s));
    QStringList kept{u".Link.gb.11111111"_s, u".Upper.gb.0A1B2C3D"_s, u".Young.gb.12345678"_s,
        u".short.gb.0a1b2c3"_s, u"0123456789ABCDEF0123456789ABCDEF01234567.png.part"_s, picture,
        u"Big.zip.backup"_s, u"Game.gb"_s, u"Game.zip"_s, u"holiday.png.part"_s, u"notes.zip.backup"_s};
    if (::geteuid() == 0) { // only root may give a file away
        Fixtures::writeFile(folder + u"/.Theirs.gb.22222222"_s, "x");
        QCOMPARE(
            ::chown(QFile::encodeName(folder + u"/.Theirs.gb.22222222"_s).constData(), Nobody, Nobody), 0);
        kept << u".Theirs.gb.22222222"_s;
    }
    kept.sort();
    // Everything so far, links included, is made two minutes old; the young file is written
    // afterwards so it alone stays new.
    for (const QString &name : filesIn(folder))
        setAge(folder + u'/' + name, 120);
    Fixtures::writeFile(folder + u"/.Young.gb.12345678"_s, "being written now");

    QStringList removed = LeftoverFiles::sweep(folder);
    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    // sweep returns the names it removed, compared here after sorting.
    QCOMPARE(removed, expected);
    QCOMPARE(filesIn(folder), kept);
    QCOMPARE(Fixtures::readFile(outside), QByteArray("outside"));
    QCOMPARE(Fixtures::readZip(complete).keys(), QStringList{u"a.gb"_s});
    // With no minimum age the young one goes too.
    QCOMPARE(LeftoverFiles::sweep(folder, std::chrono::seconds(-5)), QStringList{u".Young.gb.12345678"_s});
}

QTEST_GUILESS_MAIN(TestOwnFiles)
#include "tst_ownfiles.moc"
