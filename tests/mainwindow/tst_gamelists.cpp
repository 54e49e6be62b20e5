/*
 * Exercises Favourites and RecentGames against a settings file in a new temporary folder for each
 * test, with each object built from a ProfileFile on that path. Most checks write through one
 * instance and read back through a newly built one, so they test what reached the file rather than
 * state held in memory. The tests cover that lookups alone leave the disk untouched, the exact
 * stored layout of favourites, round-tripping awkward names, following renames, and reading
 * hand-edited files. They also cover the recent list's newest-first order, its size cap and the
 * removal of games that no longer exist.
 */
#include "Fixtures.h"
#include "core/common/NativeNames.h"
#include "core/mainwindow/Favourites.h"
#include "core/mainwindow/RecentGames.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Favourites and recently played games, kept in Palvoreen.ini.
class TestGameLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test, so each test starts in a new temporary folder with no settings file.
    void init();
    void nothingStoredUntilAChange();
    void favouritesSurviveARestart();
    void favouriteNamesKeptExactly_data();
    void favouriteNamesKeptExactly();
    void favouriteFollowsARename();
    void handEditedFavourites();
    void recentNewestFirst();
    void missingRecentGameIsTakenOff();
    void recentFollowsARename();

private:
    // Builds a new ProfileFile on the path at each call, so the objects built from it share
    // nothing but the file on disk.
    ProfileFile settings() const { return ProfileFile(m_settingsPath); }

    // Held by pointer so init can replace it; replacing it destroys the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsPath;
};

void TestGameLists::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settingsPath = m_dir->filePath(u"Palvoreen.ini"_s);
}

// Reading, and asking about a game that is there, write nothing: today's file stays as it is.
void TestGameLists::nothingStoredUntilAChange()
{
    Favourites favourites(settings());
    RecentGames recent(settings());
    const QString game = Fixtures::writeFile(m_dir->filePath(u"Golf.gb"_s), "rom");
    QVERIFY(favourites.names().isEmpty());
    QVERIFY(!favourites.contains(u"Golf.gb"_s));
    QVERIFY(recent.paths().isEmpty());
    QVERIFY(recent.stillThere(game));
    // Only lookups happened, so the settings file must still not exist.
    QVERIFY(!QFile::exists(m_settingsPath));
}

void TestGameLists::favouritesSurviveARestart()
{
    Favourites favourites(settings());
    // toggle returns true when the name becomes a favourite and false when it is taken off.
    QVERIFY(favourites.toggle(u"Golf.gb"_s));
    QVERIFY(favourites.toggle(u"Tetris.gb"_s));
    QVERIFY(favourites.toggle(u"Zelda.zip"_s));
    QVERIFY(!favourites.toggle(u"Tetris.gb"_s));
    // After Tetris is taken off, the survivors are renumbered into Juego1 and Juego2 in their
    // original order, Numero holds 2, and Juego3 is left with an empty value; names are quoted and
    // every line ends in CRLF.
    QCOMPARE(Fixtures::readFile(m_settingsPath),
        "[Favoritos]\r\nJuego1=\"Golf.gb\"\r\nNumero=2\r\nJuego2=\"Zelda.zip\"\r\nJuego3=\r\n");
    const Favourites again(settings());
    // A reload keeps the order in which names were toggled on.
    QCOMPARE(again.names(), (QStringList{u"Golf.gb"_s, u"Zelda.zip"_s}));
    QCOMPARE(again.nameSet(), (QSet<QString>{u"Golf.gb"_s, u"Zelda.zip"_s}));
}

void TestGameLists::favouriteNamesKeptExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("brackets and blanks") << u"Zelda (U) [!].gbc"_s;
    QTest::newRow("blanks at the ends") << u"  Golf.gb "_s;
    QTest::newRow("quotes") << u"'Golf'"_s;
    QTest::newRow("equals and semicolon") << u"a=b;c.gb"_s;
    QTest::newRow("percent") << u"100%25.gb"_s;
    QTest::newRow("accents") << u"Pokémon Ñ.gb"_s;
    // Built by NativeNames::decode from bytes that are not valid UTF-8, so the decoded form must
    // be the one that survives the round trip.
    QTest::newRow("not UTF-8") << NativeNames::decode("Pok\xE9mon.gb");
    QTest::newRow("line break") << u"two\nlines.gb"_s;
}

// Whatever a file name holds, it reads back as itself.
void TestGameLists::favouriteNamesKeptExactly()
{
    QFETCH(QString, name);
    Favourites favourites(settings());
    // Another entry goes in first, so the tested name sits in a later slot and taking it off must
    // renumber around an existing entry.
    favourites.toggle(u"Other.gb"_s);
    QVERIFY(favourites.toggle(name));
    // The list is read through a new object, so the comparison is made against the file.
    QCOMPARE(Favourites(settings()).names(), (QStringList{u"Other.gb"_s, name}));
    QVERIFY(!favourites.toggle(name));
    QCOMPARE(Favourites(settings()).names(), QStringList{u"Other.gb"_s});
}

void TestGameLists::favouriteFollowsARename()
{
    Favourites favourites(settings());
    favourites.toggle(u"Golf.gb"_s);
    favourites.toggle(u"Putt.gb"_s);
    favourites.toggle(u"Tetris.gb"_s);
    // The renamed favourite keeps its place in the list, here the first one.
    favourites.renamed(u"Golf.gb"_s, u"Golf (E).gb"_s);
    QCOMPARE(Favourites(settings()).names(), (QStringList{u"Golf (E).gb"_s, u"Putt.gb"_s, u"Tetris.gb"_s}));
    // Onto a name that is a favourite too: one mark.
    favourites.renamed(u"Tetris.gb"_s, u"Putt.gb"_s);
    QCOMPARE(favourites.names(), (QStringList{u"Golf (E).gb"_s, u"Putt.gb"_s}));
    // A game that is no favourite stays none.
    favourites.renamed(u"Zelda.gb"_s, u"Link.gb"_s);
    QVERIFY(!favourites.contains(u"Link.gb"_s));
}

// A file edited by hand, with a blank slot, a repeated name and a count past the keys.
void TestGameLists::handEditedFavourites()
{
    // Numero says 5 but only four keys exist; the blank Juego2 is skipped, the quotes around
    // Putt.gb are stripped and the second Golf.gb is dropped, which leaves two names.
    Fixtures::writeFile(m_settingsPath,
        "[Favoritos]\r\nNumero=5\r\nJuego1=Golf.gb\r\nJuego2=\r\nJuego3=\"Putt.gb\"\r\nJuego4=Golf.gb\r\n");
    Favourites favourites(settings());
    QCOMPARE(favourites.names(), (QStringList{u"Golf.gb"_s, u"Putt.gb"_s}));
    QVERIFY(favourites.toggle(u"Zelda.gb"_s));
    // Adding a name after such a load stores three names, with no gap and no repeat.
    QCOMPARE(Favourites(settings()).names(), (QStringList{u"Golf.gb"_s, u"Putt.gb"_s, u"Zelda.gb"_s}));
}

void TestGameLists::recentNewestFirst()
{
    RecentGames recent(settings());
    QStringList launched;
    // Twelve launches, each prepended, so launched mirrors the expected newest-first order and
    // holds all twelve paths.
    for (int i = 1; i <= 12; ++i) {
        launched.prepend(u"/roms/Game %1.gb"_s.arg(i));
        recent.launched(launched.first());
    }
    // Only the newest RecentGames::Size paths are kept.
    QCOMPARE(recent.paths(), launched.mid(0, RecentGames::Size));
    // Launched again: back to the top, once.
    recent.launched(u"/roms/Game 5.gb"_s);
    const QStringList paths = RecentGames(settings()).paths();
    QCOMPARE(paths.size(), RecentGames::Size);
    // Game 5 moves to the front and its older entry goes away. Because Game 5 was still inside the
    // list, no other entry is dropped, so Game 12 comes second and Game 3 stays last.
    QCOMPARE(paths.first(), u"/roms/Game 5.gb"_s);
    QCOMPARE(paths.count(u"/roms/Game 5.gb"_s), 1);
    QCOMPARE(paths.at(1), u"/roms/Game 12.gb"_s);
    QCOMPARE(paths.last(), u"/roms/Game 3.gb"_s);
}

void TestGameLists::missingRecentGameIsTakenOff()
{
    const QString kept = Fixtures::writeFile(m_dir->filePath(u"Golf.gb"_s), "rom");
    const QString gone = m_dir->filePath(u"Gone.gb"_s);
    RecentGames recent(settings());
    QStringList missing;
    // The hook records each path that is reported missing, so the test can check that it fires
    // only for the absent file.
    recent.setMissingHook([&missing](const QString &path) { missing.append(path); });
    // Gone.gb never exists on disk, yet launching it still puts it in the list.
    recent.launched(gone);
    recent.launched(kept);
    QVERIFY(recent.stillThere(kept));
    QVERIFY(missing.isEmpty());
    // For a missing path, stillThere returns false, reports the path once through the hook and
    // removes it from the stored list.
    QVERIFY(!recent.stillThere(gone));
    QCOMPARE(missing, QStringList{gone});
    QCOMPARE(RecentGames(settings()).paths(), QStringList{kept});
}

void TestGameLists::recentFollowsARename()
{
    RecentGames recent(settings());
    for (const QString &path : {u"/roms/A.gb"_s, u"/roms/B.gb"_s, u"/roms/C.gb"_s})
        recent.launched(path);
    // The renamed entry keeps its position in the middle of the newest-first order C, B, A.
    recent.renamed(u"/roms/B.gb"_s, u"/roms/Bee.gb"_s);
    QCOMPARE(RecentGames(settings()).paths(), (QStringList{u"/roms/C.gb"_s, u"/roms/Bee.gb"_s, u"/roms/A.gb"_s}));
}

QTEST_GUILESS_MAIN(TestGameLists)
#include "tst_gamelists.moc"
