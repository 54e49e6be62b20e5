/*
 * Checks CartridgeHeader::title against ROM files that Fixtures::writeRom builds from chosen title
 * bytes and file sizes, and against paths that are not readable regular files. The data rows cover
 * which byte values survive into the title, zero padding, the colour flag byte at the end of the
 * title field, and files cut short at or before the title. The error test expects an AppError
 * whose message names the path.
 */
#include "Fixtures.h"
#include "core/common/AppError.h"
#include "core/titles/CartridgeHeader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The cartridge title reader.
class TestGetGBname : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleBytes_data();
    void titleBytes();
    void unreadableFile();
};

void TestGetGBname::titleBytes_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");
    const QByteArray zeros10(10, '\0');
    // The title field starts at 0x134, so a 0x150-byte file holds the whole header; the trailing
    // zero bytes add nothing to the title.
    QTest::newRow("six letters, zero padding") << QByteArray("ABCDEF") + zeros10 << 0x150 << u"ABCDEF"_s;
    // The sixteenth title byte is also the colour flag: 0x80 there stays in the title and shows as
    // €, while 0xC0 in the same place is dropped.
    QTest::newRow("colour flag 0x80 kept")
        << QByteArray("POKEMON YEL") + QByteArray(4, '\0') + "\x80" << 0x150 << u"POKEMON YEL€"_s;
    QTest::newRow("colour only flag 0xC0 dropped")
        << QByteArray("POKEMON YEL") + QByteArray(4, '\0') + "\xC0" << 0x150 << u"POKEMON YEL"_s;
    QTest::newRow("blanks kept") << QByteArray("ABC   ") + zeros10 << 0x150 << u"ABC   "_s;
    // Of the odd bytes only 0x7F is kept; 0x1F, 0x81 and 0xFF disappear without moving the letters
    // around them, so A to E stay in order with 0x7F left between B and C.
    QTest::newRow("0x7F kept, 0x1F 0x81 0xFF dropped, order kept") << QByteArray("A\x1F"
                                                                                 "B\x7F"
                                                                                 "C\x81"
                                                                                 "D\xFF"
                                                                                 "E")
                                                                   << 0x150
                                                                   << u"AB\x7F"
                                                                      "CDE"_s;
    QTest::newRow("all zero") << QByteArray(16, '\0') << 0x150 << QString();
    // 330 is 0x14A, past the end of the title field, so all of TETRIS is read; 0x134 + 5 stops the
    // file after the first five letters.
    QTest::newRow("exactly 330 bytes") << QByteArray("TETRIS") << 330 << u"TETRIS"_s;
    QTest::newRow("cut inside the title") << QByteArray("ZELDA LINKS") << 0x134 + 5 << u"ZELDA"_s;
    // A file that ends at 0x100, or an empty one, holds no title byte at all and gives an empty
    // title rather than an error.
    QTest::newRow("shorter than the title") << QByteArray("ZELDA") << 0x100 << QString();
    QTest::newRow("empty file") << QByteArray("ZELDA") << 0 << QString();
}

void TestGetGBname::titleBytes()
{
    QFETCH(QByteArray, title);
    QFETCH(int, size);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString rom = Fixtures::writeRom(dir.path() + u"/game.gb"_s, title, size);
    QCOMPARE(CartridgeHeader::title(rom), expected);
}

void TestGetGBname::unreadableFile()
{
    QTemporaryDir dir;
    const QString missing = dir.path() + u"/missing.gb"_s;
    try {
        CartridgeHeader::title(missing);
        QFAIL("no error raised");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), u"Cannot open file "_s + missing);
    }
    // Nor can anything but a regular file; a pipe is refused at once rather than waited on
    // (the catalogue would hang on a pipe named like a ROM), a device is never read.
    const QString pipe = dir.path() + u"/pipe.gb"_s;
    // mkfifo must succeed here, or the pipe case below would only repeat the missing-file case.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.path() + u"/link.gb"_s;
    QVERIFY(QFile::link(u"/dev/zero"_s, link));
    // The directory itself, the pipe and a symlink to /dev/zero must each raise the same "Cannot
    // open file" message as a missing path.
    for (const QString &path : {dir.path(), pipe, link}) {
        try {
            CartridgeHeader::title(path);
            QFAIL(qPrintable(u"no error raised for "_s + path));
        } catch (const AppError &e) {
            QCOMPARE(e.message(), u"Cannot open file "_s + path);
        }
    }
}

QTEST_GUILESS_MAIN(TestGetGBname)
#include "tst_cartridgeheader.moc"
