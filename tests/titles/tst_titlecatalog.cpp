/*
 * Tests the title catalog commands on a temporary program set up by ProgramFixture, with a roms
 * folder named in its ini file. buildCatalogAction reads every listed file, plain ROM or zip,
 * stores each title in Titulos.ini under the file's base name and reports problems in one closing
 * message; listCatalogSelectedAction does this for the selected entry and fills the title label
 * and the code editor. The tests check what is stored and what the fixture records of messages,
 * errors and progress, including cancellation, a stop on error, the change-title dialog and
 * copying a title into GGCodes.ini.
 */
#include "../archive/DamagedZips.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/common/PlatformPaths.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/titles/ChangeTitleDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The title catalog commands and the change-title dialog.
class TestTitleCatalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogEveryFile();
    void catalogEmptyList();
    void catalogReadsArchivesInPlace();
    void catalogCancelled();
    void catalogManyProblemsOneMessage();
    void catalogStopsAtUnreadableRom();
    void catalogStoresAllButBadNames();
    void catalogTwentyThousand();
    void extractSelected_data();
    void extractSelected();
    void changeTitle_data();
    void changeTitle();
    void importName();
};

namespace {

QString titleOf(const ProgramFixture &f, const QString &section)
{
    return ProfileFile(f.dir() + u"/Titulos.ini"_s).readString(section, u"Titulo"_s, u"<none>"_s);
}

} // namespace

void TestTitleCatalog::catalogEveryFile()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    // Blank's all-zero title is stored as an empty title, unlike the archives below that store
    // nothing.
    Fixtures::writeRom(roms + u"/Game.gb"_s, "ABC");
    Fixtures::writeRom(roms + u"/Blank.gbc"_s, QByteArray(16, '\0'));
    Fixtures::writeZip(roms + u"/Solo.zip"_s, {{"in/solo.gb", Fixtures::romBytes("XYZ")}});
    Fixtures::writeZip(
        roms + u"/Pack.zip"_s, {{"a.gb", Fixtures::romBytes("A")}, {"b.gbc", Fixtures::romBytes("B")}});
    Fixtures::writeZip(roms + u"/Text.zip"_s, {{"notes.txt", "x"}});
    Fixtures::writeFile(roms + u"/Broken.zip"_s, "not an archive");
    // An encrypted zip read without a password: its ROM is reported and no title is stored.
    DamagedZips::writeEncrypted(roms + u"/Locked.zip"_s, "locked.gb", Fixtures::romBytes("LOCKED"));
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    // Runs over all seven files; each problem goes into the closing message instead of stopping
    // the run.
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    // One message for the whole list: the archives that gave no title are listed under the outcome.
    QCOMPARE(f.dialogs.messages,
        QStringList{u"Lista Generada Exitosamente\n\n"
                    u"No se puede leer el archivo Broken.zip: Not a zip archive\n"
                    u"Roms de Locked.zip que no se pueden leer: 1 (locked.gb: No password provided)\n"
                    u"Imposible encontrar nombre, el archivo Pack.zip contiene más de una Rom\n"
                    u"Imposible encontrar nombre  ,Text.zip  no es un juego"_s});
    // The progress dialog counts all seven files, archives included, recorded as caption, button
    // and count.
    QCOMPARE(f.dialogs.progressShown, QStringList{u"Generando lista de Títulos|Cancelar|7"_s});
    QCOMPARE(titleOf(f, u"Locked"_s), u"<none>"_s);
    QCOMPARE(titleOf(f, u"Broken"_s), u"<none>"_s);
    QCOMPARE(titleOf(f, u"Game"_s), u"ABC"_s);
    QCOMPARE(titleOf(f, u"Blank"_s), QString());
    QCOMPARE(titleOf(f, u"Solo"_s), u"XYZ"_s);
    QCOMPARE(titleOf(f, u"Pack"_s), u"<none>"_s);
    QCOMPARE(titleOf(f, u"Text"_s), u"<none>"_s);
    // Reading archives must leave no unpacked file in the scratch folder.
    QVERIFY(QDir(PlatformPaths::tempRomFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestTitleCatalog::catalogEmptyList()
{
    ProgramFixture f;
    QVERIFY(f.start());
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages, QStringList{u"No se encuentran Juegos para generar la Lista"_s});
    QVERIFY(!QFile::exists(f.dir() + u"/Titulos.ini"_s));
}

void TestTitleCatalog::catalogReadsArchivesInPlace()
{
    // With a file where the scratch folder should be, nothing can be unpacked there: the title
    // still comes from the archive, read in memory, for the whole list and for one entry.
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    // The title ends in byte 0x80, which must reach the catalogue as € in UTF-8 and the label as
    // €.
    Fixtures::writeZip(roms + u"/Solo.zip"_s, {{"solo.gbc", Fixtures::romBytes("XYZ\x80")}});
    // A plain file takes the scratch folder's path, so nothing can be unpacked there.
    Fixtures::writeFile(PlatformPaths::tempRomFolder(), "in the way");
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    action(w, u"buildCatalogAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages, QStringList{u"Lista Generada Exitosamente"_s});
    QCOMPARE(
        Fixtures::readFile(f.dir() + u"/Titulos.ini"_s), QByteArray("[Solo]\r\nTitulo=XYZ\xE2\x82\xAC\r\n"));
    QFile::remove(f.dir() + u"/Titulos.ini"_s);
    romList(w)->selectRow(0);
    f.program().selection().update();
    action(w, u"listCatalogSelectedAction"_s)->trigger();
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"XYZ€"_s);
}

void TestTitleCatalog::catalogCancelled()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    for (const char *name : {"A", "B", "C", "D"})
        Fixtures::writeRom(roms + u'/' + QLatin1String(name) + u".gb"_s, QByteArray("T") + name);
    Fixtures::writeZip(roms + u"/E.zip"_s, {{"e.gb", Fixtures::romBytes("TE")}});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    // Cancel is pressed when progress reaches step 2, after two files; the steps recorded are 0, 1
    // and 2 and the message counts 2 of 5.
    f.dialogs.cancelProgressAt = 2;
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    QCOMPARE(f.dialogs.progressSteps, (QList<int>{0, 1, 2}));
    QCOMPARE(f.dialogs.messages, QStringList{u"Lista de Títulos cancelada: 2 de 5 archivos catalogados"_s});
    // What was done before Cancel is on disk; nothing after it.
    QCOMPARE(titleOf(f, u"A"_s), u"TA"_s);
    QCOMPARE(titleOf(f, u"B"_s), u"TB"_s);
    QCOMPARE(titleOf(f, u"C"_s), u"<none>"_s);
    QCOMPARE(titleOf(f, u"E"_s), u"<none>"_s);
    QVERIFY(QDir(PlatformPaths::tempRomFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestTitleCatalog::catalogManyProblemsOneMessage()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    // Twenty-five zips without a ROM, each giving one problem line.
    for (int i = 0; i < 25; ++i)
        Fixtures::writeZip(roms + u"/Text%1.zip"_s.arg(i, 2, 10, QChar(u'0')), {{"notes.txt", "x"}});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QStringList lines = f.dialogs.messages.first().split(u'\n');
    QCOMPARE(lines.size(), 23);
    QCOMPARE(lines.first(), u"Lista Generada Exitosamente"_s);
    QCOMPARE(lines[2], u"Imposible encontrar nombre  ,Text00.zip  no es un juego"_s);
    QCOMPARE(lines[21], u"Imposible encontrar nombre  ,Text19.zip  no es un juego"_s);
    QCOMPARE(lines.last(), u"... y 5 más"_s);
}

void TestTitleCatalog::catalogStopsAtUnreadableRom()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::writeRom(roms + u"/A.gb"_s, "FIRST");
    Fixtures::writeRom(roms + u"/C.gb"_s, "GONE");
    Fixtures::writeRom(roms + u"/D.gb"_s, "LAST");
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    // Listed, then gone before it is read.
    QFile::remove(roms + u"/C.gb"_s);
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    // The open error stops the whole run: A, read before C, is stored, D is not, and no closing
    // message follows.
    QCOMPARE(f.dialogs.errors, QStringList{u"Cannot open file "_s + roms + u"/C.gb"_s});
    // What was read before the error is on disk; nothing after it.
    QCOMPARE(titleOf(f, u"A"_s), u"FIRST"_s);
    QCOMPARE(titleOf(f, u"D"_s), u"<none>"_s);
    QVERIFY(f.dialogs.messages.isEmpty());
}

void TestTitleCatalog::catalogStoresAllButBadNames()
{
    // A name with a line break cannot be a section of the catalogue: every other title is
    // stored, and the names left out are told in the one message, with the outcome.
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::writeRom(roms + u"/Good.gb"_s, "GOOD");
    // A file name holding a line break.
    Fixtures::writeRom(roms + u"/Bad\nName.gb"_s, "BAD");
    Fixtures::writeRom(roms + u"/Fine.gbc"_s, "FINE");
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList{});
    // In the message the line break is shown as U+240A, the visible symbol for a line feed.
    QCOMPARE(f.dialogs.messages,
        QStringList{u"Lista Generada Exitosamente\n\nEstos nombres llevan un salto de línea y no se pueden "
                    u"guardar en Titulos.ini: 1 (Bad\u240AName)"_s});
    QCOMPARE(titleOf(f, u"Good"_s), u"GOOD"_s);
    QCOMPARE(titleOf(f, u"Fine"_s), u"FINE"_s);
    // The bad name's title appears nowhere in the stored file.
    QVERIFY(!Fixtures::readFile(f.dir() + u"/Titulos.ini"_s).contains("BAD"));
}

void TestTitleCatalog::catalogTwentyThousand()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    const QByteArray rom = Fixtures::romBytes("TETRIS");
    // Twenty thousand copies of one ROM; checking the last one shows the run went to the end.
    for (int i = 0; i < 20000; ++i)
        Fixtures::writeFile(roms + u"/Rom %1.gb"_s.arg(i), rom);
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    // Its speed is measured in bench/, not here.
    action(f.mainWindow(), u"buildCatalogAction"_s)->trigger();
    QCOMPARE(titleOf(f, u"Rom 19999"_s), u"TETRIS"_s);
    QCOMPARE(f.dialogs.messages, QStringList{u"Lista Generada Exitosamente"_s});
}

void TestTitleCatalog::extractSelected_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label");
    QTest::newRow("rom") << u"Game.gb"_s << QString() << u"ABC"_s;
    QTest::newRow("archive with one rom") << u"Solo.zip"_s << QString() << u"XYZ"_s;
    // The single-entry wording puts a blank after the comma, unlike the catalogue message for the
    // same case; both are compared exactly.
    QTest::newRow("archive without roms")
        << u"Text.zip"_s << u"Imposible encontrar nombre  , Text.zip  no es un juego"_s
        << u"Título no encontrado"_s;
    QTest::newRow("archive with two")
        << u"Pack.zip"_s << u"Imposible encontrar nombre, el archivo Pack.zip contiene más de una Rom"_s
        << u"Título no encontrado"_s;
}

void TestTitleCatalog::extractSelected()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QString, label);
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::writeRom(roms + u"/Game.gb"_s, "ABC");
    Fixtures::writeZip(roms + u"/Solo.zip"_s, {{"solo.gb", Fixtures::romBytes("XYZ")}});
    Fixtures::writeZip(
        roms + u"/Pack.zip"_s, {{"a.gb", Fixtures::romBytes("A")}, {"b.gb", Fixtures::romBytes("B")}});
    Fixtures::writeZip(roms + u"/Text.zip"_s, {{"notes.txt", "x"}});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    romList(w)->selectRow(romList(w)->model()->rowOf(file));
    f.program().selection().update();
    action(w, u"listCatalogSelectedAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), label);
    // The base name is the file name up to its first dot.
    const QString base = file.section(u'.', 0, 0);
    QCOMPARE(named<QLabel>(f.program().codeEditor(), u"gameLabel"_s)->text(), base);
    // The code editor's name field gets the found title, or the base name when no title was found.
    QCOMPARE(
        named<QLineEdit>(f.program().codeEditor(), u"nameEdit"_s)->text(), message.isEmpty() ? label : base);
    // Copying the shown title into the code book takes the label as it is.
    action(w, u"copyTitleToCodeBookAction"_s)->trigger();
    // Copying stores the label under the base name, including the not-found text when there was no
    // title.
    QCOMPARE(ProfileFile(f.dir() + u"/GGCodes.ini"_s).readString(base, u"Titulo"_s, QString()), label);
}

void TestTitleCatalog::changeTitle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("label");
    QTest::newRow("new title") << u"Zelda: Link's Awakening"_s << true << u"Zelda: Link's Awakening"_s;
    // An accepted empty title is stored as empty, and the label falls back to the base name.
    QTest::newRow("empty title shows the base name") << QString() << true << u"Zelda"_s;
    QTest::newRow("cancel") << u"Other"_s << false << u"Old title"_s;
}

void TestTitleCatalog::changeTitle()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, label);
    ProgramFixture f;
    // Zelda.gb is the only entry, so it is the one selected at start and taken by
    // selection().update().
    f.makeFolder(u"."_s, {u"Zelda.gb"_s});
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[Zelda]\r\nTitulo=Old title\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    f.program().selection().update();
    ChangeTitleDialog *dialog = f.program().changeTitleDialog();
    QString shownName;
    QString shownTitle;
    QTimer::singleShot(0, dialog, [&] {
        shownName = named<QLabel>(dialog, u"gameLabel"_s)->text();
        shownTitle = named<QLineEdit>(dialog, u"titleEdit"_s)->text();
        // The old text is read first, then replaced, and Change or Cancel is clicked.
        named<QLineEdit>(dialog, u"titleEdit"_s)->setText(typed);
        (accept ? named<QPushButton>(dialog, u"changeButton"_s)
                : named<QPushButton>(dialog, u"cancelButton"_s))
            ->click();
    });
    action(w, u"listChangeTitleAction"_s)->trigger();
    QCOMPARE(shownName, u"Zelda"_s);
    QCOMPARE(shownTitle, u"Old title"_s);
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), label);
    // On cancel the stored title is left as it was.
    QCOMPARE(titleOf(f, u"Zelda"_s), accept ? typed : u"Old title"_s);
}

void TestTitleCatalog::importName()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"Puzzle.gbc"_s});
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[Puzzle]\r\nTitulo=Puzzle League\r\n");
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    f.program().selection().update();
    // Copies the catalogued title of the selected entry into GGCodes.ini under the same section,
    // with CRLF line ends.
    action(w, u"listCopyTitleToCodeBookAction"_s)->trigger();
    QCOMPARE(
        Fixtures::readFile(f.dir() + u"/GGCodes.ini"_s), QByteArray("[Puzzle]\r\nTitulo=Puzzle League\r\n"));
}

QTEST_MAIN(TestTitleCatalog)
#include "tst_titlecatalog.moc"
