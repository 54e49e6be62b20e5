#include "Fixtures.h"
#include "ProgramFixture.h"
#include "app/ProgramStyle.h"
#include "ui/common/ElidedLabel.h"

#include "core/common/PlatformPaths.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <link.h>
#include <memory>

using namespace Qt::StringLiterals;

// Start-up and shutdown of the whole program on a temporary program directory.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: it looks at which image plug-ins and threads this process has.
    void firstPaintReadsNoImageFileAndStartsNoThread();
    void tallScrollBarPaintsAsTheDesktopStyle_data();
    void tallScrollBarPaintsAsTheDesktopStyle();
    void noSettingsFile();
    void offScreenPositionComesBack();
    void emptyFolderHintAndTooltips();
    void longTitleElided();
    void filterFromSettings_data();
    void filterFromSettings();
    void fewerCharactersMode_data();
    void fewerCharactersMode();
    void languageChoice_data();
    void languageChoice();
    void missingSavedFolder();
    void savedPositionAndFolder();
    void shutdownWritesPositions();
    void readOnlySettingsReportedOnceThenClose();
    void menusAsDesigned();
    void badSettingsFiles_data();
    void badSettingsFiles();
    void folderTreeReadsWhenShown();
};

namespace {

int threadCount()
{
    return int(QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// Reading a first image file loads every image format plug-in, and a first tall fill starts the
// raster engine's thread pool: milliseconds at start-up. The main window's first paint, with the
// program's style, does neither; the list is long enough for a tall scroll bar.
void TestStartup::firstPaintReadsNoImageFileAndStartsNoThread()
{
    QApplication::setStyle(new ProgramStyle);
    ProgramFixture f;
    QStringList files;
    for (int i = 0; i < 40; ++i)
        files << u"game %1.gb"_s.arg(i);
    f.makeFolder(u"."_s, files);
    QVERIFY(f.startMainWindow());
    MainWindow *w = f.mainWindow();
    const int threadsBefore = threadCount();
    w->show(); // paints every control
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    QCOMPARE(threadCount(), threadsBefore);
    QVERIFY(w->romList->verticalScrollBar()->isVisible());
    QVERIFY(w->romList->verticalScrollBar()->height() >= 96);
    QCOMPARE(w->romList->model()->count(), 40);
    QStringList loaded;
    ::dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *list) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(u"/imageformats/"_s))
                static_cast<QStringList *>(list)->append(path);
            return 0;
        },
        &loaded);
    QCOMPARE(loaded, QStringList());
}

// A vertical scroll bar is painted in bands by the program's style: the same pixels as the
// desktop's style paints in one go, whatever the handle's length and place.
void TestStartup::tallScrollBarPaintsAsTheDesktopStyle_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("scale"); // device pixels per pixel
    QTest::newRow("short handle at the top") << 300 << 5000 << 0 << 1;
    QTest::newRow("short handle inside") << 301 << 5000 << 2345 << 1;
    QTest::newRow("tall handle at the end") << 260 << 10 << 10 << 1;
    QTest::newRow("two bands") << 90 << 50 << 20 << 1;
    QTest::newRow("high density, drawn whole") << 260 << 10 << 3 << 2;
}

void TestStartup::tallScrollBarPaintsAsTheDesktopStyle()
{
    QFETCH(int, height);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, scale);
    ProgramStyle programStyle;
    const std::unique_ptr<QStyle> desktopStyle(QStyleFactory::create(programStyle.baseStyle()->name()));
    QVERIFY(desktopStyle);
    const auto paint = [&](QStyle *style) {
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(style);
        bar.setRange(0, maximum);
        bar.setPageStep(20);
        bar.setValue(value);
        bar.resize(bar.sizeHint().width(), height);
        QImage image(bar.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        bar.render(&image);
        return image;
    };
    const QImage banded = paint(&programStyle);
    QCOMPARE(banded, paint(desktopStyle.get()));
    QVERIFY(banded.pixel(banded.width() / 2, banded.height() / 2) != qRgb(255, 255, 255));
}

void TestStartup::noSettingsFile()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"b.gb"_s, u"A.gbc"_s, u"c.zip"_s, u"d.txt"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->x(), 271);
    QCOMPARE(w->y(), 101);
    QCOMPARE(w->romList->model()->folder(), f.dir() + u'/');
    QCOMPARE(w->romList->model()->mask(), u"*.gb;*.gbc;*.zip"_s);
    QVERIFY(w->filterAllAction->isChecked());
    QVERIFY(!w->filterAllAction->icon().isNull());
    for (QAction *other : {w->filterGbAction, w->filterGbcAction, w->filterZipAction}) {
        QVERIFY(!other->isChecked());
        QVERIFY(other->icon().isNull());
    }
    QVERIFY(w->neverShortAction->isChecked());
    QVERIFY(!w->neverShortAction->icon().isNull());
    QVERIFY(w->spanishAction->isChecked());
    QVERIFY(!w->spanishAction->icon().isNull());
    QVERIFY(w->englishAction->icon().isNull());
    QCOMPARE(w->romList->count(), 3);
    QCOMPARE(w->romList->selectedRow(), 0);
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 3"_s);
    // The automatic selection runs no selection handling.
    QVERIFY(!w->launchAction->isEnabled());
    QVERIFY(f.program().selection().selection().commandLine.isEmpty());
    QCOMPARE(f.program().context().optionLines.line(AudioVideoOptions::PaletteLine), u";xxxxx"_s);
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(!QFile::exists(f.iniPath()));
    // The program folder is the one start-up gave; the current directory stays where it was.
    QCOMPARE(f.program().context().data.path(), f.dir());
    QCOMPARE(QDir::currentPath(), f.currentFolder());
    // The temporary ROM folder exists, private to the user, and the auxiliary list points at it.
    const QString temporal = PlatformPaths::tempRomFolder();
    QVERIFY(temporal.startsWith(f.dir()));
    QVERIFY(QFileInfo(temporal).isDir());
    QCOMPARE(QFile::permissions(temporal) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(f.program().tempFolder().path(), temporal + u'/');
    QCOMPARE(f.program().tempFolder().mask(), u"*.gb;*.gbc"_s);
}

void TestStartup::filterFromSettings_data()
{
    QTest::addColumn<QString>("troms");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("count");
    QTest::newRow("1 gb") << u"1"_s << u"*.gb"_s << u"filterGbAction"_s << 2;
    QTest::newRow("2 gbc") << u"2"_s << u"*.gbc"_s << u"filterGbcAction"_s << 1;
    QTest::newRow("3 all") << u"3"_s << u"*.gb;*.gbc;*.zip"_s << u"filterAllAction"_s << 4;
    QTest::newRow("4 zip") << u"4"_s << u"*.zip"_s << u"filterZipAction"_s << 1;
    // Out of range or not a number: the designed mask, whose order differs from "Todas las Roms".
    QTest::newRow("9") << u"9"_s << u"*.gb;*.zip;*.gbc"_s << u"filterAllAction"_s << 4;
    QTest::newRow("0") << u"0"_s << u"*.gb;*.zip;*.gbc"_s << u"filterAllAction"_s << 4;
    // Not a number: the default 3, applied like the stored value.
    QTest::newRow("text") << u"two"_s << u"*.gb;*.gbc;*.zip"_s << u"filterAllAction"_s << 4;
}

void TestStartup::filterFromSettings()
{
    QFETCH(QString, troms);
    QFETCH(QString, mask);
    QFETCH(QString, checked);
    QFETCH(int, count);
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"B.GB"_s, u"c.gbc"_s, u"d.zip"_s});
    f.setIni({u"[Configuracion]"_s, u"Troms="_s + troms});
    const QByteArray before = f.iniBytes();
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->romList->model()->mask(), mask);
    QCOMPARE(w->romList->count(), count);
    for (QAction *a : {w->filterGbAction, w->filterGbcAction, w->filterZipAction, w->filterAllAction}) {
        QCOMPARE(a->isChecked(), a->objectName() == checked);
        QCOMPARE(!a->icon().isNull(), a->objectName() == checked);
    }
    QCOMPARE(f.iniBytes(), before); // read, never written back
}

void TestStartup::fewerCharactersMode_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("checked");
    QTest::newRow("auto only") << QStringList{u"Autoactivar=1"_s, u"SiempreActivo=0"_s, u"Nousar=0"_s}
                               << u"autoShortAction"_s;
    QTest::newRow("auto and nousar: last wins")
        << QStringList{u"Autoactivar=1"_s, u"SiempreActivo=0"_s, u"Nousar=1"_s} << u"neverShortAction"_s;
    QTest::newRow("all zero: none") << QStringList{u"Autoactivar=0"_s, u"SiempreActivo=0"_s, u"Nousar=0"_s}
                                    << QString();
    QTest::newRow("siempre, nousar missing") << QStringList{u"SiempreActivo=1"_s} << u"neverShortAction"_s;
    QTest::newRow("siempre") << QStringList{u"SiempreActivo=7"_s, u"Nousar=0"_s} << u"alwaysShortAction"_s;
    QTest::newRow("garbage reads default")
        << QStringList{u"Autoactivar=yes"_s, u"Nousar=x"_s} << u"neverShortAction"_s;
}

void TestStartup::fewerCharactersMode()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, checked);
    ProgramFixture f;
    f.setIni(QStringList{u"[Mchar]"_s} + keys);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    for (QAction *a : {w->autoShortAction, w->alwaysShortAction, w->neverShortAction}) {
        QCOMPARE(a->isChecked(), a->objectName() == checked);
        QCOMPARE(!a->icon().isNull(), a->objectName() == checked);
    }
}

void TestStartup::languageChoice_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("english");
    QTest::newRow("1") << u"1"_s << false;
    QTest::newRow("2") << u"2"_s << true;
    QTest::newRow("3") << u"3"_s << false;
    QTest::newRow("text") << u"en"_s << false;
}

void TestStartup::languageChoice()
{
    QFETCH(QString, value);
    QFETCH(bool, english);
    ProgramFixture f;
    f.setIni({u"[IDIOMA]"_s, u"idioma = "_s + value});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->englishAction->isChecked(), english);
    QCOMPARE(w->spanishAction->isChecked(), !english);
    QCOMPARE(!w->englishAction->icon().isNull(), english);
    QCOMPARE(!w->spanishAction->icon().isNull(), !english);
}

void TestStartup::missingSavedFolder()
{
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"here.gb"_s});
    const QString gone = f.dir() + u"/Juegos borrados"_s;
    f.setIni({u"[directorios]"_s, u"roms="_s + gone});
    const QByteArray before = f.iniBytes();
    QVERIFY(f.start());
    QCOMPARE(f.dialogs.messages, QStringList{u"El directorio \""_s + gone + u"\" no Existe"_s});
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->romList->model()->folder(), f.dir() + u'/');
    QCOMPARE(w->romList->model()->name(0), u"here.gb"_s);
    QCOMPARE(f.iniBytes(), before);
}

void TestStartup::savedPositionAndFolder()
{
    ProgramFixture f;
    const QString roms = f.makeFolder(u"roms"_s, {u"x.gb"_s, u"y.gbc"_s});
    f.setIni({u"[Posicion]"_s, u"top=40"_s, u"left=-5"_s, u"top2=300"_s, u"left2=500"_s, u"[Directorios]"_s,
        u"Roms="_s + roms, u"[Video]"_s, u"dcs=;abc"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->y(), 40);
    QCOMPARE(w->x(), -5);
    QCOMPARE(f.program().codeEditor()->y(), 300);
    QCOMPARE(f.program().codeEditor()->x(), 500);
    QCOMPARE(w->romList->model()->folder(), roms + u'/');
    QCOMPARE(w->romList->count(), 2);
    QCOMPARE(f.program().context().optionLines.line(AudioVideoOptions::PaletteLine), u";abc"_s);
    // The program directory stays where the program started.
    QCOMPARE(f.program().context().data.path(), f.dir());
}

void TestStartup::shutdownWritesPositions()
{
    ProgramFixture f;
    f.setIni({u"; mine"_s, u"[Configuracion]"_s, u"Troms=2"_s});
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    w->show();
    w->move(123, 77);
    f.program().codeEditor()->move(400, 90);
    f.program().launcher().adoptShortCopy(Fixtures::writeFile(f.dir() + u"/short.gb"_s, "rom"));
    QFile::setPermissions(f.program().launcher().shortCopyPath(), QFile::ReadOwner);
    QVERIFY(w->close());
    QCOMPARE(f.iniBytes(),
        QByteArray("; mine\r\n[Configuracion]\r\nTroms=2\r\n"
                   "[Posicion]\r\ntop=77\r\nleft=123\r\ntop2=90\r\nleft2=400\r\n"));
    // The short-path copy goes even when it is read-only.
    QVERIFY(!QFile::exists(f.dir() + u"/short.gb"_s));
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestStartup::readOnlySettingsReportedOnceThenClose()
{
    if (QFileInfo(u"/"_s).isWritable() && qEnvironmentVariable("USER") == u"root"_s)
        qInfo("running as root: the read-only mark is still honoured by the program");
    ProgramFixture f;
    f.setIni({u"[Posicion]"_s, u"top=10"_s});
    QFile::setPermissions(f.iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    const QString copy = Fixtures::writeFile(f.dir() + u"/short.gb"_s, "rom");
    f.program().launcher().adoptShortCopy(copy);
    w->show();
    // The positions cannot be stored: said once, and the window closes all the same.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QCOMPARE(f.dialogs.errors, QStringList{u"Unable to write to "_s + f.iniPath()});
    QCOMPARE(f.iniBytes(), QByteArray("[Posicion]\r\ntop=10\r\n"));
    QVERIFY(!QFile::exists(copy));
}

void TestStartup::offScreenPositionComesBack()
{
    ProgramFixture f;
    f.setIni({u"[Posicion]"_s, u"top=5000"_s, u"left=-9000"_s});
    const QByteArray stored = f.iniBytes();
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(QRect(w->pos(), w->size()).topLeft()));
    // The stored position changes only at the next shutdown.
    QCOMPARE(f.iniBytes(), stored);
}

void TestStartup::emptyFolderHintAndTooltips()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // First start on an empty folder: a hint, not an entry, and the count stays 0.
    QCOMPARE(w->romList->count(), 0);
    QCOMPARE(w->panelText(2), u"Nº de Juegos = 0"_s);
    QVERIFY(w->romList->placeholderText().contains(u"Buscar Roms"_s));
    QVERIFY(w->romList->placeholderText().contains(u"Ctrl+D"_s));
    w->englishAction->trigger();
    QVERIFY(w->romList->placeholderText().startsWith(u"No games in this folder."_s));

    // An entry's tooltip holds its whole name and its catalogue title.
    const QString name = u"A very long file name that the narrow list cuts (Europe) [!].gb"_s;
    Fixtures::writeFile(f.dir() + u'/' + name, "x");
    Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s,
        "[A very long file name that the narrow list cuts (Europe) [!]]\r\nTitulo=LONG GAME\r\n");
    w->romList->fill();
    const QModelIndex entry = w->romList->model()->index(0);
    QCOMPARE(entry.data(Qt::ToolTipRole).toString(), name + u"\nLONG GAME"_s);
}

void TestStartup::longTitleElided()
{
    ProgramFixture f;
    QVERIFY(f.start());
    auto *label = qobject_cast<ElidedLabel *>(f.mainWindow()->titleLabel);
    QVERIFY(label);
    const QString title = u"<b>A VERY LONG TITLE THAT CANNOT FIT IN THE NARROW WINDOW AT ALL</b> & co"_s;
    label->setText(title);
    QCOMPARE(label->text(), title);
    QVERIFY(label->shownText().contains(u'…'));
    QVERIFY(label->shownText().startsWith(u"<b>A VERY"_s));
    QVERIFY(label->shownText().endsWith(u"& co"_s));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    label->setText(u"TETRIS"_s);
    QCOMPARE(label->shownText(), u"TETRIS"_s);
}

void TestStartup::menusAsDesigned()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QCOMPARE(w->windowTitle(), u"Palvoreen 1.21"_s);
    QCOMPARE(w->centralWidget()->size(), QSize(218, 403));
    QCOMPARE(w->romList->size(), QSize(199, 260));
    QVERIFY(w->launchButton->hasFocus() || w->focusWidget() == w->launchButton);

    // Captions, separators and shortcuts of the File menu, in order ("-" is a separator).
    QStringList file;
    for (QAction *a : w->fileMenu->actions())
        file << (a->isSeparator() ? u"-"_s : a->text() + u'|' + a->shortcut().toString());
    QCOMPARE(file,
        (QStringList{u"Jugar|Ctrl+P"_s, u"-"_s, u"Buscar Roms|Ctrl+R"_s, u"Buscar Tovy|Ctrl+D"_s, u"-"_s,
            u"Importar nombre a GGcodes.ini|Ctrl+I"_s, u"Generar lista de Títulos (A Todo)|Ctrl+G"_s,
            u"Extraer Título a juego seleccionado|"_s, u"-"_s, u"Comprimir|"_s, u"Descomprimir|"_s, u"-"_s,
            u"Eliminar|"_s, u"Cambiar Nombre|"_s, u"Cambiar Título|"_s, u"Propiedades|Alt+Return"_s, u"-"_s,
            u"Salir|Ctrl+S"_s}));
    QStringList view;
    for (QAction *a : w->viewMenu->actions())
        view << (a->isSeparator() ? u"-"_s : a->text() + u'|' + a->shortcut().toString());
    QCOMPARE(view,
        (QStringList{u"Gameboy Roms|"_s, u"Gameboy Color Roms|"_s, u"Roms formato ZIP|"_s, u"Todas las Roms|"_s,
            u"-"_s, u"Actualizar|"_s, u"-"_s, u"Buscar…|Ctrl+F"_s, u"Mostrar títulos|"_s}));
    QStringList settings;
    for (QAction *a : w->settingsMenu->actions())
        settings << (a->isSeparator() ? u"-"_s : a->text() + u'|' + a->shortcut().toString());
    QCOMPARE(settings,
        (QStringList{u"Audio / Video|Ctrl+A"_s, u"Teclado|Ctrl+T"_s, u"Joystick|Ctrl+J"_s,
            u"Controles|Ctrl+C"_s, u"Otras Configuraciones|Ctrl+O"_s, u"-"_s, u"Usar menos caracteres|"_s,
            u"Idioma|"_s}));
    QStringList titles;
    for (QAction *a : w->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{u"Archivo"_s, u"Ver"_s, u"Configuración"_s, u".Ayuda"_s}));
    for (QAction *a : {w->launchAction, w->copyTitleToCodeBookAction, w->catalogSelectedAction,
             w->compressAction, w->extractAction, w->deleteAction, w->renameAction, w->changeTitleAction,
             w->propertiesAction})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QAction *a : {w->chooseRomFolderAction, w->locateEmulatorAction, w->exitAction, w->filterGbAction, w->refreshAction, w->listRefreshAction})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
}

void TestStartup::badSettingsFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("]]][[\r\n=====\r\nno equals\r\n[Configuracion\r\nTroms=1\r\n");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[Posicion]\x00\r\n\x01\x02=\x03\r\n", 20);
    QTest::newRow("huge line") << QByteArray("[Posicion]\r\ntop=") + QByteArray(4 << 20, '9') + "\r\n";
    QTest::newRow("no final newline") << QByteArray("[Configuracion]\r\nTroms=1");
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF[Configuracion]\r\nTroms=1\r\n");
    QTest::newRow("duplicate sections")
        << QByteArray("[Configuracion]\r\nTroms=1\r\n[configuracion]\r\nTroms=2\r\n");
}

void TestStartup::badSettingsFiles()
{
    QFETCH(QByteArray, bytes);
    ProgramFixture f;
    f.makeFolder(u"."_s, {u"a.gb"_s, u"b.gbc"_s});
    Fixtures::writeFile(f.iniPath(), bytes);
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // Where the Troms key is readable it is the first one: "*.gb".
    if (bytes.contains("Troms=1\r\n[configuracion]") || bytes.startsWith("\xEF\xBB\xBF")
        || bytes.endsWith("Troms=1"))
        QCOMPARE(w->romList->model()->mask(), u"*.gb"_s);
    QCOMPARE(w->y(), 101); // the huge number is not a valid integer
    QVERIFY(w->close());
}

void TestStartup::folderTreeReadsWhenShown()
{
    ProgramFixture f;
    QVERIFY(f.start());
    // The hidden folder browser reads no folder while the program starts.
    FolderBrowser *browser = f.program().folderBrowser();
    const QFileSystemModel *tree = browser->findChild<QFileSystemModel *>();
    QVERIFY(tree);
    QVERIFY(tree->rootPath() != QDir::rootPath());
    browser->show();
    QCOMPARE(tree->rootPath(), QDir::rootPath());
    browser->hide();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
