/*
 * Qt Test cases that drive the compress and extract commands of the main window end to end and
 * check what they leave behind. Each case builds a Folder, writes ROM files or zip archives into
 * its roms folder, calls start() on the fixture, selects one list row, and triggers an action or
 * button. It then compares the folder listing, the messages and progress windows recorded by the
 * fixture's dialogs object, and the ROM list count. The progressDialog case uses the real
 * QtUserDialogs instead, and extractKeepsRomWhenCopyFails changes the process file-size limit and
 * SIGXFSZ handler, restoring both before it checks anything.
 */
#include "../common/SmallFileSystem.h"
#include "DamagedZips.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/common/PlatformPaths.h"
#include "core/snapshots/SnapshotCache.h"
#include "ui/archive/ArchiveNameDialog.h"
#include "ui/common/QtUserDialogs.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/settings/OtherSettingsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using Members = QList<std::pair<QByteArray, QByteArray>>;

// "Comprimir" and "Descomprimir" on the selected entry.
class TestArchiveCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each slot ending in _data before the slot of the same name, once per row it
    // adds, and the row's columns are read back with QFETCH.
    void compressWithBaseName_data();
    void compressWithBaseName();
    void compressAsksForName_data();
    void compressAsksForName();
    void compressOnArchiveDoesNothing();
    void compressIntoExisting_data();
    void compressIntoExisting();
    void compressCancelledOrFailed_data();
    void compressCancelledOrFailed();
    void extract_data();
    void extract();
    void extractKeepsRomWhenCopyFails_data();
    void extractKeepsRomWhenCopyFails();
    void extractCancelled();
    void romCountComesBeforeTheRoms();
    void progressDialog();
    void compressLinkedRomKeepsItsMode();
    void startUpSweepsLeftovers();
};

namespace {

// Bundles a ProgramFixture with the roms folder that its INI points at.
struct Folder
{
    ProgramFixture f;
    QString roms;

    // Creates the roms folder and writes the INI with a [directorios] section naming it, followed
    // by the caller's extra lines. The INI is written before start(), so the program reads these
    // settings when it starts.
    Folder(const QStringList &iniExtra = {})
    {
        roms = f.dir() + u"/roms"_s;
        QDir().mkpath(roms);
        f.setIni(QStringList{u"[directorios]"_s, u"roms="_s + roms} + iniExtra);
    }
    MainWindow *w() const { return f.mainWindow(); }
    void select(const QString &name)
    {
        // Selecting the row alone is not enough: the program's selection is refreshed too, so that
        // the commands act on the chosen entry.
        romList(w())->selectRow(romList(w())->model()->rowOf(name));
        f.program().selection().update();
    }
    QStringList files() const
    {
        // Sorted case-insensitively so that expected lists can be written in that order, e.g.
        // "X.zip" before "y.gb". Hidden files are not listed.
        QStringList names = QDir(roms).entryList(QDir::Files);
        names.sort(Qt::CaseInsensitive);
        return names;
    }
};

// Hidden files are included, so dot-prefixed scratch files left in the temporary ROM folder also
// count.
QStringList tempFiles()
{
    return QDir(PlatformPaths::tempRomFolder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

void TestArchiveCommands::compressWithBaseName_data()
{
    QTest::addColumn<bool>("delRom");
    QTest::addColumn<QString>("how");
    // The three rows reach compression through the Archivo menu action, the list's context-menu
    // action and the tool button.
    QTest::newRow("keep, Archivo menu") << false << u"compressAction"_s;
    QTest::newRow("delete, context menu") << true << u"listCompressAction"_s;
    QTest::newRow("keep, tool button") << false << u"compressButton"_s;
}

void TestArchiveCommands::compressWithBaseName()
{
    QFETCH(bool, delRom);
    QFETCH(QString, how);
    // DelRom is written as 1 or 0 from the row, and the result checks depend on it.
    Folder d({u"[ZipOptions]"_s, u"?=0"_s, u"DelRom="_s + (delRom ? u"1"_s : u"0"_s)});
    Fixtures::writeRom(d.roms + u"/Game.gb"_s, "GAME");
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    // The tool button is clicked as a widget; the two other rows look the action up by object name
    // and trigger it.
    if (how == u"compressButton")
        named<QToolButton>(d.w(), u"compressButton"_s)->click();
    else
        d.w()->findChild<QAction *>(how)->trigger();
    QCOMPARE(d.f.dialogs.messages, QStringList{u"La Rom ha sido Comprimida Exitosamente"_s});
    QCOMPARE(Fixtures::readZip(d.roms + u"/Game.zip"_s).value(u"Game.gb"_s), Fixtures::romBytes("GAME"));
    // With DelRom on, only the archive is left; otherwise the ROM and the new archive are both
    // listed.
    QCOMPARE(d.files(), delRom ? QStringList{u"Game.zip"_s} : (QStringList{u"Game.gb"_s, u"Game.zip"_s}));
    QCOMPARE(romList(d.w())->count(), delRom ? 1 : 2);
}

void TestArchiveCommands::compressAsksForName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("archive");
    QTest::newRow("name") << u"Coleccion"_s << true << u"Coleccion.zip"_s;
    // A typed ".zip" is kept as part of the name, so the archive gets a second ".zip".
    QTest::newRow("name ending in .zip") << u"x.zip"_s << true << u"x.zip.zip"_s;
    QTest::newRow("cancel") << u"Coleccion"_s << false << QString();
    // "<keep>" and "<clear>" are markers handled inside the timer callback, not text to type.
    QTest::newRow("the name offered") << u"<keep>"_s << true << u"Game.zip"_s;
    QTest::newRow("emptied") << u"<clear>"_s << true << QString();
    QTest::newRow("a path elsewhere") << u"../out"_s << true << QString();
}

void TestArchiveCommands::compressAsksForName()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, archive);
    Folder d;
    Fixtures::writeRom(d.roms + u"/Game.gb"_s, "GAME");
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    ArchiveNameDialog *prompt = d.f.program().archiveNameDialog();
    named<QLineEdit>(prompt, u"nameEdit"_s)->setText(u"left over"_s);
    // Answer the modal prompt once it is up.
    QString shownText = u"?"_s;
    QString shownTitle;
    QString label;
    // A zero-delay timer fires once the event loop runs again, which happens inside the modal
    // prompt, so the callback sees the prompt while it is open.
    QTimer::singleShot(0, prompt, [&] {
        auto *edit = named<QLineEdit>(prompt, u"nameEdit"_s);
        shownText = edit->text();
        shownTitle = prompt->windowTitle();
        label = named<QLabel>(prompt, u"nameLabel"_s)->text();
        QVERIFY(named<QLabel>(prompt, u"nameLabel"_s)->buddy() == edit);
        // The name offered is selected: what is typed replaces it.
        if (typed == u"<clear>"_s)
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (typed != u"<keep>"_s)
            QTest::keyClicks(edit, typed);
        (accept ? named<QPushButton>(prompt, u"okButton"_s) : named<QPushButton>(prompt, u"cancelButton"_s))
            ->click();
    });
    // Returns only after the callback has pressed OK or Cancel in the prompt.
    action(d.w(), u"compressAction"_s)->trigger();
    QCOMPARE(shownText, u"Game"_s);
    QCOMPARE(shownTitle, u"Escriba nombre del archivo a comprimir"_s);
    QCOMPARE(label, u"Nombre del archivo ZIP que se creará (sin .zip):"_s);
    QStringList expected{u"Game.gb"_s};
    // The "cancel", "emptied" and path rows leave the archive name empty, so only the ROM is
    // expected.
    if (!archive.isEmpty())
        expected << archive;
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(d.files(), expected);
    QVERIFY(!QFile::exists(d.f.dir() + u"/out.zip"_s));
}

void TestArchiveCommands::compressOnArchiveDoesNothing()
{
    Folder d({u"[ZipOptions]"_s, u"?=0"_s});
    Fixtures::writeZip(d.roms + u"/Pack.zip"_s, {{"A.gb", "a"}});
    QVERIFY(d.f.start());
    d.select(u"Pack.zip"_s);
    // The selected entry is an archive, so the click must change no file and show no dialog.
    named<QToolButton>(d.w(), u"compressButton"_s)->click();
    QCOMPARE(d.files(), QStringList{u"Pack.zip"_s});
    QVERIFY(d.f.dialogs.shown.isEmpty());
}

void TestArchiveCommands::compressIntoExisting_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("delRom");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("romKept");
    QTest::newRow("identical copy, delete on")
        << Fixtures::romBytes("MINE") << true << u"La Rom ya está en el archivo Game.zip"_s << false;
    QTest::newRow("identical copy, delete off")
        << Fixtures::romBytes("MINE") << false << u"La Rom ya está en el archivo Game.zip"_s << true;
    // Another, newer Game.gb: nothing is added, so the ROM stays.
    QTest::newRow("newer other copy, delete on")
        << QByteArray("OTHER") << true
        << u"El archivo Game.zip ya tiene una copia más reciente de Game.gb: no se ha cambiado"_s << true;
}

void TestArchiveCommands::compressIntoExisting()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, delRom);
    QFETCH(QString, message);
    QFETCH(bool, romKept);
    Folder d({u"[ZipOptions]"_s, u"?=0"_s, u"DelRom="_s + (delRom ? u"1"_s : u"0"_s)});
    Fixtures::writeRom(d.roms + u"/Game.gb"_s, "MINE");
    QFile rom(d.roms + u"/Game.gb"_s);
    QVERIFY(rom.open(QIODevice::ReadWrite));
    // Dates the ROM a day back so the member stored in Game.zip, written just after, is the newer
    // one.
    rom.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    rom.close();
    Fixtures::writeZip(d.roms + u"/Game.zip"_s, {{"Game.gb", stored}});
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    action(d.w(), u"compressAction"_s)->trigger();
    QCOMPARE(d.f.dialogs.messages, QStringList{message});
    QCOMPARE(QFile::exists(d.roms + u"/Game.gb"_s), romKept);
    // In every row the stored member stays exactly as written.
    QCOMPARE(Fixtures::readZip(d.roms + u"/Game.zip"_s).value(u"Game.gb"_s), stored);
    // The list shows both files while the ROM is kept, and only the archive once it is deleted.
    QCOMPARE(romList(d.w())->count(), romKept ? 2 : 1);
}

void TestArchiveCommands::compressCancelledOrFailed_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << true << u"Compresión cancelada: Game.zip no ha cambiado"_s;
    QTest::newRow("archive name taken by a folder")
        << false << u"No se pudo comprimir Game.gb en Game.zip: Is a directory"_s;
}

void TestArchiveCommands::compressCancelledOrFailed()
{
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    Folder d({u"[ZipOptions]"_s, u"?=0"_s, u"DelRom=1"_s});
    // 2 << 20 gives a 2 MiB ROM.
    const QByteArray bytes = Fixtures::romBytes("BIG", 2 << 20);
    Fixtures::writeFile(d.roms + u"/Game.gb"_s, bytes);
    if (!cancel)
        QDir().mkpath(d.roms + u"/Game.zip"_s);
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    // The cancel row asks the recording dialogs to cancel at progress step 1; the failure row
    // passes -1.
    d.f.dialogs.cancelProgressAt = cancel ? 1 : -1;
    action(d.w(), u"compressAction"_s)->trigger();
    // Each recorded progress window is stored as label|button text|maximum.
    QCOMPARE(d.f.dialogs.progressShown, QStringList{u"Comprimiendo Game.gb|Cancelar|100"_s});
    QCOMPARE(d.f.dialogs.messages, QStringList{message});
    // The ROM stays, whatever the delete option says, and no archive or leftover appears.
    QCOMPARE(Fixtures::readFile(d.roms + u"/Game.gb"_s), bytes);
    // Hidden files are listed too, so a dot-prefixed temporary archive left behind would make this
    // fail.
    QCOMPARE(QDir(d.roms).entryList(QDir::Files | QDir::Hidden), QStringList{u"Game.gb"_s});
}

void TestArchiveCommands::extract_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<Members>("members");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("messages");
    // Members in subfolders are extracted flat, so sub/B.gbc becomes B.gbc.
    QTest::newRow("two roms") << QString() << Members{{"A.gb", "a"}, {"sub/B.gbc", "b"}}
                              << QStringList{u"A.gb"_s, u"B.gbc"_s, u"X.zip"_s}
                              << QStringList{u"El archivo X.zip contiene 2 Roms"_s};
    QTest::newRow("two roms, in English")
        << u"english"_s << Members{{"A.gb", "a"}, {"sub/B.gbc", "b"}}
        << QStringList{u"A.gb"_s, u"B.gbc"_s, u"X.zip"_s} << QStringList{u"The file X.zip holds 2 Roms"_s};
    // Here Old.gb appears in the expected files, so the test creates a read-only Old.gb
    // beforehand; with one ROM no count message is expected.
    QTest::newRow("one rom replaces a read-only file")
        << QString() << Members{{"Old.gb", "new"}} << QStringList{u"Old.gb"_s, u"X.zip"_s} << QStringList{};
    // The dot-prefixed member is neither extracted nor counted, and y.gb alone produces no count
    // message.
    QTest::newRow("a hidden rom does not count") << QString() << Members{{".x.gb", "h"}, {"y.gb", "y"}}
                                                 << QStringList{u"X.zip"_s, u"y.gb"_s} << QStringList{};
    // The read-only Old.gb created for this row must still be there after extraction.
    QTest::newRow("no rom") << QString() << Members{{"readme.txt", "t"}}
                            << QStringList{u"Old.gb"_s, u"X.zip"_s}
                            << QStringList{u"El archivo, X.zip  no contiene Roms"_s};
    QTest::newRow("not an archive") << u"garbage"_s << Members{} << QStringList{u"X.zip"_s}
                                    << QStringList{u"No se puede leer el archivo X.zip: Not a zip archive"_s};
    QTest::newRow("truncated") << u"truncated"_s << Members{{"A.gb", QByteArray(5000, 'a')}}
                               << QStringList{u"X.zip"_s}
                               << QStringList{u"No se puede leer el archivo X.zip: Not a zip archive"_s};
    QTest::newRow("not an archive, in English")
        << u"english garbage"_s << Members{} << QStringList{u"X.zip"_s}
        << QStringList{u"Cannot read the archive X.zip: Not a zip archive"_s};
    QTest::newRow("locked rom") << u"encrypted"_s << Members{} << QStringList{u"X.zip"_s}
                                << QStringList{u"Roms de X.zip que no se pueden leer: 1 (A.gb: No password provided)"_s};
    QTest::newRow("bad CRC")
        << u"crc"_s << Members{{"B.gb", "b"}} << QStringList{u"B.gb"_s, u"X.zip"_s}
        << QStringList{u"El archivo X.zip contiene 2 Roms"_s, u"Roms descartadas por CRC incorrecto: 1 (A.gb)"_s};
    QTest::newRow("repeated name")
        << QString() << Members{{"one/A.gb", "first"}, {"two/A.gb", "second"}}
        << QStringList{u"A.gb"_s, u"X.zip"_s}
        << QStringList{u"Nombres repetidos (la última copia reemplaza a las anteriores): 1 (A.gb)"_s};
    // The message shows the line break as U+240A, while the file on disk gets an underscore in its
    // place.
    QTest::newRow("line break in a name")
        << QString() << Members{{"new\nline.gb", "n"}} << QStringList{u"new_line.gb"_s, u"X.zip"_s}
        << QStringList{u"Roms con caracteres de control en el nombre, extraídas con «_» en su "
                       u"lugar: 1 (new\u240Aline.gb → new_line.gb)"_s};
    QTest::newRow("members sharing one record") << u"bomb"_s << Members{} << QStringList{u"X.zip"_s}
                                                << QStringList{u"El archivo X.zip contiene 4 Roms"_s,
                                                       u"No se extrae nada de X.zip: varios de sus miembros "
                                                       u"comparten los mismos datos (un archivo dañado o una "
                                                       u"bomba zip)."_s};
    // (16 << 20) + 1 bytes is one byte over 16 MiB, so only ok.gb is extracted.
    QTest::newRow("over 16 MiB")
        << QString() << Members{{"bomb.gb", QByteArray((16 << 20) + 1, '\0')}, {"ok.gb", "ok"}}
        << QStringList{u"ok.gb"_s, u"X.zip"_s}
        << QStringList{u"El archivo X.zip contiene 2 Roms"_s, u"Roms omitidas por pasar de 16 MiB: 1 (bomb.gb)"_s};
}

void TestArchiveCommands::extract()
{
    QFETCH(QString, damage);
    QFETCH(Members, members);
    QFETCH(QStringList, files);
    QFETCH(QStringList, messages);
    // Rows whose damage starts with "english" add an Idioma section and expect English messages.
    Folder d(damage.startsWith(u"english") ? QStringList{u"[Idioma]"_s, u"Idioma=2"_s} : QStringList{});
    const QString archive = d.roms + u"/X.zip"_s;
    Fixtures::writeZip(archive, members);
    // endsWith covers both "garbage" and "english garbage", which overwrite the zip with plain
    // text.
    if (damage.endsWith(u"garbage"))
        Fixtures::writeFile(archive, "not an archive at all");
    if (damage == u"truncated")
        Fixtures::writeFile(archive, Fixtures::readFile(archive).chopped(30));
    if (damage == u"encrypted")
        DamagedZips::writeEncrypted(archive, "A.gb", "locked");
    if (damage == u"crc")
        DamagedZips::addWithBadCrc(archive, "A.gb", QByteArray(4096, 'x'));
    if (damage == u"bomb")
        DamagedZips::shareOneRecord(archive, QByteArray(4096, 'b'), 3);
    // An expected Old.gb doubles as the signal to create a read-only Old.gb before start.
    if (files.contains(u"Old.gb"_s)) {
        Fixtures::writeFile(d.roms + u"/Old.gb"_s, "old");
        QFile::setPermissions(d.roms + u"/Old.gb"_s, QFile::ReadOwner);
    }
    QVERIFY(d.f.start());
    d.select(u"X.zip"_s);
    // The context-menu extract action must be enabled when an archive is selected.
    QVERIFY(action(d.w(), u"listExtractAction"_s)->isEnabled());
    action(d.w(), u"listExtractAction"_s)->trigger();
    QCOMPARE(d.files(), files);
    QCOMPARE(d.f.dialogs.messages, messages);
    // In the read-only row, the file's old contents must be replaced by the member's.
    if (!members.isEmpty() && members.first().first == "Old.gb")
        QCOMPARE(Fixtures::readFile(d.roms + u"/Old.gb"_s), QByteArray("new"));
    // In the repeated-name row, the member listed last ("second") must be the one left on disk.
    if (damage.isEmpty() && members.size() == 2 && members.first().first == "one/A.gb")
        QCOMPARE(Fixtures::readFile(d.roms + u"/A.gb"_s), QByteArray("second"));
    // Extraction must leave no scratch file in the temporary ROM folder.
    QCOMPARE(tempFiles(), QStringList{});
    // Every file in the roms folder, the archive included, is expected as a list row.
    QCOMPARE(romList(d.w())->count(), files.size());
}

void TestArchiveCommands::extractKeepsRomWhenCopyFails_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("reason");
    // A file-size limit makes every write past 16 KiB fail, without needing root.
    QTest::newRow("file-size limit") << false << u"File too large"_s;
    // A ROM folder on a small file system that is full; the scratch folder is elsewhere.
    QTest::newRow("full disk") << true << u"No space left on device"_s;
}

void TestArchiveCommands::extractKeepsRomWhenCopyFails()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    SmallFileSystem fs;
    if (fullDisk && !fs.isMounted())
        QSKIP(qPrintable(fs.skipReason()));
    Folder d;
    // In the full-disk row the roms folder is the small file system's folder, and the INI is
    // rewritten to point at it.
    const QString roms = fullDisk ? QFileInfo(fs.filePath(u"x"_s)).path() : d.roms;
    if (fullDisk)
        d.f.setIni({u"[directorios]"_s, u"roms="_s + roms});
    Fixtures::writeFile(roms + u"/Game.gb"_s, "the only copy");
    // The 64 KiB member is larger than the 16 KiB write limit of the first row.
    Fixtures::writeZip(roms + u"/X.zip"_s, {{"Game.gb", Fixtures::romBytes("NEW", 64 * 1024)}});
    if (fullDisk)
        QVERIFY(fs.fill(16 * 1024));
    QVERIFY(d.f.start());
    d.select(u"X.zip"_s);
    // The current limit is saved so it can be restored exactly after the command.
    rlimit before;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    if (!fullDisk)
        small.rlim_cur = 16 * 1024;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    action(d.w(), u"extractAction"_s)->trigger();
    // Restored straight after the command and before any QCOMPARE, since a failing check returns
    // early and would otherwise leave the limit and handler in place.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    // The ROM already on disk must keep its contents when its replacement cannot be written.
    QCOMPARE(Fixtures::readFile(roms + u"/Game.gb"_s), QByteArray("the only copy"));
    QCOMPARE(d.f.dialogs.messages, QStringList{u"No se pudo escribir: 1 (Game.gb: "_s + reason + u')'});
    QStringList left = QDir(roms).entryList(QDir::Files | QDir::Hidden);
    // A file named "filler" is dropped from the listing before comparing, so only the ROM and the
    // archive are checked.
    left.removeOne(u"filler"_s);
    QCOMPARE(left, (QStringList{u"Game.gb"_s, u"X.zip"_s}));
}

void TestArchiveCommands::extractCancelled()
{
    Folder d;
    Members members;
    for (const char *name : {"A.gb", "B.gb", "C.gb", "D.gb", "E.gb"})
        members.append(std::pair<QByteArray, QByteArray>(name, name));
    Fixtures::writeZip(d.roms + u"/X.zip"_s, members);
    QVERIFY(d.f.start());
    d.select(u"X.zip"_s);
    // Cancelling at step 2 leaves steps 0, 1 and 2 recorded and two ROMs, A.gb and B.gb, written.
    d.f.dialogs.cancelProgressAt = 2;
    action(d.w(), u"extractAction"_s)->trigger();
    QCOMPARE(d.f.dialogs.progressShown, QStringList{u"Extrayendo X.zip|Cancelar|5"_s});
    QCOMPARE(d.f.dialogs.progressSteps, (QList<int>{0, 1, 2}));
    QCOMPARE(d.files(), (QStringList{u"A.gb"_s, u"B.gb"_s, u"X.zip"_s}));
    // The count message is shown first, then the cancellation message with 2 of 5 extracted.
    QCOMPARE(d.f.dialogs.messages, (QStringList{u"El archivo X.zip contiene 5 Roms"_s,
                                       u"Extracción cancelada: 2 de 5 Roms extraídas"_s}));
    QCOMPARE(tempFiles(), QStringList{});
}

void TestArchiveCommands::romCountComesBeforeTheRoms()
{
    // The user hears how many ROMs there are, then they are copied.
    Folder d;
    Fixtures::writeZip(d.roms + u"/X.zip"_s, {{"A.gb", "a"}, {"B.gbc", "b"}, {"C.gb", "c"}});
    QVERIFY(d.f.start());
    d.select(u"X.zip"_s);
    QStringList filesAtMessage;
    QList<int> stepsAtMessage;
    // Runs when a message is shown and records the folder and progress steps at that moment.
    d.f.dialogs.onMessage = [&](const QString &) {
        filesAtMessage = d.files();
        stepsAtMessage = d.f.dialogs.progressSteps;
    };
    action(d.w(), u"extractAction"_s)->trigger();
    QCOMPARE(d.f.dialogs.messages, QStringList{u"El archivo X.zip contiene 3 Roms"_s});
    // Only the archive is present and no step has run, so the count is announced before any ROM is
    // copied.
    QCOMPARE(filesAtMessage, QStringList{u"X.zip"_s});
    QCOMPARE(stepsAtMessage, QList<int>{});
    QCOMPARE(d.files(), (QStringList{u"A.gb"_s, u"B.gbc"_s, u"C.gb"_s, u"X.zip"_s}));
}

void TestArchiveCommands::progressDialog()
{
    // The dialog of the real program: it comes up while work goes on, shows the count, and its
    // Cancel button stops the work at the next step.
    QtUserDialogs dialogs;
    // A progress window over 10 steps from the real dialogs class.
    std::unique_ptr<Progress> progress = dialogs.progress(u"Extrayendo X.zip"_s, u"Cancelar"_s, 10);
    // Finds a visible progress dialog among the top-level widgets, or null when none is shown.
    const auto shown = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return static_cast<QProgressDialog *>(nullptr);
    };
    QProgressDialog *dialog = nullptr;
    // Advances and sleeps 10 ms per pass, up to 1000 passes, until the dialog appears; advance
    // must return true while nothing is cancelled.
    for (int i = 0; i < 1000 && !dialog; ++i) {
        QVERIFY(progress->advance(3));
        QTest::qSleep(10);
        dialog = shown();
    }
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    // The label is the title followed by "value / maximum" on a second line.
    const QString label = u"Extrayendo X.zip\n4 / 10"_s;
    for (int i = 0; i < 1000 && dialog->labelText() != label; ++i) {
        QVERIFY(progress->advance(4));
        QTest::qSleep(10);
    }
    QCOMPARE(dialog->labelText(), label);
    auto *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), u"Cancelar"_s);
    cancel->click();
    // Once Cancel is clicked, the next advance returns false.
    QVERIFY(!progress->advance(5));
    // Destroying the progress object must close its dialog.
    progress.reset();
    QVERIFY(!shown());
}

void TestArchiveCommands::compressLinkedRomKeepsItsMode()
{
    // The listed ROM is a link to a read-only file elsewhere: it is compressed, and the file
    // it points to keeps its mode.
    Folder d({u"[ZipOptions]"_s, u"?=0"_s, u"DelRom=0"_s});
    // The returned path is the real file outside the roms folder.
    const QString real = Fixtures::writeRom(d.f.dir() + u"/elsewhere/Game.gb"_s, "GAME");
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The roms folder gets a link to it under the ROM's name.
    QVERIFY(QFile::link(real, d.roms + u"/Game.gb"_s));
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    action(d.w(), u"compressAction"_s)->trigger();
    QCOMPARE(d.f.dialogs.messages, QStringList{u"La Rom ha sido Comprimida Exitosamente"_s});
    QCOMPARE(Fixtures::readZip(d.roms + u"/Game.zip"_s).value(u"Game.gb"_s), Fixtures::romBytes("GAME"));
    // The mask keeps Qt's owner, group and other bits and drops the user bits, so the real file
    // must still be read-only for all three.
    QCOMPARE(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

void TestArchiveCommands::startUpSweepsLeftovers()
{
    // A program killed while writing leaves its temporary files, hidden by the filters; the
    // next start removes those a minute old or more, and only those.
    Folder d;
    // Temporary-file names in the roms folder, the fixture folder, the temporary ROM folder and
    // the snapshot cache, all to be swept at start.
    const QStringList leftovers{d.roms + u"/.Game.gb.0a1b2c3d"_s, d.roms + u"/Big.zip.AbC123"_s,
        d.f.dir() + u"/.Palvoreen.ini.deadbeef"_s, PlatformPaths::tempRomFolder() + u"/.Pack.gb.12abcdef"_s,
        SnapshotCache::defaultFolder() + u"/0123456789abcdef0123456789abcdef01234567.png.part"_s};
    for (const QString &path : leftovers)
        Fixtures::writeFile(path, QByteArray("PK\x03\x04", 4) + "cut short");
    // Left at the current time, so it is too young to be removed.
    const QString young = Fixtures::writeFile(d.roms + u"/.Young.gb.12345678"_s, "being written");
    Fixtures::writeRom(d.roms + u"/Game.gb"_s, "GAME");
    // 120 seconds back, past the one-minute age.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-120);
    for (const QString &path : leftovers) {
        QFile file(path);
        // The file is opened so that its modification time can be set.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QVERIFY(d.f.start());
    for (const QString &path : leftovers)
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path), 30000);
    QVERIFY(QFile::exists(young));
    // Only Game.gb remains in the non-hidden listing, which also shows that Big.zip.AbC123 was
    // removed.
    QCOMPARE(d.files(), QStringList{u"Game.gb"_s});
}

// QTEST_MAIN creates the application object and runs each private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestArchiveCommands)
#include "tst_archivecommands.moc"
