/*
 * Tests TextCodec's legacy decoding, which reads valid UTF-8 as UTF-8 and anything else wholly as
 * Windows-1252, its Windows-1252 table in both directions and against Qt's own converter, the
 * check for text that fits that table, and the substitute byte written for characters it cannot
 * hold.
 */
#include "core/common/TextCodec.h"

#include <QStringDecoder>
#include <QTest>

class TestTextCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeLegacy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("ASCII") << QByteArray("Tovy 1.21") << QStringLiteral("Tovy 1.21");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("1252 euro") << QByteArray("\x80") << QStringLiteral("\u20AC");
        QTest::newRow("1252 N tilde") << QByteArray("Espa\xD1"
                                                    "A")
                                      << QStringLiteral("Espa\u00D1A");
        QTest::newRow("1252 i acute") << QByteArray("\xED") << QStringLiteral("\u00ED");
        QTest::newRow("UTF-8 N tilde") << QByteArray("\xC3\x91") << QStringLiteral("\u00D1");
        QTest::newRow("UTF-8 euro") << QByteArray("\xE2\x82\xAC") << QStringLiteral("\u20AC");
        // One byte that is not UTF-8 makes the whole text Windows-1252.
        QTest::newRow("mixed") << QByteArray("\xC3\x91\xD1") << QStringLiteral("\u00C3\u2018\u00D1");
        // A lead byte with no continuation byte is not UTF-8, so the whole input falls back to
        // Windows-1252 and 0xC3 becomes U+00C3.
        QTest::newRow("truncated UTF-8") << QByteArray("a\xC3") << QStringLiteral("a\u00C3");
    }

    void decodeLegacy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(TextCodec::decodeLegacy(bytes), expected);
        // Ties the two functions together: bytes count as valid UTF-8 exactly when the decoded
        // text encodes back to them; for the mixed row the Windows-1252 text re-encodes to
        // different bytes, so the check must be false.
        QCOMPARE(TextCodec::isValidUtf8(bytes), TextCodec::decodeLegacy(bytes).toUtf8() == bytes);
    }

    void windows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("\u20AC");
        QTest::newRow("N tilde") << QByteArray("\xD1") << QStringLiteral("\u00D1");
        QTest::newRow("i acute") << QByteArray("\xED") << QStringLiteral("\u00ED");
        // Read as Windows-1252, the two bytes of a UTF-8 character stay two characters, U+00C3 and
        // U+2018.
        QTest::newRow("UTF-8 bytes stay single bytes")
            << QByteArray("\xC3\x91") << QStringLiteral("\u00C3\u2018");
        QTest::newRow("word") << QByteArray("Espa\xF1"
                                            "a")
                              << QStringLiteral("Espa\u00F1a");
    }

    void windows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::fromWindows1252(bytes), text);
        // Each row is checked both ways, so the table must be a bijection on these entries.
        QCOMPARE(TextCodec::toWindows1252(text), bytes);
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString text = TextCodec::fromWindows1252(all);
        // Every one of the 256 bytes, unassigned ones included, must map to exactly one UTF-16
        // unit and back again.
        QCOMPARE(text.size(), all.size());
        QCOMPARE(TextCodec::toWindows1252(text), all);
    }

    // Our table against the system's converter, where there is one.
    void sameAsSystemCodec()
    {
        QStringDecoder system("windows-1252");
        // QStringDecoder is invalid when Qt offers no converter of that name; the test then skips
        // instead of failing.
        if (!system.isValid())
            QSKIP("no Windows-1252 converter in this Qt");
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QCOMPARE(TextCodec::fromWindows1252(all), system.decode(all));
    }

    void fitsWindows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("Spanish and euro") << QStringLiteral("\u00D1and\u00FA \u20AC \u00BF?") << true;
        // Byte 0x81 has no glyph and decodes to U+0081, so that character round-trips and fits.
        QTest::newRow("unassigned byte 0x81") << QStringLiteral("\u0081") << true;
        // Byte 0x80 decodes to the euro, leaving no byte for U+0080, so it does not fit.
        QTest::newRow("C1 control with a glyph in its place") << QStringLiteral("\u0080") << false;
        QTest::newRow("Latin Extended") << QStringLiteral("a\u0101") << false;
        QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600") << false;
    }

    void fitsWindows1252()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(TextCodec::fitsWindows1252(text), fits);
        // Fitting means exactly that encoding and decoding gives the text back unchanged.
        QCOMPARE(TextCodec::fromWindows1252(TextCodec::toWindows1252(text)) == text, fits);
    }

    void unmappableBecomesSubstitute()
    {
        // Each unmappable BMP character becomes the single byte 0x1A, and the characters around it
        // are kept.
        QCOMPARE(TextCodec::toWindows1252(QStringLiteral("a\u0101b\u4E2D")),
            QByteArray("a\x1A"
                       "b\x1A"));
        // A character outside the BMP is one substitute, not two.
        QCOMPARE(TextCodec::toWindows1252(QStringLiteral("x\U0001F600y")), QByteArray("x\x1Ay"));
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
