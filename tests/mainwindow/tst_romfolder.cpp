/*
 * Tests the main window's ROM folder commands by building a ProgramFixture per test: folders and
 * an ini file are written first, f.start() then launches the program, and the test drives actions
 * and buttons found by object name. Results are read back from the list's rows, the raw ini bytes,
 * status panel 2 and the fixture's record of dialogs. That record includes scripted answers,
 * errors and dialogs that had no answer. Each data-driven test has a _data method whose rows are
 * fetched by the test of the same name.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

// The filters, refresh, folder browser and locate-emulator commands of the main window.
class TestRomFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void browserShowsTheCurrentFolder();
    void filterCommand_data();
    void filterCommand();
    void activeFilterDoesNotRefill();
    void filterWithReadOnlySettingsStops();
    void sortIgnoresCase();
    void refreshReturnsToSavedFolder();
    void button5RefillsCurrentFolder();
    void folderBrowser();
    void folderBrowserCloseBoxKeepsPreview();
    void locateEmulator_data();
    void locateEmulator();
    void locateEmulatorCancelled();
    void listKeys();
    void vanishedFolder();
};

namespace {

// Collects the names the list shows, in row order, so a whole listing and its sort order can be
// compared at once; the row count comes from the view and each name from its model.
QStringList names(MainWindow *w)
{
    QStringList result;
    for (int i = 0; i < romList(w)->count(); ++i)
        result << romList(w)->model()->name(i);
    return result;
}

} // namespace

// Each row gives the action's object name, the Troms value the ini must hold afterwards and the
// names then listed. LOUD.GB in the Game Boy row and pack.Zip in the ZIP row expect extensions to
// match without regard to case. For example, the "Gameboy Color Roms" row expects Troms=2 and
// Game.gbc alone.
void TestRomFolder::filterCommand_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("troms");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("Gameboy Roms") << u"filterGbAction"_s << 1 << QStringList{u"Game.gb"_s, u"LOUD.GB"_s};
    QTest::newRow("Gameboy Color Roms") << u"filterGbcAction"_s << 2 << QStringList{u"Game.gbc"_s};
    QTest::newRow("Roms formato ZIP") << u"filterZipAction"_s << 4 << QStringList{u"pack.Zip"_s};
    QTest::newRow("Todas las Roms") << u"filterAllAction"_s << 3
                                    << QStringList{u"Game.gb"_s, u"Game.gbc"_s, u"LOUD.GB"_s, u"pack.Zip"_s};
}

void TestRomFolder::filterCommand()
{
    QFETCH(QString, item);
    QFETCH(int, troms);
    QFETCH(QStringList, listed);
    ProgramFixture f;
    // The ROMs go in the program folder itself. The directory folder.gb and notes.txt are in every
    // row's folder but in no row's listing, so a directory with a ROM extension is not listed.
    f.makeFolder(u"."_s, {u"Game.gb"_s, u"Game.gbc"_s, u"LOUD.GB"_s, u"pack.Zip"_s, u"notes.txt"_s});
    QDir(f.dir()).mkdir(u"folder.gb"_s);
    f.setIni({u"[Configuracion]"_s, u"Troms=2"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // The title is set beforehand so the check below can show that the filter command clears it.
    named<QLabel>(w, u"titleLabel"_s)->setText(u"Zelda"_s);
    QAction *chosen = w->findChild<QAction *>(item);
    QVERIFY(chosen);
    chosen->trigger();
    // The whole ini is compared, so the command must write only this key, in this section, with
    // CRLF line ends.
    QCOMPARE(f.iniBytes(), u"[Configuracion]\r\nTroms=%1\r\n"_s.arg(troms).toUtf8());
    QCOMPARE(names(w), listed);
    // Exactly one filter action is checked and only that one carries an icon.
    for (QAction *a : {action(w, u"filterGbAction"_s), action(w, u"filterGbcAction"_s),
             action(w, u"filterZipAction"_s), action(w, u"filterAllAction"_s)}) {
        QCOMPARE(a->isChecked(), a == chosen);
        QCOMPARE(!a->icon().isNull(), a == chosen);
    }
    QVERIFY(named<QLabel>(w, u"titleLabel"_s)->text().isEmpty());
    QCOMPARE(w->panelText(2), u"Nº de Juegos = %1"_s.arg(listed.size()));
}

// Choosing the filter that is already active must not reset the model, yet it still clears the
// title and writes the setting.
void TestRomFolder::activeFilterDoesNotRefill()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    action(w, u"filterGbAction"_s)->trigger();
    // The ini is deleted so the comparison at the end proves the second trigger wrote Troms=1
    // anew.
    QFile::remove(f.iniPath());
    QSignalSpy resets(romList(w)->model(), &QAbstractItemModel::modelReset);
    named<QLabel>(w, u"titleLabel"_s)->setText(u"Zelda"_s);
    action(w, u"filterGbAction"_s)->trigger();
    QCOMPARE(resets.count(), 0);
    QVERIFY(action(w, u"filterGbAction"_s)->isChecked());
    QVERIFY(named<QLabel>(w, u"titleLabel"_s)->text().isEmpty());
    QCOMPARE(f.iniBytes(), QByteArray("[Configuracion]\r\nTroms=1\r\n"));
}

// With an ini the program cannot write, the filter command reports the write error and leaves the
// old filter and listing in place.
void TestRomFolder::filterWithReadOnlySettingsStops()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"b.gbc"_s});
    f.setIni({u"[Configuracion]"_s, u"Troms=3"_s});
    // Owner read permission only, so the write fails.
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    action(w, u"filterGbcAction"_s)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    // The handler stopped at the write: nothing else changed.
    QVERIFY(action(w, u"filterAllAction"_s)->isChecked());
    QCOMPARE(romList(w)->count(), 2);
}

// Hidden dot-files are listed, and the expected order puts "_x.gb" after every name that starts
// with a letter.
void TestRomFolder::sortIgnoresCase()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"B.gb"_s, u"a.gb"_s, u"C.gbc"_s, u"_x.gb"_s, u".hidden.gb"_s});
    QVERIFY(f.start());
    QCOMPARE(
        names(f.mainWindow()), (QStringList{u".hidden.gb"_s, u"a.gb"_s, u"B.gb"_s, u"C.gbc"_s, u"_x.gb"_s}));
}

// Refresh lists the folder saved in the ini again, whatever folder is on screen.
void TestRomFolder::refreshReturnsToSavedFolder()
{
    ProgramFixture f;
    const QString saved = f.makeFolder(u"saved"_s, {u"one.gb"_s});
    const QString other = f.makeFolder(u"other"_s, {u"two.gb"_s, u"three.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + saved});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // setFolder shows another folder without saving it.
    romList(w)->setFolder(other);
    QCOMPARE(romList(w)->count(), 2);
    action(w, u"refreshAction"_s)->trigger();
    QCOMPARE(names(w), QStringList{u"one.gb"_s});
    // The list keeps its folder with a trailing slash.
    QCOMPARE(romList(w)->folder(), saved + u'/');
    // Neither listing moved the process into the folder.
    QCOMPARE(QDir::currentPath(), f.currentFolder());
    // A refresh of the saved folder re-reads it.
    Fixtures::writeFile(saved + u"/new.gb"_s, "x");
    // This second command rereads the saved folder, so the file written after start now appears.
    action(w, u"listRefreshAction"_s)->trigger();
    QCOMPARE(names(w), (QStringList{u"new.gb"_s, u"one.gb"_s}));
}

// The refill button rereads the folder on screen. No ini is set, so there is no saved folder it
// could fall back to.
void TestRomFolder::button5RefillsCurrentFolder()
{
    ProgramFixture f;
    const QString other = f.makeFolder(u"other"_s, {u"two.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    romList(w)->setFolder(other);
    Fixtures::writeFile(other + u"/more.gb"_s, "x");
    named<QPushButton>(w, u"refillButton"_s)->click();
    QCOMPARE(names(w), (QStringList{u"more.gb"_s, u"two.gb"_s}));
    QCOMPARE(romList(w)->model()->folder(), other + u'/');
}

// The browser's texts are the Spanish ones because the ini sets no language.
void TestRomFolder::folderBrowser()
{
    ProgramFixture f;
    const QString saved = f.makeFolder(u"saved"_s, {u"one.gb"_s});
    const QString picked = f.makeFolder(u"picked"_s, {u"a.gb"_s, u"b.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + saved});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    FolderBrowser *browser = f.program().folderBrowser();
    QCOMPARE(browser->windowTitle(), u"Buscar Roms"_s);
    QCOMPARE(named<QPushButton>(browser, u"okButton"_s)->text(), u"Aceptar"_s);
    QCOMPARE(named<QPushButton>(browser, u"cancelButton"_s)->text(), u"Cancelar"_s);

    // A click previews; Cancelar goes back to the saved folder.
    browser->show();
    // The browser opens on the saved folder.
    QCOMPARE(browser->selectedFolder(), saved);
    browser->setSelectedFolder(picked);
    // A single click previews the picked folder in the list without saving it.
    browser->onFolderClicked();
    QCOMPARE(romList(w)->count(), 2);
    // Escape cancels: the saved folder is listed again and the ini bytes are unchanged.
    QTest::keyClick(browser, Qt::Key_Escape);
    QVERIFY(!browser->isVisible());
    QCOMPARE(names(w), QStringList{u"one.gb"_s});
    QCOMPARE(f.iniBytes(), (u"[directorios]\r\nroms="_s + saved + u"\r\n"_s).toUtf8());

    // Aceptar saves the tree's folder.
    browser->show();
    browser->setSelectedFolder(picked);
    named<QPushButton>(browser, u"okButton"_s)->click();
    QVERIFY(!browser->isVisible());
    // Aceptar writes the picked folder to the ini, so a later refresh keeps listing it.
    QCOMPARE(f.iniBytes(), (u"[directorios]\r\nroms="_s + picked + u"\r\n"_s).toUtf8());
    QCOMPARE(romList(w)->model()->folder(), picked + u'/');
    action(w, u"refreshAction"_s)->trigger();
    QCOMPARE(romList(w)->count(), 2);
}

// Closing by the close box after a double-click keeps the previewed folder on screen and writes no
// ini file.
void TestRomFolder::folderBrowserCloseBoxKeepsPreview()
{
    ProgramFixture f;
    const QString picked = f.makeFolder(u"picked"_s, {u"a.gb"_s, u"b.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    FolderBrowser *browser = f.program().folderBrowser();
    browser->show();
    browser->setSelectedFolder(picked);
    browser->onFolderDoubleClicked();
    browser->close();
    QCOMPARE(romList(w)->model()->folder(), picked + u'/');
    QVERIFY(!QFile::exists(f.iniPath()));
}

// Each row pairs the chosen file with the Tovyd value expected: everything up to and including the
// last '/', with blanks kept. A name with no '/' at all gives "/".
void TestRomFolder::locateEmulator_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder") << u"/opt/Emu/tovy.exe"_s << u"/opt/Emu/"_s;
    QTest::newRow("root") << u"/tovy.exe"_s << u"/"_s;
    QTest::newRow("blanks") << u"/home/a b/Emu Dir/tovy"_s << u"/home/a b/Emu Dir/"_s;
    QTest::newRow("no separator") << u"tovy.exe"_s << u"/"_s;
}

void TestRomFolder::locateEmulator()
{
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    romList(w)->setFolder(roms);
    // Scripts the answer of the next open-file dialog.
    f.dialogs.openFileAnswers.enqueue(chosen);
    action(w, u"locateEmulatorAction"_s)->trigger();
    // The dialog opens in the listed folder.
    QCOMPARE(f.dialogs.lastOpenFileFolder, roms + u'/');
    // The dialog offers these filters, in this order.
    QCOMPARE(f.dialogs.lastOpenFileFilters,
        (QStringList{u"Tovy (tovy.exe tovy)"_s, u"mGBA (mgba mgba-qt mgba-sdl)"_s, u"Ejecutables (*.exe)"_s,
            u"Todos los archivos (*)"_s}));
    // Both keys go under a [Directorios] section that the program creates, since the fixture wrote
    // no ini.
    QCOMPARE(
        f.iniBytes(), (u"[Directorios]\r\nTovy="_s + chosen + u"\r\nTovyd="_s + folder + u"\r\n"_s).toUtf8());
}

void TestRomFolder::locateEmulatorCancelled()
{
    ProgramFixture f;
    QVERIFY(f.start());
    // Nothing is queued, so the fixture counts one unscripted dialog, which the command treats as
    // cancelled: no ini is written.
    action(f.mainWindow(), u"locateEmulatorAction"_s)->trigger();
    QCOMPARE(f.dialogs.unscripted, 1);
    QVERIFY(!QFile::exists(f.iniPath()));
}

void TestRomFolder::listKeys()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"b.gb"_s, u"c.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    RomListView *list = romList(w);
    w->show();
    list->setFocus();
    // The first row is selected once the list is filled.
    QCOMPARE(list->selectedRow(), 0);

    // The click of an arrow key comes before the selection moves.
    QList<int> rowsAtClick;
    // Records the selected row when each click signal arrives. The row before the move shows that
    // the signal is sent before the selection changes.
    connect(list, &RomListView::click, this, [&] { rowsAtClick << list->selectedRow(); });
    QSignalSpy released(list, &RomListView::keyRelease);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(rowsAtClick, QList<int>{0});
    QCOMPARE(list->selectedRow(), 1);
    QCOMPARE(released.count(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(rowsAtClick, (QList<int>{0, 1}));
    QCOMPARE(list->selectedRow(), 0);

    // F5 fills anew.
    Fixtures::writeFile(f.dir() + u"/d.gb"_s, "x");
    // F5 rereads the folder, picking up the file written after start.
    QTest::keyClick(list, Qt::Key_F5);
    QCOMPARE(list->count(), 4);
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 4"_s);

    QSignalSpy deletes(list, &RomListView::deleteKey);
    QSignalSpy renames(list, &RomListView::renameKey);
    // Delete and F2 each emit one signal. The count stays 4, so no file is removed or renamed
    // here.
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_F2);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(renames.count(), 1);
    QCOMPARE(list->count(), 4);
}

// When the saved folder disappears, a refresh shows an empty list with a count of 0 and opens no
// dialog.
void TestRomFolder::vanishedFolder()
{
    ProgramFixture f;
    const QString saved = f.makeFolder(u"saved"_s, {u"one.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + saved});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QVERIFY(QDir(saved).removeRecursively());
    action(w, u"refreshAction"_s)->trigger();
    QCOMPARE(romList(w)->count(), 0);
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 0"_s);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestRomFolder::browserShowsTheCurrentFolder()
{
    ProgramFixture f;
    // Many folders sort before it, so once its parent is read the listed folder lies far below
    // the rows the tree shows first.
    for (int i = 0; i < 60; ++i)
        QDir().mkpath(f.dir() + u"/a%1"_s.arg(i, 2, 10, QChar(u'0')));
    const QString roms = f.makeFolder(u"zz roms"_s, {u"a.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    FolderBrowser *browser = f.program().folderBrowser();
    QFileSystemModel *model = browser->findChild<QFileSystemModel *>();
    QTreeView *tree = named<QTreeView>(browser, u"folderTree"_s);
    const auto inView
        = [tree] { return tree->viewport()->rect().intersects(tree->visualRect(tree->currentIndex())); };
    browser->show();
    QCOMPARE(browser->selectedFolder(), roms);

    // The tree reads the folders in the background, then inserts and sorts their rows; each of
    // these changes brings the folder back into view, so it is in view once its parent's rows are
    // all there and sorted, whenever that is.
    const int folders = int(QDir(f.dir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size());
    QTRY_VERIFY_WITH_TIMEOUT(
        model->rowCount(model->index(f.dir())) == folders && tree->currentIndex().row() == folders - 1,
        Waits::AsyncMs);
    QVERIFY(inView());

    // A late sort moves it: back in view at once.
    tree->sortByColumn(0, Qt::DescendingOrder);
    // A descending sort moves the folder to row 0, and the view follows it at once.
    QCOMPARE(tree->currentIndex().row(), 0);
    QVERIFY(inView());
    tree->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(tree->currentIndex().row(), folders - 1);
    QVERIFY(inView());

    // Once the user scrolls, the tree stays where the user put it.
    tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    tree->sortByColumn(0, Qt::DescendingOrder);
    tree->sortByColumn(0, Qt::AscendingOrder);
    QVERIFY(!inView());
    browser->hide();
}

QTEST_MAIN(TestRomFolder)
#include "tst_romfolder.moc"
