/*
 * Drives the main window through a ProgramFixture that records dialogs instead of showing them.
 * Each test makes a folder of ROM files, optionally points the ini's roms key at it, starts the
 * program, and selects a row. It then calls selection().update() and triggers an action found by
 * object name. Questions are answered from the fixture's questionAnswers queue. Results are read
 * from the recorded dialog lists (shown, messages, errors, opened), from the files on disk and
 * from the list view.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "ui/mainwindow/HomePageDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/TextFileView.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Deleting and renaming ROMs, the context menu, the readme, the about box and the home page.
class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterEndsRenameWithoutLaunching();
    void deleteToTrash_data();
    void deleteToTrash();
    void deleteKeyAsks();
    void rename_data();
    void rename();
    void renameReadOnly();
    void contextMenuWithoutSelection();
    void readme_data();
    void readme();
    void aboutAndHomePage();
};

namespace {

// Names of the files in the Trash files folder under the fixture's xdg data directory, where a
// confirmed deletion is expected to land. The order is QDirIterator's and is not sorted; the tests
// compare at most one name.
QStringList trashed(const ProgramFixture &f)
{
    QStringList names;
    QDirIterator it(f.dir() + u"/xdg/data/Trash/files"_s, QDir::Files);
    while (it.hasNext())
        names << QFileInfo(it.next()).fileName();
    return names;
}

} // namespace

// The same question is expected whether the Archivo menu action or its context menu twin is used;
// the "no" row checks that a refusal leaves everything as it was.
void TestFileCommands::deleteToTrash_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("item");
    QTest::newRow("yes, Archivo menu") << true << u"deleteAction"_s;
    QTest::newRow("yes, context menu") << true << u"listDeleteAction"_s;
    QTest::newRow("no") << false << u"deleteAction"_s;
}

void TestFileCommands::deleteToTrash()
{
    QFETCH(bool, confirm);
    QFETCH(QString, item);
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"a.gb"_s, u"b.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // Row 1 is b.gb, the second of the two names; selection().update() makes the commands see the
    // new selection.
    romList(w)->selectRow(1);
    f.program().selection().update();
    // The answer is queued before the trigger because the question is asked while the action runs.
    f.dialogs.questionAnswers.enqueue(confirm);
    w->findChild<QAction *>(item)->trigger();
    // Recorded questions take the form "question: title|text", and exactly one must have been
    // asked.
    QCOMPARE(f.dialogs.shown, QStringList{u"question: Eliminar|¿Enviar \"b.gb\" a la papelera?"_s});
    QCOMPARE(QFile::exists(roms + u"/b.gb"_s), !confirm);
    QCOMPARE(trashed(f), confirm ? QStringList{u"b.gb"_s} : QStringList{});
    QCOMPARE(romList(w)->count(), confirm ? 1 : 2);
    // The deleted entry leaves no selection behind; a kept one stays selected.
    QCOMPARE(romList(w)->selectedRow(), confirm ? -1 : 1);
    // With the entry gone and nothing selected, delete and launch are both expected to be
    // disabled.
    QCOMPARE(action(w, u"deleteAction"_s)->isEnabled(), !confirm);
    QCOMPARE(action(w, u"launchAction"_s)->isEnabled(), !confirm);
    // The deleted file must not end up in a "files" folder inside the ROM folder itself.
    QVERIFY(!QDir(roms + u"/files"_s).exists());
}

void TestFileCommands::deleteKeyAsks()
{
    ProgramFixture f;
    // The "." folder puts a.gb in the fixture's own directory, and no ini is written. The single
    // recorded question shows that the Delete key on the list asks before removing anything.
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    f.dialogs.questionAnswers.enqueue(false);
    QTest::keyClick(romList(w), Qt::Key_Delete);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(QFile::exists(f.dir() + u"/a.gb"_s));
}

void TestFileCommands::rename_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");
    QTest::newRow("new name") << u"Zelda DX.gb"_s << QStringList{u"B.gb"_s, u"Zelda DX.gb"_s} << QString();
    QTest::newRow("same name, other case") << u"a.GB"_s << QStringList{u"a.gb"_s, u"B.gb"_s} << QString();
    QTest::newRow("existing name") << u"B.gb"_s << QStringList{u"a.gb"_s, u"B.gb"_s}
                                   << u"ERROR - \"B.gb\" already exists !"_s;
    QTest::newRow("a path elsewhere") << u"../a.gb"_s << QStringList{u"a.gb"_s, u"B.gb"_s}
                                      << u"ERROR - \"../a.gb\" no es un nombre válido"_s;
}

void TestFileCommands::rename()
{
    QFETCH(QString, newName);
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"a.gb"_s, u"B.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    RomListView *list = romList(w);
    list->selectRow(0);
    f.program().selection().update();
    action(w, u"renameAction"_s)->trigger();
    QVERIFY(list->isEditing());
    // The user types the new name and ends the edit.
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != list);
    // The new name is committed through the model's setData, as the editor's commit does.
    // processEvents then lets any queued handling of the rename run before the disk is read.
    list->model()->setData(list->currentIndex(), newName);
    QCoreApplication::processEvents();
    QStringList onDisk = QDir(roms).entryList(QDir::Files);
    onDisk.sort(Qt::CaseInsensitive);
    QCOMPARE(onDisk, files);
    QCOMPARE(f.dialogs.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    // Only on a successful rename does the selected row carry the new name. The case-only row
    // skips this check because "a.GB" is not in its expected file list.
    if (files.contains(newName) && message.isEmpty())
        QCOMPARE(list->model()->name(list->selectedRow()), newName);
    QVERIFY(!QFile::exists(f.dir() + u"/a.gb"_s));
}

void TestFileCommands::renameReadOnly()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    // The owner may only read the file, so the rename command must refuse with a message and open
    // no editor.
    QFile::setPermissions(f.dir() + u"/a.gb"_s, QFile::ReadOwner);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    f.program().selection().update();
    action(w, u"listRenameAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages, QStringList{u"It's ReadOnly"_s});
    QVERIFY(!romList(w)->isEditing());
}

void TestFileCommands::contextMenuWithoutSelection()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    romList(w)->clearSelection();
    // aboutToShow is emitted directly, which runs the menu's enabling code without popping the
    // menu up. With the selection cleared, every file command must be disabled while refresh and
    // exit stay enabled.
    Q_EMIT menu(w, u"listMenu"_s)->aboutToShow();
    for (QAction *a : {action(w, u"listLaunchAction"_s), action(w, u"listCompressAction"_s),
             action(w, u"listExtractAction"_s), action(w, u"listCopyTitleToCodeBookAction"_s),
             action(w, u"listCatalogSelectedAction"_s), action(w, u"listDeleteAction"_s),
             action(w, u"listRenameAction"_s), action(w, u"listChangeTitleAction"_s)})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(action(w, u"listRefreshAction"_s)->isEnabled());
    QVERIFY(action(w, u"listExitAction"_s)->isEnabled());
}

// Names match regardless of case. In Spanish, leeme.txt beats léeme.txt and readme.txt is never
// used. In English, readme.txt wins but leeme.txt is the fallback. With no file at all, a message
// is shown instead.
void TestFileCommands::readme_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("opened");
    QTest::newRow("leeme.txt") << QStringList{u"LEEME.TXT"_s} << false << u"LEEME.TXT"_s;
    QTest::newRow("only léeme.txt") << QStringList{u"Léeme.txt"_s} << false << u"Léeme.txt"_s;
    QTest::newRow("both: leeme.txt wins") << QStringList{u"léeme.txt"_s, u"leeme.txt"_s} << false
                                          << u"leeme.txt"_s;
    QTest::newRow("none") << QStringList{} << false << QString();
    QTest::newRow("Spanish: readme.txt ignored")
        << QStringList{u"readme.txt"_s, u"leeme.txt"_s} << false << u"leeme.txt"_s;
    QTest::newRow("English: readme.txt wins")
        << QStringList{u"leeme.txt"_s, u"README.TXT"_s} << true << u"README.TXT"_s;
    QTest::newRow("English without readme.txt") << QStringList{u"leeme.txt"_s} << true << u"leeme.txt"_s;
}

void TestFileCommands::readme()
{
    QFETCH(QStringList, present);
    QFETCH(bool, english);
    QFETCH(QString, opened);
    ProgramFixture f;
    for (const QString &name : present)
        Fixtures::writeFile(f.dir() + u'/' + name, "Hola, " + name.toLatin1() + "\r\nsegunda l\xEDnea\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // The language is switched before the readme command so the English lookup order applies.
    if (english)
        action(w, u"englishAction"_s)->trigger();
    action(w, u"readmeAction"_s)->trigger();
    if (opened.isEmpty()) {
        QCOMPARE(f.dialogs.messages,
            QStringList{
                u"No se encuentra el archivo Léeme.txt..debe colocarlo en el directorio del Palvoreen"_s});
        QVERIFY(!f.program().readmeViewer()->isVisible());
        return;
    }
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(f.program().readmeViewer()->isVisible());
    QCOMPARE(f.program().readmeViewer()->fileName(), f.dir() + u'/' + opened);
    QVERIFY(f.program().readmeViewer()->text().startsWith(u"Hola, "_s + opened));
    QVERIFY(f.program().readmeViewer()->text().contains(u"segunda línea"_s));
    // The viewer is expected to open at a fixed 550 by 400 size, and Escape must hide it.
    QCOMPARE(f.program().readmeViewer()->size(), QSize(550, 400));
    QTest::keyClick(f.program().readmeViewer(), Qt::Key_Escape);
    QVERIFY(!f.program().readmeViewer()->isVisible());
}

void TestFileCommands::aboutAndHomePage()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // The about box is recorded as "about: title|text"; only its start, name and version line
    // included, is checked.
    action(w, u"aboutAction"_s)->trigger();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown.first().startsWith(
        u"about: Acerca de..|Palvoreen 1.21\nPor el equipo de Palvoreen"_s));

    HomePageDialog *home = f.program().homePageDialog();
    QCOMPARE(home->windowTitle(), u"Palvoreen Home Page"_s);
    QCOMPARE(named<QLabel>(home, u"authorLabel"_s)->text(), u"Por el equipo de Palvoreen"_s);
    QCOMPARE(named<QPushButton>(home, u"okButton"_s)->text(), u"Aceptar"_s);
    home->show();
    // Each click is recorded in dialogs.opened in click order, with the link's own address, and
    // marks the link as followed.
    QTest::mouseClick(named<LinkLabel>(home, u"homePageLink"_s), Qt::LeftButton);
    QTest::mouseClick(named<LinkLabel>(home, u"emulatorPageLink"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.opened,
        (QStringList{named<LinkLabel>(home, u"homePageLink"_s)->address(),
            named<LinkLabel>(home, u"emulatorPageLink"_s)->address()}));
    QVERIFY(named<LinkLabel>(home, u"homePageLink"_s)->followed());
    QTest::keyClick(home, Qt::Key_Escape);
    QVERIFY(!home->isVisible());

    // Enter on a focused link presses "Aceptar"; Space follows it.
    f.dialogs.clear();
    home->show();
    named<LinkLabel>(home, u"homePageLink"_s)->setFocus();
    QTest::keyClick(named<LinkLabel>(home, u"homePageLink"_s), Qt::Key_Return);
    QVERIFY(!home->isVisible());
    QVERIFY(f.dialogs.opened.isEmpty());
    // A link the desktop cannot open is explained.
    home->show();
    // With opening made to fail, following a link must record an error naming the link's address.
    f.dialogs.openAddressSucceeds = false;
    QTest::keyClick(named<LinkLabel>(home, u"emulatorPageLink"_s), Qt::Key_Space);
    QCOMPARE(f.dialogs.errors,
        QStringList{
            u"No se pudo abrir \""_s + named<LinkLabel>(home, u"emulatorPageLink"_s)->address() + u"\"."_s});
}

void TestFileCommands::enterEndsRenameWithoutLaunching()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"a.gb"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    romList(w)->selectRow(0);
    f.program().selection().update();
    // F2 opens the in-place editor on the selected row. The Return that ends the edit must not
    // also reach the list's launch handling.
    QTest::keyClick(romList(w), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(u"Renamed.gb"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The rename is waited for up to Waits::AsyncMs rather than assumed to be done on return.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(roms + u"/Renamed.gb"_s), Waits::AsyncMs);
    QCoreApplication::processEvents();
    // No launch ran: it would have said that no emulator is found.
    QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(u'\n')));
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
