/*
 * Tests GameSaves in several ways: classifying files beside a ROM as battery, clock or state saves
 * from their exact base name and extension; renaming a ROM together with its saves; listing saves
 * with their sizes; and deriving the battery RAM size from a parsed cartridge header. Each test
 * works in a new temporary folder, and write fills every file with its own name, so the contents
 * of a moved file show which original it came from. Rename results are checked through status,
 * moved, clashes and failed. The folder listing is compared before and after the call to show that
 * a rejected or failed rename leaves every file as it was.
 */
#include "Fixtures.h"
#include "core/mainwindow/GameSaves.h"
#include "core/titles/CartridgeInfo.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using GameSaves::Kind;
using Status = GameSaves::RenameResult::Status;

// Registers the optional Kind so that QFETCH and QCOMPARE can carry it as a data column.
Q_DECLARE_METATYPE(std::optional<GameSaves::Kind>)

// Saves that follow their game.
class TestGameSaves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void saveKind_data();
    void saveKind();
    void renameCarriesSaves();
    void clashRenamesNothing_data();
    void clashRenamesNothing();
    void failedRenamePutsBack();
    void savesWithSizes();
    void batterySize_data();
    void batterySize();

private:
    // Ends in a separator so that file names can be appended directly.
    QString folder() const { return m_dir->path() + u'/'; }
    // Lists files only, sorted by name, so comparisons do not depend on order and subfolders never
    // appear.
    QStringList files() const { return QDir(m_dir->path()).entryList(QDir::Files, QDir::Name); }
    void write(const QStringList &names)
    {
        // Each file's content is its own name in UTF-8.
        for (const QString &name : names)
            Fixtures::writeFile(folder() + name, name.toUtf8());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGameSaves::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestGameSaves::saveKind_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<Kind>>("kind");
    // An empty optional marks a name that is not a save of the base.
    const std::optional<Kind> none;
    QTest::newRow("sav") << u"Golf"_s << u"Golf.sav"_s << std::optional(Kind::Battery);
    // The extension is matched regardless of case.
    QTest::newRow("SRM in capitals") << u"Golf"_s << u"Golf.SRM"_s << std::optional(Kind::Battery);
    QTest::newRow("rtc") << u"Golf"_s << u"Golf.rtc"_s << std::optional(Kind::Clock);
    QTest::newRow("sgm") << u"Golf"_s << u"Golf.sgm"_s << std::optional(Kind::State);
    QTest::newRow("ss0") << u"Golf"_s << u"Golf.ss0"_s << std::optional(Kind::State);
    QTest::newRow("st9") << u"Golf"_s << u"Golf.st9"_s << std::optional(Kind::State);
    QTest::newRow("state") << u"Golf"_s << u"Golf.state"_s << std::optional(Kind::State);
    QTest::newRow("state.auto") << u"Golf"_s << u"Golf.state.auto"_s << std::optional(Kind::State);
    // The ss form accepts a single digit; ss10 has two digits and is no save.
    QTest::newRow("ss10") << u"Golf"_s << u"Golf.ss10"_s << none;
    QTest::newRow("ssa") << u"Golf"_s << u"Golf.ssa"_s << none;
    // An extra extension after a save extension stops the name from being a save.
    QTest::newRow("sav.bak") << u"Golf"_s << u"Golf.sav.bak"_s << none;
    QTest::newRow("the ROM") << u"Golf"_s << u"Golf.gb"_s << none;
    // The extension's dot must follow the base directly, so Golfer.sav is not a save of Golf.
    QTest::newRow("longer base") << u"Golf"_s << u"Golfer.sav"_s << none;
    // Brackets and blanks in the base are matched literally.
    QTest::newRow("base of brackets") << u"Golf (U) [!]"_s << u"Golf (U) [!].sav"_s << std::optional(Kind::Battery);
    // The base is matched with case, unlike the extension.
    QTest::newRow("other case of base") << u"Golf"_s << u"golf.sav"_s << none;
}

void TestGameSaves::saveKind()
{
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(std::optional<Kind>, kind);
    QCOMPARE(GameSaves::saveKindOf(base, name), kind);
}

void TestGameSaves::renameCarriesSaves()
{
    // Besides the saves, the folder holds a text file and a zip with the same base and a save of
    // the longer base Golfer; none of these may move.
    write({u"Golf.gb"_s, u"Golf.sav"_s, u"Golf.ss1"_s, u"Golf.state.auto"_s, u"Golf.txt"_s, u"Golfer.sav"_s,
        u"Golf.zip"_s});
    const GameSaves::RenameResult result = GameSaves::renameWithSaves(folder(), u"Golf.gb"_s, u"Putt.gb"_s);
    QCOMPARE(result.status, Status::Renamed);
    // moved lists only the saves, by their old names in name order, and never the ROM.
    QCOMPARE(result.moved, (QStringList{u"Golf.sav"_s, u"Golf.ss1"_s, u"Golf.state.auto"_s}));
    QCOMPARE(files(), (QStringList{u"Golf.txt"_s, u"Golf.zip"_s, u"Golfer.sav"_s, u"Putt.gb"_s, u"Putt.sav"_s,
                          u"Putt.ss1"_s, u"Putt.state.auto"_s}));
    // The contents went with the names.
    QCOMPARE(Fixtures::readFile(folder() + u"Putt.ss1"_s), "Golf.ss1");

    // Another extension under the same base name: the saves already fit.
    const GameSaves::RenameResult same = GameSaves::renameWithSaves(folder(), u"Putt.gb"_s, u"Putt.gbc"_s);
    // The base does not change, so no save needs moving: moved is empty and the status is still
    // Renamed.
    QCOMPARE(same.status, Status::Renamed);
    QVERIFY(same.moved.isEmpty());
    QVERIFY(files().contains(u"Putt.gbc"_s) && files().contains(u"Putt.sav"_s));
}

void TestGameSaves::clashRenamesNothing_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::newRow("a save's new name") << QStringList{u"Putt.ss1"_s};
    QTest::newRow("the ROM's new name") << QStringList{u"Putt.gb"_s};
    QTest::newRow("both") << QStringList{u"Putt.gb"_s, u"Putt.sav"_s};
}

void TestGameSaves::clashRenamesNothing()
{
    QFETCH(QStringList, taken);
    write({u"Golf.gb"_s, u"Golf.sav"_s, u"Golf.ss1"_s});
    write(taken);
    const QStringList before = files();
    const GameSaves::RenameResult result = GameSaves::renameWithSaves(folder(), u"Golf.gb"_s, u"Putt.gb"_s);
    QCOMPARE(result.status, Status::Clash);
    // clashes lists every target name that is already taken; in the "both" row, both the ROM's
    // target and the save's target are reported.
    QCOMPARE(result.clashes, taken);
    QVERIFY(result.moved.isEmpty());
    // On a clash nothing moves: the listing equals the one taken before the call, and the taken
    // file keeps its own content.
    QCOMPARE(files(), before);
    QCOMPARE(Fixtures::readFile(folder() + taken.first()), taken.first().toUtf8());
}

// A save whose new name the system refuses (too long): the ROM and the saves renamed before it
// get their old names back.
void TestGameSaves::failedRenamePutsBack()
{
    // The long extension makes the state file's new name the longest of the three, so it is the
    // rename that fails, after the ROM and G.sav have already been renamed.
    write({u"G.gb"_s, u"G.sav"_s, u"G.state.auto.backup.old"_s});
    // With 240 characters, the .gb name (243) and the .sav name (244) stay within a 255-byte name
    // limit, while the .state.auto.backup.old name (262) goes past it.
    const QString longBase(240, u'x');
    // The failure is logged as a critical message carrying the system's error text; ignoreMessage
    // makes QTest expect it, and the test fails if the message never comes.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"File name too long"_s));
    const GameSaves::RenameResult result = GameSaves::renameWithSaves(folder(), u"G.gb"_s, longBase + u".gb"_s);
    // Failed names the file that could not be renamed, and the listing shows all three files back
    // under their old names.
    QCOMPARE(result.status, Status::Failed);
    QCOMPARE(result.failed, u"G.state.auto.backup.old"_s);
    QCOMPARE(files(), (QStringList{u"G.gb"_s, u"G.sav"_s, u"G.state.auto.backup.old"_s}));
}

void TestGameSaves::savesWithSizes()
{
    Fixtures::writeFile(folder() + u"Golf.gb"_s, QByteArray(0x8000, 'r'));
    Fixtures::writeFile(folder() + u"Golf.sav"_s, QByteArray(8192, 's'));
    Fixtures::writeFile(folder() + u"Golf.rtc"_s, QByteArray(48, 'c'));
    QVERIFY(QDir(folder()).mkdir(u"Golf.ss1"_s)); // a folder is no save
    const QList<GameSaves::SaveFile> saves = GameSaves::savesOf(folder() + u"Golf.gb"_s);
    // Two entries remain, because the folder named Golf.ss1 is skipped and the ROM is never
    // listed; entries come in name order, so rtc comes before sav.
    QCOMPARE(saves.size(), 2);
    QCOMPARE(saves[0].name, u"Golf.rtc"_s);
    QCOMPARE(saves[0].kind, Kind::Clock);
    QCOMPARE(saves[0].size, 48);
    QCOMPARE(saves[1].name, u"Golf.sav"_s);
    QCOMPARE(saves[1].kind, Kind::Battery);
    QCOMPARE(saves[1].size, 8192);
}

void TestGameSaves::batterySize_data()
{
    QTest::addColumn<int>("cartridgeType");
    QTest::addColumn<int>("ramCode");
    QTest::addColumn<qint64>("expected"); // -1: none
    QTest::addColumn<qint64>("saveSize");
    QTest::addColumn<bool>("fits");
    QTest::newRow("MBC1 8 KiB") << 0x03 << 0x02 << qint64(8192) << qint64(8192) << true;
    // A save 48 bytes longer than the RAM still fits, which leaves room for trailing clock data.
    QTest::newRow("MBC3 32 KiB with clock data") << 0x10 << 0x03 << qint64(32768) << qint64(32768 + 48) << true;
    // A save smaller than the RAM does not fit.
    QTest::newRow("MBC5 128 KiB, save of 8") << 0x1B << 0x04 << qint64(131072) << qint64(8192) << false;
    // Cartridge type 0x06 with RAM code 0 still yields 512 bytes.
    QTest::newRow("MBC2 built-in RAM") << 0x06 << 0x00 << qint64(512) << qint64(512) << true;
    // Type 0x00 with code 0 yields no size, so fitsRam is not called and saveSize goes unused.
    QTest::newRow("no RAM") << 0x00 << 0x00 << qint64(-1) << qint64(0) << false;
}

void TestGameSaves::batterySize()
{
    QFETCH(int, cartridgeType);
    QFETCH(int, ramCode);
    QFETCH(qint64, expected);
    QFETCH(qint64, saveSize);
    QFETCH(bool, fits);
    // Builds a header image with only the title, type and RAM code set, then parses it, so
    // batterySaveSize works from a real CartridgeInfo.
    const CartridgeInfo info = CartridgeInfo::parse(Fixtures::cartridgeImage(
        {.title = "SAVE", .cartridgeType = quint8(cartridgeType), .ramSize = quint8(ramCode)}));
    const std::optional<qint64> size = GameSaves::batterySaveSize(info);
    // A value of -1 stands for no size.
    QCOMPARE(size.value_or(-1), expected);
    if (size)
        QCOMPARE(GameSaves::fitsRam(saveSize, *size), fits);
}

QTEST_GUILESS_MAIN(TestGameSaves)
#include "tst_gamesaves.moc"
