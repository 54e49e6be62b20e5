/*
 * Drives the properties dialog through ProgramFixture's real main window: a ROM is selected in the
 * list, the selection is updated, and propertiesAction is triggered while a queued timer callback
 * reads the dialog and closes it with a key. The tests check the shown header in Spanish and
 * English for a plain and a zipped ROM, the messages for archives that hold other than one ROM or
 * cannot be read, and a global checksum that is computed in the background with a progress bar and
 * stops when the dialog closes.
 */
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/titles/PropertiesDialog.h"

#include <QAction>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using namespace Qt::StringLiterals;

// The cartridge inspector through the real windows: plain and zipped ROMs, and archives it cannot show.
class TestProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheHeader_data();
    void showsTheHeader();
    void archivesWithoutOneRom();
    void checksumInTheBackground();
};

namespace {

// What the dialog showed before it closed: its window title, its text lines and the caption of its
// close button.
struct Shown
{
    QString title;
    QStringList lines;
    QString closeText;
};

// Opens the inspector on the entry and closes it with the given key once it is up.
Shown inspect(ProgramFixture &f, const QString &entry, Qt::Key closeKey)
{
    MainWindow *w = f.mainWindow();
    romList(w)->selectRow(romList(w)->model()->rowOf(entry));
    f.program().selection().update();
    PropertiesDialog *dialog = f.program().propertiesDialog();
    Shown shown;
    // Queued before the trigger, this runs once the event loop turns while the dialog is up; the
    // key then closes it, and shown is read only after trigger returns.
    QTimer::singleShot(0, dialog, [&] {
        shown
            = {dialog->windowTitle(), dialog->lines(), named<QPushButton>(dialog, u"closeButton"_s)->text()};
        QTest::keyClick(dialog, closeKey);
    });
    action(w, u"propertiesAction"_s)->trigger();
    return shown;
}

// Finds the global checksum line by its Spanish caption, so it only works while the program runs
// in Spanish.
QString globalChecksumLine(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.startsWith(u"Suma global:"_s))
            return line;
    }
    return {};
}

} // namespace

void TestProperties::showsTheHeader_data()
{
    QTest::addColumn<bool>("zipped");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("closeKey");
    // Escape and Enter both close the dialog; the English row first switches the language through
    // englishAction.
    QTest::newRow("plain, Escape") << false << false << int(Qt::Key_Escape);
    QTest::newRow("zipped, Enter") << true << false << int(Qt::Key_Return);
    QTest::newRow("english") << false << true << int(Qt::Key_Escape);
}

void TestProperties::showsTheHeader()
{
    QFETCH(bool, zipped);
    QFETCH(bool, english);
    QFETCH(int, closeKey);
    ProgramFixture f;
    Fixtures::CartridgeHeader header;
    header.title = "POKEMON RED";
    header.cartridgeType = 0x13; // MBC3+RAM+BATTERY
    header.romSize = 0x05; // 1 MiB
    const QByteArray rom = Fixtures::cartridgeImage(header);
    const QString roms = f.makeFolder(u"roms"_s, {});
    const QString entry = zipped ? u"Red.zip"_s : u"Red.gb"_s;
    if (zipped)
        Fixtures::writeZip(roms + u"/Red.zip"_s, {{"Red.gb", rom}});
    else
        Fixtures::writeFile(roms + u"/Red.gb"_s, rom);
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    if (english)
        action(w, u"englishAction"_s)->trigger();
    // The entry highlighted at start-up is the one on show.
    QVERIFY(action(w, u"propertiesAction"_s)->isEnabled());

    const Shown shown = inspect(f, entry, Qt::Key(closeKey));
    // No other dialog may be recorded by the fixture for a readable ROM, and the properties dialog
    // must be closed again.
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(!f.program().propertiesDialog()->isVisible());
    QCOMPARE(shown.title, (english ? u"Properties of "_s : u"Propiedades de "_s) + entry);
    QCOMPARE(shown.closeText, english ? u"Close"_s : u"Cerrar"_s);
    const QString all = shown.lines.join(u'\n');
    QVERIFY2(all.contains(u"POKEMON RED"_s), qPrintable(all));
    QVERIFY2(all.contains(u"MBC3+RAM+BATTERY"_s), qPrintable(all));
    // 1024 KiB is what ROM code 0x05, set above, must be rendered as.
    QVERIFY2(all.contains(u"1024 KiB"_s), qPrintable(all));
    QCOMPARE(shownText(action(w, u"propertiesAction"_s)), english ? u"Properties"_s : u"Propiedades"_s);
    QCOMPARE(action(w, u"propertiesAction"_s)->shortcut(), QKeySequence(u"Alt+Return"_s));
}

void TestProperties::archivesWithoutOneRom()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::writeZip(
        roms + u"/Two.zip"_s, {{"a.gb", Fixtures::romBytes("A")}, {"b.gb", Fixtures::romBytes("B")}});
    // Begins like a zip archive but holds none, so reading it must end in an error rather than a
    // message.
    Fixtures::writeFile(roms + u"/Broken.zip"_s, "PK\x03\x04 not really an archive");
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    romList(w)->selectRow(romList(w)->model()->rowOf(u"Two.zip"_s));
    f.program().selection().update();
    // Two.zip holds two ROMs, so the list's properties action shows a message and the dialog stays
    // closed.
    action(w, u"listPropertiesAction"_s)->trigger();
    QCOMPARE(f.dialogs.messages, QStringList{u"El archivo Two.zip no contiene una sola Rom."_s});
    QVERIFY(!f.program().propertiesDialog()->isVisible());

    romList(w)->selectRow(romList(w)->model()->rowOf(u"Broken.zip"_s));
    f.program().selection().update();
    action(w, u"propertiesAction"_s)->trigger();
    // Exactly one error, starting with the file name; the reader's own reason that follows is not
    // pinned.
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().startsWith(u"No se pudo leer el archivo Broken.zip: "_s),
        qPrintable(f.dialogs.errors.first()));
}

void TestProperties::checksumInTheBackground()
{
    // A huge ROM shows at once and sums its global checksum in the background, with a progress
    // bar; closing stops the sum, and the next ROM shows its own checksum when it is ready.
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {});
    Fixtures::CartridgeHeader header;
    header.title = "HUGE";
    // Huge.gb starts as a normal image and is then stretched to 1 TiB; where the file system
    // cannot hold that sparsely the test is skipped.
    const QString huge = Fixtures::writeFile(roms + u"/Huge.gb"_s, Fixtures::cartridgeImage(header));
    // A terabyte that takes no room; its zeros leave the sum as it was.
    if (!QFile(huge).resize(qint64(1) << 40))
        QSKIP("this file system holds no sparse terabyte");
    header.title = "SMALL";
    Fixtures::writeFile(roms + u"/Small.gb"_s, Fixtures::cartridgeImage(header));
    f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // The same dialog object serves both ROMs below, so the second showing must not keep the first
    // one's pending sum.
    PropertiesDialog *dialog = f.program().propertiesDialog();
    auto *bar = named<QProgressBar>(dialog, u"checksumProgress"_s);

    romList(w)->selectRow(romList(w)->model()->rowOf(u"Huge.gb"_s));
    f.program().selection().update();
    QStringList atFirst;
    bool progressShown = false;
    // The lines are read at once, before any sum could finish, so the global checksum line must
    // still say it is being calculated; the bar must become visible within Waits::AsyncMs.
    QTimer::singleShot(0, dialog, [&] {
        atFirst = dialog->lines();
        progressShown = QTest::qWaitFor([&] { return bar->isVisible(); }, Waits::AsyncMs);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    action(w, u"propertiesAction"_s)->trigger();
    QVERIFY2(globalChecksumLine(atFirst).endsWith(u" (calculando…)"_s), qPrintable(atFirst.join(u'\n')));
    QVERIFY(progressShown);
    // Closed, the sum stops rather than read the rest of the terabyte.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(Waits::AsyncMs));

    // After the huge sum was stopped, waiting until checksumPending() is false shows Small.gb's
    // own finished sum.
    romList(w)->selectRow(romList(w)->model()->rowOf(u"Small.gb"_s));
    f.program().selection().update();
    QStringList summed;
    QTimer::singleShot(0, dialog, [&] {
        if (QTest::qWaitFor([&] { return !dialog->checksumPending(); }, Waits::AsyncMs))
            summed = dialog->lines();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    action(w, u"propertiesAction"_s)->trigger();
    // If the wait timed out, summed stays empty and this check fails, printing the empty text.
    QVERIFY2(globalChecksumLine(summed).endsWith(u" (correcta)"_s), qPrintable(summed.join(u'\n')));
    QVERIFY(summed.join(u'\n').contains(u"SMALL"_s));
    QVERIFY(f.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestProperties)
#include "tst_properties.moc"
