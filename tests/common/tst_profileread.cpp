/*
 * Checks how ProfileFile reads Windows-style profile files: section and key lookup, blanks,
 * quotes, comments, line endings, per-line text encodings, the Windows rules for defaults and NUL
 * bytes, integer and boolean parsing, and whole-section reads. Each test writes its input with
 * makeFile into the shared temporary folder m_dir and reads it back through a fresh ProfileFile.
 * Several tests call setOldModificationTime before reading again, so answers from a possibly kept
 * parsed copy are compared with fresh reads. Later tests change the file from outside, by rename
 * or by background preload, and expect the very next read to see the change.
 */
#include "ProfileFileTesting.h"
#include "core/common/FileNotices.h"
#include "core/titles/TitleCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>
#include <QThreadPool>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Reading profile files by the Windows rules, and seeing changes made by others.
class TestProfileRead : public QObject, protected ProfileFileTesting
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase before every other slot, so a folder that could not be made stops
    // the run here instead of failing each test with confusing errors.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row gives file bytes, a section, a key and the expected answer; "<default>" in the
    // expected column means the lookup must find nothing and return the default passed by
    // readString.
    void readString_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Two sections with CRLF endings, so a key can be looked for in the wrong section.
        const QByteArray basic("[Posicion]\r\nTop=5\r\n[Other]\r\nLeft=7\r\n");
        QTest::newRow("exact names") << basic << "Posicion"
                                     << "Top"
                                     << "5";
        QTest::newRow("names ignore case") << basic << "POSICION"
                                           << "tOP"
                                           << "5";
        QTest::newRow("key of another section") << basic << "Posicion"
                                                << "Left"
                                                << "<default>";
        QTest::newRow("missing section") << basic << "Nada"
                                         << "Top"
                                         << "<default>";
        // The file's header and the requested name are the same letter in different case outside
        // ASCII; the lookup misses, so case is ignored for A to Z only.
        QTest::newRow("only ASCII letters fold") << QByteArray("[\xC3\x91]\r\nk=1\r\n") << "\u00F1"
                                                 << "k"
                                                 << "<default>";
        QTest::newRow("non-ASCII name exact") << QByteArray("[\xC3\x91]\r\nk=1\r\n") << "\u00D1"
                                              << "k"
                                              << "1";
        // The header has spaces and a tab inside and outside the brackets, and the key has blanks
        // on both sides; " sec" and "my key " still match, so blanks at both ends of names are
        // dropped and case is ignored.
        QTest::newRow("blanks around names") << QByteArray(" \t[ Sec \t]  \r\n  My Key \t=v\r\n") << " sec"
                                             << "my key "
                                             << "v";
        QTest::newRow("value trimmed") << QByteArray("[A]\r\nk= \t a  b \t \r\n") << "A"
                                       << "k"
                                       << "a  b";
        // The value is trimmed first and then loses one pair of quotes, so the blanks inside the
        // quotes survive as "  a b ".
        QTest::newRow("double quotes removed") << QByteArray("[A]\r\nk= \"  a b \" \r\n") << "A"
                                               << "k"
                                               << "  a b ";
        QTest::newRow("single quotes removed") << QByteArray("[A]\r\nk='x'\r\n") << "A"
                                               << "k"
                                               << "x";
        // Doubled quotes lose only the outer pair: ""x"" becomes "x".
        QTest::newRow("one pair only") << QByteArray("[A]\r\nk=\"\"x\"\"\r\n") << "A"
                                       << "k"
                                       << "\"x\"";
        QTest::newRow("unmatched quotes kept") << QByteArray("[A]\r\nk=\"x'\r\n") << "A"
                                               << "k"
                                               << "\"x'";
        QTest::newRow("lone quote kept") << QByteArray("[A]\r\nk=\"\r\n") << "A"
                                         << "k"
                                         << "\"";
        // A key that is present with nothing after = returns an empty string, not the default.
        QTest::newRow("empty value is not the default") << QByteArray("[A]\r\nk=\r\n") << "A"
                                                        << "k"
                                                        << "";
        QTest::newRow("= and ; inside the value") << QByteArray("[A]\r\nk=a=b;c\r\n") << "A"
                                                  << "k"
                                                  << "a=b;c";
        // The line a=b=c defines key "a" with value "b=c", so asking for key "a=b" finds nothing.
        QTest::newRow("key ends at the first =") << QByteArray("[A]\r\na=b=c\r\n") << "A"
                                                 << "a=b"
                                                 << "<default>";
        // A header takes everything up to its last ], so brackets inside a name such as "[!]" stay
        // part of it.
        QTest::newRow("header runs to the last ]")
            << QByteArray("[Zelda (U) [!]]\r\nt=Link\r\n") << "zelda (u) [!]"
            << "t"
            << "Link";
        QTest::newRow("text after the header ignored") << QByteArray("[A] ; note\r\nk=1\r\n") << "A"
                                                       << "k"
                                                       << "1";
        // "[B" has no closing bracket, so it starts no section and k=1 still belongs to A.
        QTest::newRow("unclosed [ is no header") << QByteArray("[A]\r\n[B\r\nk=1\r\n") << "A"
                                                 << "k"
                                                 << "1";
        // Keys above the first header belong to the section with the empty name.
        QTest::newRow("keys before the first section") << QByteArray("k=top\r\n[A]\r\nk=a\r\n") << ""
                                                       << "k"
                                                       << "top";
        QTest::newRow("explicit empty section") << QByteArray("; c\r\n[]\r\nk=e\r\n") << ""
                                                << "k"
                                                << "e";
        // "[a]" folds to the same name as "[A]"; only the first block with that name counts, so k
        // is 1 and the later block's j is not found.
        QTest::newRow("duplicate section: first wins")
            << QByteArray("[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\nj=3\r\n") << "A"
            << "k"
            << "1";
        // Same file as the row before: j appears only in the later, hidden block of A, so it gives
        // the default.
        QTest::newRow("duplicate section: later keys hidden")
            << QByteArray("[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\nj=3\r\n") << "A"
            << "j"
            << "<default>";
        // K and k are one key, and the first line wins.
        QTest::newRow("duplicate key: first wins") << QByteArray("[A]\r\nK=1\r\nk=2\r\n") << "A"
                                                   << "k"
                                                   << "1";
        // A section with many keys is looked up through a table of its names.
        QByteArray many("[Many]\r\n");
        // Forty keys, Key0 to Key39, make a section large enough for the table lookup.
        for (int k = 0; k < 40; ++k)
            many += "Key" + QByteArray::number(k) + "=v" + QByteArray::number(k) + "\r\n";
        // The added lines give a non-ASCII key written as a single Windows-1252 byte, a later
        // duplicate of Key7, a following section with its own Key1, and a second "many" block
        // whose Key50 must stay hidden.
        many += "Ma\xF1"
                "ana=1252\r\nKEY7=dup\r\n[Next]\r\nKey1=next\r\n[many]\r\nKey50=hidden\r\n";
        // The section is asked for in three spellings across these rows, so the table path also
        // ignores case in section names.
        QTest::newRow("many keys: first") << many << "many"
                                          << "key0"
                                          << "v0";
        QTest::newRow("many keys: last") << many << "MANY"
                                         << "KEY39"
                                         << "v39";
        QTest::newRow("many keys: duplicate, first wins") << many << "Many"
                                                          << "key7"
                                                          << "v7";
        QTest::newRow("many keys: non-ASCII name") << many << "many"
                                                   << "MA\u00F1ANA"
                                                   << "1252";
        // Here the non-ASCII letter differs in case, so the lookup misses, as on the short path.
        QTest::newRow("many keys: only ASCII letters fold") << many << "many"
                                                            << "ma\u00D1ana"
                                                            << "<default>";
        // The lookup must stop at the end of Many: Next's own Key1 is returned, not Many's v1.
        QTest::newRow("many keys: of the next section") << many << "Next"
                                                        << "key1"
                                                        << "next";
        QTest::newRow("many keys: later duplicate section hidden") << many << "Many"
                                                                   << "Key50"
                                                                   << "<default>";
        // A line whose first non-blank character is ; is a comment, even when it looks like k=1.
        QTest::newRow("comment is no key") << QByteArray("[A]\r\n  ;k=1\r\n") << "A"
                                           << "k"
                                           << "<default>";
        // A commented header starts no section, so k=1 stays in A.
        QTest::newRow("commented header") << QByteArray("[A]\r\n;[B]\r\nk=1\r\n") << "A"
                                          << "k"
                                          << "1";
        // Bare LF endings split lines just as CRLF does.
        QTest::newRow("LF line endings") << QByteArray("[A]\nk=1\n[B]\nk=2\n") << "B"
                                         << "k"
                                         << "2";
        // Bare CR endings split lines too.
        QTest::newRow("CR line endings") << QByteArray("[A]\rk=1\r[B]\rk=2\r") << "B"
                                         << "k"
                                         << "2";
        // The last line counts even without a line break after it.
        QTest::newRow("no final line break") << QByteArray("[A]\r\nk=last") << "A"
                                             << "k"
                                             << "last";
        // A UTF-8 byte-order mark before the first header is skipped, so "[A]" is still a header.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A"
                                         << "k"
                                         << "1";
        // Valid UTF-8 bytes are decoded as UTF-8 in both the header and the value.
        QTest::newRow("UTF-8 text") << QByteArray("[Espa\xC3\xB1"
                                                  "a]\r\nk=\xC3\x91\r\n")
                                    << "Espa\u00F1a"
                                    << "k"
                                    << "\u00D1";
        // The header and value bytes are not valid UTF-8 here, so the line is read as
        // Windows-1252, and the expected text is that decoding.
        QTest::newRow("Windows-1252 text") << QByteArray("[Espa\xF1"
                                                         "a]\r\nk=\xD1\x80\xED\r\n")
                                           << "Espa\u00F1a"
                                           << "k"
                                           << "\u00D1\u20AC\u00ED";
        // Raw control bytes, 0xFF and NUL bytes before and inside lines break nothing: the later
        // header and key are still found. A QByteArray built from a C string stops at the first
        // NUL, so this literal is built with raw.
        QTest::newRow("binary garbage and NUL")
            << raw("\x01\x02\xFF\x00\x00zz\r\n[A]\r\n\x00garbage\r\nk=1\r\n") << "A"
            << "k"
            << "1";
        // Each line is decoded on its own.
        const QByteArray mixed("[directorios]\r\nRoms=/home/u/Juegos/\xC3\x91"
                               "and\xC3\xBA\r\n[Otra]\r\nNota=caf\xE9 \x80\r\n");
        // Two lines of one file in different encodings: the UTF-8 path is decoded as UTF-8 even
        // though another line of the file is not valid UTF-8.
        QTest::newRow("UTF-8 line in a file with a Windows-1252 line") << mixed << "directorios"
                                                                       << "roms"
                                                                       << "/home/u/Juegos/\u00D1and\u00FA";
        // The reverse of the row above: the Windows-1252 line is not spoiled by the valid UTF-8 in
        // the file.
        QTest::newRow("Windows-1252 line in a file with a UTF-8 line") << mixed << "Otra"
                                                                       << "Nota"
                                                                       << "caf\u00E9 \u20AC";
        // Vertical tab, form feed and Ctrl-Z are blanks too, as the Windows profile functions
        // skip them.
        QTest::newRow("other blanks around names and values")
            << QByteArray("\v\f[\x1A Sec \v]\x1A\r\n\f My Key \x1A=\v 'a b' \f\x1A\r\n") << "sec"
            << "\x1Amy key\v"
            << "a b";
        // Windows "Unicode" files: UTF-16 with a byte-order mark, either byte order.
        const QString unicode = u"; \u00D1\r\n[Espa\u00F1a]\nk = \u00D1\u20AC\U0001F600 \r\n[B]\rj=2"_s;
        QTest::newRow("UTF-16LE") << "\xFF\xFE"_ba + QStringEncoder(QStringEncoder::Utf16LE).encode(unicode)
                                  << "espa\u00F1a"
                                  << "K"
                                  << "\u00D1\u20AC\U0001F600";
        // The same text big-endian; B is the last section, ended by a CR, and its j=2 has no final
        // line break.
        QTest::newRow("UTF-16BE") << "\xFE\xFF"_ba + QStringEncoder(QStringEncoder::Utf16BE).encode(unicode)
                                  << "B"
                                  << "j"
                                  << "2";
        // Not understood, like by Windows: nothing matches.
        QTest::newRow("UTF-32LE") << QByteArray("\xFF\xFE\x00\x00", 4)
                + QStringEncoder(QStringEncoder::Utf32LE).encode(u"[A]\r\nk=1\r\n"_s)
                                  << "A"
                                  << "k"
                                  << "<default>";
    }

    // Each row is checked through readString, through readStrings with a repeated and a missing
    // section, and again once the file looks old.
    void readString()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);

        // makeFile writes the row's bytes to a new file in m_dir and returns its path.
        const ProfileFile profile(makeFile(contents));
        // The readStrings check below passes "<default> " with a trailing space and expects
        // "<default>", because trailing spaces of a default are dropped. The made-up middle
        // section always gets that default.
        QCOMPARE(profile.readString(section, key, QStringLiteral("<default>")), expected);
        // Many sections at once answer as single reads do.
        QCOMPARE(profile.readStrings({section, u"no such section"_s, section}, key, QStringLiteral("<default> ")),
            (QStringList{expected == u"<default>" ? u"<default>"_s : expected, u"<default>"_s,
                expected == u"<default>" ? u"<default>"_s : expected}));
        // A file that has not changed for a while may be read from a parsed copy: same answer.
        setOldModificationTime(profile.path());
        // Two reads after the file is aged, so both the read that may keep a parsed copy and a
        // read that may reuse it must give the row's answer.
        QCOMPARE(profile.readString(section, key, QStringLiteral("<default>")), expected);
        QCOMPARE(profile.readString(section, key, QStringLiteral("<default>")), expected);
    }

    // Windows strips the trailing blanks of a default, and a NUL byte ends a value.
    void windowsReadRules_data()
    {
        // Every row reads from section A; the file column may be null to stand for a file that
        // does not exist.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("expected");

        // Built with raw because the values contain NUL bytes. nul holds a,NUL,b; blank holds a,
        // space, NUL, b; quoted holds a quote, a, NUL, b and a quote; first starts with NUL.
        const QByteArray file = raw("[A]\r\nnul=a\x00"
                                    "b\r\nblank=a \x00"
                                    "b\r\nquoted=\"a\x00"
                                    "b\"\r\nfirst=\x00x\r\n");
        // A default of "Tetris " comes back as "Tetris".
        QTest::newRow("default: trailing blanks go") << file << "missing"
                                                     << "Tetris "
                                                     << "Tetris";
        // Only trailing spaces are removed: stripping stops at the tab, so "  Tetris \t " keeps
        // its leading spaces and "\t".
        QTest::newRow("default: only spaces go, leading kept") << file << "missing"
                                                               << "  Tetris \t "
                                                               << "  Tetris \t";
        // A tab at the end is not stripped at all.
        QTest::newRow("default: a trailing tab is kept") << file << "missing"
                                                         << "Tetris\t"
                                                         << "Tetris\t";
        // The null QByteArray makes windowsReadRules use a path that is never created, so the
        // default is trimmed in the missing-file case as well.
        QTest::newRow("default of a missing file") << QByteArray() << "k"
                                                   << "x  "
                                                   << "x";
        // The value is cut at the NUL, so "a\0b" reads as "a".
        QTest::newRow("NUL ends the value") << file << "nul"
                                            << "d"
                                            << "a";
        // The cut leaves "a " and trimming then gives "a", so the cut comes before trimming.
        QTest::newRow("NUL, then the value is trimmed") << file << "blank"
                                                        << "d"
                                                        << "a";
        // The cut leaves a quote and a with no closing quote, so no pair is removed and the answer
        // keeps the quote.
        QTest::newRow("NUL inside quotes") << file << "quoted"
                                           << "d"
                                           << "\"a";
        // The cut leaves nothing; the key exists, so the answer is empty, not "d".
        QTest::newRow("NUL first: empty, not the default") << file << "first"
                                                           << "d"
                                                           << "";
    }

    void windowsReadRules()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, key);
        QFETCH(QString, defaultValue);
        QFETCH(QString, expected);

        // isNull tells QByteArray() apart from an empty file, so only the missing-file row reads a
        // path that does not exist.
        const QString path
            = contents.isNull() ? m_dir.filePath(QStringLiteral("none.ini")) : makeFile(contents);
        QCOMPARE(ProfileFile(path).readString(QStringLiteral("A"), key, defaultValue), expected);
    }

    // Only a regular file is read: a pipe would wait for a writer for ever (and hang the start),
    // a device may never end. Reads give the defaults, writes are refused, and the user is told.
    void onlyRegularFilesAreRead_data()
    {
        // Four kinds of non-regular path: a FIFO, a folder, a device, and a symbolic link whose
        // target is a FIFO.
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << u"fifo"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("device") << u"device"_s;
        QTest::newRow("link to a pipe") << u"link"_s;
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        // The name is unique per row, so the FIFO and the folder of one row do not collide with
        // the others in the shared m_dir.
        QString path = m_dir.filePath(u"Titulos-%1.ini"_s.arg(kind));
        // The POSIX calls need the name in the file-system encoding that Qt uses.
        const QByteArray native = QFile::encodeName(path);
        // mkfifo with 0600 makes a named pipe only this user can open; a read that waits for a
        // writer would block the test for ever.
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"device")
            path = u"/dev/null"_s;
        else
            QVERIFY(::mkfifo(QFile::encodeName(path + u".fifo"_s).constData(), 0600) == 0
                && QFile::link(path + u".fifo"_s, path));
        // Clears notices left by earlier tests, so the comparison below sees only what these reads
        // raise.
        FileNotices::takePending();

        // readString, readStrings and readSection must all give defaults or nothing without
        // opening the path for reading.
        const ProfileFile profile(path);
        QCOMPARE(profile.readString(u"A"_s, u"k"_s, u"d"_s), u"d"_s);
        QCOMPARE(profile.readStrings({u"A"_s}, u"k"_s, u"d"_s), QStringList{u"d"_s});
        QVERIFY(profile.readSection(u"A"_s).entries().isEmpty());
        // Three reads, one notice: the path is reported once, with this exact wording.
        QCOMPARE(
            FileNotices::takePending(), QStringList{path + u" is not a regular file; it was not read."_s});
        // A second, separate ProfileFile on the same path, so the refused write below is checked
        // on a fresh object.
        ProfileFile writer(path);
        verifyUnableToWrite(writer, u"1"_s);
        // The refused write must not leave a regular file at the path; for the link, QFileInfo
        // follows it to the FIFO.
        QCOMPARE(QFileInfo(path).isFile(), false);
        // The second object adds no notice, so the once-only rule holds per path, not per
        // ProfileFile.
        QVERIFY(FileNotices::takePending().isEmpty()); // told once
    }

    // A damaged catalogue's huge title is cut where it is read, so no label or list paints it.
    void catalogueTitlesAreCut()
    {
        // The title is 255 'T's, one character stored as a surrogate pair, then 100 'x's: 357
        // UTF-16 units, with the pair in units 256 and 257.
        const QString longTitle = QString(255, u'T') + u"\U0001F600"_s + QString(100, u'x');
        const ProfileFile catalog(
            makeFile("[Long]\r\nTitulo=" + longTitle.toUtf8() + "\r\n[Short]\r\nTitulo=Zelda\r\n"));
        // readString itself returns the whole title; the cutting is done by TitleCatalog.
        QCOMPARE(catalog.readString(u"Long"_s, TitleCatalog::TitleKey, QString()), longTitle);
        // 256 characters, but never half of a pair.
        QCOMPARE(TitleCatalog::titleOf(catalog, u"Long"_s), QString(255, u'T'));
        // The file names carry extensions, and the expected list shows each one answered from the
        // section of its base name. "None.zip" has no section, so it gets an empty QString.
        QCOMPARE(TitleCatalog::titlesOf(catalog, {u"Long.gb"_s, u"Short.gbc"_s, u"None.zip"_s}),
            (QStringList{QString(255, u'T'), u"Zelda"_s, QString()}));
        // With only ASCII there is no pair to protect, so 300 'y's are cut to exactly 256.
        const ProfileFile plain(makeFile("[Long]\r\nTitulo=" + QByteArray(300, 'y') + "\r\n"));
        QCOMPARE(TitleCatalog::titleOf(plain, u"Long"_s), QString(256, u'y'));
    }

    void readMissingFile()
    {
        // The path is never created; reads of every type must give their defaults.
        const QString path = m_dir.filePath(QStringLiteral("missing.ini"));
        const ProfileFile profile(path);
        QCOMPARE(profile.readString("A", "k", "d"), QStringLiteral("d"));
        QCOMPARE(profile.readInteger("A", "k", 12), 12);
        QCOMPARE(profile.readBool("A", "k", true), true);
        // Reading must not create the file as a side effect.
        QVERIFY(!QFileInfo::exists(path));
    }

    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("expected");

        // Each row stores its text as k in section A; anything that is not a whole decimal int
        // gives the default.
        QTest::newRow("plain") << QByteArray("42") << -1 << 42;
        QTest::newRow("negative") << QByteArray("-7") << -1 << -7;
        QTest::newRow("plus sign") << QByteArray("+3") << -1 << 3;
        QTest::newRow("blanks around") << QByteArray("  12\t") << -1 << 12;
        // The value's quotes are removed before the number is parsed.
        QTest::newRow("quoted") << QByteArray("\"5\"") << -1 << 5;
        // Both ends of the int range parse exactly, including the minimum with its sign.
        QTest::newRow("largest") << QByteArray("2147483647") << -1 << INT_MAX;
        QTest::newRow("smallest") << QByteArray("-2147483648") << -1 << INT_MIN;
        // One past INT_MAX gives the default -1 rather than a wrapped or clamped value, and so
        // does a 20-digit number.
        QTest::newRow("overflow") << QByteArray("2147483648") << -1 << -1;
        QTest::newRow("huge") << QByteArray("99999999999999999999") << -1 << -1;
        // Text that is not entirely a number, such as letters, an inner blank, a lone sign or a
        // "0x" prefix, gives the default 9 rather than the part that parses.
        QTest::newRow("word") << QByteArray("abc") << 9 << 9;
        QTest::newRow("trailing letters") << QByteArray("12abc") << 9 << 9;
        QTest::newRow("inner blank") << QByteArray("1 2") << 9 << 9;
        QTest::newRow("sign alone") << QByteArray("-") << 9 << 9;
        QTest::newRow("hex") << QByteArray("0x10") << 9 << 9;
        QTest::newRow("empty") << QByteArray("") << 9 << 9;
    }

    void readInteger()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, defaultValue);
        QFETCH(int, expected);

        // The file spells A and k, and the lookup uses "a" and "K", so readInteger folds case like
        // readString.
        const ProfileFile profile(makeFile("[A]\r\nk=" + value + "\r\n"));
        QCOMPARE(profile.readInteger("a", "K", defaultValue), expected);
    }

    void readBool_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");

        // The value is parsed as an integer: 0 is false and any other integer, even -1 or 2, is
        // true.
        QTest::newRow("one") << QByteArray("k=1") << false << true;
        QTest::newRow("zero") << QByteArray("k=0") << true << false;
        QTest::newRow("minus one") << QByteArray("k=-1") << false << true;
        QTest::newRow("two") << QByteArray("k=2") << false << true;
        // Words are not understood as booleans: "yes" and "true" both give the default, so "true"
        // with a default of false reads as false.
        QTest::newRow("word, default true") << QByteArray("k=yes") << true << true;
        QTest::newRow("word, default false") << QByteArray("k=true") << false << false;
        // An empty value gives the default here, unlike readString, where an empty value is an
        // answer.
        QTest::newRow("empty, default true") << QByteArray("k=") << true << true;
        QTest::newRow("missing, default true") << QByteArray("j=0") << true << true;
    }

    void readBool()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);

        const ProfileFile profile(makeFile("[A]\r\n" + contents + "\r\n"));
        QCOMPARE(profile.readBool("A", "k", defaultValue), expected);
    }

    void namesWithLineBreaksReadDefault()
    {
        // "[Bad" has no closing bracket and "k" has no =, so neither line defines anything. Names
        // with a CR LF inside cannot match, because the file is split at line breaks, while the
        // later x=2 stays readable.
        const ProfileFile profile(makeFile("[Bad\r\nName]\r\nk=1\r\n[A]\r\nk\r\nx=2\r\n"));
        QCOMPARE(profile.readString("Bad\r\nName", "k", "d"), QStringLiteral("d"));
        QCOMPARE(profile.readString("A", "k\r\nx", "d"), QStringLiteral("d"));
        QCOMPARE(profile.readString("A", "x", "d"), QStringLiteral("2"));
    }

    void changesMadeOutsideAreSeen()
    {
        const QString path = makeFile("[A]\r\nk=1\r\n");
        // One ProfileFile reads, then the file is changed from outside, then the same object
        // writes.
        ProfileFile profile(path);
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("1"));
        Fixtures::writeFile(path, "[A]\r\nk=outside\r\n");
        // The same object sees the outside content on its next read, not an answer kept from
        // before.
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("outside"));
        profile.writeString("A", "j", "2");
        // The write keeps the outside value of k and adds j at the end of section A with CRLF
        // endings.
        QCOMPARE(Fixtures::readFile(path), QByteArray("[A]\r\nk=outside\r\nj=2\r\n"));
    }

    void outsideChangesOfTheSameSizeAreSeen()
    {
        // Rewritten in place, same size: the modification time moves.
        const QString path = makeFile("[A]\r\nk=1\r\n");
        // The file is made to look old, so the next reads may keep and reuse a parsed copy.
        setOldModificationTime(path);
        const ProfileFile profile(path);
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("1"));
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("1"));
        // "k=2" has the same length as "k=1", so the file keeps its size and only the modification
        // time changes.
        Fixtures::writeFile(path, "[A]\r\nk=2\r\n");
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("2"));

        // Replaced by a file of the same size and the very same modification time: a new inode.
        setOldModificationTime(path);
        // This read happens after the file was aged again, so a parsed copy may exist again.
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("2"));
        // A replacement file of the same size as the current one.
        const QString other = makeFile("[A]\r\nk=3\r\n");
        struct stat info;
        // The current file's access and modification times are copied onto the replacement, so
        // both size and times match what the last read saw.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
        // rename swaps the replacement in as a different file under the same name; only the file's
        // identity differs now.
        QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("3"));

        // Rewritten right after each read, quicker than a coarse clock ticks.
        for (char digit = '0'; digit <= '9'; ++digit) {
            // Each rewrite has the same size and may fall within the same clock tick as the read
            // before it; every read must still see the new digit.
            Fixtures::writeFile(path, QByteArray("[A]\r\nk=") + digit + "\r\n");
            QCOMPARE(profile.readString("A", "k", ""), QString(QChar::fromLatin1(digit)));
        }
    }

    void readAheadCopyFollowsTheFile()
    {
        // Read in the background, then changed outside: the next read sees the change.
        const QString path = makeFile("[A]\r\nk=1\r\n");
        // Aged first, so the background read may produce a copy that later reads reuse.
        setOldModificationTime(path);
        // preload starts the reading on the global thread pool; the read below may run while it is
        // still going on.
        ProfileFile::preload({path});
        const ProfileFile profile(path);
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("1"));
        // Waits for the background read to finish, so the change below comes after it.
        QThreadPool::globalInstance()->waitForDone();
        Fixtures::writeFile(path, "[A]\r\nk=2\r\n");
        QCOMPARE(profile.readString("A", "k", ""), QStringLiteral("2"));

        // Changed while the background reading may still be going on, then written by us: every
        // read sees the file as it is at that read.
        QByteArray big;
        // 20000 sections make the background parse take long enough that the outside rewrite may
        // land while it runs.
        for (int s = 0; s < 20000; ++s)
            big += "[Game " + QByteArray::number(s) + "]\r\nTitulo=T" + QByteArray::number(s) + "\r\n";
        Fixtures::writeFile(path, big);
        setOldModificationTime(path);
        ProfileFile::preload({path});
        // Appends a second "Game 5" block, which must stay hidden because the first block wins,
        // and a new section Last.
        Fixtures::writeFile(path, big + "[Game 5]\r\nTitulo=hidden\r\n[Last]\r\nk=outside\r\n");
        // The last of the original sections is still found after the outside rewrite.
        QCOMPARE(profile.readString("Game 19999", "Titulo", ""), QStringLiteral("T19999"));
        QCOMPARE(profile.readString("Last", "k", ""), QStringLiteral("outside"));
        // A separate ProfileFile writes, so profile has to notice a change it did not make.
        ProfileFile writer(path);
        writer.writeString("Last", "k", "ours");
        QCOMPARE(profile.readString("Last", "k", ""), QStringLiteral("ours"));
        // After the background read has finished, it must not bring back an older answer than
        // "ours".
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(profile.readString("Last", "k", ""), QStringLiteral("ours"));
        // The appended duplicate of Game 5 stays hidden: the first block's T5 is returned.
        QCOMPARE(profile.readString("game 5", "titulo", ""), QStringLiteral("T5"));
    }

    void readSectionAtOnce()
    {
        // Game holds a quoted value with blanks, a comment line, a duplicate ac1, an empty E1 and
        // a Windows-1252 byte in G1. The second GAME block and the key above the first header
        // cover hidden and empty-named sections.
        const ProfileFile profile(
            makeFile("top=0\r\n[Game]\r\nAC1=1\r\n  c1 = \" x \" \r\n; AC2=9\r\n"
                     "ac1=dup\r\nE1=\r\nG1=\xD1\r\n[Other]\r\nAC2=2\r\n[GAME]\r\nF1=hidden\r\n"));
        // The keys include spelling variants, a key of another section, one only in the hidden
        // block and one only in the empty section, so the comparison covers misses too.
        const QStringList keys{u"AC1"_s, u"ac1"_s, u"C1"_s, u"E1"_s, u"g1"_s, u"AC2"_s, u"F1"_s, u"top"_s};
        // The second pass runs after the file is aged, so a parsed copy may answer it.
        for (int pass = 0; pass < 2; ++pass) {
            const ProfileSection game = profile.readSection(u"game"_s);
            // The entries keep file order and the first spelling of each key; duplicates, comments
            // and hidden blocks are left out, and values are trimmed and unquoted.
            const QList<std::pair<QString, QString>> expected{
                {u"AC1"_s, u"1"_s}, {u"c1"_s, u" x "_s}, {u"E1"_s, QString()}, {u"G1"_s, u"\u00D1"_s}};
            QCOMPARE(game.entries(), expected);
            // Lookups answer as single reads do.
            for (const QString &key : keys)
                QCOMPARE(game.readString(key, u"d "_s), profile.readString(u"Game"_s, key, u"d "_s));
            // The section's own lookups ignore case too; "ac1" finds AC1's 1, not the later "dup".
            QCOMPARE(game.readInteger(u"ac1"_s, -1), 1);
            // E1 is empty, so readBool gives its default, as on the whole file.
            QCOMPARE(game.readBool(u"E1"_s, true), true);
            // contains is true for a key whose value is empty, and false for F1, which is only in
            // the hidden block.
            QVERIFY(game.contains(u"e1"_s));
            QVERIFY(!game.contains(u"F1"_s));
            // The empty name selects the keys above the first header.
            QCOMPARE(profile.readSection(QString()).entries(),
                (QList<std::pair<QString, QString>>{{u"top"_s, u"0"_s}}));
            // A section that does not exist gives no entries rather than an error.
            QVERIFY(profile.readSection(u"Missing"_s).entries().isEmpty());
            setOldModificationTime(profile.path()); // the second pass may use a parsed copy
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProfileRead)
#include "tst_profileread.moc"
