#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/gamegenie/CodeBook.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/common/Handlers.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

using namespace Qt::StringLiterals;

// The Game Genie code editor: code book keys, the cheat lines of the option template,
// docking beside the main window.
class TestCodeEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slotNames_data();
    void slotNames();
    void codeLengthRules_data();
    void codeLengthRules();
    void cheatLinesFollowGameGenie_data();
    void cheatLinesFollowGameGenie();
    void flagChange_data();
    void flagChange();
    void shortCodeAppliedUntilSave();
    void loadWithoutFlagKeyWritesZero();
    void firstSaveWritesKeysInOrder();
    void clearAll();
    void storeGameName();
    void creationPosition_data();
    void creationPosition();
    void docking_data();
    void docking();
    void readOnlyCodeBook();
    void slotsHoldTheNamedGame();
    void decodingBesideCodes_data();
    void decodingBesideCodes();
};

namespace {

QString codesPath(const ProgramFixture &f)
{
    return f.dir() + u"/GGCodes.ini"_s;
}

// Writes the lines as UTF-8 with CRLF endings, the same bytes crlf builds, replacing any existing
// code book.
void writeCodes(const ProgramFixture &f, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    Fixtures::writeFile(codesPath(f), bytes);
}

QByteArray codes(const ProgramFixture &f)
{
    return Fixtures::readFile(codesPath(f));
}

QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QStringList cheatLines(const ProgramFixture &f)
{
    return f.program().context().optionLines.lines().mid(35, 10);
}

void setGameGenie(MainWindow *w, bool on)
{
    // The main window's own handling of its check box is not under test here.
    const QSignalBlocker blocker(named<QCheckBox>(w, u"useCodesCheck"_s));
    named<QCheckBox>(w, u"useCodesCheck"_s)->setChecked(on);
}

} // namespace

void TestCodeEditor::slotNames_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("line");
    // Keys are AC, C and D followed by the slot number, with no padding, so slot 10 gives AC10.
    QTest::newRow("first") << 1 << u"AC1"_s << u"C1"_s << u"D1"_s << 35;
    QTest::newRow("fourth") << 4 << u"AC4"_s << u"C4"_s << u"D4"_s << 38;
    QTest::newRow("last") << 10 << u"AC10"_s << u"C10"_s << u"D10"_s << 44;
}

void TestCodeEditor::slotNames()
{
    QFETCH(int, n);
    QFETCH(QString, flag);
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(int, line);
    QCOMPARE(CodeBook::flagKey(n), flag);
    QCOMPARE(CodeBook::codeKey(n), code);
    QCOMPARE(CodeBook::descriptionKey(n), description);
    QCOMPARE(CodeBook::cheatLine(n), line);
}

void TestCodeEditor::codeLengthRules_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("keepsFlag");
    QTest::addColumn<bool>("writesFlag");
    // Only length counts, blanks included: from seven characters the flag is kept, and from eight
    // a flag change is written to the file at once. The cheat text is "-cheat " plus the code when
    // on, whatever the length, and empty when off.
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("1 character") << u"A"_s << false << false;
    QTest::newRow("6 characters") << u"ABC-DE"_s << false << false;
    QTest::newRow("7 characters") << u"ABC-DEF"_s << true << false;
    QTest::newRow("8 characters") << u"ABC-DEF1"_s << true << true;
    QTest::newRow("11 characters") << u"ABC-DEF-GHI"_s << true << true;
    QTest::newRow("7 blanks") << u"       "_s << true << false;
}

void TestCodeEditor::codeLengthRules()
{
    QFETCH(QString, code);
    QFETCH(bool, keepsFlag);
    QFETCH(bool, writesFlag);
    QCOMPARE(CodeBook::keepsFlag(code), keepsFlag);
    QCOMPARE(CodeBook::writesFlagOnChange(code), writesFlag);
    QCOMPARE(CodeBook::cheatText(code, true), u"-cheat "_s + code);
    QCOMPARE(CodeBook::cheatText(code, false), QString());
}

void TestCodeEditor::cheatLinesFollowGameGenie_data()
{
    QTest::addColumn<bool>("gameGenie");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestCodeEditor::cheatLinesFollowGameGenie()
{
    QFETCH(bool, gameGenie);
    ProgramFixture f;
    // The section and keys are in lower case. C1 appears twice and the first value wins. AC3=7
    // counts as set, while AC2=0 is off.
    writeCodes(f,
        {u"[game]"_s, u"ac1=1"_s, u"C1=ABC-DEF-GHI"_s, u"c1=FIRST-WINS"_s, u"AC2=0"_s, u"C2=ZZZ-ZZZ-ZZZ"_s,
            u"AC3=7"_s, u"C3=XYZ-1234"_s, u"AC10=1"_s, u"C10=0123456"_s, u"D10=Vidas"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *e = f.program().codeEditor();
    const QStringList before = f.program().context().optionLines.lines();
    setGameGenie(w, gameGenie);
    for (int line = 35; line <= 44; ++line)
        f.program().context().optionLines.replaceLine(line, u"-cheat OLD"_s);
    // A selection in the main window: load, then apply or remove by its check box.
    e->showGame(u"Game"_s);
    // With Game Genie off, showing the game already empties the ten "-cheat OLD" lines before
    // applyCheatLines runs.
    if (!gameGenie)
        QCOMPARE(cheatLines(f), QStringList(10, QString()));
    e->applyCheatLines(gameGenie);

    QStringList expected(10, QString());
    // Slots 1, 3 and 10 are active; slot 10's code is seven characters and still applied.
    if (gameGenie) {
        expected[0] = u"-cheat ABC-DEF-GHI"_s;
        expected[2] = u"-cheat XYZ-1234"_s;
        expected[9] = u"-cheat 0123456"_s;
    }
    QCOMPARE(cheatLines(f), expected);
    QCOMPARE(named<QLineEdit>(e, u"descriptionEdit10"_s)->text(), u"Vidas"_s);
    // Only the ten cheat lines are touched.
    QStringList others = f.program().context().optionLines.lines();
    for (int line = 35; line <= 44; ++line)
        others[line] = before.at(line);
    QCOMPARE(others, before);

    // A click on a flag applies or removes at once.
    named<QCheckBox>(e, u"flagCheck2"_s)->click();
    // Slot 2's flag goes on, so its line is filled only while Game Genie is on.
    if (gameGenie)
        expected[1] = u"-cheat ZZZ-ZZZ-ZZZ"_s;
    QCOMPARE(cheatLines(f), expected);

    // The operations the main window runs.
    e->applyCheatLines(false);
    QCOMPARE(cheatLines(f), QStringList(10, QString()));
    // Reapplying rebuilds the lines from the current check boxes; slot 4 has no code and stays
    // empty.
    e->applyCheatLines(true);
    QCOMPARE(cheatLines(f)[1], u"-cheat ZZZ-ZZZ-ZZZ"_s);
    QCOMPARE(cheatLines(f)[3], QString());
}

void TestCodeEditor::flagChange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("clickWrites");
    QTest::addColumn<bool>("keptByCheck");
    QTest::newRow("6 characters") << u"ABC-DE"_s << false << false;
    QTest::newRow("7 characters") << u"ABC-DEF"_s << false << true;
    QTest::newRow("8 characters") << u"ABC-DEF1"_s << true << true;
}

// The click turns slot 1 on. The file changes only for the eight-character code, where AC1=0
// becomes AC1=1. dropShortCodes then unchecks flags whose code is under seven characters.
void TestCodeEditor::flagChange()
{
    QFETCH(QString, code);
    QFETCH(bool, clickWrites);
    QFETCH(bool, keptByCheck);
    ProgramFixture f;
    writeCodes(f, {u"[Game]"_s, u"AC1=0"_s, u"C1="_s + code});
    QVERIFY(f.start());
    CodeEditor *e = f.program().codeEditor();
    e->showGame(u"Game"_s);
    const QByteArray loaded = codes(f);

    named<QCheckBox>(e, u"flagCheck1"_s)->click();
    QByteArray expected = loaded;
    if (clickWrites)
        expected.replace("AC1=0", "AC1=1");
    QCOMPARE(codes(f), expected);

    e->dropShortCodes();
    QCOMPARE(named<QCheckBox>(e, u"flagCheck1"_s)->isChecked(), keptByCheck);
    // A save stores whatever the check left.
    named<QPushButton>(e, u"saveButton"_s)->click();
    QVERIFY(codes(f).startsWith(crlf({u"[Game]"_s, u"AC1=%1"_s.arg(int(keptByCheck)), u"C1="_s + code})));
    // Neither the click nor the save shows any dialog.
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestCodeEditor::shortCodeAppliedUntilSave()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *e = f.program().codeEditor();
    setGameGenie(w, true);
    e->showGame(u"Game"_s);
    // A two-character code can be applied by its flag, but the click writes nothing and no code
    // book exists yet.
    QTest::keyClicks(named<QLineEdit>(e, u"codeEdit3"_s), u"AB"_s);
    named<QCheckBox>(e, u"flagCheck3"_s)->click();
    QCOMPARE(cheatLines(f)[2], u"-cheat AB"_s);
    QVERIFY(!QFile::exists(codesPath(f)));

    // Saving clears the flag of the short code, empties its cheat line and stores it as off.
    named<QPushButton>(e, u"saveButton"_s)->click();
    QVERIFY(!named<QCheckBox>(e, u"flagCheck3"_s)->isChecked());
    QCOMPARE(cheatLines(f)[2], QString());
    QVERIFY(codes(f).contains("AC3=0\r\nC3=AB\r\n"));
}

void TestCodeEditor::loadWithoutFlagKeyWritesZero()
{
    ProgramFixture f;
    // Old's slot 4 is active; New has slot 4's code but no AC4 key at all.
    writeCodes(f, {u"[Old]"_s, u"AC4=1"_s, u"C4=ABCD-EFGH"_s, u"[New]"_s, u"C4=NEW-CODE"_s});
    QVERIFY(f.start());
    CodeEditor *e = f.program().codeEditor();
    e->showGame(u"Old"_s);
    QVERIFY(named<QCheckBox>(e, u"flagCheck4"_s)->isChecked());
    const QByteArray before = codes(f);

    // The flag goes off while the slot still shows the old game's code, so the flag
    // change stores "0" in the entry being loaded.
    e->showGame(u"New"_s);
    // The AC4=0 written for New lands at the end of the file, since New is the last section.
    QVERIFY(!named<QCheckBox>(e, u"flagCheck4"_s)->isChecked());
    QCOMPARE(named<QLineEdit>(e, u"codeEdit4"_s)->text(), u"NEW-CODE"_s);
    QCOMPARE(codes(f), before + "AC4=0\r\n");

    // Loading again changes no flag and writes nothing.
    e->loadCodes();
    QCOMPARE(codes(f), before + "AC4=0\r\n");
}

void TestCodeEditor::firstSaveWritesKeysInOrder()
{
    ProgramFixture f;
    QVERIFY(f.start());
    CodeEditor *e = f.program().codeEditor();
    // The game name contains brackets and is kept literally inside the section header.
    e->showGame(u"Zelda (U) [!]"_s);
    named<QLineEdit>(e, u"codeEdit2"_s)->setText(u"ABC-DEF"_s);
    named<QLineEdit>(e, u"descriptionEdit2"_s)->setText(u"Vidas = 9; sí"_s);
    named<QCheckBox>(e, u"flagCheck2"_s)->setChecked(true);
    named<QLineEdit>(e, u"codeEdit5"_s)->setText(u"XY"_s);
    named<QCheckBox>(e, u"flagCheck5"_s)->setChecked(true);
    named<QLineEdit>(e, u"descriptionEdit10"_s)->setText(u"última"_s);
    QVERIFY(!QFile::exists(codesPath(f)));
    named<QPushButton>(e, u"saveButton"_s)->click();

    QStringList lines{u"[Zelda (U) [!]]"_s};
    for (int n = 1; n <= 10; ++n) {
        // Slot 5 was checked, but its two-character code is saved with flag 0; only slot 2 stays
        // active. Every slot writes all three keys, empty ones included.
        const bool active = n == 2;
        const QString code = n == 2 ? u"ABC-DEF"_s : n == 5 ? u"XY"_s : QString();
        // The "=", ";" and accented characters of the description are stored verbatim, as UTF-8.
        const QString description = n == 2 ? u"Vidas = 9; sí"_s : n == 10 ? u"última"_s : QString();
        lines << u"AC%1=%2"_s.arg(n).arg(int(active)) << u"C%1=%2"_s.arg(n).arg(code)
              << u"D%1=%2"_s.arg(n).arg(description);
    }
    QCOMPARE(codes(f), crlf(lines));

    // What was saved loads back.
    e->clearCodes();
    e->loadCodes();
    QVERIFY(named<QCheckBox>(e, u"flagCheck2"_s)->isChecked());
    QCOMPARE(named<QLineEdit>(e, u"codeEdit2"_s)->text(), u"ABC-DEF"_s);
    QCOMPARE(named<QLineEdit>(e, u"descriptionEdit2"_s)->text(), u"Vidas = 9; sí"_s);
    QCOMPARE(named<QLineEdit>(e, u"descriptionEdit10"_s)->text(), u"última"_s);
}

void TestCodeEditor::clearAll()
{
    ProgramFixture f;
    writeCodes(f,
        {u"[Game]"_s, u"AC1=1"_s, u"C1=ABC-DEF-GHI"_s, u"D1=Uno"_s, u"AC2=1"_s, u"C2=ABC-DEF"_s,
            u"D2=Dos"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *e = f.program().codeEditor();
    setGameGenie(w, true);
    e->showGame(u"Game"_s);
    e->applyCheatLines(true);
    // Slot 2's seven-character code is applied like any other.
    QCOMPARE(cheatLines(f)[1], u"-cheat ABC-DEF"_s);

    // Clearing empties every field and cheat line. In the file, only slot 1's 11-character code
    // has its flag stored as 0; slot 2's seven-character code keeps AC2=1.
    named<QPushButton>(e, u"clearButton"_s)->click();
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!named<QCheckBox>(e, u"flagCheck"_s + QString::number(i + 1))->isChecked());
        QVERIFY(named<QLineEdit>(e, u"codeEdit"_s + QString::number(i + 1))->text().isEmpty());
        QVERIFY(named<QLineEdit>(e, u"descriptionEdit"_s + QString::number(i + 1))->text().isEmpty());
    }
    QCOMPARE(cheatLines(f), QStringList(10, QString()));
    // Only the flag of the code longer than seven characters is stored at once.
    QCOMPARE(codes(f),
        crlf({u"[Game]"_s, u"AC1=0"_s, u"C1=ABC-DEF-GHI"_s, u"D1=Uno"_s, u"AC2=1"_s, u"C2=ABC-DEF"_s,
            u"D2=Dos"_s}));
}

void TestCodeEditor::storeGameName()
{
    ProgramFixture f;
    // The catalog section is found although its name differs in case. The title is stored with its
    // blanks, the other section is left as it was, and no code book is created.
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[tetris]\r\nTitulo=TETRIS\r\n[Other]\r\nTitulo=X\r\n");
    QVERIFY(f.start());
    CodeEditor *e = f.program().codeEditor();
    e->showGame(u"Tetris"_s);
    named<QLineEdit>(e, u"nameEdit"_s)->setText(u"  Tetris DX  "_s);
    named<QPushButton>(e, u"changeTitleButton"_s)->click();
    QCOMPARE(Fixtures::readFile(f.dir() + u"/Titulos.ini"_s),
        QByteArray("[tetris]\r\nTitulo=  Tetris DX  \r\n[Other]\r\nTitulo=X\r\n"));
    // The label shows the title as read back from the catalog.
    QCOMPARE(named<QLabel>(f.mainWindow(), u"titleLabel"_s)->text(), u"Tetris DX"_s);
    QVERIFY(!QFile::exists(codesPath(f)));
}

void TestCodeEditor::creationPosition_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QPoint>("position");
    // The position comes from left2 and top2 in [Posicion]; section and key names match in any
    // case. Each missing coordinate falls back to 190 for left and 101 for top.
    QTest::newRow("stored") << QStringList{u"[Posicion]"_s, u"top2=77"_s, u"left2=412"_s} << QPoint(412, 77);
    QTest::newRow("missing") << QStringList() << QPoint(190, 101);
    QTest::newRow("left only") << QStringList{u"[POSICION]"_s, u"Left2=5"_s} << QPoint(5, 101);
}

void TestCodeEditor::creationPosition()
{
    QFETCH(QStringList, ini);
    QFETCH(QPoint, position);
    ProgramFixture f;
    if (!ini.isEmpty())
        f.setIni(ini);
    QVERIFY(f.start());
    CodeEditor *e = f.program().codeEditor();
    QCOMPARE(e->pos(), position);
    // The editor is created hidden, at the stored or default position.
    QVERIFY(!e->isVisible());
    // Every caption comes from the message table.
    QCOMPARE(e->windowTitle(), u"Códigos Game Genie"_s);
    QCOMPARE(named<QPushButton>(e, u"loadButton"_s)->text(), u"Cargar Códigos"_s);
    QCOMPARE(named<QGroupBox>(e, u"fileNameGroup"_s)->title(), u"Nombre del Archivo"_s);

    // Typing stops at 11 characters; a longer code from the code book loads and saves whole.
    e->showGame(u"Long"_s);
    // Typing beyond 11 characters is refused.
    QTest::keyClicks(named<QLineEdit>(e, u"codeEdit1"_s), u"ABC-DEF-GHI-JKL"_s);
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"ABC-DEF-GHI"_s);
    Fixtures::writeFile(f.dir() + u"/GGCodes.ini"_s, "[Long]\r\nC1=ABCD-EFGH-IJKL\r\n");
    e->loadCodes();
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"ABCD-EFGH-IJKL"_s);
    named<QLineEdit>(e, u"codeEdit1"_s)->setFocus();
    named<QLineEdit>(e, u"codeEdit1"_s)->end(false);
    // At 14 characters the loaded code takes no more typed characters.
    QTest::keyClicks(named<QLineEdit>(e, u"codeEdit1"_s), u"MNO"_s);
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"ABCD-EFGH-IJKL"_s);
    // Overtyping the last character keeps the length.
    QTest::keyClick(named<QLineEdit>(e, u"codeEdit1"_s), Qt::Key_Left, Qt::ShiftModifier);
    // Selecting the last character lets X replace it; Y is then refused, so the length stays 14.
    QTest::keyClicks(named<QLineEdit>(e, u"codeEdit1"_s), u"XY"_s);
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"ABCD-EFGH-IJKX"_s);
    e->saveCodes();
    QVERIFY(Fixtures::readFile(f.dir() + u"/GGCodes.ini"_s).contains("C1=ABCD-EFGH-IJKX\r\n"));
}

void TestCodeEditor::docking_data()
{
    QTest::addColumn<int>("mainLeft");
    QTest::addColumn<int>("dockedMainLeft");
    QTest::addColumn<int>("editorLeft");
    QTest::addColumn<QString>("closeBy");
    // Docking moves the main window left to 170 only when it starts right of 170, then puts the
    // editor 224 pixels right of it (170 gives 394, 100 gives 324). The top edge follows the main
    // window.
    QTest::newRow("right of 170, Aceptar") << 300 << 170 << 394 << u"okButton"_s;
    QTest::newRow("left of 170, Escape") << 100 << 100 << 324 << u"Escape"_s;
    QTest::newRow("at 170, close box") << 170 << 170 << 394 << u"close"_s;
}

void TestCodeEditor::docking()
{
    QFETCH(int, mainLeft);
    QFETCH(int, dockedMainLeft);
    QFETCH(int, editorLeft);
    QFETCH(QString, closeBy);
    ProgramFixture f;
    f.setIni({u"[Posicion]"_s, u"top2=40"_s, u"left2=600"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *e = f.program().codeEditor();
    w->move(mainLeft, 130);
    w->show();
    e->showGame(u"Game"_s);

    e->openDocked();
    QVERIFY(e->isVisible());
    // Docking sets the main window's left edge to dockedMainLeft and keeps its top at 130.
    QCOMPARE(w->pos(), QPoint(dockedMainLeft, 130));
    QCOMPARE(e->pos(), QPoint(editorLeft, 130));
    QCOMPARE(named<QLabel>(e, u"gameLabel"_s)->text(), u"Game"_s);
    // Opening again keeps the edges from before the first opening.
    e->openDocked();
    QCOMPARE(e->pos(), QPoint(editorLeft, 130));

    if (closeBy == u"okButton") {
        named<QPushButton>(e, u"okButton"_s)->click();
    } else if (closeBy == u"Escape") {
        // The Escape key goes to the active window, so the editor must be active first.
        QVERIFY(QTest::qWaitForWindowActive(e));
        QTest::keyClick(e, Qt::Key_Escape);
    } else {
        e->close();
    }
    QVERIFY(!e->isVisible());
    // Every way of closing restores the main window's own left edge and puts the editor back at
    // the stored left 600, keeping the docked top.
    QCOMPARE(w->pos(), QPoint(mainLeft, 130));
    QCOMPARE(e->pos(), QPoint(600, 130));
    QCOMPARE(named<QLabel>(e, u"gameLabel"_s)->text(), u"Game"_s);
}

void TestCodeEditor::readOnlyCodeBook()
{
    ProgramFixture f;
    writeCodes(f, {u"[Game]"_s, u"AC1=0"_s, u"C1=ABC-DEF-GHI"_s, u"AC2=1"_s, u"C2=SECOND1"_s});
    QVERIFY(f.start());
    CodeEditor *e = f.program().codeEditor();
    e->showGame(u"Game"_s);
    const QByteArray before = codes(f);
    // The file is made read-only after loading, so only writes fail.
    QFile::setPermissions(codesPath(f), QFile::ReadOwner);
    const QStringList unableToWrite{u"Unable to write to "_s + codesPath(f)};

    named<QPushButton>(e, u"saveButton"_s)->click();
    QCOMPARE(f.dialogs.errors, unableToWrite);

    f.dialogs.clear();
    // The flag click turns slot 1 on; the write fails with the same error, and the check stays on.
    named<QCheckBox>(e, u"flagCheck1"_s)->click();
    QCOMPARE(f.dialogs.errors, unableToWrite);
    QVERIFY(named<QCheckBox>(e, u"flagCheck1"_s)->isChecked());

    // Naming another game loads its codes: the failed flag change of slot 1 ends the load
    // there, with one error, slot 2 untouched.
    f.dialogs.clear();
    // Showing the game runs under runHandler with the program's dialogs, and the failure appears
    // in f.dialogs.errors.
    runHandler(f.program().context().dialogs, [e] { e->showGame(u"Other"_s); });
    QCOMPARE(f.dialogs.errors, unableToWrite);
    QVERIFY(!named<QCheckBox>(e, u"flagCheck1"_s)->isChecked());
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"ABC-DEF-GHI"_s);
    QVERIFY(named<QCheckBox>(e, u"flagCheck2"_s)->isChecked());
    QCOMPARE(named<QLineEdit>(e, u"codeEdit2"_s)->text(), u"SECOND1"_s);

    // No failed write changed the file.
    QCOMPARE(codes(f), before);
}

void TestCodeEditor::slotsHoldTheNamedGame()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::writeRom(roms + u"/Alpha.gb"_s, "ALPHA");
    Fixtures::writeZip(roms + u"/Solo.zip"_s, {{"solo.gb", Fixtures::romBytes("SOLO")}});
    writeCodes(f,
        {u"[Alpha]"_s, u"AC1=1"_s, u"C1=0A1-B9F"_s, u"D1=Alpha"_s, u"[Solo]"_s, u"AC1=1"_s,
            u"C1=068-5FF-E66"_s, u"D1=Solo"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *e = f.program().codeEditor();
    setGameGenie(w, true);
    // Selecting the zip in the ROM list and updating the selection shows the game named after the
    // archive, Solo, with its codes.
    romList(w)->selectRow(romList(w)->model()->rowOf(u"Solo.zip"_s));
    f.program().selection().update();
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"068-5FF-E66"_s);
    const auto soloEntry = [&f] { return ProfileFile(codesPath(f)).readSection(u"Solo"_s).entries(); };
    const auto before = soloEntry();

    // The refresh keeps the game on show.
    action(w, u"refreshAction"_s)->trigger();
    QVERIFY(romList(w)->selectedPath().endsWith(u"/Solo.zip"_s));
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"068-5FF-E66"_s);
    // Reading the title of an entry the editor has not followed names it in the editor, which
    // then holds its codes.
    romList(w)->selectRow(romList(w)->model()->rowOf(u"Alpha.gb"_s));
    // Reading the catalog title of Alpha, which the editor was not showing, names Alpha in the
    // editor, loads its slots and applies its active cheat line.
    action(w, u"catalogSelectedAction"_s)->trigger();
    QCOMPARE(named<QLabel>(e, u"gameLabel"_s)->text(), u"Alpha"_s);
    QCOMPARE(named<QLineEdit>(e, u"codeEdit1"_s)->text(), u"0A1-B9F"_s);
    QCOMPARE(named<QLineEdit>(e, u"descriptionEdit1"_s)->text(), u"Alpha"_s);
    QCOMPARE(cheatLines(f)[0], u"-cheat 0A1-B9F"_s);

    named<QPushButton>(e, u"saveButton"_s)->click();
    QCOMPARE(ProfileFile(codesPath(f)).readString(u"Alpha"_s, u"C1"_s, QString()), u"0A1-B9F"_s);
    // Saving Alpha leaves Solo's entries exactly as they were.
    QCOMPARE(soloEntry(), before);

    // Naming the game already on show keeps what is being typed.
    named<QLineEdit>(e, u"codeEdit2"_s)->setText(u"12F-FF8"_s);
    // Naming the game already shown does not reload, so the unsaved text in slot 2 stays.
    action(w, u"catalogSelectedAction"_s)->trigger();
    QCOMPARE(named<QLineEdit>(e, u"codeEdit2"_s)->text(), u"12F-FF8"_s);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestCodeEditor::decodingBesideCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    QTest::newRow("Game Genie") << u"068-5FF-E66"_s << u"dirección $085F := $06 si $03"_s
                                << u"address $085F := $06 if $03"_s;
    QTest::newRow("GameShark") << u"010AE1C0"_s << u"banco de RAM $01, dirección $C0E1 := $0A"_s
                               << u"RAM bank $01, address $C0E1 := $0A"_s;
    // A code that is not valid shows its reason; empty and blank-only codes show nothing.
    QTest::newRow("not valid") << u"0A1B9F"_s << u"Código no válido: falta un guion (ABC-DEF o ABC-DEF-GHI)"_s
                               << u"Not a valid code: a dash is missing (ABC-DEF or ABC-DEF-GHI)"_s;
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("blanks") << u"   "_s << QString() << QString();
}

void TestCodeEditor::decodingBesideCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    ProgramFixture f;
    // Slot 3 holds the row's code; slot 4 holds a valid code that decodingLabel3 must not show.
    writeCodes(f, {u"[Game]"_s, u"C3="_s + code, u"C4=ABC-DEF"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    CodeEditor *e = f.program().codeEditor();
    // The full text is the tool tip; the label shows it whole when it fits, else cut short.
    const auto checkShown = [e](const QString &expected) {
        QLabel *label = named<QLabel>(e, u"decodingLabel3"_s);
        QCOMPARE(label->toolTip(), expected);
        if (label->text() == expected)
            return;
        // Only the long reasons of a code that is not valid are cut.
        QVERIFY(expected.startsWith(u"Código no válido"_s) || expected.startsWith(u"Not a valid"_s));
        QVERIFY(label->text().endsWith(u'…'));
        QVERIFY(expected.startsWith(label->text().chopped(1)));
    };

    e->showGame(u"Game"_s);
    checkShown(spanish);
    // Switching the language through the main window's action updates the label in English.
    action(w, u"englishAction"_s)->trigger();
    checkShown(english);
    QVERIFY(f.dialogs.shown.isEmpty());

    // Typing into a field tells at once what the code does.
    named<QLineEdit>(e, u"codeEdit3"_s)->clear();
    checkShown(QString());
    // Typing the code character by character ends with the same text as loading it.
    QTest::keyClicks(named<QLineEdit>(e, u"codeEdit3"_s), code);
    checkShown(english);
}

QTEST_MAIN(TestCodeEditor)
#include "tst_codeeditor.moc"
