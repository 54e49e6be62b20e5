/*
 * Tests favourites, the recent games menu, and how renaming or deleting a game treats its save
 * files. Everything goes through Setup, which makes a "roms" folder and a fake emulator and writes
 * the Roms, Tovy and Tovyd ini keys. Setup also wraps the list view's selection, names, row pixels
 * and in-place rename. Stored state is read back from the ini with ProfileFile and RecentGames,
 * and texts are built from ProgramTexts in Spanish (in(false)). Dialogs are read from the
 * fixture's records.
 */
#include "FakeEmulator.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "core/common/ProfileFile.h"
#include "core/common/SettingsKeys.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/RecentGames.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// Favourites, the recent games menu, and the saves that follow their game on a rename.
class TestGameListCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void favouriteMarkAndView();
    void favouritesSurviveRestartAndRename();
    void renameCarriesTheSaves();
    void renameClashCarriesNothing();
    void deleteSaysTheSavesStay();
    void recentGames();
    void missingRecentGameIsRemoved();
};

namespace {

// A program on a ROM folder "roms" with a located fake emulator.
struct Setup
{
    ProgramFixture f;
    QString roms;
    std::unique_ptr<FakeEmulator> emu;

    explicit Setup(const QStringList &files, const QStringList &extraIni = {})
    {
        // The emulator folder is made before the ROM folder; Tovyd is given with a trailing '/'.
        const QString emuDir = f.makeFolder(u"emu"_s, {});
        emu = std::make_unique<FakeEmulator>(emuDir);
        roms = f.makeFolder(u"roms"_s, files);
        f.setIni(QStringList{u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emu->path(),
                     u"Tovyd="_s + emuDir + u'/'}
            + extraIni);
    }
    MainWindow *w() const { return f.mainWindow(); }
    RomListView *list() const { return romList(w()); }
    // Finds the row by file name and then updates the program's selection, which the commands
    // read.
    void select(const QString &name) const
    {
        list()->selectRow(list()->model()->rowOf(name));
        f.program().selection().update();
    }
    // File names of the rows in view, not their display text, so a favourite mark or title cannot
    // change what is compared.
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < list()->count(); ++row)
            names << list()->model()->name(row);
        return names;
    }
    // Grabs the row's pixels, because the favourite mark is visible only in how the row is
    // painted, not in its text.
    QImage rowImage(const QString &name) const
    {
        const QRect rect = list()->visualRect(list()->model()->index(list()->model()->rowOf(name)));
        return list()->viewport()->grab(rect).toImage();
    }
    // An in-place edit of the selected entry's name ends with this name.
    void rename(const QString &newName) const
    {
        list()->model()->setData(list()->currentIndex(), newName);
        QCoreApplication::processEvents();
    }
    // Reads the recent list from the ini file on each call, so it reflects what the program has
    // written.
    QStringList recentPaths() const { return RecentGames(ProfileFile(f.iniPath())).paths(); }
    // Opens the recent menu as a user does; the texts of its items.
    QStringList recentMenu() const
    {
        QMenu *recent = menu(w(), u"recentMenu"_s);
        Q_EMIT recent->aboutToShow();
        QStringList texts;
        for (const QAction *item : recent->actions())
            texts << item->text();
        return texts;
    }
};

} // namespace

// The mark shows in the list and nowhere else: the entry keeps its name, the find still finds it,
// and the favourites-only view leaves the stored filter alone.
void TestGameListCommands::favouriteMarkAndView()
{
    Setup s({u"Golf.gb"_s, u"Tetris.gb"_s, u"Zelda.gb"_s});
    QVERIFY(s.f.start());
    s.w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.w()));
    s.select(u"Tetris.gb"_s);
    // A wait lets painting settle before the unmarked row is grabbed for later comparison.
    QTest::qWait(Waits::EventsMs);
    const QImage plain = s.rowImage(u"Tetris.gb"_s);
    QAction *favourite = action(s.w(), u"favouriteAction"_s);
    QVERIFY(favourite->isCheckable() && !favourite->isChecked());
    QCOMPARE(favourite->shortcut(), QKeySequence(u"Ctrl+B"_s));
    favourite->trigger();
    QVERIFY(favourite->isChecked());
    QTest::qWait(Waits::EventsMs);
    QVERIFY(s.rowImage(u"Tetris.gb"_s) != plain);
    QCOMPARE(s.list()->model()->data(s.list()->currentIndex()).toString(), u"Tetris.gb"_s);
    QVERIFY(s.f.iniBytes().contains("[Favoritos]"));

    // Another entry is not marked; the list menu's twin unmarks.
    s.select(u"Golf.gb"_s);
    // The check state follows the selection: Golf is unmarked, and the list menu's action toggles
    // the same mark back off.
    QVERIFY(!favourite->isChecked());
    s.select(u"Tetris.gb"_s);
    action(s.w(), u"listFavouriteAction"_s)->trigger();
    QVERIFY(!favourite->isChecked());
    QTest::qWait(Waits::EventsMs);
    QCOMPARE(s.rowImage(u"Tetris.gb"_s), plain);
    // Tetris is marked again so that the favourites-only view below has exactly one entry.
    favourite->trigger();

    // The ini is kept to show that switching to the favourites-only view stores nothing.
    const QByteArray before = s.f.iniBytes();
    QAction *only = action(s.w(), u"favouritesOnlyAction"_s);
    only->trigger();
    QVERIFY(only->isChecked());
    QCOMPARE(s.shown(), QStringList{u"Tetris.gb"_s});
    QCOMPARE(s.list()->selectedPath(), s.roms + u"/Tetris.gb"_s);
    QCOMPARE(s.f.iniBytes(), before);
    // Unmarked in the view, it leaves it.
    favourite->trigger();
    // Unmarking the only entry in the view empties it, so the next trigger finds no selection.
    QVERIFY(s.shown().isEmpty());
    favourite->trigger(); // nothing selected: nothing happens
    only->trigger();
    // Leaving the view brings back all three games.
    QCOMPARE(s.shown(), (QStringList{u"Golf.gb"_s, u"Tetris.gb"_s, u"Zelda.gb"_s}));
}

void TestGameListCommands::favouritesSurviveRestartAndRename()
{
    Setup s({u"Golf.gb"_s, u"Tetris.gb"_s});
    QVERIFY(s.f.start());
    s.select(u"Golf.gb"_s);
    action(s.w(), u"favouriteAction"_s)->trigger();

    // A second start rereads the ini, so the mark must still be on Golf.
    QVERIFY(s.f.start()); // a restart
    s.select(u"Golf.gb"_s);
    QVERIFY(action(s.w(), u"favouriteAction"_s)->isChecked());
    action(s.w(), u"favouritesOnlyAction"_s)->trigger();
    // Renaming inside the favourites-only view must carry the mark to the new name, keeping it in
    // view, selected and checked.
    s.rename(u"Links.gb"_s);
    // The renamed game stays in the favourites-only view, selected and marked.
    QCOMPARE(s.shown(), QStringList{u"Links.gb"_s});
    QCOMPARE(s.list()->selectedPath(), s.roms + u"/Links.gb"_s);
    QVERIFY(action(s.w(), u"favouriteAction"_s)->isChecked());
    QVERIFY(s.f.dialogs.shown.isEmpty());
}

void TestGameListCommands::renameCarriesTheSaves()
{
    // Only files with the game's exact base name and a save extension follow it: Golf.sav and
    // Golf.ss1 move, while Golf.txt and Golfer.sav stay. The recent entry, stored as a quoted
    // path, must follow the rename too.
    Setup s({u"Golf.gb"_s, u"Golf.sav"_s, u"Golf.ss1"_s, u"Golf.txt"_s, u"Golfer.sav"_s});
    ProfileFile(s.f.iniPath()).write(RecentGames::entryKey(1), u"\""_s + s.roms + u"/Golf.gb\""_s);
    QVERIFY(s.f.start());
    s.select(u"Golf.gb"_s);
    s.rename(u"Links.gb"_s);

    const QStringList files = QDir(s.roms).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{u"Golf.txt"_s, u"Golfer.sav"_s, u"Links.gb"_s, u"Links.sav"_s, u"Links.ss1"_s}));
    QCOMPARE(s.recentPaths(), QStringList{s.roms + u"/Links.gb"_s});
    QCOMPARE(s.list()->selectedPath(), s.roms + u"/Links.gb"_s);
    QVERIFY(s.f.dialogs.shown.isEmpty());
}

void TestGameListCommands::renameClashCarriesNothing()
{
    // Links.ss1 already exists, so carrying Golf.ss1 would clash. Nothing is renamed, not even the
    // game, and the RenameClash message names the game and the clashing file.
    Setup s({u"Golf.gb"_s, u"Golf.sav"_s, u"Golf.ss1"_s, u"Links.ss1"_s});
    QVERIFY(s.f.start());
    s.select(u"Golf.gb"_s);
    s.rename(u"Links.gb"_s);

    QCOMPARE(QDir(s.roms).entryList(QDir::Files, QDir::Name),
        (QStringList{u"Golf.gb"_s, u"Golf.sav"_s, u"Golf.ss1"_s, u"Links.ss1"_s}));
    QCOMPARE(s.f.dialogs.messages,
        QStringList{ProgramTexts::RenameClash.in(false).arg(u"Golf.gb"_s, u"Links.ss1"_s)});
    QCOMPARE(s.list()->selectedPath(), s.roms + u"/Golf.gb"_s);
}

// The question keeps its words and adds the saves that stay; they do stay.
void TestGameListCommands::deleteSaysTheSavesStay()
{
    Setup s({u"Golf.gb"_s, u"Golf.sav"_s, u"Golf.rtc"_s, u"Tetris.gb"_s});
    QVERIFY(s.f.start());
    s.select(u"Golf.gb"_s);
    s.f.dialogs.questionAnswers.enqueue(true);
    action(s.w(), u"deleteAction"_s)->trigger();
    QCOMPARE(s.f.dialogs.shown.size(), 1);
    const QString question = s.f.dialogs.shown.first();
    QVERIFY2(question.contains(ProgramTexts::TrashQuestion.in(false).arg(u"Golf.gb"_s)), qPrintable(question));
    // The saves left behind are listed by name in alphabetical order, joined by ", ", and must
    // still exist after the game is trashed.
    QVERIFY2(question.contains(ProgramTexts::SavesStay.in(false).arg(u"Golf.rtc, Golf.sav"_s)), qPrintable(question));
    QVERIFY(!QFile::exists(s.roms + u"/Golf.gb"_s));
    QVERIFY(QFile::exists(s.roms + u"/Golf.sav"_s) && QFile::exists(s.roms + u"/Golf.rtc"_s));

    // A game without saves is asked about in the original words alone.
    s.f.dialogs.clear();
    s.select(u"Tetris.gb"_s);
    s.f.dialogs.questionAnswers.enqueue(false);
    action(s.w(), u"deleteAction"_s)->trigger();
    QCOMPARE(s.f.dialogs.shown.size(), 1);
    // The first ten characters of the SavesStay text are enough to show that the extra sentence
    // was left out.
    QVERIFY(!s.f.dialogs.shown.first().contains(ProgramTexts::SavesStay.in(false).left(10)));
}

// Newest first, by title when the catalogue has one; choosing one in another folder lists that
// folder, selects the game and launches it.
void TestGameListCommands::recentGames()
{
    Setup s({u"Golf.gb"_s, u"Tetris.gb"_s});
    const QString other = s.f.makeFolder(u"other"_s, {u"Zelda.gb"_s, u"Another.gb"_s});
    Fixtures::writeFile(s.f.dir() + u"/Titulos.ini"_s, "[Tetris]\r\nTitulo=Tetris DX\r\n");
    QVERIFY(s.f.start());
    // An empty recent list shows a single NoRecentGames item.
    QCOMPARE(s.recentMenu(), QStringList{ProgramTexts::NoRecentGames.in(false)});

    // Golf, Tetris, then Golf again: the repeat moves Golf to the front instead of adding a second
    // entry, leaving two paths, newest first.
    for (const QString &game : {u"Golf.gb"_s, u"Tetris.gb"_s, u"Golf.gb"_s}) {
        s.select(game);
        s.emu->reset();
        action(s.w(), u"launchAction"_s)->trigger();
        QVERIFY(s.emu->waitForStart());
    }
    QCOMPARE(s.recentPaths(), (QStringList{s.roms + u"/Golf.gb"_s, s.roms + u"/Tetris.gb"_s}));

    // A game of another folder, launched elsewhere.
    ProfileFile(s.f.iniPath()).write(RecentGames::entryKey(3), u"\""_s + other + u"/Zelda.gb\""_s);
    // Tetris appears by its catalogue title, while Zelda, written as entry 3 from the other
    // folder, has no title and shows its file name.
    QCOMPARE(s.recentMenu(), (QStringList{u"Golf.gb"_s, u"Tetris DX"_s, u"Zelda.gb"_s}));

    s.emu->reset();
    // recentAction3 is the third item. Choosing it launches Zelda, switches the list to that
    // folder (shown with a trailing '/'), and selects the game. It also stores the folder without
    // the slash and moves the entry to the front.
    action(s.w(), u"recentAction3"_s)->trigger();
    QVERIFY(s.emu->waitForStart());
    QVERIFY2(s.emu->arguments().join(u' ').contains(u"Zelda.gb"_s), qPrintable(s.emu->arguments().join(u' ')));
    QCOMPARE(s.list()->folder(), other + u'/');
    QCOMPARE(s.list()->selectedPath(), other + u"/Zelda.gb"_s);
    QCOMPARE(ProfileFile(s.f.iniPath()).read(SettingsKeys::RomFolder), other);
    QCOMPARE(s.recentPaths().first(), other + u"/Zelda.gb"_s);
    QVERIFY(s.f.dialogs.shown.isEmpty());
}

void TestGameListCommands::missingRecentGameIsRemoved()
{
    Setup s({u"Golf.gb"_s});
    QVERIFY(s.f.start());
    const QString gone = s.roms + u"/Gone.gb"_s;
    ProfileFile(s.f.iniPath()).write(RecentGames::entryKey(1), u"\""_s + gone + u'"');
    ProfileFile(s.f.iniPath()).write(RecentGames::entryKey(2), u"\""_s + s.roms + u"/Golf.gb\""_s);
    // Both entries are offered even though the first file does not exist.
    QCOMPARE(s.recentMenu().size(), 2);
    // Choosing the missing game shows RecentGameMissing with its path, drops it from the stored
    // list, and never starts the emulator.
    action(s.w(), u"recentAction1"_s)->trigger();
    QCOMPARE(s.f.dialogs.messages, QStringList{ProgramTexts::RecentGameMissing.in(false).arg(gone)});
    QCOMPARE(s.recentPaths(), QStringList{s.roms + u"/Golf.gb"_s});
    QVERIFY(!s.emu->started());
}

QTEST_MAIN(TestGameListCommands)
#include "tst_gamelistcommands.moc"
