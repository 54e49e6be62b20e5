/*
 * Checks the pure text rules of OtherOptions, with no dialog or settings file involved. Each check
 * box state and Game Boy mode maps to a fixed option text, some with a trailing blank and some
 * without, and backgroundText chooses between a "-bg" line, a single blank, or no value, which
 * means the line is left alone. compressionLevel turns the level field's text into the number the
 * archive commands use.
 */
#include "core/settings/OtherOptions.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The rules behind the other settings dialog: the texts of its option lines and the
// compression level the archive commands take from the level field.
class TestOtherOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineTexts_data();
    void lineTexts();
    void compressionLevel_data();
    void compressionLevel();
};

namespace {

// Marks rows where backgroundText returns no value, meaning the line keeps its current text.
const QString Unchanged = u"<unchanged>"_s;

} // namespace

void TestOtherOptions::lineTexts_data()
{
    using namespace OtherOptions;
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delay on") << delayText(true) << u"-delay "_s;
    QTest::newRow("delay off, with its blank") << delayText(false) << u"-nodelay "_s;
    QTest::newRow("sync disabled") << syncText(true) << u"-ifreq 0"_s;
    QTest::newRow("sync enabled: one blank") << syncText(false) << u" "_s;
    QTest::newRow("crc on") << crcText(true) << u"-crc"_s;
    QTest::newRow("crc off") << crcText(false) << u"-nocrc"_s;
    QTest::newRow("autodetect: one blank") << modeText(1) << u" "_s;
    QTest::newRow("force colour") << modeText(2) << u"-cgb "_s;
    QTest::newRow("force Game Boy") << modeText(3) << u"-gb "_s;
    QTest::newRow("force Super Game Boy") << modeText(4) << u"-sgb "_s;

    // value_or turns an empty optional into Unchanged so every row fits the QString column.
    const auto background = [](bool inUse, const QString &path, qsizetype minLength) {
        return backgroundText(inUse, path, minLength).value_or(Unchanged);
    };
    QTest::newRow("background off") << background(false, u"/p/bg.bmp"_s, MinPathOnTick) << u" "_s;
    QTest::newRow("background off, no path") << background(false, QString(), MinPathOnTick) << u" "_s;
    // The path follows "-bg " without quotes, even with blanks in it.
    QTest::newRow("background with blanks, unquoted")
        << background(true, u"/my pics/a b.bmp"_s, MinPathOnTick) << u"-bg /my pics/a b.bmp"_s;
    // Once running (MinPathOnTick), an empty or one-character path gives no value and two
    // characters are enough; at start-up (MinPathAtStart) one character is accepted but an empty
    // path still is not.
    QTest::newRow("tick: no path") << background(true, QString(), MinPathOnTick) << Unchanged;
    QTest::newRow("tick: one character") << background(true, u"x"_s, MinPathOnTick) << Unchanged;
    QTest::newRow("tick: two characters") << background(true, u"xy"_s, MinPathOnTick) << u"-bg xy"_s;
    QTest::newRow("start: no path") << background(true, QString(), MinPathAtStart) << Unchanged;
    QTest::newRow("start: one character") << background(true, u"x"_s, MinPathAtStart) << u"-bg x"_s;
}

void TestOtherOptions::lineTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestOtherOptions::compressionLevel_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("level");
    QTest::newRow("lowest") << u"1"_s << 1;
    QTest::newRow("default") << u"6"_s << 6;
    QTest::newRow("highest") << u"9"_s << 9;
    // Only the first character counts, so "37" gives 3. An empty field, 0, a letter, a leading
    // blank and a non-ASCII digit all fall back to 6.
    QTest::newRow("first character counts") << u"37"_s << 3;
    QTest::newRow("empty") << QString() << 6;
    QTest::newRow("zero") << u"0"_s << 6;
    QTest::newRow("letter") << u"a"_s << 6;
    QTest::newRow("blank") << u" 9"_s << 6;
    QTest::newRow("non-ASCII digit") << u"\u0667"_s << 6;
}

void TestOtherOptions::compressionLevel()
{
    QFETCH(QString, field);
    QFETCH(int, level);
    QCOMPARE(OtherOptions::compressionLevel(field), level);
}

QTEST_MAIN(TestOtherOptions)
#include "tst_otheroptions.moc"
