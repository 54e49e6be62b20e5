#include "ProgramFixture.h"
#include "ui/archive/ArchiveNameDialog.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/FolderBrowser.h"
#include "ui/mainwindow/HomePageDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/TextFileView.h"
#include "ui/settings/AudioVideoDialog.h"
#include "ui/settings/ControlsDialog.h"
#include "ui/settings/JoystickDialog.h"
#include "ui/settings/KeyboardDialog.h"
#include "ui/settings/OtherSettingsDialog.h"
#include "ui/titles/ChangeTitleDialog.h"
#include "ui/titles/PropertiesDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// Every window can be used without a mouse: Tab reaches each control a user can work, and
// Escape closes each dialog.
class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlTakesTabAndEscapeCloses_data();
    void everyControlTakesTabAndEscapeCloses();
};

namespace {

using WindowOf = QWidget *(*)(Program &);

const struct
{
    const char *name;
    WindowOf window;
    bool escapeCloses;
} Windows[] = {
    {"main window", [](Program &p) -> QWidget * { return p.mainWindow(); }, false},
    {"folder browser", [](Program &p) -> QWidget * { return p.folderBrowser(); }, true},
    {"audio/video", [](Program &p) -> QWidget * { return p.audioVideoDialog(); }, true},
    {"keyboard", [](Program &p) -> QWidget * { return p.keyboardDialog(); }, true},
    {"other settings", [](Program &p) -> QWidget * { return p.otherSettingsDialog(); }, true},
    {"joystick", [](Program &p) -> QWidget * { return p.joystickDialog(); }, true},
    {"controls", [](Program &p) -> QWidget * { return p.controlsDialog(); }, true},
    {"code editor", [](Program &p) -> QWidget * { return p.codeEditor(); }, true},
    {"archive name", [](Program &p) -> QWidget * { return p.archiveNameDialog(); }, true},
    {"change title", [](Program &p) -> QWidget * { return p.changeTitleDialog(); }, true},
    {"home page", [](Program &p) -> QWidget * { return p.homePageDialog(); }, true},
    {"properties", [](Program &p) -> QWidget * { return p.propertiesDialog(); }, true},
    {"readme viewer", [](Program &p) -> QWidget * { return p.readmeViewer(); }, true},
};

// Where focus really goes when the widget is given it.
QWidget *focusTarget(QWidget *widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The controls of the window a user works with the keyboard.
bool isControl(QWidget *widget)
{
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
        || qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSlider *>(widget)
        || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QAbstractItemView *>(widget)
        || qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
        || qobject_cast<LinkLabel *>(widget);
}

bool takesTab(QWidget *widget)
{
    return (focusTarget(widget)->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Shown, enabled, on screen, and of this window (not of a window or menu it owns).
bool inUse(QWidget *widget, QWidget *window)
{
    return widget->window() == window && widget->isVisible() && widget->isEnabled()
        && !widget->visibleRegion().isEmpty();
}

// Scroll bars follow their view, and the menu bar has keys of its own (Alt, F10).
bool workedThroughAnother(QWidget *widget)
{
    if (qobject_cast<QScrollBar *>(widget))
        return true;
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<QMenuBar *>(parent))
            return true;
    }
    return false;
}

QString describe(QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName()
                  : u"nothing"_s;
}

// Of radio buttons that exclude each other, Tab enters at the checked one; the arrow keys move
// between them.
bool reachedThroughItsGroup(QWidget *widget, const QSet<QWidget *> &reached)
{
    auto *radio = qobject_cast<QRadioButton *>(widget);
    if (!radio || !radio->autoExclusive())
        return false;
    for (QRadioButton *sibling :
        radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        if (sibling->autoExclusive() && reached.contains(sibling))
            return true;
    }
    return false;
}

} // namespace

void TestKeyboardAccess::everyControlTakesTabAndEscapeCloses_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(Windows)); ++i)
        QTest::newRow(Windows[i].name) << i;
}

void TestKeyboardAccess::everyControlTakesTabAndEscapeCloses()
{
    QFETCH(int, row);
    ProgramFixture f;
    f.makeFolder(u"roms"_s, {u"a.gb"_s, u"b.gbc"_s});
    f.setIni({u"[directorios]"_s, u"roms="_s + f.dir() + u"/roms"_s});
    QVERIFY(f.start());
    QWidget *window = Windows[row].window(f.program());
    QVERIFY(window);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    const QList<QWidget *> all = window->findChildren<QWidget *>();
    QList<QWidget *> controls;
    for (QWidget *widget : all) {
        if (inUse(widget, window) && isControl(widget) && !widget->focusProxy()
            && !workedThroughAnother(widget))
            controls << widget;
    }
    QVERIFY(!controls.isEmpty());

    // Nothing a user works is left out of the chain.
    for (QWidget *control : controls)
        QVERIFY2(takesTab(control), qPrintable(describe(control) + u" does not take Tab"_s));

    // Tab around the window until focus comes back where it started.
    if (!window->focusWidget())
        QTest::keyClick(window, Qt::Key_Tab);
    QWidget *first = window->focusWidget();
    QVERIFY2(first, "no control has focus");
    QSet<QWidget *> reached{first};
    QStringList outOfSight;
    for (qsizetype step = 0; step <= 2 * all.size(); ++step) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget *now = window->focusWidget();
        QVERIFY(now);
        if (now == first)
            break;
        // The main window's refill button lies outside the client area on purpose: moving the
        // focus onto it is how the list is filled anew without reading the settings.
        const bool deliberate = now->objectName() == u"refillButton";
        if (!inUse(now, window) && !deliberate && !outOfSight.contains(describe(now)))
            outOfSight << describe(now);
        reached.insert(now);
    }
    QVERIFY2(outOfSight.isEmpty(), qPrintable(u"Tab goes out of sight to "_s + outOfSight.join(u", ")));
    for (QWidget *control : controls) {
        QVERIFY2(reached.contains(focusTarget(control)) || reachedThroughItsGroup(control, reached),
            qPrintable(describe(control) + u" is not reached by Tab"_s));
    }

    if (Windows[row].escapeCloses) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }
    window->hide();
}

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
