#include "ProgramFixture.h"
#include "core/settings/JoystickOptions.h"
#include "ui/settings/ControlsDialog.h"
#include "ui/settings/JoystickDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The joystick type and controls dialogs: their [Joystick] keys and option lines 9 to 11.
class TestJoystick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase before every other slot, so m_emptyStart is filled before any case
    // compares against it.
    void initTestCase();
    // Each _data slot feeds rows to the slot of the same name without the suffix, and QFETCH there
    // reads the columns by name.
    void typeRules_data();
    void typeRules();
    void startup_data();
    void startup();
    void startupWithReadOnlySettings();
    void typeChoice();
    void useJoystick();
    void players();
    void readOnlySettings_data();
    void readOnlySettings();
    void captions();
    void closing_data();
    void closing();

private:
    // The template after starting with no settings file.
    QStringList m_emptyStart;
};

namespace {

// Builds the exact bytes expected in the settings file, each line UTF-8 encoded and ended by CR
// LF, the last one included, so {"[Joystick]", "Joyset=2"} gives "[Joystick]\r\nJoyset=2\r\n".
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The template without the joystick's own lines, to see that no other line moves.
QStringList withoutJoystickLines(QStringList lines)
{
    // The three indexes must lie inside the list, which holds the 59 lines checked in
    // initTestCase.
    for (int n : {JoystickOptions::JoysetLine, JoystickOptions::ExjoyLine, JoystickOptions::PlayersLine})
        lines[n] = u"<joystick>"_s;
    return lines;
}

// A click on the indicator, as the text may not reach the middle of the control.
void clickOn(QWidget *button)
{
    // An x of 6 pixels lands near the left edge, where the indicator sits, at half the height; the
    // empty modifier set makes it a plain left click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

QStringList joystickLines(const ProgramFixture &f)
{
    return {f.program().context().optionLines.line(9), f.program().context().optionLines.line(10),
        f.program().context().optionLines.line(11)};
}

} // namespace

void TestJoystick::initTestCase()
{
    // Starting with no settings file gives the baseline, and the count of 59 guards the indexes
    // that later cases write into.
    ProgramFixture f;
    QVERIFY(f.start());
    m_emptyStart = f.program().context().optionLines.lines();
    QCOMPARE(m_emptyStart.size(), 59);
}

void TestJoystick::typeRules_data()
{
    // stored is the raw Joyset number, item the combo index selectedType maps it to, and line the
    // text joysetText builds from that item.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("SEGA/ISA") << 0 << 0 << u"-joyset 0"_s;
    QTest::newRow("SNESPAD-LPT1") << 2 << 2 << u"-joyset 2"_s;
    QTest::newRow("SNESPAD-LPT3") << 4 << 4 << u"-joyset 4"_s;
    // Item 5 is the last item, and its line is a single blank instead of a -joyset flag.
    QTest::newRow("Otro Tipo: one blank") << 5 << 5 << u" "_s;
    // An index that names no item selects nothing, and the line carries that -1.
    QTest::newRow("past the end") << 6 << -1 << u"-joyset -1"_s;
    QTest::newRow("negative") << -1 << -1 << u"-joyset -1"_s;
    // The largest int also maps to -1, so the range check holds at the top of int.
    QTest::newRow("huge") << 2147483647 << -1 << u"-joyset -1"_s;
}

void TestJoystick::typeRules()
{
    QFETCH(int, stored);
    QFETCH(int, item);
    QFETCH(QString, line);
    // The two calls are checked separately, so a -1 item must still yield "-joyset -1" from
    // joysetText.
    QCOMPARE(JoystickOptions::selectedType(stored), item);
    QCOMPARE(JoystickOptions::joysetText(item), line);
}

void TestJoystick::startup_data()
{
    QTest::addColumn<QStringList>("keys"); // [Joystick] lines; empty: no settings file
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<bool>("player1Joystick");
    QTest::addColumn<QStringList>("lines"); // lines 9, 10, 11
    QTest::addColumn<QStringList>("keysAfter"); // [Joystick] lines after start-up

    const QStringList none;
    // With no file the defaults are item 5, the box cleared and player 2 on the joystick, giving "
    // ", "" and "-2pj", and no file is created.
    QTest::newRow("no settings file")
        << none << 5 << false << false << QStringList{u" "_s, u""_s, u"-2pj"_s} << none;
    const QStringList all{u"Joyset=2"_s, u"Activado=1"_s, u"Players=2"_s};
    // Players=2 selects player 1 on the joystick and writes -2pk, and the file bytes come back
    // exactly as stored.
    QTest::newRow("all chosen") << all << 2 << true << true
                                << QStringList{u"-joyset 2"_s, u"-exjoy"_s, u"-2pk"_s} << all;
    const QStringList first{u"Joyset=0"_s, u"Activado=0"_s, u"Players=1"_s};
    QTest::newRow("first items, off")
        << first << 0 << false << false << QStringList{u"-joyset 0"_s, u""_s, u"-2pj"_s} << first;
    const QStringList past{u"Joyset=6"_s};
    QTest::newRow("type past the end")
        << past << -1 << false << false << QStringList{u"-joyset -1"_s, u""_s, u"-2pj"_s} << past;
    // Text that is no number reads as the default.
    const QStringList garbage{u"Joyset=dos"_s, u"Activado=si"_s, u"Players=uno"_s};
    QTest::newRow("words") << garbage << 5 << false << false << QStringList{u" "_s, u""_s, u"-2pj"_s}
                           << garbage;
    const QStringList decimals{u"Joyset=1.5"_s, u"Activado=1.0"_s, u"Players=2.0"_s};
    // Decimal text is not read as an integer either, so each key falls back to its default just as
    // words do.
    QTest::newRow("decimals") << decimals << 5 << false << false << QStringList{u" "_s, u""_s, u"-2pj"_s}
                              << decimals;
    // A player value other than 1 or 2 keeps the designed choice.
    const QStringList three{u"Players=3"_s, u"Players=2"_s};
    QTest::newRow("players 3, first key wins")
        << three << 5 << false << false << QStringList{u" "_s, u""_s, u"-2pj"_s} << three;
    // Any non-zero number ticks the box; its click handling stores "1" in its place. The padded
    // player already reads as the "2" stored again, so its line stays as it is.
    QTest::newRow("Activado=7, padded player")
        << QStringList{u"Activado = 7"_s, u"Players= 2 "_s} << 5 << true << true
        << QStringList{u" "_s, u"-exjoy"_s, u"-2pk"_s} << QStringList{u"Activado =1"_s, u"Players= 2 "_s};
}

void TestJoystick::startup()
{
    QFETCH(QStringList, keys);
    QFETCH(int, item);
    QFETCH(bool, inUse);
    QFETCH(bool, player1Joystick);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, keysAfter);

    ProgramFixture f;
    // An empty keys list means no settings file at all, not an empty [Joystick] section.
    if (!keys.isEmpty())
        f.setIni(QStringList{u"[Joystick]"_s} + keys);
    QVERIFY(f.start());
    JoystickDialog *joy = f.program().joystickDialog();
    ControlsDialog *controls = f.program().controlsDialog();

    QCOMPARE(joy->typeCombo->currentIndex(), item);
    QCOMPARE(controls->useJoystickCheck->isChecked(), inUse);
    QCOMPARE(controls->player1JoystickRadio->isChecked(), player1Joystick);
    // The two radio buttons are exclusive, so player 2's state must be the negation of player 1's.
    QCOMPARE(controls->player2JoystickRadio->isChecked(), !player1Joystick);
    QCOMPARE(joystickLines(f), lines);
    // Every line outside 9 to 11 must equal the no-file baseline, whatever keys were stored.
    QCOMPARE(
        withoutJoystickLines(f.program().context().optionLines.lines()), withoutJoystickLines(m_emptyStart));
    // Checking for absence, not for empty bytes, shows that start-up creates no file when none
    // existed.
    if (keys.isEmpty())
        QVERIFY(!QFile::exists(f.iniPath()));
    else
        QCOMPARE(f.iniBytes(), crlf(QStringList{u"[Joystick]"_s} + keysAfter));
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestJoystick::startupWithReadOnlySettings()
{
    // The click handling run at start-up cannot store its key again; the error is shown, and
    // the lines still follow the stored settings. (Stored as "01" and "02", so that storing
    // "1" and "2" changes the file: a write of the value already there is no write.)
    ProgramFixture f;
    // setIni writes the file before its permissions drop, so the keys can be read but not
    // rewritten.
    f.setIni({u"[Joystick]"_s, u"Activado=01"_s, u"Players=02"_s});
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);
    QVERIFY(f.start());
    const QString unableToWrite = u"Unable to write to "_s + f.iniPath();
    // One error for each key start-up tries to store again, Activado and Players.
    QCOMPARE(f.dialogs.errors, (QStringList{unableToWrite, unableToWrite}));
    QCOMPARE(joystickLines(f), (QStringList{u" "_s, u"-exjoy"_s, u"-2pk"_s}));
    QVERIFY(f.program().controlsDialog()->useJoystickCheck->isChecked());
    QVERIFY(f.program().controlsDialog()->player1JoystickRadio->isChecked());
}

void TestJoystick::typeChoice()
{
    ProgramFixture f;
    QVERIFY(f.start());
    JoystickDialog *joy = f.program().joystickDialog();
    QComboBox *combo = joy->typeCombo;
    joy->show();
    // Showing the dialog and focusing the combo lets the key clicks below move the selection as a
    // user would.
    combo->setFocus();

    // A selection made from code is no change.
    combo->setCurrentIndex(1);
    QVERIFY(!QFile::exists(f.iniPath()));
    QCOMPARE(f.program().context().optionLines.line(9), u" "_s);

    const struct
    {
        Qt::Key key;
        int item;
        const char *line;
    } steps[] = {
        {Qt::Key_Home, 0, "-joyset 0"},
        {Qt::Key_Down, 1, "-joyset 1"},
        {Qt::Key_Down, 2, "-joyset 2"}, // SNESPAD-LPT1
        {Qt::Key_End, 5, " "}, // Otro Tipo again
        {Qt::Key_Up, 4, "-joyset 4"},
    };
    for (const auto &step : steps) {
        QTest::keyClick(combo, step.key);
        QCOMPARE(combo->currentIndex(), step.item);
        QCOMPARE(f.program().context().optionLines.line(9), QString::fromLatin1(step.line));
        // Joyset is rewritten in place, so the file holds exactly one key after each step, and the
        // first press creates the file.
        QCOMPARE(f.iniBytes(), crlf({u"[Joystick]"_s, u"Joyset=%1"_s.arg(step.item)}));
        QCOMPARE(withoutJoystickLines(f.program().context().optionLines.lines()),
            withoutJoystickLines(m_emptyStart));
        QCOMPARE(f.program().context().optionLines.line(10), m_emptyStart.at(10));
        QCOMPARE(f.program().context().optionLines.line(11), m_emptyStart.at(11));
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestJoystick::useJoystick()
{
    ProgramFixture f;
    // Joyset and Players are stored first, so each click must add Activado after them and leave
    // both untouched.
    f.setIni({u"[Joystick]"_s, u"Joyset=3"_s, u"Players=2"_s});
    QVERIFY(f.start());
    ControlsDialog *controls = f.program().controlsDialog();
    controls->show();
    const QStringList before = f.program().context().optionLines.lines();

    // Once cleared, the line holds one blank, not the empty initial text.
    const struct
    {
        bool checked;
        const char *line;
        const char *stored;
    } clicks[] = {{true, "-exjoy", "1"}, {false, " ", "0"}, {true, "-exjoy", "1"}};
    for (const auto &click : clicks) {
        clickOn(controls->useJoystickCheck);
        QCOMPARE(controls->useJoystickCheck->isChecked(), click.checked);
        QCOMPARE(f.program().context().optionLines.line(10), QString::fromLatin1(click.line));
        // Activado is appended once and then rewritten in place, never duplicated.
        QCOMPARE(f.iniBytes(),
            crlf({u"[Joystick]"_s, u"Joyset=3"_s, u"Players=2"_s,
                u"Activado="_s + QLatin1String(click.stored)}));
        QStringList expected = before;
        expected[10] = QString::fromLatin1(click.line);
        QCOMPARE(f.program().context().optionLines.lines(), expected);
        // The three settings are independent.
        QVERIFY(controls->playersGroup->isEnabled() && controls->player1JoystickRadio->isChecked());
        QVERIFY(f.program().joystickDialog()->typeCombo->isEnabled());
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestJoystick::players()
{
    ProgramFixture f;
    QVERIFY(f.start());
    ControlsDialog *controls = f.program().controlsDialog();
    controls->show();

    // Selecting the button already selected changes nothing.
    clickOn(controls->player2JoystickRadio);
    // The default already checks this button, so the click emits no change: no file appears and
    // the template equals the baseline.
    QVERIFY(controls->player2JoystickRadio->isChecked());
    QVERIFY(!QFile::exists(f.iniPath()));
    QCOMPARE(f.program().context().optionLines.lines(), m_emptyStart);

    // Player 1 on the joystick stores 2 and writes -2pk; player 2 on the joystick stores 1 and
    // writes -2pj.
    const struct
    {
        QRadioButton *button;
        const char *line;
        const char *stored;
    } clicks[] = {{controls->player1JoystickRadio, "-2pk", "2"},
        {controls->player2JoystickRadio, "-2pj", "1"}, {controls->player1JoystickRadio, "-2pk", "2"}};
    for (const auto &click : clicks) {
        clickOn(click.button);
        QVERIFY(click.button->isChecked());
        // Players is the only key and is rewritten in place on each click.
        QCOMPARE(f.iniBytes(), crlf({u"[Joystick]"_s, u"Players="_s + QLatin1String(click.stored)}));
        QStringList expected = m_emptyStart;
        expected[11] = QString::fromLatin1(click.line);
        QCOMPARE(f.program().context().optionLines.lines(), expected);
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestJoystick::readOnlySettings_data()
{
    // control holds an object name; findChild looks it up for the two controls-dialog rows, while
    // the combo is reached through its own dialog.
    QTest::addColumn<QString>("control");
    QTest::newRow("type list") << u"typeCombo"_s;
    QTest::newRow("use joystick") << u"useJoystickCheck"_s;
    QTest::newRow("player 1 joystick") << u"player1JoystickRadio"_s;
}

void TestJoystick::readOnlySettings()
{
    // The failed write ends the handling before its line changes.
    QFETCH(QString, control);
    ProgramFixture f;
    // Each action changes a stored value: End moves the type from item 2 to item 5, and the check
    // box and the player 1 radio each go from cleared to set.
    f.setIni({u"[Joystick]"_s, u"Joyset=2"_s, u"Players=1"_s});
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);
    QVERIFY(f.start());
    // Start-up reports nothing here, so the single error checked below comes from the action
    // alone.
    QVERIFY(f.dialogs.errors.isEmpty());
    const QByteArray iniBefore = f.iniBytes();
    const QStringList before = f.program().context().optionLines.lines();

    JoystickDialog *joy = f.program().joystickDialog();
    ControlsDialog *controls = f.program().controlsDialog();
    if (control == u"typeCombo"_s) {
        joy->show();
        QTest::keyClick(joy->typeCombo, Qt::Key_End);
    } else {
        controls->show();
        clickOn(controls->findChild<QWidget *>(control));
    }
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    // Both the template and the file bytes must equal what they were before the action.
    QCOMPARE(f.program().context().optionLines.lines(), before);
    QCOMPARE(f.iniBytes(), iniBefore);
}

void TestJoystick::captions()
{
    ProgramFixture f;
    QVERIFY(f.start());
    JoystickDialog *joy = f.program().joystickDialog();
    ControlsDialog *controls = f.program().controlsDialog();

    // Comparisons are exact, so spacing and accents in each caption must match.
    QCOMPARE(joy->windowTitle(), u"Configurar Joystick"_s);
    QCOMPARE(joy->typeLabel->text(), u"Tipo de Joystick"_s);
    QCOMPARE(joy->okButton->text(), u"Aceptar"_s);
    QStringList items;
    for (int i = 0; i < joy->typeCombo->count(); ++i)
        items << joy->typeCombo->itemText(i);
    QCOMPARE(items,
        (QStringList{u"SEGA/ISA"_s, u"SEGA2/PCI"_s, u"SNESPAD-LPT1"_s, u"SNESPAD-LPT2"_s, u"SNESPAD-LPT3"_s,
            u"Otro Tipo"_s}));
    // The combo takes no typed text, only its six items.
    QVERIFY(!joy->typeCombo->isEditable());

    QCOMPARE(controls->windowTitle(), u"Configuración de Controles"_s);
    QCOMPARE(controls->useJoystickCheck->text(), u"Usar Joystick"_s);
    QCOMPARE(controls->useJoystickCheck->toolTip(),
        u"El activar el uso de Joystick puede\nbajar la velocidad de Emulacion."_s);
    QCOMPARE(controls->useJoystickCheck->statusTip(), u"Puede bajar velocidad de Emulacion"_s);
    QCOMPARE(controls->playersGroup->title(), u"Configurar Player 1 y 2"_s);
    QCOMPARE(controls->player2JoystickRadio->text(), u"Player 1Teclado / Player 2 Joystick"_s);
    QCOMPARE(controls->player1JoystickRadio->text(), u"Player 1 Joystick / Player 2 Teclado"_s);
    QCOMPARE(controls->okButton->text(), u"Aceptar"_s);
    // The keyboard-first button is laid out above the joystick-first one.
    QVERIFY(controls->player2JoystickRadio->y() < controls->player1JoystickRadio->y());

    // A caption row applied again reaches the registered control.
    f.captions().setRow(MessageRow::JoystickThenKeyboard, u"Player 1 Joystick / Player 2 Keyboard"_s);
    // apply pushes the changed row to the controls registered for it, and the player 1 joystick
    // radio is registered under MessageRow::JoystickThenKeyboard.
    f.captions().apply();
    QCOMPARE(controls->player1JoystickRadio->text(), u"Player 1 Joystick / Player 2 Keyboard"_s);
}

void TestJoystick::closing_data()
{
    QTest::addColumn<bool>("joystick"); // the joystick dialog, else the controls dialog
    QTest::addColumn<bool>("escape");
    QTest::newRow("joystick, Aceptar") << true << false;
    QTest::newRow("joystick, Escape") << true << true;
    QTest::newRow("controls, Aceptar") << false << false;
    QTest::newRow("controls, Escape") << false << true;
}

void TestJoystick::closing()
{
    QFETCH(bool, joystick);
    QFETCH(bool, escape);
    ProgramFixture f;
    QVERIFY(f.start());
    // The cast gives both branches of the conditional the same QDialog pointer type.
    QDialog *dialog
        = joystick ? static_cast<QDialog *>(f.program().joystickDialog()) : f.program().controlsDialog();
    QPushButton *okButton
        = joystick ? f.program().joystickDialog()->okButton : f.program().controlsDialog()->okButton;
    dialog->show();
    // Waiting for exposure makes sure the window is on screen before the key or click is
    // delivered.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(okButton, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Both Escape and Aceptar end with Accepted, so in these dialogs Escape is no rejection.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(f.dialogs.shown.isEmpty());
}

// QTEST_MAIN supplies main, which creates the application and runs every slot; the moc include
// supplies the Q_OBJECT code for the class declared here.
QTEST_MAIN(TestJoystick)
#include "tst_joystick.moc"
