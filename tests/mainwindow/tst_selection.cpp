#include "Fixtures.h"
#include "ProgramFixture.h"
#include "core/common/PlatformPaths.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// What a selection in the ROM list updates: commands, title and codes, command line preview.
class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandsFollowTheSelection_data();
    void commandsFollowTheSelection();
    void previewByMode_data();
    void previewByMode();
    void modeCommandSavesWithoutRebuilding();
    void titleAndCodesLoaded();
    void arrowKeysUpdateTwice();
    void contextMenuUpdates();
};

void TestSelection::commandsFollowTheSelection_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<bool>("extract");
    QTest::newRow("gb") << u"Game.gb"_s << true << false;
    QTest::newRow("gbc") << u"Game.gbc"_s << true << false;
    QTest::newRow("zip") << u"Game.zip"_s << false << true;
    QTest::newRow("ZIP") << u"GAME.ZIP"_s << false << true;
    QTest::newRow("zipx") << u"game.zipx"_s << false << true;
}

void TestSelection::commandsFollowTheSelection()
{
    QFETCH(QString, file);
    QFETCH(bool, compress);
    QFETCH(bool, extract);
    ProgramFixture f;
    f.makeFolder(u"."_s, {file});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->romList->setMask(u"*"_s);
    const int row = w->romList->model()->rowOf(file);
    QVERIFY(row >= 0);
    w->romList->selectRow(row);
    f.program().selection().update();
    for (QAction *a : {w->launchAction, w->copyTitleToCodeBookAction, w->catalogSelectedAction,
             w->deleteAction, w->renameAction, w->changeTitleAction, w->listLaunchAction, w->listCopyTitleToCodeBookAction,
             w->listCatalogSelectedAction, w->listDeleteAction, w->listRenameAction, w->listChangeTitleAction})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(w->compressAction->isEnabled(), compress);
    QCOMPARE(w->listCompressAction->isEnabled(), compress);
    QCOMPARE(w->extractAction->isEnabled(), extract);
    QCOMPARE(w->listExtractAction->isEnabled(), extract);

    // With nothing selected all sixteen go off; the preview stays as it was.
    const QString preview = f.program().selection().selection().commandLine;
    w->romList->clearSelection();
    f.program().selection().update();
    for (QAction *a : {w->launchAction, w->copyTitleToCodeBookAction, w->catalogSelectedAction,
             w->compressAction, w->extractAction, w->deleteAction, w->renameAction, w->changeTitleAction, w->listLaunchAction,
             w->listCompressAction, w->listExtractAction, w->listCopyTitleToCodeBookAction, w->listCatalogSelectedAction, w->listDeleteAction,
             w->listRenameAction, w->listChangeTitleAction})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(f.program().selection().selection().commandLine, preview);
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{f.dir() + u'/' + file});
}

void TestSelection::previewByMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("romLength");
    QTest::addColumn<bool>("shortForm");
    // The emulator path has 20 characters: a ROM path of 103 gives 126 in all, 104 gives 127.
    QTest::newRow("auto 126") << u"Autoactivar"_s << 103 << false;
    QTest::newRow("auto 127") << u"Autoactivar"_s << 104 << true;
    QTest::newRow("siempre 126") << u"SiempreActivo"_s << 103 << true;
    QTest::newRow("siempre 127") << u"SiempreActivo"_s << 104 << true;
    QTest::newRow("no usar 126") << u"Nousar"_s << 103 << false;
    QTest::newRow("no usar 127") << u"Nousar"_s << 104 << false;
}

void TestSelection::previewByMode()
{
    QFETCH(QString, mode);
    QFETCH(int, romLength);
    QFETCH(bool, shortForm);
    ProgramFixture f;
    const QString emulator = u"/opt/emulador/tovy.x"_s;
    QCOMPARE(emulator.size(), 20);
    // A folder name padded so that the ROM's full path has exactly romLength characters.
    const QString prefix = f.dir() + u"/r"_s;
    const QString name = u"My Game.gb"_s;
    const int pad = romLength - int(prefix.size()) - 1 - int(name.size());
    QVERIFY(pad > 0);
    const QString folder = f.makeFolder(u"r"_s + QString(pad, u'x'), {name});
    const QString rom = folder + u'/' + name;
    QCOMPARE(rom.size(), romLength);
    QStringList ini{u"[directorios]"_s, u"roms="_s + folder, u"tovy="_s + emulator, u"[Mchar]"_s};
    for (const QString &key : {u"Autoactivar"_s, u"SiempreActivo"_s, u"Nousar"_s})
        ini << key + (key == mode ? u"=1"_s : u"=0"_s);
    f.setIni(ini);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QVERIFY(f.program().selection().selection().commandLine.isEmpty());
    QVERIFY(w->panelText(0).isEmpty());
    f.program().selection().update();
    const QString full = emulator + u" \""_s + rom + u'"';
    const QString expected
        = shortForm ? emulator + u' ' + PlatformPaths::shortCopyFolder() + u'/' + name : full;
    QCOMPARE(f.program().selection().selection().commandLine, expected);
    QCOMPARE(w->panelText(0), QString::number(expected.size()));
    QCOMPARE(w->panelText(1), QString::number(romLength + 23));
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{rom});
    QCOMPARE(f.program().selection().selection().fileName, name);
}

void TestSelection::modeCommandSavesWithoutRebuilding()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    f.program().selection().update();
    const QString full = f.program().selection().selection().commandLine;
    QCOMPARE(full, u" \""_s + f.dir() + u"/a.gb\""_s);
    w->alwaysShortAction->trigger();
    QCOMPARE(f.iniBytes(), QByteArray("[Mchar]\r\nAutoactivar=0\r\nSiempreActivo=1\r\nNousar=0\r\n"));
    QVERIFY(w->alwaysShortAction->isChecked());
    QVERIFY(!w->alwaysShortAction->icon().isNull());
    QVERIFY(w->neverShortAction->icon().isNull());
    QVERIFY(!w->neverShortAction->isChecked());
    QCOMPARE(f.program().selection().selection().commandLine, full);
    f.program().selection().update();
    // The copy would sit deeper than the ROM itself, so the full line stays.
    QVERIFY(PlatformPaths::shortCopyFolder().size() > f.dir().size());
    QCOMPARE(f.program().selection().selection().commandLine, full);
    // Choosing the active mode again keeps it checked.
    w->alwaysShortAction->trigger();
    QVERIFY(w->alwaysShortAction->isChecked());
}

void TestSelection::titleAndCodesLoaded()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"Game.gb"_s, u"Game.zip"_s, u"Other.gbc"_s});
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[Game]\r\nTitulo=The Legend\r\n");
    Fixtures::writeFile(f.dir() + u"/GGCodes.ini"_s, "[game]\r\nAC3=1\r\nC3=ABC-DEF-GHI\r\nD3=Lives\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *editor = f.program().codeEditor();
    RomListView *list = w->romList;
    for (const QString &file : {u"Game.gb"_s, u"Game.zip"_s}) {
        list->selectRow(list->model()->rowOf(file));
        f.program().selection().update();
        QCOMPARE(w->titleLabel->text(), u"The Legend"_s);
        QCOMPARE(f.program().selection().selection().loadedBaseName, u"Game"_s);
        QCOMPARE(editor->gameLabel->text(), u"Game"_s);
        QCOMPARE(editor->nameEdit->text(), u"The Legend"_s);
        QVERIFY(editor->flagChecks[2]->isChecked());
        QCOMPARE(editor->codeEdits[2]->text(), u"ABC-DEF-GHI"_s);
        QCOMPARE(editor->descriptionEdits[2]->text(), u"Lives"_s);
    }
    // Without a catalog entry the base name shows, and every slot is overwritten.
    list->selectRow(list->model()->rowOf(u"Other.gbc"_s));
    f.program().selection().update();
    QCOMPARE(w->titleLabel->text(), u"Other"_s);
    QCOMPARE(editor->nameEdit->text(), u"Other"_s);
    QVERIFY(!editor->flagChecks[2]->isChecked());
    QVERIFY(editor->codeEdits[2]->text().isEmpty());
    QVERIFY(editor->descriptionEdits[2]->text().isEmpty());
    // Game Genie off: no cheat line.
    QCOMPARE(f.program().context().optionLines.line(37), QString());
}

void TestSelection::arrowKeysUpdateTwice()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"b.gb"_s});
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[a]\r\nTitulo=First\r\n[b]\r\nTitulo=Second\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->romList->setFocus();
    QStringList labels;
    connect(w->romList, &RomListView::click, this, [&] { labels << w->titleLabel->text(); });
    QTest::keyPress(w->romList, Qt::Key_Down);
    // The click ran for the entry that was selected before the key.
    QCOMPARE(labels, QStringList{u"First"_s});
    QTest::keyRelease(w->romList, Qt::Key_Down);
    QCOMPARE(w->titleLabel->text(), u"Second"_s);
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{f.dir() + u"/b.gb"_s});
}

void TestSelection::contextMenuUpdates()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    Q_EMIT w->listMenu->aboutToShow();
    QVERIFY(w->listLaunchAction->isEnabled());
    QCOMPARE(w->titleLabel->text(), u"a"_s);
    QCOMPARE(f.program().selection().selection().filesToCompress, QStringList{f.dir() + u"/a.gb"_s});
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
