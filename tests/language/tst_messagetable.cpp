/*
 * Checks the built-in message table of 126 rows. Selected rows must match exactly, and the shipped
 * Spanish file must equal the table encoded as Windows-1252 with CRLF breaks. Rows 103 to 125
 * serve as messages, while the lower rows become captions of controls in the main window, the
 * folder browser and the code editor. Message and caption lookups go through the captions object
 * of the program that ProgramFixture starts.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "TestConfig.h"
#include "WindowControls.h"
#include "core/common/TextCodec.h"
#include "core/language/MessageTable.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The built-in message table, the shipped Spanish file and the two table operations.
class TestMessageTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtinRows_data();
    void builtinRows();
    void shippedSpanishFileEqualsTable();
    void messagesAreRowsFrom103();
    void captionsFollowTheTable();
};

void TestMessageTable::builtinRows_data()
{
    // Each row pairs an index into the built-in table with its exact text, including blanks at
    // either end.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Rows whose exact blanks, accents and quotes are easy to get wrong.
    QTest::newRow("0") << 0 << u"Archivo"_s;
    QTest::newRow("5") << 5 << u"Generar lista de Títulos (A Todo)"_s;
    QTest::newRow("19") << 19 << u"Configuración"_s;
    QTest::newRow("27") << 27 << u".Ayuda"_s;
    QTest::newRow("28") << 28 << u"Léeme"_s;
    QTest::newRow("29") << 29 << u"Acerca de.."_s;
    QTest::newRow("33") << 33 << u"Importar nombre a ggcodes.ini"_s;
    QTest::newRow("36") << 36 << u"Cambiar nombre"_s;
    QTest::newRow("40") << 40 << u"Usar Códigos Game Genie"_s;
    QTest::newRow("45") << 45 << u"Configuracion     Audio / Video"_s;
    QTest::newRow("51") << 51 << u"Brillo ="_s;
    QTest::newRow("52") << 52 << u"Resolucion = "_s;
    QTest::newRow("58") << 58 << u"Abajo "_s;
    QTest::newRow("80") << 80 << u"Player 1Teclado / Player 2 Joystick"_s;
    QTest::newRow("87") << 87 << u"Nombre del Juego : "_s;
    QTest::newRow("102") << 102 << u"Idioma"_s;
    QTest::newRow("103") << 103 << u"El directorio \""_s;
    QTest::newRow("104") << 104 << u"\" no Existe"_s;
    QTest::newRow("105")
        << 105 << u"No se encuentra el archivo Léeme.txt..debe colocarlo en el directorio del Palvoreen"_s;
    QTest::newRow("106") << 106 << u"Imposible encontrar nombre  ,"_s;
    QTest::newRow("107") << 107 << u"  no es un juego"_s;
    QTest::newRow("109") << 109 << u" contiene más de una Rom"_s;
    QTest::newRow("112") << 112 << u"Imposible crear tovy.cfg, el directorio \""_s;
    QTest::newRow("113") << 113 << u"\" no existe"_s;
    QTest::newRow("114") << 114 << u"No se encuentra Tovy.exe...Use el menú para localizarlo, (Crtl+D)"_s;
    QTest::newRow("115") << 115 << u"Imposible encontrar nombre  , "_s;
    QTest::newRow("119") << 119 << u"El archivo, "_s;
    QTest::newRow("120") << 120 << u"  no contiene Roms"_s;
    QTest::newRow("122") << 122 << u" contiene "_s;
    QTest::newRow("124") << 124 << u"Nº de Juegos = "_s;
    QTest::newRow("125") << 125 << u"Título no encontrado"_s;
}

// Every row also checks the table length, so a row added or dropped anywhere fails here.
void TestMessageTable::builtinRows()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    const QStringList &rows = MessageTable::builtinRows();
    QCOMPARE(rows.size(), 126);
    QCOMPARE(rows.at(row), text);
}

// The expected file is rebuilt row by row, each row encoded and followed by CRLF, the last one
// included, so any byte of difference fails.
void TestMessageTable::shippedSpanishFileEqualsTable()
{
    // PALVOREEN_DATA_DIR comes from the test configuration and names the folder the shipped
    // spanish.lgx is read from.
    const QByteArray shipped = Fixtures::readFile(QStringLiteral(PALVOREEN_DATA_DIR "/spanish.lgx"));
    QByteArray expected;
    for (const QString &row : MessageTable::builtinRows())
        expected += TextCodec::toWindows1252(row) + "\r\n";
    QCOMPARE(shipped, expected);
    // Windows-1252: "Títulos" carries the single byte 0xED.
    QVERIFY(shipped.contains("T\xEDtulos"));
    QVERIFY(shipped.contains("N\xBA de Juegos = \r\n"));
}

void TestMessageTable::messagesAreRowsFrom103()
{
    ProgramFixture f;
    QVERIFY(f.start());
    // FolderMissingPrefix is row 103 and TitleNotFound is row 125, so the loop walks every message
    // row. The int is cast back to MessageRow::Row for each lookup.
    for (int row = MessageRow::FolderMissingPrefix; row <= MessageRow::TitleNotFound; ++row)
        QCOMPARE(f.captions().message(MessageRow::Row(row)), MessageTable::builtinRows().at(row));
    // A table with more rows: only rows up to 125 are read, and only once the messages are loaded.
    QStringList longer;
    for (int r = 0; r < 130; ++r)
        longer << u"row %1"_s.arg(r);
    // setRows alone leaves the messages as they were, and loadMessages then copies them from the
    // new rows. Rows 126 to 129 are never used.
    f.captions().setRows(longer);
    QCOMPARE(f.captions().message(MessageRow::FolderMissingPrefix), MessageTable::builtinRows().at(103));
    f.captions().loadMessages();
    QCOMPARE(f.captions().message(MessageRow::FolderMissingPrefix), u"row 103"_s);
    QCOMPARE(f.captions().message(MessageRow::TitleNotFound), u"row 125"_s);
}

void TestMessageTable::captionsFollowTheTable()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    Program &v = f.program();
    // Controls as built show the built-in rows.
    const auto shown = [&]() -> QStringList {
        return {shownTitle(menu(w, u"fileMenu"_s)), shownText(action(w, u"launchAction"_s)),
            shownText(action(w, u"locateEmulatorAction"_s)), shownTitle(menu(w, u"viewMenu"_s)),
            shownText(action(w, u"filterAllAction"_s)), shownTitle(menu(w, u"shortPathMenu"_s)),
            shownText(action(w, u"neverShortAction"_s)), shownTitle(menu(w, u"helpMenu"_s)),
            shownText(action(w, u"listLaunchAction"_s)), shownText(action(w, u"listExitAction"_s)),
            named<QGroupBox>(w, u"codesGroup"_s)->title(),
            named<QPushButton>(w, u"editCodesButton"_s)->text(), v.folderBrowser()->windowTitle(),
            named<QPushButton>(v.folderBrowser(), u"okButton"_s)->text(),
            named<QPushButton>(v.folderBrowser(), u"cancelButton"_s)->text(), v.codeEditor()->windowTitle(),
            shownTitle(menu(w, u"languageMenu"_s))};
    };
    // Table rows for the controls in shown, in the same order; the two lists must change together.
    // Rows 0 to 102 are the caption rows.
    const QList<int> rows{0, 1, 3, 13, 17, 23, 26, 27, 30, 39, 40, 41, 42, 43, 44, 83, 102};
    QStringList builtin;
    for (int r : rows)
        builtin << MessageTable::builtinRows().at(r);
    QCOMPARE(shown(), builtin);

    // Applying the built-in table changes nothing; another table reaches every control.
    f.captions().apply();
    QCOMPARE(shown(), builtin);
    QStringList table;
    // R0 to R125 makes every row distinct, so each control shows which row it took.
    for (int r = 0; r < 126; ++r)
        table << u"R%1"_s.arg(r);
    f.captions().setRows(table);
    f.captions().apply();
    // The expected captions are the R labels of the same rows, in the order shown uses.
    QStringList expected;
    for (int r : rows)
        expected << u"R%1"_s.arg(r);
    QCOMPARE(shown(), expected);
    // Every caption row reaches a control of some window.
    for (int r = 0; r < 103; ++r)
        QVERIFY2(f.captions().isBound(r), qPrintable(u"row %1"_s.arg(r)));
    // Texts outside the table stay.
    QCOMPARE(w->windowTitle(), u"Palvoreen 1.21"_s);
    QCOMPARE(shownText(action(w, u"audioVideoAction"_s)), u"Audio / Video"_s);
    QCOMPARE(shownText(action(w, u"spanishAction"_s)), u"Español"_s);
}

QTEST_MAIN(TestMessageTable)
#include "tst_messagetable.moc"
