/*
 * Table-driven checks of the FileNames path helpers and of Wildcard::matches. Each slot pairs with
 * a _data method that adds named rows; the slot fetches one row's columns and compares a single
 * call's result. The path helpers share the path, sep and expected columns through addColumns and
 * addRow, so a row reads as input, separator, result.
 */
#include "core/common/FileNames.h"
#include "core/common/Wildcard.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Every helper takes the separator as a parameter; the tables run each case on Windows-style
// paths and on the platform's own.
class TestFileNames : public QObject
{
    Q_OBJECT

private:
    static void addColumns()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("expected");
    }

    static void addRow(const char *name, const QString &path, QChar sep, const QString &expected)
    {
        QTest::newRow(name) << path << sep << expected;
    }

private Q_SLOTS:
    void fileName_data()
    {
        addColumns();
        addRow("windows path", "C:\\Emu\\tovy.exe", u'\\', "tovy.exe");
        addRow("unix path", "/home/u/roms/Game.gb", u'/', "Game.gb");
        addRow("no separator", "Game.gb", u'\\', "Game.gb");
        // The name is what follows the last separator, here nothing.
        addRow("trailing separator", "C:\\Emu\\", u'\\', "");
        // With a backslash separator the forward slash is an ordinary character, so the name is
        // cut at the backslash only.
        addRow("other separator is a plain character", "a/b\\c.gb", u'\\', "c.gb");
        addRow("backslash plain on unix", "/roms/a\\b.gb", u'/', "a\\b.gb");
        addRow("empty", "", u'/', "");
    }

    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QChar, sep);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::fileName(path, sep), expected);
    }

    void baseName_data()
    {
        addColumns();
        addRow("windows path", "C:\\roms\\Game.gb", u'\\', "Game");
        addRow("unix path", "/roms/Game.gbc", u'/', "Game");
        addRow("last dot only", "C:\\roms\\a.b.gb", u'\\', "a.b");
        addRow("brackets kept", "/roms/Zelda (U) [!].gb", u'/', "Zelda (U) [!]");
        // With no dot the base name is empty, while extension() returns the whole name for the
        // same input, as its table below shows.
        addRow("no dot", "C:\\roms\\Game", u'\\', "");
        // The dot in roms.d lies in the folder, so it does not count as the name's dot.
        addRow("dot in folder only (windows)", "C:\\roms.d\\Game", u'\\', "");
        addRow("dot in folder only (unix)", "/home/u/roms.d/Game", u'/', "");
        // For .gb the last dot is the name's first character, leaving an empty base.
        addRow("leading dot", "/roms/.gb", u'/', "");
        // A trailing dot gives the base Game and, below, an empty extension.
        addRow("trailing dot", "C:\\Game.", u'\\', "Game");
        addRow("no folder", "Game.zip", u'/', "Game");
    }

    void baseName()
    {
        QFETCH(QString, path);
        QFETCH(QChar, sep);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::baseName(path, sep), expected);
    }

    void extension_data()
    {
        addColumns();
        addRow("windows path", "C:\\roms\\Game.gb", u'\\', "gb");
        addRow("unix path", "/roms/Game.ZIP", u'/', "ZIP");
        addRow("last dot", "/roms/a.b.zipx", u'/', "zipx");
        addRow("no dot: whole name", "C:\\roms\\Game", u'\\', "Game");
        addRow("dot in folder only", "/roms.d/Game", u'/', "Game");
        addRow("trailing dot", "C:\\Game.", u'\\', "");
        // A hidden file's leading dot counts: .hidden has the extension hidden.
        addRow("hidden file", "/roms/.hidden", u'/', "hidden");
    }

    void extension()
    {
        QFETCH(QString, path);
        QFETCH(QChar, sep);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::extension(path, sep), expected);
    }

    void foldedExtension_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ZIP") << "ZIP"
                             << "zip";
        QTest::newRow("Zip") << "Zip"
                             << "zip";
        QTest::newRow("zIp") << "zIp"
                             << "zip";
        QTest::newRow("ZIPX") << "ZIPX"
                              << "zip";
        QTest::newRow("GBC untouched") << "GBC"
                                       << "GBC";
        QTest::newRow("ZAP only Z and P") << "ZAP"
                                          << "zAp";
        QTest::newRow("shorter") << "gb"
                                 << "gb";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("first three only") << "ABZIP"
                                          << "ABz";
    }

    void foldedExtension()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::foldedExtension(text), expected);
    }

    void folderOf_data()
    {
        addColumns();
        addRow("windows path", "C:\\Emu\\tovy.exe", u'\\', "C:\\Emu");
        // Everything from the last separator on is dropped, so C:\tovy.exe gives C: and /tovy
        // gives an empty folder rather than /.
        addRow("windows root", "C:\\tovy.exe", u'\\', "C:");
        addRow("unix path", "/home/u/tovy", u'/', "/home/u");
        addRow("unix root", "/tovy", u'/', "");
        addRow("no separator", "tovy.exe", u'\\', "");
        // With a backslash separator the slashes in C:/Emu do not count, so there is no folder.
        addRow("other separator ignored", "C:/Emu/tovy.exe", u'\\', "");
    }

    void folderOf()
    {
        QFETCH(QString, path);
        QFETCH(QChar, sep);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::folderOf(path, sep), expected);
    }

    void folderWithSeparator_data()
    {
        addColumns();
        addRow("windows path", "C:\\Emu\\tovy.exe", u'\\', "C:\\Emu\\");
        // Unlike folderOf, the last separator is kept: /tovy gives /, and a name with no separator
        // gives the separator alone rather than empty text.
        addRow("windows root", "C:\\tovy.exe", u'\\', "C:\\");
        addRow("unix path", "/home/u/tovy", u'/', "/home/u/");
        addRow("unix root", "/tovy", u'/', "/");
        addRow("no separator (windows)", "tovy.exe", u'\\', "\\");
        addRow("no separator (unix)", "tovy", u'/', "/");
    }

    void folderWithSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QChar, sep);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::folderWithSeparator(path, sep), expected);
    }

    void blanksToUnderscores_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces") << "C:\\My Roms\\Super Game (U).gb"
                                << "C:\\My_Roms\\Super_Game_(U).gb";
        // Each blank becomes its own underscore; runs are not merged.
        QTest::newRow("runs of spaces") << "  a  "
                                        << "__a__";
        QTest::newRow("none") << "/roms/game.gb"
                              << "/roms/game.gb";
    }

    void blanksToUnderscores()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::blanksToUnderscores(text), expected);
    }

    void isZipArchive_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<bool>("expected");
        const QList<QChar> seps{u'\\', u'/'};
        for (QChar sep : seps) {
            // Each case runs with both separators; the folder name ends in .d so that a dot in the
            // folder must not be taken for the extension.
            const QString dir = sep == u'\\' ? QStringLiteral("C:\\roms.d\\") : QStringLiteral("/roms.d/");
            const QByteArray tag = sep == u'\\' ? " (windows)" : " (unix)";
            // The archive test ignores case and also accepts zipx, while Wildcard below rejects
            // Game.zipx against *.zip.
            QTest::newRow(("Game.ZIP" + tag).constData()) << dir + "Game.ZIP" << sep << true;
            QTest::newRow(("game.Zip" + tag).constData()) << dir + "game.Zip" << sep << true;
            QTest::newRow(("game.zipx" + tag).constData()) << dir + "game.zipx" << sep << true;
            QTest::newRow(("Game.gb" + tag).constData()) << dir + "Game.gb" << sep << false;
            QTest::newRow(("Game.gbc" + tag).constData()) << dir + "Game.gbc" << sep << false;
            QTest::newRow(("no extension" + tag).constData()) << dir + "Game" << sep << false;
            QTest::newRow(("zip in the folder only" + tag).constData())
                << dir + "zip.d" + sep + "Game" << sep << false;
            // Only the last extension counts: Game.zip.gb ends in gb.
            QTest::newRow(("zip in the base name" + tag).constData()) << dir + "Game.zip.gb" << sep << false;
        }
    }

    void isZipArchive()
    {
        QFETCH(QString, path);
        QFETCH(QChar, sep);
        QFETCH(bool, expected);
        QCOMPARE(FileNames::isZipArchive(path, sep), expected);
    }

    void inFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // An absolute path is returned as it is, folder or not; a relative one is appended to the
        // folder, with a slash added when the folder lacks one, so /roms and tovy.exe give
        // /roms/tovy.exe. An empty path, or a relative one with no folder, gives empty text.
        QTest::newRow("absolute") << u"/roms/"_s << u"/opt/tovy"_s << u"/opt/tovy"_s;
        QTest::newRow("relative") << u"/roms/"_s << u"emu/tovy.exe"_s << u"/roms/emu/tovy.exe"_s;
        QTest::newRow("folder without separator") << u"/roms"_s << u"tovy.exe"_s << u"/roms/tovy.exe"_s;
        QTest::newRow("root folder") << u"/"_s << u"tovy.exe"_s << u"/tovy.exe"_s;
        QTest::newRow("empty path") << u"/roms/"_s << QString() << QString();
        QTest::newRow("relative without folder") << QString() << u"tovy.exe"_s << QString();
        QTest::newRow("absolute without folder") << QString() << u"/opt/tovy"_s << u"/opt/tovy"_s;
    }

    void inFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FileNames::inFolder(folder, path), expected);
    }

    void wildcardMatches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("match");
        // Matching ignores case on both sides and must cover the whole name, so *.gb rejects
        // Game.gbc and *.zip rejects Game.zipx.
        QTest::newRow("ext") << u"Game.gb"_s << u"*.gb"_s << true;
        QTest::newRow("ext case") << u"GAME.GB"_s << u"*.gb"_s << true;
        QTest::newRow("longer ext") << u"Game.gbc"_s << u"*.gb"_s << false;
        QTest::newRow("zipx") << u"Game.zipx"_s << u"*.zip"_s << false;
        QTest::newRow("prefix") << u"Zelda DX.gbc"_s << u"z*.GBC"_s << true;
        // Brackets are taken literally rather than as a character class: *[!]* needs the three
        // characters [!] somewhere in the name.
        QTest::newRow("brackets literal") << u"Tetris [!].gb"_s << u"*[!]*"_s << true;
        QTest::newRow("brackets no match") << u"Tetris.gb"_s << u"*[!]*"_s << false;
    }

    void wildcardMatches()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, match);
        QCOMPARE(Wildcard::matches(name, pattern), match);
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
