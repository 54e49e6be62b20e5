#include "Fixtures.h"
#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ftw.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// File names kept as bytes: the text form that leads back to them, what users see, and the
// file operations on such names.
class TestNativeNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void displayText_data();
    void displayText();
    void fileOperations();
    void trash();
};

namespace {

bool existsRaw(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    std::FILE *f = std::fopen(path.constData(), "wb");
    return f && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size())
        && std::fclose(f) == 0;
}

// Removes a folder tree by its bytes (QDir cannot remove names that are not UTF-8).
void removeTree(const QByteArray &path)
{
    ::nftw(
        path.constData(), [](const char *name, const struct stat *, int, FTW *) { return ::remove(name); },
        16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

void TestNativeNames::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("escaped");
    QTest::newRow("ascii") << QByteArray("Tetris (W) [!].gb") << false;
    QTest::newRow("utf-8") << QByteArray("Pok\xc3\xa9mon \xf0\x9f\x8e\xae.gb") << false;
    QTest::newRow("windows-1252 e acute") << QByteArray("Pok\xe9mon.gb") << true;
    QTest::newRow("ff fe") << QByteArray("a\xff\xfe.gb") << true;
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf.gb") << true;
    QTest::newRow("encoded surrogate") << QByteArray("a\xed\xb3\xa9.gb") << true;
    QTest::newRow("cut sequence at end") << QByteArray("a\xc3") << true;
    QTest::newRow("valid and invalid") << QByteArray("\xc3\xa9\xe9") << true;
}

void TestNativeNames::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, escaped);
    const QString text = NativeNames::decode(bytes);
    QCOMPARE(NativeNames::encode(text), bytes);
    QCOMPARE(NativeNames::hasEscapes(text), escaped);
    // Valid names read exactly as Qt reads them, so Qt's own file functions reach them.
    if (!escaped)
        QCOMPARE(text, QFile::decodeName(bytes));
}

void TestNativeNames::displayText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("valid") << QByteArray("/r\xc3\xa9/Zelda.gb") << u"/ré/Zelda.gb"_s;
    QTest::newRow("e acute") << QByteArray("/roms/Pok\xe9mon.gb") << u"/roms/Pokémon.gb"_s;
    QTest::newRow("ff fe") << QByteArray("a\xff\xfe.gb") << u"aÿþ.gb"_s;
    // Each component on its own: a valid folder stays UTF-8 beside a Windows-1252 name.
    QTest::newRow("mixed components") << QByteArray("/Jos\xc3\xa9/\x80 \xc3\xa9\xe9") << u"/José/€ Ã©é"_s;
}

void TestNativeNames::displayText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(NativeNames::displayText(NativeNames::decode(bytes)), shown);
}

void TestNativeNames::fileOperations()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString raw = NativeNames::decode(folder + "/Pok\xe9mon.gb");
    // The name Qt would make of it, and the name it is shown as, are other files left alone.
    const QString replaced = QFile::decodeName(folder + "/Pok\xe9mon.gb");
    const QString shown = dir.path() + u"/Pokémon.gb"_s;
    Fixtures::writeFile(replaced, "other");
    Fixtures::writeFile(shown, "shown");
    QVERIFY(writeRaw(folder + "/Pok\xe9mon.gb", "rom"));

    QVERIFY(NativeFile::isFile(raw));
    QVERIFY(NativeFile::exists(raw));
    QVERIFY(NativeFile::lastModified(raw).isValid());
    QFile file;
    QVERIFY(NativeFile::openForReading(file, raw));
    QCOMPARE(file.readAll(), QByteArray("rom"));
    file.close();

    const QString copy = NativeNames::decode(folder + "/copy\xff.gb");
    QVERIFY(NativeFile::copy(raw, copy));
    QVERIFY(!NativeFile::copy(raw, copy)); // never overwrites
    QVERIFY(NativeFile::openForReading(file, copy));
    QCOMPARE(file.readAll(), QByteArray("rom"));
    file.close();

    QVERIFY(!NativeFile::rename(raw, copy)); // never replaces
    QVERIFY(NativeFile::rename(raw, dir.path() + u"/Fixed.gb"_s));
    QVERIFY(!NativeFile::exists(raw));
    QCOMPARE(Fixtures::readFile(dir.path() + u"/Fixed.gb"_s), QByteArray("rom"));
    QVERIFY(NativeFile::remove(copy));
    QVERIFY(!existsRaw(folder + "/copy\xff.gb"));
    QVERIFY(!NativeFile::remove(copy));
    QCOMPARE(Fixtures::readFile(replaced), QByteArray("other"));
    QCOMPARE(Fixtures::readFile(shown), QByteArray("shown"));
    removeTree(folder);
}

void TestNativeNames::trash()
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + u"/data"_s));
    const QByteArray folder = QFile::encodeName(dir.path());
    QDir(dir.path()).mkdir(u"roms"_s);
    // Two files of one name: the second trashed copy gets a name of its own.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(writeRaw(folder + "/roms/a\xff\xfe.gb", QByteArray::number(round)));
        QVERIFY(NativeFile::moveToTrash(NativeNames::decode(folder + "/roms/a\xff\xfe.gb")));
        QVERIFY(!existsRaw(folder + "/roms/a\xff\xfe.gb"));
    }
    const QByteArray trash = folder + "/data/Trash";
    QVERIFY(existsRaw(trash + "/files/a\xff\xfe.gb"));
    QVERIFY(existsRaw(trash + "/files/a\xff\xfe.gb.2"));
    QFile info;
    QVERIFY(NativeFile::openForReading(info, NativeNames::decode(trash + "/info/a\xff\xfe.gb.trashinfo")));
    const QList<QByteArray> lines = info.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("[Trash Info]"));
    QCOMPARE(lines.value(1), "Path=" + (folder + "/roms/a\xff\xfe.gb").toPercentEncoding("/"));
    QVERIFY(lines.value(2).startsWith("DeletionDate="));
    QVERIFY(!NativeFile::moveToTrash(NativeNames::decode(folder + "/roms/gone\xe9.gb")));
    // A relative path is refused, even where the current directory would lead to a file.
    QVERIFY(writeRaw(folder + "/roms/b\xff.gb", "rom"));
    QVERIFY(QDir::setCurrent(dir.path() + u"/roms"_s));
    QVERIFY(!NativeFile::moveToTrash(NativeNames::decode("b\xff.gb")));
    QVERIFY(existsRaw(folder + "/roms/b\xff.gb"));
    QDir::setCurrent(QDir::tempPath());
    info.close();
    removeTree(folder);
}

QTEST_GUILESS_MAIN(TestNativeNames)
#include "tst_nativenames.moc"
