#include "ProgramFixture.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/language/MessageTable.h"
#include "ui/settings/OtherSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The other settings dialog: its keys, its lines of the option template and the
// compression options the archive commands read.
class TestOtherSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startup_data();
    void startup();
    void startupKeepsGarbageItDoesNotRewrite();
    void checkBoxChanges_data();
    void checkBoxChanges();
    void gameBoyModes();
    void backgroundPicture();
    void levelField();
    void readOnlySettings();
    void captions();
    void closingKeepsState();
};

namespace {

// Default value for readString, so a key missing from the file can be told apart from one stored
// empty.
const QString Absent = u"<absent>"_s;

QString stored(const ProgramFixture &f, const QString &section, const QString &key)
{
    // Opens the file afresh on every call, so each check sees what is on disk at that moment.
    return ProfileFile(f.iniPath()).readString(section, key, Absent);
}

QStringList lines(const ProgramFixture &f)
{
    return f.program().context().optionLines.lines();
}

OtherSettingsDialog *otherSettings(const ProgramFixture &f)
{
    return f.program().otherSettingsDialog();
}

// Check states as "0" and "1": delay, sync, CRC, delete ROM, no folders, background, ask
// for the name.
QString boxStates(const OtherSettingsDialog *d)
{
    QString states;
    for (const QCheckBox *box : {d->delayCheck, d->disableSyncCheck, d->crcCheck, d->deleteRomCheck,
             d->omitFoldersCheck, d->backgroundCheck, d->askNameCheck})
        states += box->isChecked() ? u'1' : u'0';
    return states;
}

// Returns the 1-based mode of the single checked button (1 autodetect up to 4 force Super), 0 when
// none is checked and -1 when more than one is.
int selectedMode(const OtherSettingsDialog *d)
{
    const QRadioButton *radios[]
        = {d->autodetectRadio, d->forceColorRadio, d->forceGameBoyRadio, d->forceSuperRadio};
    int mode = 0;
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->isChecked()) {
            if (mode != 0)
                return -1; // more than one
            mode = i + 1;
        }
    }
    return mode;
}

// Every line but `except` is as in `before`.
bool othersUnchanged(const QStringList &before, const QStringList &after, int except)
{
    // A change in length counts as a change.
    if (before.size() != after.size())
        return false;
    for (int i = 0; i < before.size(); ++i) {
        // An except of -1 matches no index, so every line is compared.
        if (i != except && before.at(i) != after.at(i))
            return false;
    }
    return true;
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // Focus first so the key clicks reach the edit; selectAll makes the typed text replace the old
    // content instead of adding to it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

void TestOtherSettings::startup_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QStringList>("ownLines"); // lines 24, 25, 26, 28, 29
    QTest::addColumn<QString>("boxes"); // as boxStates() gives them
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("path");

    // Initial texts when nothing is stored: "-nodelay" without the blank that delayText(false)
    // gives, empty sync and mode lines, and " " for the background. Boxes "0000101" mean only no
    // folders and ask for the name start ticked.
    const QStringList defaults{u"-nodelay"_s, QString(), u"-nocrc"_s, QString(), u" "_s};
    QTest::newRow("no settings file")
        << QStringList() << defaults << u"0000101"_s << 1 << u"6"_s << QString();
    QTest::newRow("sections without keys") << QStringList{u"[OtrasConfig]"_s, u"[ZipOptions]"_s} << defaults
                                           << u"0000101"_s << 1 << u"6"_s << QString();
    // Subdir=0 and ?=0 clear the two boxes designed ticked, giving "1111010"; the picture path
    // with blanks goes into the line unquoted.
    QTest::newRow("everything on") << QStringList{u"[OtrasConfig]"_s, u"Delay=1"_s, u"DisableSynk=1"_s,
        u"CheckCrc=1"_s, u"Fondo=1"_s, u"FondoF=/home/u/my pics/bg.bmp"_s, u"GBmodos=4"_s, u"[ZipOptions]"_s,
        u"Subdir=0"_s, u"DelRom=1"_s, u"?=0"_s, u"Nivel=9"_s}
                                   << QStringList{u"-delay "_s, u"-ifreq 0"_s, u"-crc"_s, u"-sgb "_s,
                                          u"-bg /home/u/my pics/bg.bmp"_s}
                                   << u"1111010"_s << 4 << u"9"_s << u"/home/u/my pics/bg.bmp"_s;
    QTest::newRow("stored zeros keep the initial texts")
        << QStringList{u"[OtrasConfig]"_s, u"Delay=0"_s, u"DisableSynk=0"_s, u"CheckCrc=0"_s, u"Fondo=0"_s,
               u"FondoF=/p/bg.gif"_s, u"GBmodos=1"_s, u"[ZipOptions]"_s, u"Subdir=1"_s, u"DelRom=0"_s,
               u"?=1"_s, u"Nivel=6"_s}
        << defaults << u"0000101"_s << 1 << u"6"_s << u"/p/bg.gif"_s;
    QTest::newRow("force colour") << QStringList{u"[OtrasConfig]"_s, u"GBmodos=2"_s}
                                  << QStringList{u"-nodelay"_s, QString(), u"-nocrc"_s, u"-cgb "_s, u" "_s}
                                  << u"0000101"_s << 2 << u"6"_s << QString();
    QTest::newRow("force Game Boy") << QStringList{u"[OtrasConfig]"_s, u"GBmodos=3"_s}
                                    << QStringList{u"-nodelay"_s, QString(), u"-nocrc"_s, u"-gb "_s, u" "_s}
                                    << u"0000101"_s << 3 << u"6"_s << QString();
    QTest::newRow("background without a path leaves the line empty")
        << QStringList{u"[OtrasConfig]"_s, u"Fondo=1"_s}
        << QStringList{u"-nodelay"_s, QString(), u"-nocrc"_s, QString(), QString()} << u"0000111"_s << 1
        << u"6"_s << QString();
    // At start-up a one-character path is enough for a "-bg" line.
    QTest::newRow("stored one-character path is used")
        << QStringList{u"[OtrasConfig]"_s, u"Fondo=1"_s, u"FondoF=x"_s}
        << QStringList{u"-nodelay"_s, QString(), u"-nocrc"_s, QString(), u"-bg x"_s} << u"0000111"_s << 1
        << u"6"_s << u"x"_s;
    QTest::newRow("garbage values") << QStringList{u"[OtrasConfig]"_s, u"Delay=yes"_s, u"DisableSynk=2"_s,
        u"CheckCrc=-1"_s, u"Fondo=on"_s, u"GBmodos=7"_s, u"[ZipOptions]"_s, u"Subdir=junk"_s, u"DelRom=0x1"_s,
        u"?="_s, u"Nivel=abc"_s} << QStringList{u"-nodelay"_s, u"-ifreq 0"_s, u"-crc"_s, QString(), u" "_s}
                                    << u"0110101"_s << 1 << u"abc"_s << QString();
    // A model of 0 or a non-number selects autodetect and leaves the initial lines.
    QTest::newRow("model zero") << QStringList{u"[OtrasConfig]"_s, u"GBmodos=0"_s} << defaults << u"0000101"_s
                                << 1 << u"6"_s << QString();
    QTest::newRow("model not a number") << QStringList{u"[OtrasConfig]"_s, u"GBmodos=gb"_s} << defaults
                                        << u"0000101"_s << 1 << u"6"_s << QString();
    // Section and key names match in any case, and the quotes around the level are stripped,
    // giving 3.
    QTest::newRow("names in other case, quoted level")
        << QStringList{u"[otrasconfig]"_s, u"DELAY=1"_s, u"[zipoptions]"_s, u"nivel=\"3\""_s}
        << QStringList{u"-delay "_s, QString(), u"-nocrc"_s, QString(), u" "_s} << u"1000101"_s << 1 << u"3"_s
        << QString();
}

void TestOtherSettings::startup()
{
    QFETCH(QStringList, ini);
    QFETCH(QStringList, ownLines);
    QFETCH(QString, boxes);
    QFETCH(int, mode);
    QFETCH(QString, level);
    QFETCH(QString, path);

    ProgramFixture f;
    if (!ini.isEmpty())
        f.setIni(ini);
    QVERIFY(f.start());
    const QStringList l = lines(f);
    // The template keeps its full line count.
    QCOMPARE(l.size(), ConfigTemplate::LineCount);
    QCOMPARE((QStringList{l.at(24), l.at(25), l.at(26), l.at(28), l.at(29)}), ownLines);
    // The neighbours no one owns keep their initial text.
    const QStringList initial = ConfigTemplate::initialLines();
    for (int n : {27, 30, 33})
        QCOMPARE(l.at(n), initial.at(n));

    const OtherSettingsDialog *d = otherSettings(f);
    QCOMPARE(boxStates(d), boxes);
    QCOMPARE(selectedMode(d), mode);
    QCOMPARE(d->levelCombo->currentText(), level);
    QCOMPARE(d->backgroundPathEdit->text(), path);
    QVERIFY(f.dialogs.errors.isEmpty());
    // Reading at start-up never creates the settings file.
    if (ini.isEmpty())
        QVERIFY(!QFile::exists(f.iniPath()));
}

void TestOtherSettings::startupKeepsGarbageItDoesNotRewrite()
{
    // Only a box that changes state rewrites its key; a model out of range stays stored until a
    // button is chosen, and the level is never written at start-up.
    ProgramFixture f;
    f.setIni({u"[OtrasConfig]"_s, u"Delay=yes"_s, u"DisableSynk=2"_s, u"GBmodos=7"_s, u"[ZipOptions]"_s,
        u"Nivel=abc"_s});
    QVERIFY(f.start());
    QCOMPARE(stored(f, u"OtrasConfig"_s, u"Delay"_s), u"yes"_s);
    // DisableSynk=2 reads as on while the box is designed clear, so its state changed and the key
    // was rewritten as 1; Delay=yes reads as off, the designed state, and stays as stored.
    QCOMPARE(stored(f, u"OtrasConfig"_s, u"DisableSynk"_s), u"1"_s);
    QCOMPARE(stored(f, u"OtrasConfig"_s, u"GBmodos"_s), u"7"_s);
    QCOMPARE(stored(f, u"ZipOptions"_s, u"Nivel"_s), u"abc"_s);
    // The unreadable level falls back to 6 for the archive commands without being rewritten.
    QCOMPARE(otherSettings(f)->compressionLevel(), 6);

    otherSettings(f)->forceGameBoyRadio->click();
    QCOMPARE(stored(f, u"OtrasConfig"_s, u"GBmodos"_s), u"3"_s);
    QCOMPARE(lines(f).at(28), u"-gb "_s);
}

void TestOtherSettings::checkBoxChanges_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("line"); // -1: the box owns no line
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("cleared");
    // Boxes that own a line write the ticked or cleared text from OtherOptions; the three
    // ZipOptions boxes only store their key.
    QTest::newRow("delay") << u"delayCheck"_s << u"OtrasConfig"_s << u"Delay"_s << 24 << u"-delay "_s
                           << u"-nodelay "_s;
    QTest::newRow("sync") << u"disableSyncCheck"_s << u"OtrasConfig"_s << u"DisableSynk"_s << 25
                          << u"-ifreq 0"_s << u" "_s;
    QTest::newRow("crc") << u"crcCheck"_s << u"OtrasConfig"_s << u"CheckCrc"_s << 26 << u"-crc"_s
                         << u"-nocrc"_s;
    QTest::newRow("delete ROM") << u"deleteRomCheck"_s << u"ZipOptions"_s << u"DelRom"_s << -1 << QString()
                                << QString();
    QTest::newRow("no directories") << u"omitFoldersCheck"_s << u"ZipOptions"_s << u"Subdir"_s << -1
                                    << QString() << QString();
    QTest::newRow("ask for name") << u"askNameCheck"_s << u"ZipOptions"_s << u"?"_s << -1 << QString()
                                  << QString();
}

void TestOtherSettings::checkBoxChanges()
{
    QFETCH(QString, box);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, line);
    QFETCH(QString, ticked);
    QFETCH(QString, cleared);

    ProgramFixture f;
    QVERIFY(f.start());
    QCheckBox *control = otherSettings(f)->findChild<QCheckBox *>(box);
    QVERIFY(control);
    // On a fresh start with no file nothing is stored until a control changes.
    QCOMPARE(stored(f, section, key), Absent);

    // Three clicks from the designed state: changed, back, changed again.
    const bool designed = control->isChecked();
    QString firstText;
    for (int click = 1; click <= 3; ++click) {
        const QStringList before = lines(f);
        control->click();
        // Odd clicks leave the designed state and even clicks return to it.
        const bool state = click % 2 == 1 ? !designed : designed;
        QCOMPARE(control->isChecked(), state);
        QCOMPARE(stored(f, section, key), state ? u"1"_s : u"0"_s);
        const QStringList after = lines(f);
        // For ZipOptions boxes line is -1, so othersUnchanged compares every line and the box must
        // not touch the template.
        QVERIFY(othersUnchanged(before, after, line));
        if (line >= 0)
            QCOMPARE(after.at(line), state ? ticked : cleared);
        if (click == 1 && line >= 0)
            firstText = after.at(line);
        // The third click must give the first click's text; delay's second click gives "-nodelay
        // ", not the initial "-nodelay".
        if (click == 3 && line >= 0)
            QCOMPARE(after.at(line), firstText);
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestOtherSettings::gameBoyModes()
{
    ProgramFixture f;
    QVERIFY(f.start());
    OtherSettingsDialog *d = otherSettings(f);
    const std::pair<QRadioButton *, QString> steps[] = {{d->forceColorRadio, u"-cgb "_s},
        {d->forceGameBoyRadio, u"-gb "_s}, {d->forceSuperRadio, u"-sgb "_s}, {d->autodetectRadio, u" "_s},
        {d->forceGameBoyRadio, u"-gb "_s}};
    // The buttons in mode order, by object name.
    const QStringList radioNames{
        u"autodetectRadio"_s, u"forceColorRadio"_s, u"forceGameBoyRadio"_s, u"forceSuperRadio"_s};
    for (const auto &[radio, text] : steps) {
        const QStringList before = lines(f);
        radio->click();
        QVERIFY(radio->isChecked());
        const int mode = selectedMode(d);
        // radioNames.value(mode - 1) gives an empty name for a mode of 0 or -1, so no checked
        // button or two checked buttons fail here.
        QCOMPARE(radio->objectName(), radioNames.value(mode - 1));
        // GBmodos holds the mode number, 1 to 4.
        QCOMPARE(stored(f, u"OtrasConfig"_s, u"GBmodos"_s), QString::number(mode));
        QCOMPARE(lines(f).at(28), text);
        QVERIFY(othersUnchanged(before, lines(f), 28));
    }
    // Clicking the selected button again changes nothing.
    const QByteArray ini = f.iniBytes();
    // Clicking a checked radio button does not clear it, so no write follows.
    d->forceGameBoyRadio->click();
    QCOMPARE(f.iniBytes(), ini);
    QCOMPARE(selectedMode(d), 3);
}

void TestOtherSettings::backgroundPicture()
{
    ProgramFixture f;
    QVERIFY(f.start());
    OtherSettingsDialog *d = otherSettings(f);
    const QString section = u"OtrasConfig"_s;
    // The background line starts as " ".
    QCOMPARE(lines(f).at(29), u" "_s);

    // Ticked with an empty field: stored, line left alone.
    d->backgroundCheck->click();
    QCOMPARE(stored(f, section, u"Fondo"_s), u"1"_s);
    QCOMPARE(lines(f).at(29), u" "_s);

    // A single typed character is never a path; typing stops there.
    typeInto(d->backgroundPathEdit, u"xy"_s);
    QCOMPARE(d->backgroundPathEdit->text(), u"x"_s);
    d->backgroundCheck->click();
    // Clearing and ticking again with the one-character field still leaves " ", and that character
    // is never stored as FondoF.
    QCOMPARE(lines(f).at(29), u" "_s);
    d->backgroundCheck->click();
    QCOMPARE(lines(f).at(29), u" "_s);
    QCOMPARE(stored(f, section, u"FondoF"_s), Absent);

    // A picture chosen while the box is ticked goes into the line at once.
    const QString picture = u"/home/u/my pics/fondo 1.bmp"_s;
    // The fixture's open-file dialog returns the queued answers in order.
    f.dialogs.openFileAnswers.enqueue(picture);
    QStringList before = lines(f);
    d->browseBackgroundButton->click();
    // Three filters, with the combined one, index 2, preselected.
    QCOMPARE(f.dialogs.lastOpenFileFilters,
        (QStringList{u"Bitmaps (*.bmp)"_s, u"Gif (*.gif)"_s, u"(Bitmaps, gif) (*.bmp *.gif)"_s}));
    QCOMPARE(f.dialogs.lastOpenFileSelected, 2);
    // With no picture yet, the dialog opens in the listed folder (here the program folder).
    QCOMPARE(f.dialogs.lastOpenFileFolder, f.dir() + u'/');
    QCOMPARE(d->backgroundPathEdit->text(), picture);
    QCOMPARE(stored(f, section, u"FondoF"_s), picture);
    QCOMPARE(stored(f, section, u"Fondo"_s), u"1"_s);
    QCOMPARE(lines(f).at(29), u"-bg "_s + picture);
    QVERIFY(othersUnchanged(before, lines(f), 29));
    // Typing after a chosen path cannot make it longer.
    d->backgroundPathEdit->setFocus();
    // end(false) moves the cursor to the end without selecting, so the keys below are appended
    // rather than replacing the path.
    d->backgroundPathEdit->end(false);
    QTest::keyClicks(d->backgroundPathEdit, u"ZZ -cheat X"_s);
    // The field refuses every extra character, so nothing can be appended after a chosen path.
    QCOMPARE(d->backgroundPathEdit->text(), picture);

    // Off and on again.
    d->backgroundCheck->click();
    QCOMPARE(lines(f).at(29), u" "_s);
    QCOMPARE(stored(f, section, u"Fondo"_s), u"0"_s);
    d->backgroundCheck->click();
    QCOMPARE(lines(f).at(29), u"-bg "_s + picture);

    // Chosen while the box is clear: stored and shown, the box stays clear.
    d->backgroundCheck->click();
    const QString other = u"/p/b.gif"_s;
    f.dialogs.openFileAnswers.enqueue(other);
    d->browseBackgroundButton->click();
    // Once a picture is stored, the browser opens in its folder: the path without the file name
    // and without the trailing "/" used for the program folder.
    QCOMPARE(f.dialogs.lastOpenFileFolder, u"/home/u/my pics"_s);
    QVERIFY(!d->backgroundCheck->isChecked());
    QCOMPARE(stored(f, section, u"FondoF"_s), other);
    QCOMPARE(stored(f, section, u"Fondo"_s), u"0"_s);
    QCOMPARE(lines(f).at(29), u" "_s);
    d->backgroundCheck->click();
    QCOMPARE(lines(f).at(29), u"-bg "_s + other);

    // Cancelled, or a name that would break the option file into two lines: nothing changes.
    const QByteArray ini = f.iniBytes();
    before = lines(f);
    // An empty answer means the chooser was cancelled.
    f.dialogs.openFileAnswers.enqueue(QString());
    d->browseBackgroundButton->click();
    // A name holding a line break is refused with one message quoting it, and nothing is recorded
    // as an error.
    f.dialogs.openFileAnswers.enqueue(u"/p/evil\n-cheat 0000.bmp"_s);
    d->browseBackgroundButton->click();
    QCOMPARE(f.iniBytes(), ini);
    QCOMPARE(lines(f), before);
    QCOMPARE(d->backgroundPathEdit->text(), other);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.at(0).contains(u"/p/evil\n-cheat 0000.bmp"_s));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestOtherSettings::levelField()
{
    ProgramFixture f;
    QVERIFY(f.start());
    OtherSettingsDialog *d = otherSettings(f);
    // Typing goes through the editable combo's own line edit.
    QLineEdit *edit = d->levelCombo->lineEdit();
    const QStringList before = lines(f);

    // Typed: one character at most, each change stored.
    typeInto(edit, u"34"_s);
    // The field keeps one character, so typing "34" leaves and stores 3.
    QCOMPARE(d->levelCombo->currentText(), u"3"_s);
    QCOMPARE(stored(f, u"ZipOptions"_s, u"Nivel"_s), u"3"_s);
    QCOMPARE(d->compressionLevel(), 3);

    // Emptied: stored empty; the compress command falls back to the default level.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The emptied field is stored as an empty value.
    QCOMPARE(stored(f, u"ZipOptions"_s, u"Nivel"_s), QString());
    QCOMPARE(d->compressionLevel(), 6);

    // Chosen from the list: the item after the designed "6".
    d->levelCombo->setFocus();
    QTest::keyClick(d->levelCombo, Qt::Key_Down);
    QCOMPARE(d->levelCombo->currentText(), u"7"_s);
    QCOMPARE(stored(f, u"ZipOptions"_s, u"Nivel"_s), u"7"_s);
    QCOMPARE(d->compressionLevel(), 7);

    // The compression options own no template line.
    QCOMPARE(lines(f), before);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestOtherSettings::readOnlySettings()
{
    // A second dialog made on the running program; it outlives the program, since the caption
    // rows now name its controls.
    std::unique_ptr<OtherSettingsDialog> second;
    ProgramFixture f;
    f.setIni({u"[OtrasConfig]"_s, u"Delay=1"_s, u"GBmodos=3"_s});
    QVERIFY(f.start());
    // Stored as "01", so that the new dialog's write of "1" changes the file and is refused (a
    // write of the value already there is no write).
    {
        const QByteArray stored = f.iniBytes();
        QVERIFY(stored.contains("Delay=1\r\n"));
        // The QFile is closed when the block ends, so the rewritten bytes are on disk before the
        // permissions change.
        QFile file(f.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(stored).replace("Delay=1\r\n", "Delay=01\r\n"));
    }
    // Owner read only, so any later write is refused.
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);
    const QByteArray ini = f.iniBytes();
    const QStringList unableToWrite{u"Unable to write to "_s + f.iniPath()};

    // Created on a settings file it cannot write: one error, and the controls and their
    // lines still follow the stored values.
    f.program().context().optionLines.replaceLine(24, u"-nodelay"_s);
    f.program().context().optionLines.replaceLine(28, QString());
    // The lambda gives the dialog the program folder for the picture browser.
    second = std::make_unique<OtherSettingsDialog>(f.program().context(), [&f] { return f.dir(); });
    // Exactly one error is reported, even though the dialog cannot write.
    QCOMPARE(f.dialogs.errors, unableToWrite);
    QVERIFY(second->delayCheck->isChecked());
    QVERIFY(second->forceGameBoyRadio->isChecked());
    QCOMPARE(lines(f).at(24), u"-delay "_s);
    QCOMPARE(lines(f).at(28), u"-gb "_s);

    // A change that cannot be stored is undone: control, file and template keep agreeing.
    OtherSettingsDialog *d = otherSettings(f);
    const QStringList before = lines(f);
    // Clears what the fixture recorded, runs one change and reports whether exactly the single
    // write error followed, logging anything else under the label what.
    const auto refused = [&](const char *what, const std::function<void()> &change) {
        f.dialogs.clear();
        change();
        if (f.dialogs.errors != unableToWrite)
            qWarning("%s: %s", what, qPrintable(f.dialogs.errors.join(u'|')));
        return f.dialogs.errors == unableToWrite;
    };
    // Each refused change puts its control back: the tick, the clear, the compression box, the
    // model button, the typed level (back to 6) and the chosen picture (the field stays empty).
    QVERIFY(refused("tick", [&] { d->disableSyncCheck->click(); }));
    QVERIFY(!d->disableSyncCheck->isChecked());
    QVERIFY(refused("clear", [&] { d->delayCheck->click(); }));
    QVERIFY(d->delayCheck->isChecked());
    QVERIFY(refused("compression box", [&] { d->omitFoldersCheck->click(); }));
    QVERIFY(d->omitFoldersCheck->isChecked());
    QVERIFY(refused("model", [&] { d->forceColorRadio->click(); }));
    QCOMPARE(selectedMode(d), 3);
    QVERIFY(refused("level", [&] { typeInto(d->levelCombo->lineEdit(), u"9"_s); }));
    QCOMPARE(d->levelCombo->currentText(), u"6"_s);
    QVERIFY(refused("picture", [&] {
        f.dialogs.openFileAnswers.enqueue(u"/p/bg.bmp"_s);
        d->browseBackgroundButton->click();
    }));
    QCOMPARE(d->backgroundPathEdit->text(), QString());

    // Template and file end as they began, since every refused change was undone.
    QCOMPARE(lines(f), before);
    QCOMPARE(f.iniBytes(), ini);
}

void TestOtherSettings::captions()
{
    ProgramFixture f;
    QVERIFY(f.start());
    const OtherSettingsDialog *d = otherSettings(f);
    const auto shown = [d]() -> QStringList {
        return {d->windowTitle(), d->backgroundGroup->title(), d->modeGroup->title(),
            d->autodetectRadio->text(), d->forceColorRadio->text(), d->forceGameBoyRadio->text(),
            d->forceSuperRadio->text(), d->compressionGroup->title(), d->levelLabel->text(),
            d->deleteRomCheck->text(), d->omitFoldersCheck->text(), d->askNameCheck->text(),
            d->okButton->text()};
    };
    // The 13 captions, in the order collected, are built-in rows 61 to 73.
    QCOMPARE(shown(), MessageTable::builtinRows().mid(61, 13));

    QStringList table;
    // Each row names its own index, so after apply() each caption must show its own row.
    for (int r = 0; r < 126; ++r)
        table << u"R%1"_s.arg(r);
    f.captions().setRows(table);
    f.captions().apply();
    QCOMPARE(shown(), table.mid(61, 13));
    // Not translated.
    QCOMPARE(d->delayCheck->text(), u"Delay Screen Refresh"_s);
    QCOMPARE(d->disableSyncCheck->text(), u"Disable Synk"_s);
    QCOMPARE(d->crcCheck->text(), u"Ckeck Rom Crc"_s);
    QCOMPARE(d->browseBackgroundButton->text(), u"..."_s);
    // The background box carries no text of its own.
    QCOMPARE(d->backgroundCheck->text(), QString());
}

void TestOtherSettings::closingKeepsState()
{
    ProgramFixture f;
    QVERIFY(f.start());
    OtherSettingsDialog *d = otherSettings(f);
    d->show();
    // Waits until the window is mapped, so the clicks and the Escape key reach a visible dialog.
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->delayCheck->click();
    d->okButton->click();
    QVERIFY(!d->isVisible());

    // Shown again, the controls keep their state; the file is not read again.
    f.setIni({u"[OtrasConfig]"_s, u"Delay=0"_s});
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(d->delayCheck->isChecked());
    // Escape only hides the dialog; there is nothing to drop, since each change was stored when it
    // was made.
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(lines(f).at(24), u"-delay "_s);
}

QTEST_MAIN(TestOtherSettings)
#include "tst_othersettings.moc"
