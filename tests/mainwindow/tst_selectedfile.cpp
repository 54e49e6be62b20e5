#include "FakeEmulator.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "core/common/FileNames.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/titles/PropertiesDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

// The selection tells the truth: after every command that changes the list, the highlighted
// entry, the game on show (title, code editor, command line) and what the launch and the
// properties act on are one file; or nothing is highlighted and those commands are off.
// A ROM or archive given from outside is opened the same way.
class TestSelectedFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void afterListCommands_data();
    void afterListCommands();
    void keysOnTheEntryShownAtStart();
    void openFromOutside_data();
    void openFromOutside();
    void openAndPlay();
};

namespace {

const QString GolfCode = u"00A-17B-C49"_s;

// Alleyway.gb, Golf.zip (holding Golf.gb), Tetris.gb and Zelda.gbc with a located fake emulator;
// Golf has an active code and the codes are in use.
struct Setup
{
    ProgramFixture f;
    QString roms;
    std::unique_ptr<FakeEmulator> emu;

    explicit Setup(const QStringList &extraIni = {})
    {
        const QString emuDir = f.makeFolder(u"emu"_s, {});
        emu = std::make_unique<FakeEmulator>(emuDir);
        roms = f.makeFolder(u"roms"_s, {});
        Fixtures::writeRom(roms + u"/Alleyway.gb"_s, "ALLEYWAY");
        Fixtures::writeRom(roms + u"/Tetris.gb"_s, "TETRIS");
        Fixtures::writeRom(roms + u"/Zelda.gbc"_s, "ZELDA");
        Fixtures::writeZip(roms + u"/Golf.zip"_s, {{"Golf.gb", Fixtures::romBytes("GOLF")}});
        Fixtures::writeFile(f.dir() + u"/GGCodes.ini"_s, "[Golf]\r\nAC1=1\r\nC1=" + GolfCode.toLatin1() + "\r\n");
        f.setIni(QStringList{u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emu->path(),
                     u"Tovyd="_s + emuDir + u'/'}
            + extraIni);
    }

    // Starts as the program does, with a file given on its command line when there is one:
    // the file is opened before the window shows, what kept it out is told once every window
    // is there.
    bool start(const QString &file = QString())
    {
        if (!f.startMainWindow())
            return false;
        const QString problem = file.isEmpty() ? QString() : f.program().openFile(file);
        f.program().createOtherWindows();
        if (!problem.isEmpty())
            f.dialogs.message(problem);
        w()->show();
        named<QCheckBox>(w(), u"useCodesCheck"_s)->setChecked(true);
        return QTest::qWaitForWindowExposed(w());
    }
    MainWindow *w() const { return f.mainWindow(); }
    RomListView *list() const { return romList(w()); }

    // Selects the entry as a click of the user would.
    void click(const QString &name) const
    {
        const QRect item = list()->visualRect(list()->model()->index(list()->model()->rowOf(name)));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, item.center());
    }
};

// The highlighted entry, the game on show and the launch agree on `expected` (a file name in
// the ROM folder), or nothing is highlighted and nothing can be launched.
void checkTruth(Setup &s, const QString &expected, const QString &title)
{
    MainWindow *w = s.w();
    RomListView *list = s.list();
    const auto titleLabel = named<QLabel>(w, u"titleLabel"_s);
    s.emu->reset();
    if (expected.isEmpty()) {
        QCOMPARE(list->selectedRow(), -1);
        QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(titleLabel->text(), QString());
        QVERIFY(!action(w, u"launchAction"_s)->isEnabled());
        QVERIFY(!action(w, u"propertiesAction"_s)->isEnabled());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        Waits::settle(Waits::ProcessStartMs);
        QVERIFY(!s.emu->started());
        return;
    }
    const QString path = s.roms + u'/' + expected;
    const QString game = FileNames::baseName(expected);
    QCOMPARE(list->selectedPath(), path);
    QCOMPARE(titleLabel->text(), title);
    QCOMPARE(s.f.program().selection().selection().loadedBaseName, game);
    QCOMPARE(named<QLabel>(s.f.program().codeEditor(), u"gameLabel"_s)->text(), game);
    QCOMPARE(s.f.program().selection().selection().commandLine, s.emu->path() + u" \""_s + path + u'"');
    QVERIFY(action(w, u"launchAction"_s)->isEnabled());
    QVERIFY(action(w, u"propertiesAction"_s)->isEnabled());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(s.emu->waitForStart());
    QCOMPARE(s.emu->arguments(), QStringList{path});
    // The codes that go with the launch are the launched game's.
    QCOMPARE(s.emu->configSeen().contains(GolfCode.toLatin1()), game == u"Golf");
}

} // namespace

void TestSelectedFile::afterListCommands_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("start"); // the entry the user clicked
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected"); // selected afterwards (none when empty)
    QTest::addColumn<QString>("title"); // in the title label afterwards

    const QStringList none;
    const QStringList noNamePrompt{u"[ZipOptions]"_s, u"?=0"_s};
    QTest::newRow("extract") << none << u"Golf.zip"_s << u"extract"_s << u"Golf.zip"_s << u"Golf"_s;
    QTest::newRow("compress") << noNamePrompt << u"Tetris.gb"_s << u"compress"_s << u"Tetris.gb"_s
                              << u"Tetris"_s;
    QTest::newRow("compress, ROM deleted")
        << noNamePrompt + QStringList{u"DelRom=1"_s} << u"Tetris.gb"_s << u"compress"_s << QString() << QString();
    QTest::newRow("delete") << none << u"Tetris.gb"_s << u"delete"_s << QString() << QString();
    QTest::newRow("delete declined") << none << u"Tetris.gb"_s << u"delete declined"_s << u"Tetris.gb"_s
                                     << u"Tetris"_s;
    QTest::newRow("rename") << none << u"Tetris.gb"_s << u"rename"_s << u"Tetris DX.gb"_s << u"Tetris DX"_s;
    QTest::newRow("refresh") << none << u"Tetris.gb"_s << u"refresh"_s << u"Tetris.gb"_s << u"Tetris"_s;
    QTest::newRow("F5") << none << u"Tetris.gb"_s << u"F5"_s << u"Tetris.gb"_s << u"Tetris"_s;
    QTest::newRow("refresh, file gone") << none << u"Tetris.gb"_s << u"remove, then refresh"_s << QString()
                                        << QString();
    // The filter command clears the title label, whatever stays selected.
    QTest::newRow("filter keeps") << none << u"Tetris.gb"_s << u"filterGb"_s << u"Tetris.gb"_s << QString();
    QTest::newRow("filter hides") << none << u"Golf.zip"_s << u"filterGb"_s << QString() << QString();
    QTest::newRow("catalogue") << none << u"Tetris.gb"_s << u"buildCatalog"_s << u"Tetris.gb"_s << u"Tetris"_s;
    QTest::newRow("titles on") << none << u"Tetris.gb"_s << u"showTitles"_s << u"Tetris.gb"_s << u"Tetris"_s;
    QTest::newRow("find keeps") << none << u"Tetris.gb"_s << u"find tet"_s << u"Tetris.gb"_s << u"Tetris"_s;
    QTest::newRow("find moves") << none << u"Golf.zip"_s << u"find zel"_s << u"Zelda.gbc"_s << u"Zelda"_s;
}

void TestSelectedFile::afterListCommands()
{
    QFETCH(QStringList, ini);
    QFETCH(QString, start);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QFETCH(QString, title);
    Setup s(ini);
    QVERIFY(s.start());
    MainWindow *w = s.w();
    s.click(start);
    QCOMPARE(s.list()->selectedPath(), s.roms + u'/' + start);

    if (command == u"delete" || command == u"delete declined") {
        s.f.dialogs.questionAnswers.enqueue(command == u"delete");
        action(w, u"deleteAction"_s)->trigger();
    } else if (command == u"rename") {
        s.list()->model()->setData(s.list()->currentIndex(), u"Tetris DX.gb"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(s.roms + u"/Tetris DX.gb"_s), Waits::AsyncMs);
        QTRY_COMPARE_WITH_TIMEOUT(s.list()->model()->rowOf(u"Tetris.gb"_s), -1, Waits::AsyncMs);
    } else if (command == u"F5") {
        s.list()->setFocus();
        QTest::keyClick(s.list(), Qt::Key_F5);
    } else if (command == u"remove, then refresh") {
        QVERIFY(QFile::remove(s.roms + u'/' + start));
        action(w, u"refreshAction"_s)->trigger();
    } else if (command.startsWith(u"find ")) {
        action(w, u"findAction"_s)->trigger();
        QTest::keyClicks(named<QLineEdit>(w, u"findField"_s), command.mid(5));
    } else {
        action(w, command + u"Action"_s)->trigger();
    }
    checkTruth(s, expected, title);
}

// Right after start-up the list highlights its first entry: it is the game on show, Alt+Return
// shows its properties (never a launch) and Ctrl+P launches it.
void TestSelectedFile::keysOnTheEntryShownAtStart()
{
    Setup s;
    QVERIFY(s.start());
    MainWindow *w = s.w();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    checkTruth(s, u"Alleyway.gb"_s, u"Alleyway"_s);

    s.emu->reset();
    PropertiesDialog *properties = s.f.program().propertiesDialog();
    QString shown;
    QTimer::singleShot(0, properties, [&] {
        shown = properties->windowTitle();
        properties->reject();
    });
    s.list()->setFocus();
    QTest::keyClick(s.list(), Qt::Key_Return, Qt::AltModifier);
    QCOMPARE(shown, u"Propiedades de Alleyway.gb"_s);
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(!s.emu->started());

    // The dialog had the focus; shortcuts reach the main window once it is active again (the
    // test platform keeps the hidden dialog, a child of the main window, as the active window).
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, Waits::AsyncMs));
    QTest::keyClick(s.list(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(s.emu->waitForStart());
    QCOMPARE(s.emu->arguments(), QStringList{s.roms + u"/Alleyway.gb"_s});
}

void TestSelectedFile::openFromOutside_data()
{
    QTest::addColumn<QString>("how"); // "command line" or "drop"
    QTest::addColumn<QString>("file"); // under the program folder
    QTest::addColumn<QString>("expected"); // selected in its folder; empty: a message, no change
    QTest::addColumn<QString>("message");
    for (const QString &how : {u"command line"_s, u"drop"_s}) {
        const QByteArray tag = how.toUtf8() + ": ";
        // The filter in force lists ZIP archives only: a ROM is shown all the same.
        QTest::newRow(tag + "ROM") << how << u"other/Mario.gb"_s << u"Mario.gb"_s << QString();
        QTest::newRow(tag + "archive") << how << u"other/Golf.zip"_s << u"Golf.zip"_s << QString();
        QTest::newRow(tag + "missing") << how << u"other/Gone.gb"_s << QString()
                                       << u"No se encuentra \"%1\"; se muestra la lista de siempre."_s;
        QTest::newRow(tag + "no ROM")
            << how << u"other/notes.txt"_s << QString()
            << u"\"%1\" no es una Rom de Game Boy (.gb, .gbc) ni un archivo ZIP; se muestra la lista de siempre."_s;
    }
}

void TestSelectedFile::openFromOutside()
{
    QFETCH(QString, how);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    Setup s({u"[Configuracion]"_s, u"Troms=4"_s});
    const QString other = s.f.makeFolder(u"other"_s, {u"Mario.gb"_s, u"notes.txt"_s});
    Fixtures::writeZip(other + u"/Golf.zip"_s, {{"Golf.gb", Fixtures::romBytes("GOLF")}});
    const QString path = s.f.dir() + u'/' + file;
    QVERIFY(s.start(how == u"command line" ? path : QString()));
    MainWindow *w = s.w();
    if (how == u"drop") {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &drop);
    }
    QCOMPARE(w->panelText(2), u"Nº de Juegos = %1"_s.arg(s.list()->count()));
    if (expected.isEmpty()) {
        QCOMPARE(s.f.dialogs.messages, QStringList{message.arg(path)});
        // The usual start: the stored folder, on the entry it had.
        QCOMPARE(s.list()->folder(), s.roms + u'/');
        QCOMPARE(s.list()->selectedPath(), s.roms + u"/Golf.zip"_s);
        return;
    }
    QVERIFY(s.f.dialogs.messages.isEmpty());
    QCOMPARE(s.list()->folder(), other + u'/');
    QCOMPARE(s.list()->selectedPath(), other + u'/' + expected);
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), FileNames::baseName(expected));
    QCOMPARE(s.f.program().selection().selection().loadedBaseName, FileNames::baseName(expected));
    QVERIFY(action(w, u"launchAction"_s)->isEnabled());
    QCOMPARE(action(w, u"filterAllAction"_s)->isChecked(), !expected.endsWith(u".zip"));
    // Neither the folder nor the filter is stored.
    QVERIFY(!s.f.iniBytes().contains("other"));
    QVERIFY(s.f.iniBytes().contains("Troms=4"));
}

// What `palvoreen --play FILE` does once the windows are there: the file starts, with its codes.
void TestSelectedFile::openAndPlay()
{
    Setup s;
    const QString other = s.f.makeFolder(u"other"_s, {});
    Fixtures::writeZip(other + u"/Golf.zip"_s, {{"Golf.gb", Fixtures::romBytes("GOLF")}});
    QVERIFY(s.start(other + u"/Golf.zip"_s));
    s.f.program().launchSelected();
    QVERIFY(s.emu->waitForStart());
    QCOMPARE(s.emu->arguments(), QStringList{other + u"/Golf.zip"_s});
    QVERIFY(s.emu->configSeen().contains(GolfCode.toLatin1()));
}

QTEST_MAIN(TestSelectedFile)
#include "tst_selectedfile.moc"
