#include "Fixtures.h"
#include "ProgramFixture.h"
#include "TestConfig.h"
#include "Waits.h"
#include "WindowControls.h"
#include "app/AfterFirstPaint.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/settings/AudioVideoDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The windows the program builds once its main window is on screen: they show what they would
// have shown had they been built at once.
class TestLaterWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsInForce_data();
    void captionsInForce();
    void stepRunsAfterFirstPaintOrFirstInput();
};

void TestLaterWindows::captionsInForce_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("englishFile");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("messages");

    const QByteArray shipped = Fixtures::readFile(QStringLiteral(PALVOREEN_DATA_DIR "/english.lgx"));
    QByteArray refused;
    for (int r = 0; r < 100; ++r)
        refused += "row " + QByteArray::number(r) + "\r\n";
    const QStringList none;
    QTest::newRow("Spanish") << u"1"_s << shipped << u"Cancelar"_s << none;
    QTest::newRow("English at start") << u"2"_s << shipped << u"Cancel"_s << none;
    // The refused file's rows stay in the table unapplied; what is built later shows the texts
    // in force, as the windows built earlier do.
    QTest::newRow("English refused at start")
        << u"2"_s << refused << u"Cancelar"_s << QStringList{u"Invalid filename english.lgx"_s};
}

void TestLaterWindows::captionsInForce()
{
    QFETCH(QString, stored);
    QFETCH(QByteArray, englishFile);
    QFETCH(QString, cancel);
    QFETCH(QStringList, messages);
    ProgramFixture f;
    f.setIni({u"[Idioma]"_s, u"Idioma="_s + stored});
    Fixtures::writeFile(f.dir() + u"/english.lgx"_s, englishFile);
    QVERIFY(f.startMainWindow());
    f.program().createOtherWindows();
    QCOMPARE(named<QPushButton>(f.program().folderBrowser(), u"cancelButton"_s)->text(), cancel);
    QCOMPARE(f.dialogs.messages, messages);
    // And later switches reach them as they reach the main window.
    action(f.mainWindow(), u"spanishAction"_s)->trigger();
    QCOMPARE(named<QPushButton>(f.program().folderBrowser(), u"cancelButton"_s)->text(), u"Cancelar"_s);
    QCOMPARE(f.program().audioVideoDialog()->windowTitle(), f.captions().row(MessageRow::AudioVideoTitle));
}

void TestLaterWindows::stepRunsAfterFirstPaintOrFirstInput()
{
    // First input before any painting: the step runs before the input is handled, once.
    {
        QWidget window;
        int runs = 0;
        bool ranBeforeKey = false;
        new AfterFirstPaint(&window, [&runs] { ++runs; });
        QTest::keyClick(&window, Qt::Key_A);
        ranBeforeKey = runs == 1;
        QTest::keyClick(&window, Qt::Key_B);
        QVERIFY(ranBeforeKey);
        QCOMPARE(runs, 1);
    }
    // Painted: the step runs once the painting is done, not during it.
    {
        QWidget window;
        window.resize(50, 50);
        int runs = 0;
        new AfterFirstPaint(&window, [&runs] { ++runs; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, Waits::AsyncMs);
        window.update();
        Waits::settle(Waits::EventsMs);
        QCOMPARE(runs, 1);
    }
}

QTEST_MAIN(TestLaterWindows)
#include "tst_laterwindows.moc"
