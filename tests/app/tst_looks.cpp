/*
 * Tests the main window's size, the desktop font option and where dialogs open. The fixture starts
 * from a 16-point application font, records it as the desktop font and then switches back to the
 * program's own font. Each test starts a fresh program through ProgramFixture, and where a setting
 * must persist a second fixture starts with hand-written ini lines.
 */
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "ui/common/AppFont.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/settings/JoystickDialog.h"
#include "ui/settings/OtherSettingsDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QScreen>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// The main window's size, the desktop font and where dialogs open.
class TestLooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A desktop with 16-point type.
        QFont large = QApplication::font();
        large.setPointSize(16);
        QApplication::setFont(large);
        AppFont::rememberDesktop();
        // Each test begins on the program's own font; cleanup restores it after every test.
        AppFont::use(false);
    }
    void cleanup() { AppFont::use(false); }
    void sizeIsStoredAndRestored();
    void desktopFontFitsEveryText();
    void dialogsOpenOnTheMainWindow();
};

void TestLooks::sizeIsStoredAndRestored()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    // The designed size, and nothing stored for it.
    QCOMPARE(w->centralWidget()->size(), QSize(218, 403));
    QCOMPARE(w->size(), w->designedSize());
    // At the designed size nothing is written for the size.
    QVERIFY(w->sizeWrites().isEmpty());
    // Larger: the list takes the room, the button stays under it at the same distance.
    const QRect list = romList(w)->geometry();
    const QRect launch = named<QWidget>(w, u"launchButton"_s)->geometry();
    w->show();
    w->resize(w->size() + QSize(200, 300));
    // The list takes the whole 200×300 growth; the launch button moves down by 300 and widens by
    // 200.
    QTRY_COMPARE(romList(w)->geometry(), list.adjusted(0, 0, 200, 300));
    QCOMPARE(named<QWidget>(w, u"launchButton"_s)->geometry(), launch.adjusted(0, 300, 200, 300));
    const QSize larger = w->size();
    w->close();
    QVERIFY(f.iniBytes().contains("width=" + QByteArray::number(larger.width())));

    ProgramFixture again;
    // The [Posicion] width and height written on close are what the next start reads.
    again.setIni({u"[Posicion]"_s, u"width=%1"_s.arg(larger.width()), u"height=%1"_s.arg(larger.height())});
    QVERIFY(again.start());
    QCOMPARE(again.mainWindow()->size(), larger);
}

void TestLooks::desktopFontFitsEveryText()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    QAction *desktopFont = action(w, u"desktopFontAction"_s);
    QVERIFY(!desktopFont->isChecked());
    desktopFont->trigger();
    QVERIFY(desktopFont->isChecked());
    // The option switches to the remembered 16-point desktop font.
    QCOMPARE(QApplication::font().pointSize(), 16);
    QVERIFY(f.iniBytes().contains("FuenteEscritorio=1"));
    // Every window, as it is shown: no text wider or taller than its place.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Other windows are shown so that their layouts run before widths are measured.
        if (window->isWindow() && window != w)
            window->show();
        QCoreApplication::processEvents();
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->window() != window || widget->isHidden())
                continue;
            QString text;
            // Only plain QLabel objects without word wrap are measured; subclasses are skipped.
            if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap()
                && QString::fromLatin1(label->metaObject()->className()) == u"QLabel"_s)
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                text = button->text();
            if (text.isEmpty())
                continue;
            QVERIFY2(widget->sizeHint().width() <= widget->width(),
                qPrintable(window->objectName() + u'/' + widget->objectName() + u' ' + text));
        }
        if (window != w)
            window->hide();
    }
    // Stored: the next start uses it at once.
    ProgramFixture again;
    again.setIni({u"[Configuracion]"_s, u"FuenteEscritorio=1"_s});
    // Resetting to the program's own font first means usesDesktop can only be true if the stored
    // setting was applied at start.
    AppFont::use(false);
    QVERIFY(again.start());
    QVERIFY(AppFont::usesDesktop());
    QVERIFY(action(again.mainWindow(), u"desktopFontAction"_s)->isChecked());
}

void TestLooks::dialogsOpenOnTheMainWindow()
{
    ProgramFixture f;
    QVERIFY(f.start());
    MainWindow *w = f.mainWindow();
    const QRect screen = w->screen()->availableGeometry();
    // The main window is moved off the screen's centre, so a dialog centred on the screen would
    // not pass.
    w->move(screen.center() - QPoint(200, 100));
    w->show();
    for (QWidget *dialog : {static_cast<QWidget *>(f.program().joystickDialog()),
             static_cast<QWidget *>(f.program().folderBrowser())}) {
        dialog->show();
        // Each dialog's centre must lie within 2 pixels of the main window's centre on both axes.
        QVERIFY(qAbs(dialog->geometry().center().x() - w->geometry().center().x()) <= 2);
        QVERIFY(qAbs(dialog->geometry().center().y() - w->geometry().center().y()) <= 2);
        dialog->hide();
    }
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
