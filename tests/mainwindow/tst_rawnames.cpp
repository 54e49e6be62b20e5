#include "FakeEmulator.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/archive/ZipExtractor.h"
#include "core/common/NativeNames.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/titles/ChangeTitleDialog.h"
#include "ui/titles/PropertiesDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// ROM files whose names are not UTF-8 (Windows-1252 names from old archives): the whole
// program lists them as they were meant to read and every command acts on the real file.
class TestRawNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listedAndShown();
    void commands_data();
    void commands();
};

namespace {

bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    std::FILE *f = std::fopen(path.constData(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
    return std::fclose(f) == 0 && ok;
}

QByteArray readRaw(const QByteArray &path)
{
    QByteArray bytes;
    if (std::FILE *f = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, qsizetype(n));
        std::fclose(f);
    }
    return bytes;
}

bool existsRaw(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Removes a folder tree by its bytes (QDir cannot remove names that are not UTF-8).
void removeTree(const QByteArray &path)
{
    ::nftw(
        path.constData(), [](const char *name, const struct stat *, int, FTW *) { return ::remove(name); },
        16, FTW_DEPTH | FTW_PHYS);
}

// A program directory whose ROM folder holds the given raw names (title "ROM" + index).
struct RawFolder
{
    ProgramFixture f;
    QString roms;
    QByteArray romsBytes;

    RawFolder(const QList<QByteArray> &names, const QStringList &iniExtra = {})
    {
        // Deep enough that a short copy really is shorter.
        roms = f.makeFolder(u"roms in a folder named longer than the short copy folder"_s, {});
        romsBytes = QFile::encodeName(roms);
        for (int i = 0; i < names.size(); ++i)
            writeRaw(romsBytes + '/' + names[i], Fixtures::romBytes("ROM" + QByteArray::number(i)));
        f.setIni(QStringList{u"[directorios]"_s, u"roms="_s + roms} + iniExtra);
    }
    ~RawFolder() { removeTree(QFile::encodeName(f.dir())); }
    MainWindow *w() const { return f.mainWindow(); }
    RomListModel *model() const { return romList(w())->model(); }
    int rowOfRaw(const QByteArray &raw) const
    {
        for (int row = 0; row < model()->count(); ++row) {
            if (model()->nativePath(row) == romsBytes + '/' + raw)
                return row;
        }
        return -1;
    }
    void select(const QByteArray &raw)
    {
        romList(w())->selectRow(rowOfRaw(raw));
        f.program().selection().update();
    }
};

} // namespace

void TestRawNames::listedAndShown()
{
    RawFolder d({"Pok\xe9mon.gb", "a\xff\xfe.gb", "Pokemon.gb", "Zelda.GB", "skip\xe9.txt"});
    QVERIFY(d.f.start());
    QStringList shown;
    for (int row = 0; row < d.model()->count(); ++row)
        shown << d.model()->data(d.model()->index(row)).toString();
    // Read as Windows-1252 and sorted as they read, without regard to case.
    QCOMPARE(shown, (QStringList{u"aÿþ.gb"_s, u"Pokemon.gb"_s, u"Pokémon.gb"_s, u"Zelda.GB"_s}));
    QCOMPARE(d.model()->nativePath(0), d.romsBytes + "/a\xff\xfe.gb");
    QCOMPARE(d.model()->nativePath(2), d.romsBytes + "/Pok\xe9mon.gb");
    // The path the rest of the program is given leads back to the same bytes.
    QCOMPARE(NativeNames::encode(d.model()->fullPath(2)), d.romsBytes + "/Pok\xe9mon.gb");
    QCOMPARE(d.model()->detail(2, RomListModel::Attributes), u"A"_s);
    QVERIFY(!d.model()->detail(2, RomListModel::Size).isEmpty());
    QCOMPARE(d.w()->panelText(2), u"Nº de Juegos = 4"_s);
}

void TestRawNames::commands_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("base");
    QTest::newRow("Windows-1252 e acute") << QByteArray("Pok\xe9mon.gb") << u"Pokémon"_s;
    QTest::newRow("bytes FF FE") << QByteArray("a\xff\xfe.gb") << u"aÿþ"_s;
}

void TestRawNames::commands()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, base);
    const QByteArray rawBase = raw.left(raw.lastIndexOf('.'));

    // The title comes from a catalogue written on Windows, in Windows-1252.
    const QString emuDir = QDir::tempPath()
        + u"/palvoreen-rawnames-emu-%1-%2"_s.arg(::getpid()).arg(qHash(QByteArray(QTest::currentDataTag())));
    QDir().mkpath(emuDir);
    FakeEmulator emu(emuDir);
    RawFolder d({raw, "Other.gb"},
        {u"Tovy="_s + emu.path(), u"Tovyd="_s + emuDir + u'/', u"[ZipOptions]"_s, u"?=0"_s});
    Fixtures::writeFile(d.f.dir() + u"/Titulos.ini"_s, "[" + rawBase + "]\r\nTitulo=Azul \xe9\r\n");
    QVERIFY(d.f.start());

    // Selecting shows the catalogue's title.
    d.select(raw);
    QCOMPARE(named<QLabel>(d.w(), u"titleLabel"_s)->text(), u"Azul é"_s);

    // Launching hands the emulator the file's own bytes.
    named<QPushButton>(d.w(), u"launchButton"_s)->click();
    QVERIFY(emu.waitForStart());
    const QByteArray record = readRaw(QFile::encodeName(emu.path()) + ".record");
    QVERIFY2(record.contains("ARG:" + d.romsBytes + '/' + raw + '\n'), record.constData());
    // The short copy has the same bytes, and goes at the next launch.
    emu.reset();
    action(d.w(), u"alwaysShortAction"_s)->trigger();
    named<QPushButton>(d.w(), u"launchButton"_s)->click();
    QVERIFY(emu.waitForStart());
    const QByteArray shortCopy = QFile::encodeName(d.f.dir()) + "/xdg/runtime/palvoreen/" + raw;
    QVERIFY2(readRaw(QFile::encodeName(emu.path()) + ".record").contains("ARG:" + shortCopy + '\n'),
        readRaw(QFile::encodeName(emu.path()) + ".record").constData());
    QCOMPARE(readRaw(shortCopy), Fixtures::romBytes("ROM0"));
    d.f.program().launcher().removeShortCopy();
    QVERIFY(!existsRaw(shortCopy));
    action(d.w(), u"neverShortAction"_s)->trigger();
    QDir(emuDir).removeRecursively();

    // Cataloguing reads the header of the real file; the section is the name as shown.
    action(d.w(), u"catalogSelectedAction"_s)->trigger();
    QCOMPARE(d.f.program().context().data.titleCatalog().readString(base, u"Titulo"_s, QString()), u"ROM0"_s);
    QCOMPARE(named<QLabel>(d.w(), u"titleLabel"_s)->text(), u"ROM0"_s);

    // The inspector reads the real file too.
    PropertiesDialog *properties = d.f.program().propertiesDialog();
    QString inspected;
    QTimer::singleShot(0, properties, [&] {
        inspected = properties->lines().join(u'\n');
        QTest::keyClick(properties, Qt::Key_Escape);
    });
    action(d.w(), u"propertiesAction"_s)->trigger();
    QVERIFY2(inspected.contains(u"ROM0"_s), qPrintable(inspected));
    QVERIFY(d.f.dialogs.shown.isEmpty());

    // Changing the title names the game as it is shown.
    ChangeTitleDialog *dialog = d.f.program().changeTitleDialog();
    QString named;
    QTimer::singleShot(0, dialog, [&] {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            named += label->text();
        QLineEdit *edit = dialog->findChild<QLineEdit *>();
        edit->setText(u"Mi título"_s);
        QTest::keyClick(edit, Qt::Key_Return); // the default button stores it
    });
    action(d.w(), u"changeTitleAction"_s)->trigger();
    QVERIFY2(named.contains(base), qPrintable(named));
    QCOMPARE(
        d.f.program().context().data.titleCatalog().readString(base, u"Titulo"_s, QString()), u"Mi título"_s);

    // Compressing makes an archive of the same (raw) base name holding the ROM under its shown name.
    d.select(raw);
    action(d.w(), u"compressAction"_s)->trigger();
    QCOMPARE(d.f.dialogs.messages, QStringList{u"La Rom ha sido Comprimida Exitosamente"_s});
    const QByteArray archive = d.romsBytes + '/' + rawBase + ".zip";
    QVERIFY(existsRaw(archive));
    const QString unpacked = d.f.dir() + u"/unpacked"_s;
    QDir().mkpath(unpacked);
    QCOMPARE(ZipExtractor::extractRoms(NativeNames::decode(archive), unpacked).written.size(), 1);
    QCOMPARE(Fixtures::readFile(unpacked + u'/' + base + u".gb"_s), Fixtures::romBytes("ROM0"));
    QCOMPARE(d.model()->count(), 3);

    // Renaming fixes the name.
    d.select(raw);
    d.model()->setData(d.model()->index(d.rowOfRaw(raw)), u"Fixed.gb"_s);
    QCoreApplication::processEvents();
    QVERIFY(!existsRaw(d.romsBytes + '/' + raw));
    QCOMPARE(Fixtures::readFile(d.roms + u"/Fixed.gb"_s), Fixtures::romBytes("ROM0"));
    QCOMPARE(d.model()->name(romList(d.w())->selectedRow()), u"Fixed.gb"_s);

    // Deleting sends the archive, whose name is still raw, to the trash under its own bytes.
    d.select(rawBase + ".zip");
    d.f.dialogs.questionAnswers.enqueue(true);
    action(d.w(), u"deleteAction"_s)->trigger();
    QCOMPARE(d.f.dialogs.shown.last(), u"question: Eliminar|¿Enviar \"%1.zip\" a la papelera?"_s.arg(base));
    QVERIFY(!existsRaw(archive));
    const QByteArray trash = QFile::encodeName(d.f.dir()) + "/xdg/data/Trash";
    QVERIFY(existsRaw(trash + "/files/" + rawBase + ".zip"));
    const QByteArray info = readRaw(trash + "/info/" + rawBase + ".zip.trashinfo");
    QVERIFY2(info.startsWith("[Trash Info]\nPath=" + archive.toPercentEncoding("/") + "\nDeletionDate="),
        info.constData());
    QCOMPARE(d.model()->count(), 2);
    QCOMPARE(d.f.dialogs.errors, QStringList{});
}

QTEST_MAIN(TestRawNames)
#include "tst_rawnames.moc"
