#include "core/common/AppError.h"
#include "core/common/ProfileFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;

// Several running programs writing one profile file at once: the lock between them.
class TestProfileLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void severalProcessesLoseAndRefuseNoWrite_data();
    void severalProcessesLoseAndRefuseNoWrite();

public:
    static QString keySection(int i) { return i % 3 ? u"Uno"_s : u"Dos"_s; }
};

void TestProfileLock::severalProcessesLoseAndRefuseNoWrite_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("rounds");
    // On a disk every write is synced, and a writer at work without a pause holds the lock
    // nearly all the time: there a waiter must get its turn.
    QTest::newRow("disk") << QDir::tempPath() << 1;
    // In memory the turns change fast; several rounds, as a lost race shows only now and then.
    const QString memory = u"/dev/shm"_s;
    if (QFileInfo(memory).isWritable())
        QTest::newRow("memory") << memory << 10;
}

// Three programs writing the same file at full speed: none loses a write, and none is refused
// while the others are at work.
void TestProfileLock::severalProcessesLoseAndRefuseNoWrite()
{
    QFETCH(QString, folder);
    QFETCH(int, rounds);
    constexpr int Processes = 3;
    constexpr int Writes = 400;
    QTemporaryDir dir(folder + u"/palvoreen-XXXXXX"_s);
    QVERIFY(dir.isValid());
    for (int round = 0; round < rounds; ++round) {
        const QString path = dir.filePath(u"shared%1.ini"_s.arg(round));
        QProcess writers[Processes];
        for (int w = 0; w < Processes; ++w) {
            writers[w].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writers[w].start(QCoreApplication::applicationFilePath(),
                {u"--write-keys"_s, path, u"w%1_"_s.arg(w), QString::number(Writes)});
        }
        for (QProcess &writer : writers) {
            QVERIFY(writer.waitForFinished(200000));
            QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
            QVERIFY2(writer.exitCode() == 0, qPrintable(u"round %1: a write was refused"_s.arg(round)));
        }
        const ProfileFile profile(path);
        for (int w = 0; w < Processes; ++w) {
            for (int i = 0; i < Writes; ++i)
                QCOMPARE(profile.readString(keySection(i), u"w%1_%2"_s.arg(w).arg(i), u"lost"_s),
                    QString::number(i));
        }
        // No lock, turn or temporary file is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(u".lock"_s).size()
                + QDir(dir.path()).entryList({u".*"_s}, QDir::Files | QDir::Hidden).size(),
            0);
    }
}

// The test program doubles as a writer: --write-keys <file> <prefix> <count>.
static int writeKeys(const QString &path, const QString &prefix, int count)
{
    ProfileFile profile(path);
    try {
        for (int i = 0; i < count; ++i)
            profile.writeString(
                TestProfileLock::keySection(i), prefix + QString::number(i), QString::number(i));
    } catch (const AppError &error) {
        qCritical("%s", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--write-keys") == 0)
        return writeKeys(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    TestProfileLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_profilelock.moc"
