#include "ProgramFixture.h"
#include "core/common/PlatformPaths.h"
#include "core/settings/AudioVideoOptions.h"
#include "ui/settings/AudioVideoDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace Qt::StringLiterals;

using Lines = QMap<int, QString>;

// The audio/video dialog: its keys in Palvoreen.ini and its lines of the option template.
class TestAudioVideo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionTexts_data();
    void optionTexts();
    void startup_data();
    void startup();
    void change_data();
    void change();
    void offAndOnRestores_data();
    void offAndOnRestores();
    void recording();
    void languageApplied();
    void closes();
    void readOnlySettings_data();
    void readOnlySettings();
    void readOnlySettingsAtStartup();
};

namespace {

// The template lines the dialog owns.
const QList<int> Owned = {4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 46};

// Joins the lines in UTF-8 with CRLF after each one, the form the settings file is compared in; an
// empty list gives empty bytes.
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Returns the owned lines in the order of Owned, so comparisons hold fifteen entries.
QStringList ownedLines(const ProgramFixture &f)
{
    QStringList lines;
    for (int n : Owned)
        lines << f.program().context().optionLines.line(n);
    return lines;
}

// A change made by the user: a list choice, a track bar move or a click.
void userChange(AudioVideoDialog *d, const QString &control, int value)
{
    // setCurrentIndex does not emit activated, which only a user choice sends, so the signal is
    // emitted by hand.
    if (auto *combo = d->findChild<QComboBox *>(control)) {
        combo->setCurrentIndex(value);
        Q_EMIT combo->activated(value);
    } else if (auto *bar = d->findChild<QSlider *>(control)) {
        bar->setValue(value);
    } else if (auto *box = d->findChild<QCheckBox *>(control)) {
        // Any non-zero value ticks the box, and zero clears it.
        box->setChecked(value != 0);
    } else {
        QFAIL(qPrintable(u"no control "_s + control));
    }
}

// Placeholder for the recording folder in expected texts.
QString withSoundFolder(QString text)
{
    // The sound folder comes from PlatformPaths, so expected texts carry "<snd>" and are filled in
    // here.
    return text.replace(u"<snd>"_s, PlatformPaths::soundFolder());
}

} // namespace

void TestAudioVideo::optionTexts_data()
{
    using namespace AudioVideoOptions;
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    // The sound text keeps a trailing space.
    QTest::newRow("sound on") << QStringList{soundText(true)} << QStringList{u"-sound 1 "_s};
    QTest::newRow("sound off") << QStringList{soundText(false)} << QStringList{u"-sound 0 "_s};
    QTest::newRow("frame rate") << QStringList{frameRateText(2)} << QStringList{u"-uperiod 2"_s};
    QTest::newRow("channels none") << QStringList{channelText(-1)} << QStringList{u"-stereo -1"_s};
    QTest::newRow("volume") << QStringList{volumeText(15)} << QStringList{u"-vol 15"_s};
    QTest::newRow("resolution") << QStringList{resolutionText(5)} << QStringList{u"-video 5"_s};
    // Standard palette 0 and the out-of-range values 7 and -1 all give a single space, not an
    // empty line.
    QTest::newRow("palette standard") << QStringList{paletteText(0)} << QStringList{u" "_s};
    QTest::newRow("palette real") << QStringList{paletteText(1)}
                                  << QStringList{u"-dcs 1 #37372D #323228 #2D2D23 #28281E"_s};
    QTest::newRow("palette golden") << QStringList{paletteText(5)}
                                    << QStringList{u"-dcs 5 #93f19 #093209 #062506 #001600"_s};
    QTest::newRow("palette grey") << QStringList{paletteText(6)}
                                  << QStringList{u"-dcs 6 #3f3f3f #323232 #2c2c2c #1f1f1f"_s};
    QTest::newRow("palette outside") << QStringList{paletteText(7), paletteText(-1)}
                                     << QStringList{u" "_s, u" "_s};
    // Colour 0 gives four single spaces, one for each colour line.
    QTest::newRow("colours standard") << colourTexts(0) << QStringList{u" "_s, u" "_s, u" "_s, u" "_s};
    QTest::newRow("colours") << colourTexts(3)
                             << QStringList{u"-cs 3"_s, u"-bcs 3"_s, u"-scs 3"_s, u"-wcs 3"_s};
    QTest::newRow("colours none") << colourTexts(-1)
                                  << QStringList{u"-cs -1"_s, u"-bcs -1"_s, u"-scs -1"_s, u"-wcs -1"_s};
    // The four brightness lines come in the order bbr, sbr, wbr, br, all with the same value.
    QTest::newRow("brightness") << brightnessTexts(-100)
                                << QStringList{u"-bbr -100"_s, u"-sbr -100"_s, u"-wbr -100"_s, u"-br -100"_s};
    // Recording off gives a null string, not a space.
    QTest::newRow("recording off") << QStringList{recordingText(false, u"/d"_s, u"x"_s)}
                                   << QStringList{QString()};
    QTest::newRow("recording two words") << QStringList{recordingText(true, u"/d/snd"_s, u"mi tema"_s)}
                                         << QStringList{u"-logsnd /d/snd/mi_tema.snd "_s};
    // An empty name still gives a file name made of the extension alone.
    QTest::newRow("recording empty name")
        << QStringList{recordingText(true, u"/d"_s, QString())} << QStringList{u"-logsnd /d/.snd "_s};
    // Spaces, slashes and backslashes in the name become underscores while dots are kept, so
    // "../a\b" gives ".._a_b".
    QTest::newRow("recording separators") << QStringList{recordingText(true, u"/d"_s, u"../a\\b"_s)}
                                          << QStringList{u"-logsnd /d/.._a_b.snd "_s};
    // The last argument is the path separator, so the same builder gives a backslash path.
    QTest::newRow("recording windows") << QStringList{recordingText(true, u"c:\\sndfiles"_s, u"a b"_s, u'\\')}
                                       << QStringList{u"-logsnd c:\\sndfiles\\a_b.snd "_s};
}

void TestAudioVideo::optionTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    QCOMPARE(texts, expected);
}

// Each row gives the settings read at start, the fifteen owned lines it must produce, and the
// sound box, volume and brightness the dialog shows.
void TestAudioVideo::startup_data()
{
    QTest::addColumn<QStringList>("ini");
    // Lines 4, 5, 12, 13, 14, 15, 16 to 19, 20 to 23, 46.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("brightness");

    // With no file the defaults are sound on, volume 7, stereo 1, palette ";xxxxx", empty colour
    // lines and brightness 0.
    QTest::newRow("no settings file")
        << QStringList{}
        << QStringList{u"-sound 1 "_s, u"-uperiod 0"_s, u"-stereo 1"_s, u"-vol 7"_s, u"-video 0"_s,
               u";xxxxx"_s, QString(), QString(), QString(), QString(), u"-bbr 0"_s, u"-sbr 0"_s, u"-wbr 0"_s,
               u"-br 0"_s, QString()}
        << true << 7 << 0;
    QTest::newRow("stored") << QStringList{u"[Sonido]"_s, u"Volumen=12"_s, u"Activado=1"_s, u"Stereo=2"_s,
        u"[Video]"_s, u"Brillo=-40"_s, u"Resolucion=5"_s, u"Screen update frequency=2"_s, u"Color=3"_s,
        u"dcs=-dcs 3 #3f1212 #320c0c #250606 #1f0606"_s}
                            << QStringList{u"-sound 1 "_s, u"-uperiod 2"_s, u"-stereo 2"_s, u"-vol 12"_s,
                                   u"-video 5"_s, u"-dcs 3 #3f1212 #320c0c #250606 #1f0606"_s, u"-cs 3"_s,
                                   u"-bcs 3"_s, u"-scs 3"_s, u"-wcs 3"_s, u"-bbr -40"_s, u"-sbr -40"_s,
                                   u"-wbr -40"_s, u"-br -40"_s, QString()}
                            << true << 12 << -40;
    // The palette line is whatever was stored, even when it does not match the colour.
    QTest::newRow("sound off, standard colours")
        << QStringList{u"[Sonido]"_s, u"Activado=0"_s, u"Volumen=3"_s, u"Stereo=0"_s, u"[Video]"_s,
               u"Color=0"_s, u"dcs=-dcs 9 mine"_s}
        << QStringList{u"-sound 0 "_s, u"-uperiod 0"_s, u" "_s, u" "_s, u"-video 0"_s, u"-dcs 9 mine"_s,
               QString(), QString(), QString(), QString(), u"-bbr 0"_s, u"-sbr 0"_s, u"-wbr 0"_s, u"-br 0"_s,
               QString()}
        << false << 3 << 0;
    // Out-of-range values are clamped by the controls: volume 99 becomes 15 and brightness -500
    // becomes -100. Stereo 3, Resolucion 6 and Color 7 give -1, and frequency -1 passes through.
    QTest::newRow("out of range") << QStringList{u"[Sonido]"_s, u"Volumen=99"_s, u"Stereo=3"_s, u"[Video]"_s,
        u"Brillo=-500"_s, u"Resolucion=6"_s, u"Screen update frequency=-1"_s, u"Color=7"_s}
                                  << QStringList{u"-sound 1 "_s, u"-uperiod -1"_s, u"-stereo -1"_s,
                                         u"-vol 15"_s, u"-video -1"_s, u";xxxxx"_s, u"-cs -1"_s, u"-bcs -1"_s,
                                         u"-scs -1"_s, u"-wcs -1"_s, u"-bbr -100"_s, u"-sbr -100"_s,
                                         u"-wbr -100"_s, u"-br -100"_s, QString()}
                                  << true << 15 << -100;
    // Unreadable numbers take the defaults, yet " +20 " is read as 20; an empty dcs leaves the
    // palette line empty.
    QTest::newRow("garbage") << QStringList{u"[Sonido]"_s, u"Volumen=loud"_s, u"Activado=yes"_s, u"Stereo="_s,
        u"[Video]"_s, u"Brillo= +20 "_s, u"Resolucion=2x"_s, u"Color=abc"_s, u"dcs="_s}
                             << QStringList{u"-sound 1 "_s, u"-uperiod 0"_s, u"-stereo 1"_s, u"-vol 7"_s,
                                    u"-video 0"_s, QString(), QString(), QString(), QString(), QString(),
                                    u"-bbr 20"_s, u"-sbr 20"_s, u"-wbr 20"_s, u"-br 20"_s, QString()}
                             << true << 7 << 20;
}

void TestAudioVideo::startup()
{
    QFETCH(QStringList, ini);
    QFETCH(QStringList, lines);
    QFETCH(bool, sound);
    QFETCH(int, volume);
    QFETCH(int, brightness);
    ProgramFixture f;
    if (!ini.isEmpty())
        f.setIni(ini);
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();

    QCOMPARE(ownedLines(f), lines);
    QCOMPARE(d->soundCheck->isChecked(), sound);
    // The volume and channel controls are on only while sound is on.
    QCOMPARE(d->volumeSlider->isEnabled(), sound);
    QCOMPARE(d->channelsCombo->isEnabled(), sound);
    QCOMPARE(d->volumeSlider->value(), volume);
    QCOMPARE(d->brightnessSlider->value(), brightness);
    QCOMPARE(d->brightnessValueLabel->text(), QString::number(brightness));
    QVERIFY(!d->recordCheck->isChecked());
    QVERIFY(!d->recordingNameEdit->isEnabled());
    // The recording name starts as "Nombre", with the edit off because recording is off.
    QCOMPARE(d->recordingNameEdit->text(), u"Nombre"_s);
    // Start-up reads only: the file keeps even the values the controls could not take.
    QCOMPARE(f.iniBytes(), ini.isEmpty() ? QByteArray() : crlf(ini));
    // Start-up must not create the sound folder.
    QVERIFY(!QFileInfo::exists(PlatformPaths::soundFolder()));
    QVERIFY(f.dialogs.shown.isEmpty());
}

// Each row changes one control. ini is the whole file afterwards, since none existed, and lines
// lists only the lines that must change.
void TestAudioVideo::change_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("volume") << u"volumeSlider"_s << 3 << QStringList{u"[Sonido]"_s, u"Volumen=3"_s}
                            << Lines{{13, u"-vol 3"_s}};
    QTest::newRow("channels") << u"channelsCombo"_s << 2 << QStringList{u"[Sonido]"_s, u"Stereo=2"_s}
                              << Lines{{12, u"-stereo 2"_s}};
    QTest::newRow("frame rate") << u"frameRateCombo"_s << 1
                                << QStringList{u"[Video]"_s, u"Screen update frequency=1"_s}
                                << Lines{{5, u"-uperiod 1"_s}};
    QTest::newRow("resolution") << u"resolutionCombo"_s << 4 << QStringList{u"[Video]"_s, u"Resolucion=4"_s}
                                << Lines{{14, u"-video 4"_s}};
    QTest::newRow("palette") << u"paletteCombo"_s << 5
                             << QStringList{u"[Video]"_s, u"Color=5"_s,
                                    u"dcs=-dcs 5 #93f19 #093209 #062506 #001600"_s}
                             << Lines{{15, u"-dcs 5 #93f19 #093209 #062506 #001600"_s}, {16, u"-cs 5"_s},
                                    {17, u"-bcs 5"_s}, {18, u"-scs 5"_s}, {19, u"-wcs 5"_s}};
    QTest::newRow("standard palette")
        << u"paletteCombo"_s << 0 << QStringList{u"[Video]"_s, u"Color=0"_s, u"dcs= "_s}
        << Lines{{15, u" "_s}, {16, u" "_s}, {17, u" "_s}, {18, u" "_s}, {19, u" "_s}};
    QTest::newRow("brightness") << u"brightnessSlider"_s << -37 << QStringList{u"[Video]"_s, u"Brillo=-37"_s}
                                << Lines{{20, u"-bbr -37"_s}, {21, u"-sbr -37"_s}, {22, u"-wbr -37"_s},
                                       {23, u"-br -37"_s}};
    QTest::newRow("sound off") << u"soundCheck"_s << 0 << QStringList{u"[Sonido]"_s, u"Activado=0"_s}
                               << Lines{{4, u"-sound 0 "_s}, {12, u" "_s}, {13, u" "_s}};
    // Recording writes no key, so the file stays empty.
    QTest::newRow("recording") << u"recordCheck"_s << 1 << QStringList{}
                               << Lines{{46, u"-logsnd <snd>/Nombre.snd "_s}};
}

void TestAudioVideo::change()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QStringList, ini);
    QFETCH(Lines, lines);
    ProgramFixture f;
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();
    d->show();
    // The expected list starts from the current lines, so any line not listed must stay as it was.
    QStringList expected = f.program().context().optionLines.lines();
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        expected[it.key()] = withSoundFolder(it.value());

    userChange(d, control, value);

    QCOMPARE(f.program().context().optionLines.lines(), expected);
    QCOMPARE(f.iniBytes(), crlf(ini));
    // After any change the brightness label matches the slider, and each dependent control is on
    // exactly when its box is ticked.
    QCOMPARE(d->brightnessValueLabel->text(), QString::number(d->brightnessSlider->value()));
    QCOMPARE(d->volumeSlider->isEnabled(), d->soundCheck->isChecked());
    QCOMPARE(d->channelsCombo->isEnabled(), d->soundCheck->isChecked());
    QCOMPARE(d->recordingNameEdit->isEnabled(), d->recordCheck->isChecked());
    QVERIFY(f.dialogs.shown.isEmpty());
}

// Switching an option on, off and on again must give the same lines as the first switch on, and
// leave the file as after that first switch.
void TestAudioVideo::offAndOnRestores_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("off");
    // Lines once the option is first switched on.
    QTest::addColumn<Lines>("lines");

    // Ticking takes the stored volume, and the channel the list shows.
    QTest::newRow("sound") << QStringList{u"[Sonido]"_s, u"Activado=0"_s, u"Volumen=12"_s, u"Stereo=2"_s}
                           << u"soundCheck"_s << 1 << 0
                           << Lines{{4, u"-sound 1 "_s}, {12, u"-stereo 2"_s}, {13, u"-vol 12"_s}};
    // The stored volume 40 comes back as 15, the slider's maximum, and with no Stereo stored the
    // channel list shows 1.
    QTest::newRow("sound, volume out of range")
        << QStringList{u"[Sonido]"_s, u"Activado=0"_s, u"Volumen=40"_s} << u"soundCheck"_s << 1 << 0
        << Lines{{4, u"-sound 1 "_s}, {12, u"-stereo 1"_s}, {13, u"-vol 15"_s}};
    QTest::newRow("palette") << QStringList{} << u"paletteCombo"_s << 3 << 0
                             << Lines{{15, u"-dcs 3 #3f1212 #320c0c #250606 #1f0606"_s}, {16, u"-cs 3"_s},
                                    {17, u"-bcs 3"_s}, {18, u"-scs 3"_s}, {19, u"-wcs 3"_s}};
    QTest::newRow("recording") << QStringList{} << u"recordCheck"_s << 1 << 0
                               << Lines{{46, u"-logsnd <snd>/Nombre.snd "_s}};
}

void TestAudioVideo::offAndOnRestores()
{
    QFETCH(QStringList, ini);
    QFETCH(QString, control);
    QFETCH(int, on);
    QFETCH(int, off);
    QFETCH(Lines, lines);
    ProgramFixture f;
    if (!ini.isEmpty())
        f.setIni(ini);
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();
    d->show();
    QStringList expected = f.program().context().optionLines.lines();
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        expected[it.key()] = withSoundFolder(it.value());

    userChange(d, control, on);
    QCOMPARE(f.program().context().optionLines.lines(), expected);
    // The file after the first switch is the reference for the end of the test.
    const QByteArray settings = f.iniBytes();

    userChange(d, control, off);
    // Switching off must change some line, or restoring it would show nothing.
    QVERIFY(f.program().context().optionLines.lines() != expected);
    userChange(d, control, on);
    QCOMPARE(f.program().context().optionLines.lines(), expected);
    // Off then on writes the same values back, so the bytes match the first switch.
    QCOMPARE(f.iniBytes(), settings);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestAudioVideo::recording()
{
    ProgramFixture f;
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();
    d->show();
    const QString folder = PlatformPaths::soundFolder();

    // Ticking recording creates the sound folder and enables the name edit.
    d->recordCheck->click();
    QVERIFY(d->recordingNameEdit->isEnabled());
    QVERIFY(QFileInfo(folder).isDir());
    d->recordingNameEdit->clear();
    QCOMPARE(f.program().context().optionLines.line(46), u"-logsnd "_s + folder + u"/.snd "_s);
    QTest::keyClicks(d->recordingNameEdit, u"mi tema largo"_s);
    // The edit takes at most eight characters, so "mi tema largo" stops at "mi tema ".
    QCOMPARE(d->recordingNameEdit->text(), u"mi tema "_s);
    // The line is rebuilt at each key, with spaces in the name turned into underscores.
    QCOMPARE(f.program().context().optionLines.line(46), u"-logsnd "_s + folder + u"/mi_tema_.snd "_s);

    // Clearing keeps the name; ticking again rebuilds the line from it.
    d->recordCheck->click();
    QCOMPARE(f.program().context().optionLines.line(46), QString());
    QVERIFY(!d->recordingNameEdit->isEnabled());
    QCOMPARE(d->recordingNameEdit->text(), u"mi tema "_s);
    d->recordCheck->click();
    QCOMPARE(f.program().context().optionLines.line(46), u"-logsnd "_s + folder + u"/mi_tema_.snd "_s);
    // Recording is not a setting.
    QVERIFY(!QFile::exists(f.iniPath()));
}

void TestAudioVideo::languageApplied()
{
    ProgramFixture f;
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();
    QCOMPARE(d->windowTitle(), u"Configuracion     Audio / Video"_s);
    for (int row = 45; row <= 53; ++row)
        f.captions().setRow(row, u"row "_s + QString::number(row));
    // The name edit takes its text from the RecordingNameLabel row, set after the loop so that it
    // wins.
    f.captions().setRow(MessageRow::RecordingNameLabel, u"row 49 long"_s);

    // apply pushes the caption rows to the open dialogs.
    f.captions().apply();

    QCOMPARE(d->windowTitle(), u"row 45"_s);
    QCOMPARE(d->soundCheck->text(), u"row 46"_s);
    QCOMPARE(d->recordCheck->text(), u"row 47"_s);
    QCOMPARE(d->volumeLabel->text(), u"row 48"_s);
    QCOMPARE(d->recordingNameEdit->text(), u"row 49 long"_s);
    QCOMPARE(d->monochromeGroup->title(), u"row 50"_s);
    QCOMPARE(d->brightnessLabel->text(), u"row 51"_s);
    QCOMPARE(d->resolutionLabel->text(), u"row 52"_s);
    QCOMPARE(d->okButton->text(), u"row 53"_s);
    // The audio group title and the frame rate label keep fixed texts that no caption row changes.
    QCOMPARE(d->audioGroup->title(), u"Audio"_s);
    QCOMPARE(d->frameRateLabel->text(), u"Screen update frequency = "_s);
    // The new name runs the recording steps: the folder is made even with recording off.
    QVERIFY(QFileInfo(PlatformPaths::soundFolder()).isDir());
    QCOMPARE(f.program().context().optionLines.line(46), QString());
    // A name longer than typing allows is kept whole, and typing cannot make it longer.
    d->recordCheck->click();
    QCOMPARE(f.program().context().optionLines.line(46),
        u"-logsnd "_s + PlatformPaths::soundFolder() + u"/row_49_long.snd "_s);
    d->recordingNameEdit->setFocus();
    // Moves the cursor to the end without selecting, so typed keys would append.
    d->recordingNameEdit->end(false);
    QTest::keyClicks(d->recordingNameEdit, u"xyz"_s);
    // The eleven-character name exceeds the eight the edit accepts, so it is kept whole and typing
    // adds nothing.
    QCOMPARE(d->recordingNameEdit->text(), u"row 49 long"_s);
}

void TestAudioVideo::closes()
{
    ProgramFixture f;
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Both the OK button and Escape hide the dialog.
    d->okButton->click();
    QVERIFY(!d->isVisible());
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
}

// Each value differs from the state after start-up, so each change calls for a write.
void TestAudioVideo::readOnlySettings_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::newRow("volume") << u"volumeSlider"_s << 3;
    QTest::newRow("channels") << u"channelsCombo"_s << 0;
    QTest::newRow("frame rate") << u"frameRateCombo"_s << 2;
    QTest::newRow("resolution") << u"resolutionCombo"_s << 1;
    QTest::newRow("palette") << u"paletteCombo"_s << 6;
    QTest::newRow("brightness") << u"brightnessSlider"_s << 50;
    QTest::newRow("sound off") << u"soundCheck"_s << 0;
}

void TestAudioVideo::readOnlySettings()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    ProgramFixture f;
    // Color=2 makes the file exist before it is made read-only, and the palette choice of 6
    // differs from it.
    f.setIni({u"[Video]"_s, u"Color=2"_s});
    QVERIFY(f.start());
    AudioVideoDialog *d = f.program().audioVideoDialog();
    d->show();
    const QStringList before = f.program().context().optionLines.lines();
    const QByteArray settings = f.iniBytes();
    // Permissions are removed only after start and show, so the control change is the write that
    // is refused.
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);

    userChange(d, control, value);

    // The handler stops at the failed write, before any line changes.
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    QCOMPARE(f.program().context().optionLines.lines(), before);
    QCOMPARE(f.iniBytes(), settings);
}

void TestAudioVideo::readOnlySettingsAtStartup()
{
    // Stored sound off clears the box at creation, whose handling writes the key: the error
    // is shown and the rest of the creation still brings the lines into agreement. (Stored as
    // "00", so that storing "0" changes the file: a write of the value already there is no write.)
    ProgramFixture f;
    f.setIni({u"[Sonido]"_s, u"Activado=00"_s, u"[Video]"_s, u"Resolucion=3"_s});
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner);
    QVERIFY(f.start());
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    QCOMPARE(f.program().context().optionLines.line(4), u"-sound 0 "_s);
    QCOMPARE(f.program().context().optionLines.line(12), u" "_s);
    QCOMPARE(f.program().context().optionLines.line(13), u" "_s);
    // The resolution line still follows the stored 3, so creation went on after the refused write.
    QCOMPARE(f.program().context().optionLines.line(14), u"-video 3"_s);
    QVERIFY(!f.program().audioVideoDialog()->volumeSlider->isEnabled());
}

QTEST_MAIN(TestAudioVideo)
#include "tst_audiovideo.moc"
