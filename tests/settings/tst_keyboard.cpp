#include "ProgramFixture.h"
#include "core/settings/KeyboardOptions.h"
#include "ui/settings/KeyboardDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The keyboard settings: key names and option lines, the dialog's start-up state, and its
// pending choices that only "Aceptar" stores.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyNames_data();
    void keyNames();
    void keysLine_data();
    void keysLine();
    void autofireLines_data();
    void autofireLines();
    void startup_data();
    void startup();
    void okStoresChoices_data();
    void okStoresChoices();
    void autofireOffAndOn_data();
    void autofireOffAndOn();
    void unconfirmedChoicesDropped_data();
    void unconfirmedChoicesDropped();
    void showReadsStoredChoicesAgain();
    void readOnlySettings();
    void captionsFollowTheTable();
};

namespace {

// The keys line built from each ControlKeys default: eight bracketed names in control order (left,
// right, up, down, A, B, Start, Select, as the ini keys in okStoresChoices show), each followed by
// a trailing blank.
const QString DefaultKeys = u"-keys [LEFT][RIGHT][UP][DOWN][A][S][ENTER][RSHIFT] "_s;

// Builds the bytes the settings file is expected to gain: each line in UTF-8 ending in CR LF, so a
// comparison with iniBytes() is byte for byte.
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Every template line except the keyboard's own three.
QStringList otherLines(const ProgramFixture &f)
{
    QStringList lines = f.program().context().optionLines.lines();
    for (int n : {6, 7, 8})
        lines[n] = u"(keyboard)"_s;
    return lines;
}

QStringList keyboardLines(const ProgramFixture &f)
{
    // mid(6, 3) yields the keys line, then the A autofire line, then the B autofire line.
    return f.program().context().optionLines.lines().mid(6, 3);
}

KeyboardDialog *openDialog(ProgramFixture &f)
{
    // Uses the program's own dialog, so repeated calls return the same object; show() is where
    // stored choices are read again.
    KeyboardDialog *k = f.program().keyboardDialog();
    k->show();
    return k;
}

} // namespace

// Spot checks of the index-to-name table: rows 12 to 14 pin N before M and the Ñ, and 60 and -1
// fall just outside the 60 names, where keyName gives an empty string.
void TestKeyboard::keyNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << u"A"_s;
    QTest::newRow("L") << 11 << u"L"_s;
    QTest::newRow("N before M") << 12 << u"N"_s;
    QTest::newRow("M after N") << 13 << u"M"_s;
    QTest::newRow("Ñ") << 14 << u"Ñ"_s;
    QTest::newRow("O") << 15 << u"O"_s;
    QTest::newRow("S") << 19 << u"S"_s;
    QTest::newRow("Z") << 26 << u"Z"_s;
    QTest::newRow("F1") << 27 << u"F1"_s;
    QTest::newRow("F12") << 38 << u"F12"_s;
    QTest::newRow("INS") << 39 << u"INS"_s;
    QTest::newRow("TAB") << 45 << u"TAB"_s;
    QTest::newRow("ENTER") << 46 << u"ENTER"_s;
    QTest::newRow("RSHIFT") << 49 << u"RSHIFT"_s;
    QTest::newRow("SPACE") << 53 << u"SPACE"_s;
    QTest::newRow("PGUP") << 54 << u"PGUP"_s;
    QTest::newRow("UP") << 56 << u"UP"_s;
    QTest::newRow("last") << 59 << u"RIGHT"_s;
    QTest::newRow("past the end") << 60 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void TestKeyboard::keyNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(KeyboardOptions::keyName(index), name);
    // selectionFor returns the index itself inside the range and -1 outside it, so a stored 60 or
    // -1 leaves a combo with nothing selected.
    QCOMPARE(KeyboardOptions::selectionFor(index), name.isEmpty() ? -1 : index);

    const QStringList &names = KeyboardOptions::keyNames();
    QCOMPARE(names.size(), KeyboardOptions::KeyNameCount);
    // Building a set drops duplicates, so equal sizes prove every name is unique; a repeated name
    // would make two indices print the same in the keys line.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // The whole list in stored order: the settings file keeps indices into it.
    QStringList expected;
    // A to L take indices 0 to 11, then N 12, M 13, Ñ 14, and O to Z 15 to 26.
    for (QChar c : u"ABCDEFGHIJKL"_s)
        expected << QString(c);
    expected << u"N"_s << u"M"_s << u"Ñ"_s;
    for (QChar c : u"OPQRSTUVWXYZ"_s)
        expected << QString(c);
    // F1 to F12 take indices 27 to 38.
    for (int f = 1; f <= 12; ++f)
        expected << u"F%1"_s.arg(f);
    // INS starts at 39 and RIGHT ends at 59; for example ENTER is 46, SPACE 53 and UP 56, as the
    // data rows above expect.
    expected << u"INS"_s << u"DEL"_s << u"NUM"_s << u"SCR"_s << u"HOME"_s << u"END"_s << u"TAB"_s
             << u"ENTER"_s << u"CAPS"_s << u"LSHIFT"_s << u"RSHIFT"_s << u"LCONTROL"_s << u"RCONTROL"_s
             << u"ALT"_s << u"SPACE"_s << u"PGUP"_s << u"PGDOWN"_s << u"UP"_s << u"DOWN"_s << u"LEFT"_s
             << u"RIGHT"_s;
    QCOMPARE(names, expected);
}

void TestKeyboard::keysLine_data()
{
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QString>("line");
    QList<int> defaults;
    // Taking the defaults from ControlKeys ties this row to whatever the defaults are; they must
    // still produce DefaultKeys.
    for (const ProfileKey<int> &key : KeyboardOptions::ControlKeys)
        defaults << key.defaultValue;
    QTest::newRow("defaults") << defaults << DefaultKeys;
    // -1 and 60 give empty names, which keysLine writes as empty brackets "[]" without shifting
    // the keys that follow.
    QTest::newRow("nothing selected")
        << QList<int>{58, -1, 56, 57, 0, 19, 46, 60} << u"-keys [LEFT][][UP][DOWN][A][S][ENTER][] "_s;
    // Nothing is deduplicated: 26 gives Z twice and 0 gives A twice.
    QTest::newRow("same key twice") << QList<int>{26, 26, 14, 27, 53, 0, 0, 59}
                                    << u"-keys [Z][Z][Ñ][F1][SPACE][A][A][RIGHT] "_s;
}

void TestKeyboard::keysLine()
{
    QFETCH(QList<int>, indices);
    QFETCH(QString, line);
    QStringList names;
    for (int i : indices)
        names << KeyboardOptions::keyName(i);
    // keysLine takes names, not indices, so the test maps each index through keyName first.
    QCOMPARE(KeyboardOptions::keysLine(names), line);
}

void TestKeyboard::autofireLines_data()
{
    QTest::addColumn<bool>("buttonA");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("loaded");
    // autofireText gives the button's own "-autoa "/"-autob " when on and " " when off. On load,
    // off keeps the current line unless it holds this button's own on text, which becomes " ": B
    // off leaves "-autoa " as it is, and A off leaves an empty line empty.
    QTest::newRow("A on, empty line") << true << true << QString() << u"-autoa "_s << u"-autoa "_s;
    QTest::newRow("A off, empty line") << true << false << QString() << u" "_s << QString();
    QTest::newRow("A off, blank line") << true << false << u" "_s << u" "_s << u" "_s;
    QTest::newRow("A off, line on") << true << false << u"-autoa "_s << u" "_s << u" "_s;
    QTest::newRow("B on, blank line") << false << true << u" "_s << u"-autob "_s << u"-autob "_s;
    QTest::newRow("B off, line on") << false << false << u"-autob "_s << u" "_s << u" "_s;
    QTest::newRow("B off, A's text") << false << false << u"-autoa "_s << u" "_s << u"-autoa "_s;
}

void TestKeyboard::autofireLines()
{
    QFETCH(bool, buttonA);
    QFETCH(bool, on);
    QFETCH(QString, current);
    QFETCH(QString, confirmed);
    QFETCH(QString, loaded);
    const KeyboardOptions::Autofire &a = buttonA ? KeyboardOptions::AutofireA : KeyboardOptions::AutofireB;
    QCOMPARE(KeyboardOptions::autofireText(a, on), confirmed);
    QCOMPARE(KeyboardOptions::autofireTextOnLoad(a, on, current), loaded);
}

void TestKeyboard::startup_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("autofireA");
    QTest::addColumn<QString>("autofireB");

    // Without a settings file or a [Teclado] section, the keys line holds the defaults and both
    // autofire lines stay empty rather than " ", by the load rule above.
    QTest::newRow("no settings file") << QStringList() << DefaultKeys << QString() << QString();
    QTest::newRow("other sections only")
        << QStringList{u"[Video]"_s, u"Resolucion=2"_s} << DefaultKeys << QString() << QString();
    QTest::newRow("stored keys and autofire")
        << QStringList{u"[Teclado]"_s, u"Izquierda=26"_s, u"Derecha=14"_s, u"Arriba=27"_s, u"Abajo=38"_s,
               u"A=53"_s, u"B=0"_s, u"Start=49"_s, u"Select=49"_s, u"Autofire a=1"_s, u"Autofire b=0"_s}
        << u"-keys [Z][Ñ][F1][F12][SPACE][A][RSHIFT][RSHIFT] "_s << u"-autoa "_s << QString();
    // Section and key names match in any case and with blanks around "=": "SELECT = 0" puts A on
    // Select, and Autofire b counts any non-zero value as on.
    QTest::newRow("names in any case, autofire b any non-zero")
        << QStringList{u"[teclado]"_s, u"SELECT = 0"_s, u"autofire B=2"_s}
        << u"-keys [LEFT][RIGHT][UP][DOWN][A][S][ENTER][A] "_s << QString() << u"-autob "_s;
    // Traced: abc, an empty value, 99999999999 and 1.5 fall back to the defaults LEFT, DOWN, S and
    // ENTER; 60 and -1 give empty brackets; " 5 " is trimmed to 5 (F); quoted "3" gives 3 (D).
    // "yes" leaves A off, while -1 turns B on.
    QTest::newRow("garbage") << QStringList{u"[Teclado]"_s, u"Izquierda=abc"_s, u"Derecha=60"_s,
        u"Arriba=-1"_s, u"Abajo="_s, u"A= 5 "_s, u"B=99999999999"_s, u"Start=1.5"_s, u"Select=\"3\""_s,
        u"Autofire a=yes"_s, u"Autofire b=-1"_s}
                             << u"-keys [LEFT][][][DOWN][F][S][ENTER][D] "_s << QString() << u"-autob "_s;
}

void TestKeyboard::startup()
{
    QFETCH(QStringList, ini);
    QFETCH(QString, keys);
    QFETCH(QString, autofireA);
    QFETCH(QString, autofireB);
    ProgramFixture f;
    // An empty row skips setIni, so start-up meets the no-file case.
    if (!ini.isEmpty())
        f.setIni(ini);
    QVERIFY(f.start());
    KeyboardDialog *k = f.program().keyboardDialog();
    // Start-up writes the template directly, and the dialog's pending line and check boxes must
    // agree with it.
    QCOMPARE(keyboardLines(f), (QStringList{keys, autofireA, autofireB}));
    QCOMPARE(k->pendingKeysLine, keys);
    QCOMPARE(k->autofireACheck->isChecked(), !autofireA.isEmpty());
    QCOMPARE(k->autofireBCheck->isChecked(), !autofireB.isEmpty());
    // Start-up applies the settings without showing the dialog or any message box.
    QVERIFY(k->isHidden());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestKeyboard::okStoresChoices_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Aceptar") << false;
    // Escape presses Aceptar: it confirms.
    QTest::newRow("Escape") << true;
}

void TestKeyboard::okStoresChoices()
{
    QFETCH(bool, escape);
    ProgramFixture f;
    QVERIFY(f.start());
    const QStringList others = otherLines(f);
    const QByteArray iniBefore = f.iniBytes();
    KeyboardDialog *k = openDialog(f);

    // The user's choices wait in the dialog: the same key may serve two controls.
    QTest::keyClicks(k->keyCombos[0], u"Z"_s);
    QTest::keyClick(k->keyCombos[7], Qt::Key_Home);
    k->autofireACheck->click();
    const QString chosen = u"-keys [Z][RIGHT][UP][DOWN][A][S][ENTER][A] "_s;
    QCOMPARE(k->pendingKeysLine, chosen);
    // Before confirmation the template keeps its start-up values and the file is byte for byte
    // unchanged.
    QCOMPARE(keyboardLines(f), (QStringList{DefaultKeys, QString(), QString()}));
    QCOMPARE(f.iniBytes(), iniBefore);

    if (escape)
        QTest::keyClick(k, Qt::Key_Escape);
    else
        k->okButton->click();
    QVERIFY(k->isHidden());
    QCOMPARE(f.dialogs.errors, QStringList());
    // The B line turns from empty to " " because confirming writes both lines with autofireText,
    // not with the load rule.
    QCOMPARE(keyboardLines(f), (QStringList{chosen, u"-autoa "_s, u" "_s}));
    QCOMPARE(otherLines(f), others);
    // With no [Teclado] section yet, the whole section is appended after the old bytes, and every
    // key is written as an index, defaults included: Z is 26, RIGHT 59 and Select's A is 0.
    QCOMPARE(f.iniBytes(),
        iniBefore
            + crlf({u"[Teclado]"_s, u"Izquierda=26"_s, u"Derecha=59"_s, u"Arriba=56"_s, u"Abajo=57"_s,
                u"A=0"_s, u"B=19"_s, u"Start=46"_s, u"Select=0"_s, u"Autofire a=1"_s, u"Autofire b=0"_s}));
}

void TestKeyboard::autofireOffAndOn_data()
{
    QTest::addColumn<bool>("buttonA");
    QTest::newRow("A") << true;
    QTest::newRow("B") << false;
}

void TestKeyboard::autofireOffAndOn()
{
    QFETCH(bool, buttonA);
    ProgramFixture f;
    QVERIFY(f.start());
    const int line = buttonA ? 7 : 8;
    const QString on = buttonA ? u"-autoa "_s : u"-autob "_s;
    const QString key = buttonA ? u"Autofire a="_s : u"Autofire b="_s;
    QStringList expected = f.program().context().optionLines.lines();
    expected[6] = DefaultKeys;
    expected[7] = u" "_s;
    expected[8] = u" "_s;

    // Tick, clear, tick: each round reopens the dialog, which must show the state the previous
    // round stored, hence the check against !tick.
    for (const bool tick : {true, false, true}) {
        KeyboardDialog *k = openDialog(f);
        QCheckBox *box = buttonA ? k->autofireACheck : k->autofireBCheck;
        QCOMPARE(box->isChecked(), !tick);
        box->click();
        k->okButton->click();
        QVERIFY(k->isHidden());
        expected[line] = tick ? on : u" "_s;
        QCOMPARE(f.program().context().optionLines.lines(), expected);
        // After each confirm the file holds the button's key with 1 or 0.
        QVERIFY(f.iniBytes().contains((key + (tick ? u"1"_s : u"0"_s)).toUtf8() + "\r\n"));
    }
}

void TestKeyboard::unconfirmedChoicesDropped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancelar") << u"Cancelar"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void TestKeyboard::unconfirmedChoicesDropped()
{
    QFETCH(QString, how);
    ProgramFixture f;
    // Izquierda=25 is Y, and Autofire b=1 turns B on while A keeps its empty start-up line.
    f.setIni({u"[Teclado]"_s, u"Izquierda=25"_s, u"Autofire b=1"_s});
    QVERIFY(f.start());
    const QStringList lines = f.program().context().optionLines.lines();
    const QByteArray ini = f.iniBytes();
    QCOMPARE(keyboardLines(f),
        (QStringList{u"-keys [Y][RIGHT][UP][DOWN][A][S][ENTER][RSHIFT] "_s, QString(), u"-autob "_s}));

    KeyboardDialog *k = openDialog(f);
    // Home selects A for left, and both autofire boxes flip away from their stored states.
    QTest::keyClick(k->keyCombos[0], Qt::Key_Home);
    k->autofireACheck->click();
    k->autofireBCheck->click();
    QVERIFY(k->pendingKeysLine.startsWith(u"-keys [A]"_s));
    if (how == u"Cancelar"_s)
        k->cancelButton->click();
    else
        k->close();
    QVERIFY(k->isHidden());
    // Neither the template nor the file shows the dropped choices.
    QCOMPARE(f.program().context().optionLines.lines(), lines);
    QCOMPARE(f.iniBytes(), ini);

    // Opened again, the dialog shows the stored choices.
    openDialog(f);
    QCOMPARE(k->keyCombos[0]->currentText(), u"Y"_s);
    QCOMPARE(k->pendingKeysLine, lines[6]);
    QVERIFY(!k->autofireACheck->isChecked());
    QVERIFY(k->autofireBCheck->isChecked());
    QCOMPARE(f.program().context().optionLines.lines(), lines);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestKeyboard::showReadsStoredChoicesAgain()
{
    ProgramFixture f;
    f.setIni({u"[Teclado]"_s, u"Autofire a=1"_s});
    QVERIFY(f.start());
    QCOMPARE(f.program().context().optionLines.line(7), u"-autoa "_s);

    // Changed outside the program: showing the dialog reads the file as it is now.
    f.setIni({u"[Teclado]"_s, u"Izquierda=0"_s, u"Derecha=200"_s, u"Autofire a=0"_s});
    KeyboardDialog *k = openDialog(f);
    QCOMPARE(k->keyCombos[0]->currentText(), u"A"_s);
    QCOMPARE(k->keyCombos[1]->currentIndex(), -1);
    QVERIFY(!k->autofireACheck->isChecked());
    QCOMPARE(
        keyboardLines(f), (QStringList{u"-keys [A][][UP][DOWN][A][S][ENTER][RSHIFT] "_s, u" "_s, QString()}));

    // A list with nothing selected is stored as -1.
    k->okButton->click();
    // Confirming rewrites the unreadable 200 as -1.
    QVERIFY(f.iniBytes().contains("Derecha=-1\r\n"));
}

void TestKeyboard::readOnlySettings()
{
    ProgramFixture f;
    f.setIni({u"[Teclado]"_s, u"Izquierda=25"_s});
    QVERIFY(f.start());
    const QStringList lines = f.program().context().optionLines.lines();
    // Taking away write permission makes the write on confirm fail.
    QVERIFY(QFile::setPermissions(f.iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray ini = f.iniBytes();

    KeyboardDialog *k = openDialog(f);
    QTest::keyClick(k->keyCombos[0], Qt::Key_Home);
    k->autofireACheck->click();
    k->okButton->click();
    // Exactly one error, naming the settings path.
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    // Nothing is stored or applied, and the choices wait in the open dialog.
    QVERIFY(k->isVisible());
    QCOMPARE(f.program().context().optionLines.lines(), lines);
    QCOMPARE(f.iniBytes(), ini);
    QVERIFY(k->autofireACheck->isChecked());
    // Home on combo 0 had selected A, and it is still selected.
    QCOMPARE(k->keyCombos[0]->currentText(), u"A"_s);
}

void TestKeyboard::captionsFollowTheTable()
{
    ProgramFixture f;
    QVERIFY(f.start());
    KeyboardDialog *k = f.program().keyboardDialog();
    // Collects the title, the four direction labels and the two buttons in a fixed order.
    const auto shown = [k]() -> QStringList {
        return {k->windowTitle(), k->leftLabel->text(), k->rightLabel->text(), k->upLabel->text(),
            k->downLabel->text(), k->okButton->text(), k->cancelButton->text()};
    };
    // The built-in captions; "Abajo " carries a trailing blank.
    QCOMPARE(shown(),
        (QStringList{u"Configuración de Teclado"_s, u"Izquierda"_s, u"Derecha"_s, u"Arriba"_s, u"Abajo "_s,
            u"Aceptar"_s, u"Cancelar"_s}));

    QStringList table;
    // Each row of this table names its own index, so the captions reveal which rows they read: 54
    // to 60 in the order collected.
    for (int r = 0; r < 126; ++r)
        table << u"R%1"_s.arg(r);
    f.captions().setRows(table);
    f.captions().apply();
    QCOMPARE(shown(), (QStringList{u"R54"_s, u"R55"_s, u"R56"_s, u"R57"_s, u"R58"_s, u"R59"_s, u"R60"_s}));
    // Button labels, autofire and key names are not translated.
    QCOMPARE(k->buttonALabel->text().left(1), u"A"_s);
    QCOMPARE(k->autofireACheck->text(), u"Autofire"_s);
    QCOMPARE(k->keyCombos[0]->itemText(0), u"A"_s);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
