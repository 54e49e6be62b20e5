/*
 * Tests how ProfileFile writes INI-style profile files, by comparing the whole file's bytes after
 * each change: which lines change, which keep their exact bytes, and which encoding new text takes
 * (UTF-8, Windows-1252 or UTF-16 with its byte-order mark). Most slots are data-driven: a _data
 * slot lists rows, and its matching slot builds a file from the row with makeFile, writes through
 * a fresh ProfileFile, then reads the file back. Other slots check batch writes against one-by-one
 * writes, and refused names. They also check that read-only, missing-folder, full-disk and UTF-32
 * cases leave the file exactly as it was. Files live in the base's m_dir, which initTestCase
 * checks before any test uses it.
 */
#include "ProfileFileTesting.h"
#include "SmallFileSystem.h"
#include "core/common/FileNotices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Writing profile files: what changes and what stays byte for byte, and errors.
class TestProfileFile : public QObject, protected ProfileFileTesting
{
    Q_OBJECT

private Q_SLOTS:
    // Defined after the class: runs seeded random write lists on several starting files.
    void batchEqualsOneByOne_data();
    void batchEqualsOneByOne();
    // Defined after the class: read-only errors in both batch calls, then a 20,000-section write.
    void batchErrorsAndWholeCatalog();
    // Every slot that builds a path from m_dir relies on this check having passed first.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row gives the file's bytes before, one write (section, key, value) and the exact bytes
    // expected after it.
    void writeString_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Section "sec" and key "MY KEY" match case-insensitively; the line keeps its indent, its
        // key spelling and the blanks before '=', and only the text after '=' becomes "new".
        QTest::newRow("replace in place, key spelling kept")
            << QByteArray("; head\n[Sec]\n  My Key = old \nnext=1\n") << "sec"
            << "MY KEY"
            << "new" << QByteArray("; head\n[Sec]\n  My Key =new\nnext=1\n");
        // Mixed CR, LF and CRLF breaks, a line without '=', a blank-only line and control bytes
        // including NUL all stay as they were. The last line, which has no break, is replaced and
        // still gets none. Raw is used because a QByteArray built from a C string stops at the
        // first NUL.
        QTest::newRow("other lines kept byte for byte")
            << raw("\r\n;c\n\tjunk line\r[A]\r\n\r\nk=1\n  \t\nx\x01\x00y\r\n[B]\rj=2") << "b"
            << "J"
            << "3" << raw("\r\n;c\n\tjunk line\r[A]\r\n\r\nk=1\n  \t\nx\x01\x00y\r\n[B]\rj=3");
        // The new key goes straight after the section's last key line, ahead of the comment and
        // blank line that end the section, and it takes CRLF.
        QTest::newRow("new key after the last key line")
            << QByteArray("[A]\r\nk=1\r\n; c\r\n\r\n[B]\r\nj=2\r\n") << "a"
            << "n"
            << "3" << QByteArray("[A]\r\nk=1\r\nn=3\r\n; c\r\n\r\n[B]\r\nj=2\r\n");
        // A commented-out key line does not count as a key, so the new key goes right under the
        // header.
        QTest::newRow("new key in a section without keys")
            << QByteArray("[A]\r\n;k=1\r\n[B]\r\n") << "A"
            << "k"
            << "2" << QByteArray("[A]\r\nk=2\r\n;k=1\r\n[B]\r\n");
        // A last line without a break first gets CRLF, so the new key lands on its own line.
        QTest::newRow("new key after a last line without break") << QByteArray("[A]\nk=1") << "A"
                                                                 << "j"
                                                                 << "2" << QByteArray("[A]\nk=1\r\nj=2\r\n");
        QTest::newRow("new section at the end") << QByteArray("[A]\r\nk=1\r\n") << "B"
                                                << "j"
                                                << "2" << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n");
        QTest::newRow("new section after a last line without break")
            << QByteArray("[A]\r\nk=1") << "B"
            << "j"
            << "2" << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n");
        // Even in a file broken by CR alone, an added line ends with CRLF; the existing CRs stay.
        QTest::newRow("CR-only file") << QByteArray("[A]\rk=1\r") << "A"
                                      << "j"
                                      << "2" << QByteArray("[A]\rk=1\rj=2\r\n");
        // An empty file gets a header for the section and then the key.
        QTest::newRow("empty file") << QByteArray("") << "A"
                                    << "k"
                                    << "1" << QByteArray("[A]\r\nk=1\r\n");
        // Of two headers with the same name, only the first section is written to.
        QTest::newRow("duplicate section: first written")
            << QByteArray("[A]\r\nk=1\r\n[A]\r\nk=2\r\n") << "A"
            << "j"
            << "3" << QByteArray("[A]\r\nk=1\r\nj=3\r\n[A]\r\nk=2\r\n");
        // Keys match case-insensitively, so "K" hits the first line "k=1"; that line keeps its
        // spelling "k", and the later "K=2" is left alone.
        QTest::newRow("duplicate key: first written") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A"
                                                      << "K"
                                                      << "9" << QByteArray("[A]\r\nk=9\r\nK=2\r\n");
        // An empty section name addresses the keys before any header, so the new key goes above
        // "[A]".
        QTest::newRow("key before the first section") << QByteArray("k=1\r\n[A]\r\n") << ""
                                                      << "j"
                                                      << "2" << QByteArray("k=1\r\nj=2\r\n[A]\r\n");
        // The header's name runs up to its last ']', so brackets inside it are part of the name.
        QTest::newRow("header with brackets") << QByteArray("[Zelda (U) [!]]\r\nt=1\r\n") << "zelda (u) [!]"
                                              << "t"
                                              << "2" << QByteArray("[Zelda (U) [!]]\r\nt=2\r\n");
        // The value is written untrimmed; writeString only compares the trimmed value when it
        // reads it back.
        QTest::newRow("value written as given") << QByteArray("[A]\r\n") << "A"
                                                << "k"
                                                << "  two words " << QByteArray("[A]\r\nk=  two words \r\n");
        QTest::newRow("UTF-8 written") << QByteArray("[A]\r\n") << "A"
                                       << "k"
                                       << "Espa\u00F1a"
                                       << QByteArray("[A]\r\nk=Espa\xC3\xB1"
                                                     "a\r\n");
        // A UTF-8 byte-order mark at the start stays.
        QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A"
                                              << "k"
                                              << "2" << QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n");
        // Only the first byte-order mark counts as one; the second is part of the comment line's
        // text, kept as it was.
        QTest::newRow("second byte-order mark kept as text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF;\r\n[A]\r\nk=1\r\n") << "A"
            << "k"
            << "2" << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF;\r\n[A]\r\nk=2\r\n");

        // Lines that do not change keep their bytes; a changed or added line takes the file's
        // own encoding: Windows-1252 while its non-ASCII lines all are and the text fits.
        const QByteArray cp1252("; Espa\xF1"
                                "a \x80\r\n[A]\r\nT\xEDtulo=\xD1\xED\r\n");
        QTest::newRow("Windows-1252 file keeps its bytes") << cp1252 << "A"
                                                           << "j"
                                                           << "1" << cp1252 + "j=1\r\n";
        // Every character of this value fits Windows-1252, so the new line is written as single
        // bytes, as the expected bytes show.
        QTest::newRow("Windows-1252 file: new text in Windows-1252") << cp1252 << "A"
                                                                     << "j"
                                                                     << "\u00D1and\u00FA \u20AC"
                                                                     << cp1252
                + "j=\xD1"
                  "and\xFA \x80\r\n";
        QTest::newRow("Windows-1252 file: replaced line stays Windows-1252")
            << cp1252 << "a"
            << "t\u00EDtulo"
            << "\u00C9xito"
            << QByteArray("; Espa\xF1"
                          "a \x80\r\n[A]\r\nT\xEDtulo=\xC9xito\r\n");
        // The section name is encoded too, so the new header is in Windows-1252 like the value.
        QTest::newRow("Windows-1252 file: new section in Windows-1252")
            << cp1252 << "Pok\u00E9mon"
            << "k"
            << "1" << cp1252 + "[Pok\xE9mon]\r\nk=1\r\n";
        // A value that cannot be encoded in Windows-1252 makes the whole replaced line UTF-8, its
        // kept key included, while the other lines keep their bytes.
        QTest::newRow("Windows-1252 file: text outside Windows-1252 goes UTF-8, whole line")
            << cp1252 << "A"
            << "T\u00EDtulo"
            << "\u4E2D"
            << QByteArray("; Espa\xF1"
                          "a \x80\r\n[A]\r\nT\xC3\xADtulo=\xE4\xB8\xAD\r\n");
        // In Windows-1252 these would be the bytes C3 B1, which read back as UTF-8 "ñ".
        QTest::newRow("Windows-1252 file: text whose bytes would pass for UTF-8")
            << cp1252 << "A"
            << "j"
            << "\u00C3\u00B1" << cp1252 + "j=\xC3\x83\xC2\xB1\r\n";
        // The encoding is the file's before the change, even when the line changed was its only
        // non-ASCII one.
        QTest::newRow("Windows-1252 file: its only non-ASCII line replaced")
            << QByteArray("[A]\r\nk=\xD1\r\n") << "A"
            << "k"
            << "\u00C9" << QByteArray("[A]\r\nk=\xC9\r\n");
        // This file mixes UTF-8 and Windows-1252 lines, so it has no single Windows-1252 encoding,
        // and new text is written in UTF-8.
        const QByteArray mixed("[directorios]\r\nRoms=/home/u/Juegos/\xC3\x91"
                               "and\xC3\xBA\r\n[Otra]\r\nNota=caf\xE9\r\n");
        QTest::newRow("mixed file: other lines kept, new text UTF-8")
            << mixed << "Directorios"
            << "Tovy"
            << "/opt/\u00D1"
            << QByteArray("[directorios]\r\nRoms=/home/u/Juegos/\xC3\x91"
                          "and\xC3\xBA\r\nTovy=/opt/\xC3\x91\r\n[Otra]\r\nNota=caf\xE9\r\n");
        // A file with no non-ASCII bytes takes UTF-8 for new text.
        QTest::newRow("ASCII file: UTF-8") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                           << "k"
                                           << "\u00D1" << QByteArray("[A]\r\nk=\xC3\x91\r\n");
        // With a UTF-8 byte-order mark the file counts as UTF-8 even though an existing line is
        // not valid UTF-8, and that line keeps its bytes.
        QTest::newRow("byte-order mark: UTF-8")
            << QByteArray("\xEF\xBB\xBF[A]\r\nk=\xD1\r\n") << "A"
            << "j"
            << "\u00D1" << QByteArray("\xEF\xBB\xBF[A]\r\nk=\xD1\r\nj=\xC3\x91\r\n");

        // A UTF-16 file (Windows' "Unicode" INI, with its byte-order mark) stays UTF-16: the same
        // rules, unchanged lines keep their bytes (a lone surrogate too), changed and new lines
        // take the file's byte order.
        const auto le = [](const QString &text) {
            // Each helper puts the byte-order mark for its byte order in front of the encoded
            // text.
            return "\xFF\xFE"_ba + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
        };
        const auto be = [](const QString &text) {
            return "\xFE\xFF"_ba + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
        };
        // Encoders turn a lone surrogate into '?', so it is put in place of '@' by hand.
        const auto withLone
            = [](QByteArray bytes) { return bytes.replace(QByteArray("@\0", 2), QByteArray("\x00\xD8", 2)); };
        // The lone surrogate, put in by hand by withLone, sits in an unchanged comment line. The
        // mixed breaks and the replaced line's spacing behave as in the UTF-8 row "replace in
        // place".
        QTest::newRow("UTF-16LE: replaced in place, other lines kept")
            << withLone(le(u"; @\r\n[Sec]\n  Clave = vieja \r\nnext=1\r"_s)) << "SEC"
            << "clave"
            << "nueva \u00F1 \u20AC"
            << withLone(le(u"; @\r\n[Sec]\n  Clave =nueva \u00F1 \u20AC\r\nnext=1\r"_s));
        // A character outside the Basic Multilingual Plane is written as a big-endian surrogate
        // pair, and the last line without a break gets CRLF before the new section.
        QTest::newRow("UTF-16BE: new key, then new section")
            << be(u"[A]\r\nk=1"_s) << "B"
            << "j"
            << "\U0001F600" << be(u"[A]\r\nk=1\r\n[B]\r\nj=\U0001F600\r\n"_s);
        // A non-ASCII key name also takes the file's UTF-16 byte order.
        QTest::newRow("UTF-16LE: new key at the end of its section")
            << le(u"[A]\r\nk=1\r\n[B]\r\n"_s) << "a"
            << "\u00D1"
            << "2" << le(u"[A]\r\nk=1\r\n\u00D1=2\r\n[B]\r\n"_s);
    }

    // After checking the bytes, this reads the value back; the "<default>" fallback must never
    // come back, because the value was stored.
    void writeString()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);

        ProfileFile profile(makeFile(before));
        profile.writeString(section, key, value);
        QCOMPARE(Fixtures::readFile(profile.path()), after);
        // Reading strips the blanks around a value, so the comparison is with value.trimmed().
        QCOMPARE(profile.readString(section, key, QStringLiteral("<default>")), value.trimmed());
    }

    // Starting with no file, writes with different spellings of a section name all go to the first
    // [Posicion] header. New keys are appended to the end of their section even after [Otra]
    // exists, and a later write to an existing key replaces it in place.
    void firstWriteCreatesFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("new.ini"));
        ProfileFile profile(path);
        // The first write to a path that does not exist creates the file.
        profile.writeString("Posicion", "AC1", "a");
        profile.writeInteger("posicion", "C1", -12);
        profile.writeBool("Posicion", "D1", true);
        profile.writeBool("Posicion", "AC2", false);
        profile.writeString("Otra", "X", "x");
        profile.writeString("POSICION", "E1", "e");
        profile.writeString("Posicion", "c1", "5"); // existing key: replaced where it is
        // Traced: E1 lands after AC2 inside [Posicion], before [Otra]. The -12 written as C1 is
        // replaced by "5" under the original spelling C1, and the bools are written as 1 and 0.
        QCOMPARE(Fixtures::readFile(path),
            QByteArray("[Posicion]\r\nAC1=a\r\nC1=5\r\nD1=1\r\nAC2=0\r\nE1=e\r\n[Otra]\r\nX=x\r\n"));
        QCOMPARE(profile.readInteger("Posicion", "C1", 0), 5);
        QCOMPARE(profile.readBool("Posicion", "D1", false), true);
        QCOMPARE(profile.readBool("Posicion", "AC2", true), false);
    }

    // A value that reads back as the one written changes nothing, not even the file's time.
    void unchangedWriteLeavesFileUntouched_data()
    {
        // Each row's stored value reads back as "same": after the blanks are trimmed, after the
        // quotes are removed, or cut off at the NUL.
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("UTF-8") << QByteArray("[A]\nk=same\n;c");
        QTest::newRow("Windows-1252") << QByteArray("[A]\nk=same\n;\xD1");
        QTest::newRow("blanks around") << QByteArray("[A]\r\nk = \tsame  \r\n");
        QTest::newRow("double quotes") << QByteArray("[A]\r\nk=\"same\"\r\n");
        QTest::newRow("single quotes") << QByteArray("[A]\r\nk= 'same' \r\n");
        // Uses raw because the NUL inside would end a literal taken as a C string.
        QTest::newRow("NUL after the value") << raw("[A]\r\nk=same\x00old\r\n");
    }

    void unchangedWriteLeavesFileUntouched()
    {
        QFETCH(QByteArray, contents);
        const QString path = makeFile(contents);
        // The old time is set first, so that any rewrite, even one with the same bytes, would show
        // up in fileIdentity.
        setOldModificationTime(path);
        const QByteArray before = fileIdentity(path);

        ProfileFile profile(path);
        profile.writeString("a", "K", "same");
        // This covers both the single and the batch path, including a batch that repeats the same
        // write.
        profile.writeStrings({{"A", "k", "same"}, {"A", "k", "same"}});
        QCOMPARE(Fixtures::readFile(path), contents);
        QCOMPARE(fileIdentity(path), before);

        // Read-only, and still no error when nothing would change.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // The file is now read-only, yet a write that changes nothing must not throw. A different
        // value then goes to verifyUnableToWrite.
        profile.writeString("A", "k", "same");
        verifyUnableToWrite(profile, QStringLiteral("other"));
        QCOMPARE(Fixtures::readFile(path), contents);
    }

    // A file in an encoding this class cannot write (UTF-32) is never written.
    void unwritableEncodingIsNeverWritten()
    {
        // The four leading bytes are the UTF-32LE byte-order mark, which marks the file as UTF-32.
        const QByteArray contents = QByteArray("\xFF\xFE\x00\x00", 4)
            + QStringEncoder(QStringEncoder::Utf32LE).encode(u"[A]\r\nk=1\r\n"_s);
        const QString path = makeFile(contents);
        ProfileFile profile(path);
        try {
            profile.writeString(u"A"_s, u"k"_s, u"2"_s);
            QFAIL("the write succeeded");
        } catch (const AppError &error) {
            // The message names the file and says the encoding is why it was refused.
            QCOMPARE(error.message(),
                u"Unable to write to %1: its text is UTF-32, which this program does not write; the file was left as it is"_s
                    .arg(path));
        }
        // The batch call refuses the same file, and the bytes stay unchanged after both attempts.
        QVERIFY_THROWS_EXCEPTION(AppError, profile.writeStrings({{u"B"_s, u"j"_s, u"1"_s}}));
        QCOMPARE(Fixtures::readFile(path), contents);
    }

    void readOnlyFileRefusesWrites()
    {
        const QByteArray contents("[A]\r\nk=1\r\n");
        const QString path = makeFile(contents);
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        ProfileFile profile(path);
        verifyUnableToWrite(profile, QStringLiteral("2"));
        // A new section is refused too, not only changes to existing keys; reading still works.
        QVERIFY_THROWS_EXCEPTION(AppError, profile.writeString("B", "k", "1"));
        QCOMPARE(Fixtures::readFile(path), contents);
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("1"));
    }

    // A name or value that would add lines, or a key that would not read back as that key,
    // is refused before anything changes.
    void namesThatWouldBreakLinesRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        // Every row would add or split lines, or write a key that reads back as a different key.
        // The test file has sections A and B, so a broken write would be visible in the bytes.
        QTest::newRow("LF in a section") << "Bad\nName"
                                         << "k"
                                         << "1";
        QTest::newRow("CR in a section") << "A]\r[B"
                                         << "k"
                                         << "1";
        QTest::newRow("LF in a key") << "A"
                                     << "k\n[B]\nx"
                                     << "1";
        QTest::newRow("CR LF in a value") << "A"
                                          << "j"
                                          << "1\r\n[B]\r\nx=2";
        // With '=' in the key, the line "j=k=1" would read back as key "j".
        QTest::newRow("= in a key") << "A"
                                    << "j=k"
                                    << "1";
        // Key names that start like a header or a comment line would not read back as keys.
        QTest::newRow("key that reads as a header") << "A"
                                                    << "[B]"
                                                    << "1";
        QTest::newRow("key that reads as a comment") << "A"
                                                     << ";k"
                                                     << "1";
    }

    // Checks three call styles: writeString throws, writeStrings throws and stores none of its
    // batch, and writeAcceptedStrings stores the good writes and returns the bad ones.
    void namesThatWouldBreakLinesRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);

        const QByteArray contents("[A]\r\nk=1\r\n[B]\r\nx=0\r\n");
        ProfileFile profile(makeFile(contents));
        // The good write "A/new" comes first, so this proves writeStrings checks the whole batch
        // before changing the file.
        QVERIFY_THROWS_EXCEPTION(AppError, profile.writeString(section, key, value));
        // In a batch of writes that go together, the good write before it is not stored either.
        QVERIFY_THROWS_EXCEPTION(AppError, profile.writeStrings({{"A", "new", "1"}, {section, key, value}}));
        QCOMPARE(Fixtures::readFile(profile.path()), contents);
        // In a batch of independent writes, the good ones around it are stored and the bad ones
        // come back.
        const QList<ProfileFile::Write> refused = profile.writeAcceptedStrings(
            {{"A", "new", "1"}, {section, key, value}, {"C", "k", "2"}, {section, key, value}});
        // Both bad entries come back, the first at index 0, even though they are identical.
        QCOMPARE(refused.size(), 2);
        QCOMPARE(refused[0].section, section);
        QCOMPARE(refused[0].key, key);
        // Expected: "new=1" inserted at the end of [A] before "[B]", and [C] added at the end. The
        // bad section or key is not found when read back.
        QCOMPARE(Fixtures::readFile(profile.path()),
            contents.left(contents.indexOf("[B]")) + "new=1\r\n[B]\r\nx=0\r\n[C]\r\nk=2\r\n");
        QCOMPARE(profile.readString(section, key, "d"), QStringLiteral("d"));
        QCOMPARE(profile.readString("B", "x", "d"), QStringLiteral("0"));
        // Nothing but bad names: nothing written, nothing thrown.
        QCOMPARE(profile.writeAcceptedStrings({{section, key, value}}).size(), 1);
    }

    // The path's folder does not exist; the write fails and does not create the folder.
    void missingFolderRefusesWrites()
    {
        const QString folder = m_dir.filePath(QStringLiteral("nowhere"));
        ProfileFile profile(folder + QStringLiteral("/p.ini"));
        verifyUnableToWrite(profile, QStringLiteral("1"));
        // The failed write must not have created the folder.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Writing through a symbolic link changes the target's contents, and the link itself stays a
    // link.
    void writeFollowsSymlink()
    {
        const QString target = makeFile("[A]\r\nk=1\r\n");
        const QString link = m_dir.filePath(QStringLiteral("link.ini"));
        QVERIFY(QFile::link(target, link));

        ProfileFile profile(link);
        profile.writeString("A", "k", "2");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Fixtures::readFile(target), QByteArray("[A]\r\nk=2\r\n"));
    }

    // The owner read/write and group read bits set here must survive a write.
    void writeKeepsPermissions()
    {
        const QString path = makeFile("[A]\r\nk=1\r\n");
        const QFileDevice::Permissions permissions
            = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));

        ProfileFile(path).writeString("A", "k", "2");
        QCOMPARE(Fixtures::readFile(path), QByteArray("[A]\r\nk=2\r\n"));
        // Qt's permission flags keep owner bits at 0x7000, group bits at 0x0070 and other bits at
        // 0x0007. This mask drops the User bits (0x0700), which describe the current user rather
        // than the file's mode.
        const int ownerGroupOther = 0x7077;
        QCOMPARE(
            QFileInfo(path).permissions().toInt() & ownerGroupOther, permissions.toInt() & ownerGroupOther);
    }

    // A value over 64 KiB is damage: it reads as missing, is told once, and stays in the file
    // until a write replaces it; the file's other keys and bytes work as ever.
    void oversizedValueAndBinaryFile()
    {
        // 1 MiB is far over the 64 KiB limit; "limit" gets exactly 64 * 1024 bytes, to show that a
        // value of that size is still read.
        const QByteArray huge(1024 * 1024, 'x');
        QByteArray contents = "[A]\nbefore=1\nbig=" + huge + "\nlimit=" + QByteArray(64 * 1024, 'y') + "\n";
        // Since 37 is odd, (i * 37 + 11) % 256 takes each byte value once in every 256 steps, so
        // these 4096 bytes hold every byte value 16 times, including NUL, CR and LF.
        for (int i = 0; i < 4096; ++i)
            contents += char((i * 37 + 11) % 256);
        contents += "\n[B]\nafter=2";
        const QString path = makeFile(contents);
        // This drains notices left by earlier tests, so the next takePending sees only this file's
        // notice.
        FileNotices::takePending();

        ProfileFile profile(path);
        QCOMPARE(profile.readString("A", "before", ""), QStringLiteral("1"));
        QCOMPARE(profile.readString("A", "big", "default"), QStringLiteral("default"));
        // The 65,536-byte value is read in full, so the limit lets a value of exactly 64 KiB
        // through.
        QCOMPARE(profile.readString("A", "limit", "").size(), 64 * 1024);
        QVERIFY(!profile.readSection("A").contains("big"));
        QCOMPARE(profile.readInteger("B", "after", 0), 2);
        // One notice names the file, the count of skipped values and where each one is.
        QCOMPARE(FileNotices::takePending(),
            QStringList{path + u" looks damaged; values over 64 KiB were not read: 1 ([A] big)."_s});

        profile.writeString("B", "after", "3");
        QCOMPARE(profile.readInteger("B", "after", 0), 3);
        QVERIFY(Fixtures::readFile(path).contains("\nbig=" + huge + "\n"));
        QVERIFY(Fixtures::readFile(path).endsWith("\n[B]\nafter=3"));
        // The write re-reads the file, and the damage already told is not told a second time.
        QVERIFY(FileNotices::takePending().isEmpty()); // the same damage is not told again

        // Any value replaces the damaged one in its place, an empty one too.
        profile.writeString("A", "big", "");
        QCOMPARE(profile.readString("A", "big", "default"), QString());
        QVERIFY(Fixtures::readFile(path).startsWith("[A]\nbefore=1\nbig=\nlimit="));
        QVERIFY(FileNotices::takePending().isEmpty());
    }

    // Each row gives the size of the value to write and how many bytes are left free on the small
    // file system.
    void fullDiskLeavesFileAsItWas_data()
    {
        QTest::addColumn<int>("valueSize");
        QTest::addColumn<int>("freeBytes");
        QTest::newRow("no space left, small value") << 8 << 0;
        // 60 KiB (61,440 bytes) does not fit in 32 KiB of free space, but stays under the 64 KiB
        // read limit, so it reads back once there is room.
        QTest::newRow("value larger than the free space") << 60 * 1024 << 32 * 1024;
    }

    void fullDiskLeavesFileAsItWas()
    {
        QFETCH(int, valueSize);
        QFETCH(int, freeBytes);
        // Needs a small mounted file system; without one the test is skipped with the reason it
        // gives.
        SmallFileSystem fs;
        if (!fs.isMounted())
            QSKIP(qPrintable(fs.skipReason()));
        const QByteArray contents = "[A]\r\nk=1\r\n; " + QByteArray(3000, 'c') + "\r\n";
        const QString path = Fixtures::writeFile(fs.filePath(QStringLiteral("Palvoreen.ini")), contents);
        QVERIFY(fs.fill(freeBytes));

        ProfileFile profile(path);
        const QString value(valueSize, u'v');
        verifyUnableToWrite(profile, value);
        QCOMPARE(Fixtures::readFile(path), contents);
        // The folder listing, hidden files included, holds only the profile and the filler, so the
        // failed write left no other file behind.
        QCOMPARE(
            QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
            QStringList({QStringLiteral("Palvoreen.ini"), QStringLiteral("filler")}));

        // With room again, the same write goes through.
        QVERIFY(QFile::remove(fs.filePath(QStringLiteral("filler"))));
        profile.writeString("A", "k", value);
        QCOMPARE(profile.readString("A", "k", ""), value);
    }
};

// The starts cover no file, duplicates and keys before any header, mixed breaks without a final
// one, a byte-order mark with Windows-1252 text, and non-UTF-8 bytes.
void TestProfileFile::batchEqualsOneByOne_data()
{
    QTest::addColumn<QByteArray>("start");
    // A null QByteArray means no file is created, so both calls start from a missing file.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("plain") << QByteArray(
        "[Game]\r\nTitulo=Old\r\n\r\n; note\r\n[Other]\r\nAC1=1\r\nC1=x\r\n");
    QTest::newRow("keys before header, duplicates")
        << QByteArray("top=1\r\n[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n[]\r\nz=0\r\n");
    QTest::newRow("no final newline, LF and CR") << QByteArray("[A]\nk = \"quoted\" \rjunk line\n[B]\r\nx=1");
    QTest::newRow("bom and windows-1252")
        << QByteArray("\xEF\xBB\xBF[\xD1u]\r\nk=v\r\n[Zelda (U) [!]]\r\nT=a\r\n");
    QTest::newRow("not utf-8") << QByteArray("[Pok\xE9mon]\r\nTitulo=\xD1\r\n");
}

// The same random list is applied to two copies of the start, once through writeString calls and
// once through a single writeStrings, and the resulting files must be equal byte for byte.
void TestProfileFile::batchEqualsOneByOne()
{
    QFETCH(QByteArray, start);
    // Random writes over a few sections and keys, with repeats and other letter cases.
    const QStringList sectionNames{u"Game"_s, u"GAME"_s, u"Other"_s, u"New"_s, u"a"_s, QString(), u"Ñu"_s,
        u"Zelda (U) [!]"_s, u" Pokémon "_s, u"B"_s};
    const QStringList keyNames{u"Titulo"_s, u"titulo"_s, u"AC1"_s, u"C1"_s, u"k"_s, u"K"_s, u"x"_s, u"top"_s};
    const QStringList values{QString(), u"1"_s, u"0"_s, u"Old"_s, u"Some title"_s, u"ÑANDÚ"_s};
    // Fixed seeds 1 to 12 make every run repeat the same write lists, and a failure prints the
    // seed.
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator random(seed);
        QList<ProfileFile::Write> writes;
        // bounded(12) gives 0 to 11, so each list holds 1 to 12 writes, drawn from 10 sections, 8
        // keys and 6 values.
        const int count = 1 + int(random.bounded(12));
        for (int i = 0; i < count; ++i)
            writes.append({sectionNames[random.bounded(sectionNames.size())],
                keyNames[random.bounded(keyNames.size())], values[random.bounded(values.size())]});
        QTemporaryDir dir;
        const QString one = dir.path() + u"/one.ini"_s;
        const QString batch = dir.path() + u"/batch.ini"_s;
        if (!start.isNull()) {
            Fixtures::writeFile(one, start);
            Fixtures::writeFile(batch, start);
        }
        ProfileFile oneByOne(one);
        for (const ProfileFile::Write &w : writes)
            oneByOne.writeString(w.section, w.key, w.value);
        ProfileFile(batch).writeStrings(writes);
        QVERIFY2(Fixtures::readFile(one) == Fixtures::readFile(batch), qPrintable(u"seed %1"_s.arg(seed)));
        // Both files must also exist or not exist together.
        QCOMPARE(QFileInfo::exists(batch), QFileInfo::exists(one));
    }
}

// A read-only file makes both batch calls throw, with the file unchanged. Then, with write access
// restored, one writeAcceptedStrings call stores 20,000 sections.
void TestProfileFile::batchErrorsAndWholeCatalog()
{
    QTemporaryDir dir;
    const QString path = Fixtures::writeFile(dir.path() + u"/Titulos.ini"_s, "[Keep]\r\nTitulo=x\r\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    // Unlike a bad name, a file that cannot be written makes writeAcceptedStrings throw rather
    // than return the writes.
    QVERIFY_THROWS_EXCEPTION(AppError, ProfileFile(path).writeStrings({{u"A"_s, u"Titulo"_s, u"b"_s}}));
    QVERIFY_THROWS_EXCEPTION(
        AppError, (void)ProfileFile(path).writeAcceptedStrings({{u"A"_s, u"Titulo"_s, u"b"_s}}));
    QCOMPARE(Fixtures::readFile(path), QByteArray("[Keep]\r\nTitulo=x\r\n"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // A whole catalog of 20,000 games is one write (its speed is measured in bench/).
    QList<ProfileFile::Write> writes;
    // Each of the 20,000 writes adds a new section, all appended after [Keep].
    for (int i = 0; i < 20000; ++i)
        writes.append({u"Game %1"_s.arg(i), u"Titulo"_s, u"TITLE %1"_s.arg(i)});
    QVERIFY(ProfileFile(path).writeAcceptedStrings(writes).isEmpty());
    // Reading with a lowercase spelling shows the sections and keys match case-insensitively; the
    // existing [Keep] value is kept.
    QCOMPARE(ProfileFile(path).readString(u"game 19999"_s, u"titulo"_s, QString()), u"TITLE 19999"_s);
    QCOMPARE(ProfileFile(path).readString(u"Keep"_s, u"Titulo"_s, QString()), u"x"_s);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application, and the .moc include supplies the
// Q_OBJECT code for this class.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
