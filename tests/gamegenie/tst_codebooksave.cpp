/*
 * Saving one game's code book entry must produce the same file bytes as writing its flag, code and
 * description keys one at a time through ProfileFile, in slot order, whatever the file already
 * holds. Both files start from the same content for each row. The rows cover a missing file, keys
 * in another case and order with comments, keys before any section, the game's section twice, a
 * key twice, Windows-1252 bytes, no final line break, and values already equal. A final read
 * checks that a non-ASCII description reads back unchanged.
 */
#include "Fixtures.h"
#include "core/common/ProfileFile.h"
#include "core/gamegenie/CodeBookEntry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Saving a game's codes writes the code book once, with the bytes that writing its thirty keys
// one by one gives, whatever the file already holds.
class TestCodeBookSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameBytesAsKeyByKey_data();
    void sameBytesAsKeyByKey();
};

void TestCodeBookSave::sameBytesAsKeyByKey_data()
{
    QTest::addColumn<QByteArray>("book");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("keys in another order and case, comments, another game")
        << QByteArray("[Game]\r\nd1=Old\r\nac1 = 0\r\n; mine\r\nC1=AAA-BBB-CCC\r\n\r\n[Other]\r\nAC1=1\r\n");
    QTest::newRow("keys before any section, the game twice, a key twice")
        << QByteArray("C1=loose\r\n[game]\r\nC2=first\r\nC2=second\r\n[Game]\r\nC3=twice\r\n");
    QTest::newRow("Windows-1252 lines") << QByteArray("[Game]\r\nD2=Ca\xF1\xF3n\r\nD4=a\xF1o\r\n");
    QTest::newRow("another game only, no last line break") << QByteArray("[Other]\r\nC1=x");
    QTest::newRow("the same values already") << QByteArray("[Game]\r\nAC1=1\r\nC1=ABC-DEF-GHI\r\n");
}

void TestCodeBookSave::sameBytesAsKeyByKey()
{
    QFETCH(QByteArray, book);
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"GGCodes.ini"_s);
    const QString keyByKey = dir.filePath(u"KeyByKey.ini"_s);
    // A null row writes no file, so both writers must create the file themselves.
    if (!book.isNull()) {
        Fixtures::writeFile(saved, book);
        Fixtures::writeFile(keyByKey, book);
    }
    // Slots 1 and 10 are active with a code; slot 2 only has a description. All other slots stay
    // empty and are still written.
    CodeBookEntry entry;
    entry.game = u"Game"_s;
    entry.slot(1) = {true, u"ABC-DEF-GHI"_s, QString()};
    entry.slot(2) = {false, QString(), u"ñandú"_s};
    entry.slot(10) = {true, u"XYZ-ABC"_s, u"última"_s};

    ProfileFile savedFile(saved);
    entry.save(savedFile);
    ProfileFile reference(keyByKey);
    // The reference writes each slot's keys in the order flag, code, description, for slots 1 to
    // SlotCount.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        const CodeSlot &slot = entry.slot(n);
        reference.writeBool(entry.game, CodeBook::flagKey(n), slot.active);
        reference.writeString(entry.game, CodeBook::codeKey(n), slot.code);
        reference.writeString(entry.game, CodeBook::descriptionKey(n), slot.description);
    }
    QCOMPARE(Fixtures::readFile(saved), Fixtures::readFile(keyByKey));
    // The accented description reads back as written, so the saved bytes decode the same way
    // ProfileFile reads them.
    QCOMPARE(savedFile.readString(u"Game"_s, u"D10"_s, QString()), u"última"_s);
}

QTEST_GUILESS_MAIN(TestCodeBookSave)
#include "tst_codebooksave.moc"
