#include "Fixtures.h"
#include "ProgramFixture.h"
#include "archive/ArchiveNameDialog.h"
#include "common/PlatformPaths.h"
#include "mainwindow/RomListView.h"
#include "mainwindow/MainWindow.h"
#include "settings/OtherSettingsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using Members = QList<std::pair<QByteArray, QByteArray>>;

// "Comprimir" and "Descomprimir" on the selected entry.
class TestArchiveCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compressWithBaseName_data();
    void compressWithBaseName();
    void compressAsksForName_data();
    void compressAsksForName();
    void compressOnArchiveDoesNothing();
    void deleteOnlyWhatWasStored();
    void extract_data();
    void extract();
};

namespace {

struct Folder
{
    ProgramFixture f;
    QString roms;

    Folder(const QStringList &iniExtra = {})
    {
        roms = f.dir() + u"/roms"_s;
        QDir().mkpath(roms);
        f.setIni(QStringList{u"[directorios]"_s, u"roms="_s + roms} + iniExtra);
    }
    MainWindow *w() const { return f.mainWindow(); }
    void select(const QString &name)
    {
        w()->romList->selectRow(w()->romList->model()->rowOf(name));
        f.program().selection().update();
    }
    QStringList files() const
    {
        QStringList names = QDir(roms).entryList(QDir::Files);
        names.sort(Qt::CaseInsensitive);
        return names;
    }
};

QStringList tempFiles()
{
    return QDir(PlatformPaths::tempRomFolder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

void TestArchiveCommands::compressWithBaseName_data()
{
    QTest::addColumn<bool>("delRom");
    QTest::addColumn<QString>("how");
    QTest::newRow("keep, Archivo menu") << false << u"compressAction"_s;
    QTest::newRow("delete, context menu") << true << u"listCompressAction"_s;
    QTest::newRow("keep, tool button") << false << u"compressButton"_s;
}

void TestArchiveCommands::compressWithBaseName()
{
    QFETCH(bool, delRom);
    QFETCH(QString, how);
    Folder d({u"[ZipOptions]"_s, u"?=0"_s, u"DelRom="_s + (delRom ? u"1"_s : u"0"_s)});
    Fixtures::writeRom(d.roms + u"/Game.gb"_s, "GAME");
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    if (how == u"compressButton")
        d.w()->compressButton->click();
    else
        d.w()->findChild<QAction *>(how)->trigger();
    QCOMPARE(d.f.dialogs.messages, QStringList{u"La Rom ha sido Comprimida Exitosamente"_s});
    QCOMPARE(Fixtures::readZip(d.roms + u"/Game.zip"_s).value(u"Game.gb"_s), Fixtures::romBytes("GAME"));
    QCOMPARE(d.files(), delRom ? QStringList{u"Game.zip"_s} : (QStringList{u"Game.gb"_s, u"Game.zip"_s}));
    QCOMPARE(d.w()->romList->count(), delRom ? 1 : 2);
}

void TestArchiveCommands::compressAsksForName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("archive");
    QTest::newRow("name") << u"Coleccion"_s << true << u"Coleccion.zip"_s;
    QTest::newRow("name ending in .zip") << u"x.zip"_s << true << u"x.zip.zip"_s;
    QTest::newRow("cancel") << u"Coleccion"_s << false << QString();
    QTest::newRow("empty") << QString() << true << QString();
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
    prompt->nameEdit->setText(u"left over"_s);
    // Answer the modal prompt once it is up.
    QString shownText = u"?"_s;
    QString shownTitle;
    QTimer::singleShot(0, prompt, [&] {
        shownText = prompt->nameEdit->text();
        shownTitle = prompt->windowTitle();
        QTest::keyClicks(prompt->nameEdit, typed);
        (accept ? prompt->okButton : prompt->cancelButton)->click();
    });
    d.w()->compressAction->trigger();
    QCOMPARE(shownText, QString());
    QCOMPARE(shownTitle, u"Escriba nombre del archivo a comprimir"_s);
    QStringList expected{u"Game.gb"_s};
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
    d.w()->compressButton->click();
    QCOMPARE(d.files(), QStringList{u"Pack.zip"_s});
    QVERIFY(d.f.dialogs.shown.isEmpty());
}

void TestArchiveCommands::deleteOnlyWhatWasStored()
{
    // The archive already holds another, newer Game.gb: nothing is added, so the ROM stays.
    Folder d({u"[ZipOptions]"_s, u"?=0"_s, u"DelRom=1"_s});
    Fixtures::writeRom(d.roms + u"/Game.gb"_s, "MINE");
    QFile rom(d.roms + u"/Game.gb"_s);
    QVERIFY(rom.open(QIODevice::ReadWrite));
    rom.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    rom.close();
    Fixtures::writeZip(d.roms + u"/Game.zip"_s, {{"Game.gb", "OTHER"}});
    QVERIFY(d.f.start());
    d.select(u"Game.gb"_s);
    d.w()->compressAction->trigger();
    QVERIFY(d.f.dialogs.messages.isEmpty());
    QCOMPARE(Fixtures::readFile(d.roms + u"/Game.gb"_s), Fixtures::romBytes("MINE"));
    QCOMPARE(Fixtures::readZip(d.roms + u"/Game.zip"_s).value(u"Game.gb"_s), QByteArray("OTHER"));
}

void TestArchiveCommands::extract_data()
{
    QTest::addColumn<Members>("members");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");
    QTest::newRow("two roms") << Members{{"A.gb", "a"}, {"sub/B.gbc", "b"}}
                              << QStringList{u"A.gb"_s, u"B.gbc"_s, u"X.zip"_s}
                              << u"El archivo X.zip contiene 2 Roms"_s;
    QTest::newRow("one rom replaces a read-only file")
        << Members{{"Old.gb", "new"}} << QStringList{u"Old.gb"_s, u"X.zip"_s} << QString();
    QTest::newRow("a hidden rom does not count")
        << Members{{".x.gb", "h"}, {"y.gb", "y"}} << QStringList{u"X.zip"_s, u"y.gb"_s} << QString();
    QTest::newRow("no rom") << Members{{"readme.txt", "t"}} << QStringList{u"Old.gb"_s, u"X.zip"_s}
                            << u"El archivo, X.zip  no contiene Roms"_s;
}

void TestArchiveCommands::extract()
{
    QFETCH(Members, members);
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    Folder d;
    Fixtures::writeZip(d.roms + u"/X.zip"_s, members);
    if (files.contains(u"Old.gb"_s)) {
        Fixtures::writeFile(d.roms + u"/Old.gb"_s, "old");
        QFile::setPermissions(d.roms + u"/Old.gb"_s, QFile::ReadOwner);
    }
    QVERIFY(d.f.start());
    d.select(u"X.zip"_s);
    QVERIFY(d.w()->listExtractAction->isEnabled());
    d.w()->listExtractAction->trigger();
    QCOMPARE(d.files(), files);
    QCOMPARE(d.f.dialogs.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    if (members.first().first == "Old.gb")
        QCOMPARE(Fixtures::readFile(d.roms + u"/Old.gb"_s), QByteArray("new"));
    QCOMPARE(tempFiles(), QStringList{});
    QCOMPARE(d.w()->romList->count(), files.size());
}

QTEST_MAIN(TestArchiveCommands)
#include "tst_archivecommands.moc"
