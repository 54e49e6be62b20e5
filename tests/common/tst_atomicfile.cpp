/*
 * Checks that AtomicFile, and the configuration and ROM writers, replace a file only once the new
 * bytes are complete. On a filled tmpfs each writer leaves either the new contents or the old
 * ones. Links are followed to the real file and its mode is kept, unless Links::Replace asks to
 * swap the entry itself. A failed, dropped or discarded write leaves no extra entry behind, which
 * filesIn checks.
 */
#include "Fixtures.h"
#include "SmallFileSystem.h"
#include "core/archive/ZipExtractor.h"
#include "core/common/AppError.h"
#include "core/common/AtomicFile.h"
#include "core/emulator/ConfigTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestAtomicFile : public QObject
{
    Q_OBJECT

private:
    // Everything in a folder, hidden files included: a failed write leaves no temporary file.
    static QStringList filesIn(const QString &folder)
    {
        // Sorted by name, so the result compares directly with a sorted list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    static int mode(const QString &path)
    {
        struct stat info;
        // Masks to the permission, setuid, setgid and sticky bits so results compare with octal
        // modes such as 0640; -1 if stat fails.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }

    enum Writer
    {
        WholeFile,
        EmulatorConfig,
        ExtractedRom
    };

private Q_SLOTS:
    // On a real file system that fills up, every writer leaves the old file as it was.
    void fullDisk_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("freeBytes");
        QTest::addColumn<bool>("fits");

        // freeBytes is what fill() leaves free; size is the count of 'n' bytes to write, unused by
        // the configuration rows, which write the template's bytes instead.
        QTest::newRow("small file, no space left") << int(WholeFile) << 10 << 0 << false;
        // 160 KiB against 32 KiB free cannot fit; 100 KiB against 160 KiB can.
        QTest::newRow("large file, more than the free space")
            << int(WholeFile) << 160 * 1024 << 32 * 1024 << false;
        QTest::newRow("large file that fits") << int(WholeFile) << 100 * 1024 << 160 * 1024 << true;
        QTest::newRow("emulator configuration, no space left") << int(EmulatorConfig) << 0 << 0 << false;
        QTest::newRow("emulator configuration that fits") << int(EmulatorConfig) << 0 << 16 * 1024 << true;
        QTest::newRow("extracted ROM, more than the free space")
            << int(ExtractedRom) << 160 * 1024 << 32 * 1024 << false;
        QTest::newRow("extracted ROM that fits") << int(ExtractedRom) << 100 * 1024 << 160 * 1024 << true;
    }

    void fullDisk()
    {
        QFETCH(int, writer);
        QFETCH(int, size);
        QFETCH(int, freeBytes);
        QFETCH(bool, fits);
        SmallFileSystem fs;
        if (!fs.isMounted())
            QSKIP(qPrintable(fs.skipReason()));
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());

        const QByteArray old = "old contents " + QByteArray(3000, 'o');
        const QString name = writer == EmulatorConfig ? u"Tovy.cfg"_s : u"game.gb"_s;
        const QString target = Fixtures::writeFile(fs.filePath(name), old);
        QByteArray wanted(size, 'n');
        if (writer == EmulatorConfig)
            wanted = ConfigTemplate().toBytes();
        // The archive is built outside the small file system so that filling it cannot touch the
        // source.
        const QString archive = elsewhere.filePath(u"game.zip"_s);
        if (writer == ExtractedRom)
            Fixtures::writeZip(archive, {{"game.gb", wanted}});
        // Filling comes after the old target is in place, so the space left is exactly the row's
        // freeBytes.
        QVERIFY(fs.fill(freeBytes));

        bool written = false;
        switch (writer) {
        case WholeFile: {
            QString error;
            written = AtomicFile::writeFile(target, wanted, AtomicFile::Sync::EachFile, &error);
            // The error text must name a full disk exactly when the write failed.
            QCOMPARE(error.contains(u"No space left"_s), !written);
            break;
        }
        case EmulatorConfig:
            try {
                ConfigTemplate().writeTo(target);
                written = true;
            } catch (const AppError &error) {
                QCOMPARE(error.message(), u"Cannot create file "_s + target);
            }
            break;
        case ExtractedRom:
            // Extraction writes into the target's folder; one written entry counts as success,
            // none as failure.
            written = ZipExtractor::extractRoms(archive, QFileInfo(target).path()).written.size() == 1;
            break;
        }
        QCOMPARE(written, fits);
        QCOMPARE(Fixtures::readFile(target), fits ? wanted : old);
        QStringList expected{name, u"filler"_s};
        expected.sort();
        // Whatever the outcome, the folder holds only the target and the filler, so no temporary
        // file was left.
        QCOMPARE(filesIn(QFileInfo(target).path()), expected);
    }

    void keepsPermissionsAndFollowsLinks()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = Fixtures::writeFile(dir.filePath(u"real/Palvoreen.ini"_s), "old");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // A chain of two links, the first one relative.
        QCOMPARE(
            ::symlink("real/Palvoreen.ini", QFile::encodeName(dir.filePath(u"near.ini"_s)).constData()), 0);
        // QFile::link is given an absolute path here, so far.ini leads to near.ini, which leads
        // relatively to real/Palvoreen.ini.
        QVERIFY(QFile::link(dir.filePath(u"near.ini"_s), dir.filePath(u"far.ini"_s)));

        QVERIFY(AtomicFile::writeFile(dir.filePath(u"far.ini"_s), "new"));
        QCOMPARE(Fixtures::readFile(target), QByteArray("new"));
        QVERIFY(QFileInfo(dir.filePath(u"far.ini"_s)).isSymLink());
        QVERIFY(QFileInfo(dir.filePath(u"near.ini"_s)).isSymLink());
        // 0640 was set before the write, so the replacement kept the old file's mode.
        QCOMPARE(mode(target), 0640);
        QCOMPARE(filesIn(dir.filePath(u"real"_s)), QStringList{u"Palvoreen.ini"_s});

        // A new file gets the usual mode for the user's umask.
        const mode_t previous = ::umask(027);
        const bool created
            = AtomicFile::writeFile(dir.filePath(u"fresh.cfg"_s), "x", AtomicFile::Sync::Deferred);
        ::umask(previous);
        QVERIFY(created);
        // 0666 with umask 027 removed gives 0640.
        QCOMPARE(mode(dir.filePath(u"fresh.cfg"_s)), 0640);
    }

    // Replacing the entry itself: a link there is swapped for a plain file and the file outside
    // stays as it was; a name that is not UTF-8 keeps its bytes; no mode is carried over.
    void replacesTheEntryItselfByItsBytes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        const QString outside = Fixtures::writeFile(dir.filePath(u"outside.gb"_s), "outside");
        QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(::symlink("outside.gb", (folder + "/link.gb").constData()), 0);

        const mode_t previous = ::umask(022);
        AtomicFile link(folder + "/link.gb", AtomicFile::Sync::Deferred, AtomicFile::Links::Replace);
        const bool linkReplaced = link.open() && link.write("inside") && link.commit();
        AtomicFile odd(folder + "/Pok\xe9mon.gb", AtomicFile::Sync::Deferred, AtomicFile::Links::Replace);
        const bool oddWritten = odd.open() && odd.write("odd") && odd.commit();
        ::umask(previous);

        QVERIFY(linkReplaced);
        QVERIFY(!QFileInfo(dir.filePath(u"link.gb"_s)).isSymLink());
        QCOMPARE(Fixtures::readFile(dir.filePath(u"link.gb"_s)), QByteArray("inside"));
        QCOMPARE(Fixtures::readFile(outside), QByteArray("outside"));
        // 0666 with umask 022 removed gives 0644, not the 0600 of outside.gb, so nothing was taken
        // from the link's target.
        QCOMPARE(mode(dir.filePath(u"link.gb"_s)), 0644);
        QVERIFY(oddWritten);
        QCOMPARE(odd.error(), 0);
        struct stat info;
        QCOMPARE(::stat((folder + "/Pok\xe9mon.gb").constData(), &info), 0);
        QCOMPARE(qint64(info.st_size), qint64(3));
        QCOMPARE(::unlink((folder + "/Pok\xe9mon.gb").constData()), 0); // Qt cannot reach it
        // Only the two plain names remain: neither the link replacement nor the odd name left a
        // temporary file.
        QCOMPARE(filesIn(dir.path()), QStringList({u"link.gb"_s, u"outside.gb"_s}));

        AtomicFile missing(folder + "/missing/x.gb", AtomicFile::Sync::Deferred, AtomicFile::Links::Replace);
        QVERIFY(!missing.open());
        // error() holds the errno of the failed open.
        QCOMPARE(missing.error(), ENOENT);
    }

    void failedOrAbandonedWritesLeaveNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = Fixtures::writeFile(dir.filePath(u"keep.ini"_s), "keep");

        QString error;
        QVERIFY(!AtomicFile::writeFile(
            dir.filePath(u"missing/x.ini"_s), "x", AtomicFile::Sync::EachFile, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir().mkdir(dir.filePath(u"folder"_s)));
        // A folder at the target path makes the write fail and leaves the folder in place.
        QVERIFY(!AtomicFile::writeFile(dir.filePath(u"folder"_s), "x"));
        QVERIFY(QFileInfo(dir.filePath(u"folder"_s)).isDir());

        {
            AtomicFile file(target);
            QVERIFY(file.open());
            QVERIFY(file.write("half of it"));
        } // dropped without commit
        {
            AtomicFile file(target);
            QVERIFY(file.open());
            QVERIFY(file.write("changed my mind"));
            file.discard();
            // After discard() there is nothing to commit, so commit fails.
            QVERIFY(!file.commit());
        }
        QCOMPARE(Fixtures::readFile(target), QByteArray("keep"));
        // Neither the dropped nor the discarded write reached the file or left a temporary file.
        QCOMPARE(filesIn(dir.path()), QStringList{u"keep.ini"_s});
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
