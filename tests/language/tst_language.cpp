/*
 * Checks language files and switching language. LanguageFile::rows turns file bytes into rows. The
 * other tests start the program through ProgramFixture in a folder holding its language files and
 * trigger the language menu actions. They then compare shown texts, the dialogs the fixture
 * records, and the settings file bytes, where English is stored as 2 and Spanish as 1. Start-up
 * cases cover a missing file, a stored choice and, with none stored, the default locale.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/language/LanguageFile.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Language files and switching between Spanish and English.
class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileRows_data();
    void fileRows();
    void fileLength_data();
    void fileLength();
    void chooseEnglish();
    void englishMissingReturnsToSpanish();
    void spanishMissingKeepsCurrentTexts();
    void startWithEnglishMissing();
    void unreadableFile();
    void qtAndProgramTextsFollowTheLanguage();
    void firstStartFollowsTheLocale_data();
    void firstStartFollowsTheLocale();
};

namespace {

// Builds a language file of rows numbered from 0, each ended by CRLF; for example, table(2) gives
// row 0 and row 1, each followed by CRLF. fileLength looks for row 1 and row 103 of a 126-row
// table.
QByteArray table(int rows, const char *prefix = "row ")
{
    QByteArray bytes;
    for (int r = 0; r < rows; ++r)
        bytes += prefix + QByteArray::number(r) + "\r\n";
    return bytes;
}

} // namespace

// CR, LF and CRLF each end a row. Only the final break adds no row, so blank rows between breaks
// stay as empty strings. Bytes decode as Windows-1252.
void TestLanguage::fileRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lf and cr") << QByteArray("a\nb\rc") << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\r\n") << QStringList{u"a"_s, QString(), QString()};
    QTest::newRow("blanks kept") << QByteArray("  x \r\n") << QStringList{u"  x "_s};
    // The length 11 is passed because the literal holds a zero byte that would otherwise end it.
    // The zero cuts the second row to b and drops everything after it, so d is lost.
    QTest::newRow("zero byte ends") << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("windows-1252") << QByteArray("T\xEDtulo\r\n") << QStringList{u"Título"_s};
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void TestLanguage::fileRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QCOMPARE(LanguageFile::rows(bytes), rows);
}

// At least 126 rows are needed. 125 rows plus one more CRLF pass, because only the final break is
// dropped and the break after row 124 leaves an empty 126th row. 126 rows without the final break
// still count as 126. The zero byte after 100 rows ends the file far short of 126.
void TestLanguage::fileLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("applied");
    QTest::newRow("126") << table(126) << true;
    QTest::newRow("125") << table(125) << false;
    QTest::newRow("130") << table(130) << true;
    QTest::newRow("126 without final break") << table(126).chopped(2) << true;
    QTest::newRow("125 and one more break") << table(125) + "\r\n" << true;
    QTest::newRow("zero byte inside") << table(100) + QByteArray(1, '\0') + table(40) << false;
}

// An applied file shows its own rows (row 1 on the launch action, row 103 as the first message),
// checks English and stores 2. A refused file leaves the Spanish texts, unchecks English, shows
// the invalid-file message and stores 1.
void TestLanguage::fileLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, applied);
    ProgramFixture f;
    QVERIFY(f.start());
    Fixtures::writeFile(f.dir() + u"/english.lgx"_s, bytes);
    MainWindow *w = f.mainWindow();
    action(w, u"englishAction"_s)->trigger();
    QCOMPARE(shownText(action(w, u"launchAction"_s)), applied ? u"row 1"_s : u"Jugar"_s);
    QCOMPARE(f.captions().message(MessageRow::FolderMissingPrefix),
        applied ? u"row 103"_s : u"El directorio \""_s);
    QCOMPARE(action(w, u"englishAction"_s)->isChecked(), applied);
    QCOMPARE(f.dialogs.messages, applied ? QStringList{} : QStringList{u"Invalid filename english.lgx"_s});
    QCOMPARE(f.iniBytes(),
        applied ? QByteArray("[Idioma]\r\nIdioma=2\r\n") : QByteArray("[Idioma]\r\nIdioma=1\r\n"));
}

// One game in the folder makes the status count 1. Choosing English must show no dialog, move the
// check icon to English, and change texts in both the main window and the folder browser.
void TestLanguage::chooseEnglish()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 1"_s);
    action(w, u"englishAction"_s)->trigger();
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(action(w, u"englishAction"_s)->isChecked());
    QVERIFY(!action(w, u"englishAction"_s)->icon().isNull());
    QVERIFY(action(w, u"spanishAction"_s)->icon().isNull());
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), u"File"_s);
    QCOMPARE(named<QGroupBox>(w, u"codesGroup"_s)->title(), u"Use Game Genie Codes"_s);
    QCOMPARE(named<QPushButton>(f.program().folderBrowser(), u"cancelButton"_s)->text(), u"Cancel"_s);
    // The program's own texts follow.
    QCOMPARE(shownText(action(w, u"findAction"_s)), u"Find…"_s);
    QCOMPARE(shownText(action(w, u"showTitlesAction"_s)), u"Show titles"_s);
    QCOMPARE(named<QLineEdit>(w, u"findField"_s)->placeholderText(), u"Name or title"_s);
    QCOMPARE(f.captions().message(MessageRow::GameCountPrefix), u"Nº of Games = "_s);
    // The count keeps its wording until the list next changes.
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 1"_s);
    // fill rebuilds the list, which rewrites the count with the new prefix.
    romList(w)->fill();
    QCOMPARE(w->panelText(2), u"Nº of Games = 1"_s);
    // Texts outside the table never change.
    QCOMPARE(shownText(action(w, u"audioVideoAction"_s)), u"Audio / Video"_s);
    // And back to Spanish, the shipped file equal to the built-in table.
    action(w, u"spanishAction"_s)->trigger();
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), u"Archivo"_s);
    QCOMPARE(shownText(action(w, u"showTitlesAction"_s)), u"Mostrar títulos"_s);
    QCOMPARE(f.iniBytes(), QByteArray("[Idioma]\r\nIdioma=1\r\n"));
}

// Switching to a missing English file shows the not-found message, then falls back to Spanish: the
// check, the icon, the stored value 1 and the texts all return to Spanish.
void TestLanguage::englishMissingReturnsToSpanish()
{
    ProgramFixture f;
    QFile::remove(f.dir() + u"/english.lgx"_s);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    action(w, u"englishAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages,
        QStringList{u"The File english.lgx not found, place this file in Palvoreen Directory"_s});
    QVERIFY(action(w, u"spanishAction"_s)->isChecked());
    QVERIFY(!action(w, u"spanishAction"_s)->icon().isNull());
    QVERIFY(action(w, u"englishAction"_s)->icon().isNull());
    QCOMPARE(f.iniBytes(), QByteArray("[Idioma]\r\nIdioma=1\r\n"));
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), u"Archivo"_s);
}

// Unlike the English case, a missing spanish.lgx changes no texts. The check and the stored value
// move to Spanish while the menus stay English, and the message itself is in Spanish.
void TestLanguage::spanishMissingKeepsCurrentTexts()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    action(w, u"englishAction"_s)->trigger();
    QFile::remove(f.dir() + u"/spanish.lgx"_s);
    action(w, u"spanishAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages,
        QStringList{u"El archivo spanish.lgx no ha sido encontrado, este debe estar en el directorio del "
                    u"Palvoreen"_s});
    QVERIFY(action(w, u"spanishAction"_s)->isChecked());
    QCOMPARE(f.iniBytes(), QByteArray("[Idioma]\r\nIdioma=1\r\n"));
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), u"File"_s);
}

// At start-up, a stored English choice with no file shows the message but is kept. English stays
// checked, the texts are the built-in Spanish ones, and the stored 2 is not rewritten.
void TestLanguage::startWithEnglishMissing()
{
    ProgramFixture f;
    QFile::remove(f.dir() + u"/english.lgx"_s);
    f.setIni({u"[Idioma]"_s, u"Idioma=2"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(f.dialogs.messages,
        QStringList{u"The File english.lgx not found, place this file in Palvoreen Directory"_s});
    QVERIFY(action(w, u"englishAction"_s)->isChecked());
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), u"Archivo"_s);
    QCOMPARE(f.iniBytes(), QByteArray("[Idioma]\r\nIdioma=2\r\n"));
}

// Three failures are tried on the running program. A folder in the file's place counts as not
// found; a pipe and an unreadable regular file each give an error box.
void TestLanguage::unreadableFile()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // A folder of that name is no language file.
    QFile::remove(f.dir() + u"/english.lgx"_s);
    QDir(f.dir()).mkdir(u"english.lgx"_s);
    action(w, u"englishAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages,
        QStringList{u"The File english.lgx not found, place this file in Palvoreen Directory"_s});
    QVERIFY(action(w, u"spanishAction"_s)->isChecked());

    // A pipe is refused at once, never waited on.
    QDir(f.dir()).rmdir(u"english.lgx"_s);
    // Opening a pipe for reading waits for a writer, so the test would hang if the program opened
    // it instead of checking the file type first.
    QCOMPARE(::mkfifo(QFile::encodeName(f.dir() + u"/english.lgx"_s).constData(), 0600), 0);
    f.dialogs.clear();
    action(w, u"englishAction"_s)->trigger();
    QCOMPARE(f.dialogs.errors,
        QStringList{f.dir() + u"/english.lgx is not a regular file; it was not read."_s});
    QVERIFY(action(w, u"spanishAction"_s)->isChecked());
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), u"Archivo"_s);
    QFile::remove(f.dir() + u"/english.lgx"_s);

    // A file that exists but cannot be read stops the load with the error box.
    const QString path = Fixtures::writeFile(f.dir() + u"/english.lgx"_s, table(126));
    // Empty permissions remove every read bit. A user who can still open the file cannot exercise
    // this case, so the test is skipped.
    QFile::setPermissions(path, QFileDevice::Permissions());
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        QSKIP("this user can read any file");
    f.dialogs.clear();
    action(w, u"englishAction"_s)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList{u"Cannot open file "_s + path});
    // The item was checked and the setting written before the failure; nothing is undone.
    QVERIFY(action(w, u"englishAction"_s)->isChecked());
    QCOMPARE(f.iniBytes(), QByteArray("[Idioma]\r\nIdioma=2\r\n"));
}

void TestLanguage::qtAndProgramTextsFollowTheLanguage()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // Qt's own Cancel text, looked up in its platform-theme context, shows whether Qt's
    // translations switch along with the language.
    const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // Asks to delete the first game and answers no, so nothing is removed, then returns the first
    // recorded dialog. The action is enabled by hand because a disabled QAction ignores trigger.
    const auto trashQuestion = [&] {
        f.dialogs.clear();
        f.dialogs.questionAnswers.enqueue(false);
        romList(w)->selectRow(0);
        action(w, u"deleteAction"_s)->setEnabled(true);
        action(w, u"deleteAction"_s)->trigger();
        return f.dialogs.shown.value(0);
    };
    QCOMPARE(qtCancel(), u"Cancelar"_s);
    QVERIFY(trashQuestion().contains(u"papelera"_s));
    action(w, u"englishAction"_s)->trigger();
    QCOMPARE(qtCancel(), u"Cancel"_s);
    QCOMPARE(trashQuestion(), u"question: Delete|Move \"a.gb\" to the trash?"_s);
    action(w, u"spanishAction"_s)->trigger();
    QCOMPARE(qtCancel(), u"Cancelar"_s);
}

// With no stored choice, a Spanish locale of any country gives Spanish, and every other locale, C
// included, gives English. Any stored value other than 2, such as 0, gives Spanish, and 2 gives
// English whatever the locale.
void TestLanguage::firstStartFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored"); // the Idioma line, none when empty
    QTest::addColumn<QString>("fileMenu");
    QTest::newRow("es_ES, none stored") << u"es_ES"_s << QString() << u"Archivo"_s;
    QTest::newRow("es_MX, none stored") << u"es_MX"_s << QString() << u"Archivo"_s;
    QTest::newRow("en_US, none stored") << u"en_US"_s << QString() << u"File"_s;
    QTest::newRow("de_DE, none stored") << u"de_DE"_s << QString() << u"File"_s;
    QTest::newRow("C, none stored") << u"C"_s << QString() << u"File"_s;
    QTest::newRow("en_US, Spanish stored") << u"en_US"_s << u"Idioma=1"_s << u"Archivo"_s;
    QTest::newRow("en_US, other value stored") << u"en_US"_s << u"Idioma=0"_s << u"Archivo"_s;
    QTest::newRow("es_ES, English stored") << u"es_ES"_s << u"Idioma=2"_s << u"File"_s;
}

void TestLanguage::firstStartFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, fileMenu);
    ProgramFixture f;
    if (!stored.isEmpty())
        f.setIni({u"[Idioma]"_s, stored});
    QLocale::setDefault(QLocale(locale));
    const QByteArray before = f.iniBytes();
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(shownTitle(menu(w, u"fileMenu"_s)), fileMenu);
    // The expected language follows from the File menu column alone.
    const bool english = fileMenu == u"File"_s;
    QCOMPARE(action(w, u"englishAction"_s)->isChecked(), english);
    QCOMPARE(action(w, u"spanishAction"_s)->isChecked(), !english);
    // The program's own texts are in the same language.
    QCOMPARE(shownText(action(w, u"showTitlesAction"_s)), english ? u"Show titles"_s : u"Mostrar títulos"_s);
    // Nothing is stored until the user chooses.
    QCOMPARE(f.iniBytes(), before);
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
