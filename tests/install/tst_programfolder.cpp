/*
 * Checks ProgramFolder. choose takes the executable's folder, the current folder and whether a
 * per-user folder was asked for, and picks both the folder the program works in and where shipped
 * files come from. prepare creates that per-user folder and copies the shipped files into it. Each
 * test builds its own layout inside a QTemporaryDir.
 */
#include "Fixtures.h"
#include "core/common/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Dates a file so that one copy can be made older or newer than another. setFileTime acts on an
// open file, so the file is opened first.
void setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

// Which folder the program starts in, and how a per-user folder gets the shipped files.
// Each case lays out an install prefix (bin/, share/palvoreen/), a current folder and a
// per-user folder inside a temporary folder.
class TestProgramFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The last two columns are the expected per-user flag and a key (share, bin or empty) for
    // where shipped files come from. As the rows show, an installed program started in a folder
    // with neither settings nor a language file goes per-user. Asking for the per-user folder wins
    // even over settings in the current folder.
    void choose_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("besideExecutable");
        QTest::addColumn<QStringList>("inCurrentFolder");
        QTest::addColumn<bool>("userFolderAsked");
        QTest::addColumn<bool>("perUser");
        QTest::addColumn<QString>("shippedFrom");

        const QStringList none;
        const QStringList shipped{u"spanish.lgx"_s, u"english.lgx"_s, u"leeme.txt"_s};
        QTest::newRow("installed, started in an unrelated folder")
            << true << none << QStringList{u"Tetris.gb"_s, u"leeme.txt"_s} << false << true << "share";
        QTest::newRow("installed, current folder has settings")
            << true << none << QStringList{u"Palvoreen.ini"_s} << false << false << "";
        QTest::newRow("installed, current folder has a language file")
            << true << none << QStringList{u"english.lgx"_s} << false << false << "";
        QTest::newRow("installed, asked, current folder has settings")
            << true << none << QStringList{u"Palvoreen.ini"_s} << true << true << "share";
        // With no share folder, the shipped files lie beside the executable. bin becomes the
        // source only once the per-user folder is asked for.
        QTest::newRow("build tree") << false << shipped << none << false << false << "";
        QTest::newRow("build tree, asked") << false << shipped << none << true << true << "bin";
        // With nothing shipped, the per-user folder is still chosen, but with no source.
        QTest::newRow("nothing shipped anywhere, asked") << false << none << none << true << true << "";
    }

    void choose()
    {
        QFETCH(bool, installed);
        QFETCH(QStringList, besideExecutable);
        QFETCH(QStringList, inCurrentFolder);
        QFETCH(bool, userFolderAsked);
        QFETCH(bool, perUser);
        QFETCH(QString, shippedFrom);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString bin = root.filePath(u"prefix/bin"_s);
        const QString share = root.filePath(u"prefix/share/palvoreen"_s);
        const QString current = root.filePath(u"current"_s);
        const QString user = root.filePath(u"data/palvoreen"_s);
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(current));
        // Only installed rows create share, and choose is given no share path. It therefore has to
        // find prefix/share/palvoreen from the bin folder on its own.
        if (installed)
            QVERIFY(QDir().mkpath(share));
        for (const QString &name : besideExecutable)
            Fixtures::writeFile(bin + u'/' + name, "x");
        for (const QString &name : inCurrentFolder)
            Fixtures::writeFile(current + u'/' + name, "x");

        const ProgramFolder::Choice choice = ProgramFolder::choose({bin, current, userFolderAsked}, user);

        QCOMPARE(choice.perUser, perUser);
        QCOMPARE(choice.folder, perUser ? user : current);
        // The empty key yields an empty QString through QMap::value, which matches the rows with
        // no source.
        const QMap<QString, QString> sources{{u"share"_s, share}, {u"bin"_s, bin}};
        QCOMPARE(choice.shippedFrom, sources.value(shippedFrom));
    }

    // A missing file is copied, an older one replaced by the shipped one, a newer one (the
    // user's own edit) kept; the new folder is private.
    void prepareCopiesMissingAndOlderFiles()
    {
        // The per-user path lies two levels below anything that exists, so prepare has to create
        // the parents too. Shipped files are dated ten days back, so files written during the test
        // count as newer.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString shipped = root.filePath(u"share"_s);
        const QString user = root.filePath(u"data/deeper/palvoreen"_s);
        const QDateTime shippedTime = QDateTime::currentDateTimeUtc().addDays(-10);
        for (const QString &name : ProgramFolder::shippedFiles()) {
            Fixtures::writeFile(shipped + u'/' + name, "shipped " + name.toUtf8());
            setModified(shipped + u'/' + name, shippedTime);
        }

        ProgramFolder::Preparation prepared = ProgramFolder::prepare({user, true, shipped});
        QVERIFY(prepared.error.isEmpty());
        QVERIFY(prepared.warnings.isEmpty());
        const QFile::Permissions permissions = QFile::permissions(user);
        QVERIFY(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!(permissions
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther)));
        for (const QString &name : ProgramFolder::shippedFiles())
            QCOMPARE(Fixtures::readFile(user + u'/' + name), "shipped " + name.toUtf8());

        // Worked case: english.lgx, dated 11 days back, is one day older than the shipped copy and
        // is replaced. leeme.txt, written now, is ten days newer and is kept. The removed
        // spanish.lgx is copied again, and the unshipped settings file stays as written.
        Fixtures::writeFile(user + u"/english.lgx"_s, "older copy");
        setModified(user + u"/english.lgx"_s, shippedTime.addDays(-1));
        Fixtures::writeFile(user + u"/leeme.txt"_s, "edited by the user");
        QFile::remove(user + u"/spanish.lgx"_s);
        Fixtures::writeFile(user + u"/Palvoreen.ini"_s, "[Idioma]\n");

        prepared = ProgramFolder::prepare({user, true, shipped});
        QVERIFY(prepared.error.isEmpty());
        QCOMPARE(Fixtures::readFile(user + u"/spanish.lgx"_s), "shipped spanish.lgx");
        QCOMPARE(Fixtures::readFile(user + u"/english.lgx"_s), "shipped english.lgx");
        QCOMPARE(Fixtures::readFile(user + u"/leeme.txt"_s), "edited by the user");
        QCOMPARE(Fixtures::readFile(user + u"/Palvoreen.ini"_s), "[Idioma]\n");
    }

    void prepareReportsFailures()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString shipped = root.filePath(u"share"_s);
        Fixtures::writeFile(shipped + u"/spanish.lgx"_s, "shipped");

        // A file where a folder has to be.
        const QString blocker = Fixtures::writeFile(root.filePath(u"blocker"_s), "x");
        // The folder would have to be made below a regular file, so prepare fails, and the error
        // must name that file.
        const ProgramFolder::Preparation blocked
            = ProgramFolder::prepare({blocker + u"/palvoreen"_s, true, shipped});
        QVERIFY(blocked.error.contains(blocker));

        // A folder where a shipped file has to go, older than the shipped file.
        const QString user = root.filePath(u"user"_s);
        QVERIFY(QDir().mkpath(user + u"/spanish.lgx"_s));
        const QString shippedFile = shipped + u"/spanish.lgx"_s;
        // The shipped file is dated a day ahead, so the folder just made counts as older and
        // prepare tries to replace it. That failure must come back as exactly one warning naming
        // the file, not as an error.
        setModified(shippedFile, QDateTime::currentDateTimeUtc().addDays(1));
        const ProgramFolder::Preparation partial = ProgramFolder::prepare({user, true, shipped});
        QVERIFY(partial.error.isEmpty());
        QCOMPARE(partial.warnings.size(), 1);
        QVERIFY(partial.warnings.first().contains(u"spanish.lgx"_s));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
