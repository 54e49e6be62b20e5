#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "ui/common/ReadableColour.h"
#include "ui/common/SideBarMenu.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/HomePageDialog.h"
#include "ui/mainwindow/TextFileView.h"
#include "ui/titles/PropertiesDialog.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Every text the windows colour themselves reads on its background (contrast at least 4.5:1) in
// a light, a dim and a dark theme; the light theme keeps the windows' designed colours.
class TestThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QApplication::setPalette(QPalette()); }
    void readableContrast_data();
    void readableContrast();
    void everyTextReadsOnItsBackground_data();
    void everyTextReadsOnItsBackground();
    void sideBarReads();
};

namespace {

QPalette themePalette(const QString &theme)
{
    if (theme == u"light"_s)
        return QApplication::style()->standardPalette();
    // Generated from a button colour: light text on a dark or grey window. The link colours stay
    // Qt's defaults (blue, magenta), which a dark window does not carry well.
    return QPalette(theme == u"dark"_s ? QColor(0x35, 0x35, 0x35) : QColor(0x50, 0x50, 0x50));
}

QString colourName(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// The contrast of a widget's text with the background it is drawn on.
void checkContrast(const QColor &text, const QColor &background, const QString &what)
{
    const double ratio = ReadableColour::contrast(text, ReadableColour::over(background, Qt::white));
    QVERIFY2(ratio >= ReadableColour::MinimumContrast,
        qPrintable(u"%1: %2 on %3 gives %4:1"_s.arg(what, colourName(text), colourName(background)).arg(ratio)));
}

void checkForeground(QWidget *widget, const QColor &background)
{
    checkContrast(widget->palette().color(QPalette::WindowText), background, widget->objectName());
}

} // namespace

void TestThemes::readableContrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("red on white, either order") << QColor(Qt::white) << QColor(Qt::red) << 4.0;
}

void TestThemes::readableContrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY(qAbs(ReadableColour::contrast(a, b) - ratio) < 0.01);
    // What `on` gives always reads, and a colour that reads is kept.
    for (const QColor &background : {a, b, QColor(0x80, 0x80, 0x80), QColor(0x33, 0x33, 0x33)}) {
        const QColor shown = ReadableColour::on(background, a);
        QVERIFY(ReadableColour::contrast(shown, background) >= ReadableColour::MinimumContrast);
        if (ReadableColour::contrast(a, background) >= ReadableColour::MinimumContrast)
            QCOMPARE(shown, a);
    }
}

void TestThemes::everyTextReadsOnItsBackground_data()
{
    QTest::addColumn<QString>("theme");
    for (const char *theme : {"light", "dim", "dark"})
        QTest::newRow(theme) << QString::fromLatin1(theme);
}

void TestThemes::everyTextReadsOnItsBackground()
{
    QFETCH(QString, theme);
    const bool light = theme == u"light"_s;
    ProgramFixture f;
    Fixtures::writeFile(f.dir() + u"/leeme.txt"_s, "Hola\r\n");
    // Shorter than a header: the properties show a warning line.
    Fixtures::writeFile(f.dir() + u"/short.gb"_s, QByteArray(16, 'x'));
    // The desktop's theme is in force before the windows are made.
    QApplication::setPalette(themePalette(theme));
    QVERIFY(f.start());

    // The readme on its grey paper, or on the theme's own background.
    action(f.mainWindow(), u"readmeAction"_s)->trigger();
    auto *readme = f.program().readmeViewer()->findChild<QPlainTextEdit *>();
    QVERIFY(readme);
    checkContrast(readme->palette().color(QPalette::Text), readme->palette().color(QPalette::Base), u"readme"_s);
    if (light)
        QCOMPARE(readme->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));

    // The links, plain, under the pointer and followed.
    HomePageDialog *home = f.program().homePageDialog();
    const QColor homeBackground = home->palette().color(QPalette::Window);
    auto *link = named<LinkLabel>(home, u"homePageLink"_s);
    checkForeground(link, homeBackground);
    if (light)
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(link, &enter);
    checkForeground(link, homeBackground);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    link->follow();
    checkForeground(link, homeBackground);
    if (light)
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));

    // The code editor's decoding lines, for a code that works and one that cannot.
    CodeEditor *editor = f.program().codeEditor();
    const QColor editorBackground = editor->palette().color(QPalette::Window);
    named<QLineEdit>(editor, u"codeEdit1"_s)->setText(u"0A1-B9F"_s);
    named<QLineEdit>(editor, u"codeEdit2"_s)->setText(u"0A1-B9"_s);
    checkForeground(named<QLabel>(editor, u"decodingLabel1"_s), editorBackground);
    checkForeground(named<QLabel>(editor, u"decodingLabel2"_s), editorBackground);
    if (light) {
        QCOMPARE(named<QLabel>(editor, u"decodingLabel1"_s)->palette().color(QPalette::WindowText),
            QColor(0x66, 0x66, 0x66));
        QCOMPARE(named<QLabel>(editor, u"decodingLabel2"_s)->palette().color(QPalette::WindowText),
            QColor(0xA0, 0x30, 0x30));
    }
    // A theme change while the editor is open recolours them.
    QApplication::setPalette(themePalette(light ? u"dark"_s : u"light"_s));
    checkForeground(named<QLabel>(editor, u"decodingLabel2"_s), editor->palette().color(QPalette::Window));
    QApplication::setPalette(themePalette(theme));

    // The properties' warning line.
    PropertiesDialog *properties = f.program().propertiesDialog();
    bool warningSeen = false;
    QTimer::singleShot(0, properties, [&] {
        for (QLabel *label : properties->findChildren<QLabel *>()) {
            checkContrast(label->palette().color(QPalette::WindowText),
                properties->palette().color(QPalette::Window), label->text());
            warningSeen = warningSeen || label->palette().color(QPalette::WindowText) == QColor(0xb0, 0, 0);
        }
        properties->close();
    });
    QVERIFY(properties->showRom(f.dir() + u"/short.gb"_s));
    if (light)
        QVERIFY(warningSeen);

    // And every label, button and field of every window, with the roles it is drawn with.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isEnabled())
                continue;
            const QPalette p = widget->palette();
            checkContrast(p.color(widget->foregroundRole()), p.color(widget->backgroundRole()),
                window->objectName() + u'/' + widget->objectName());
        }
    }
}

void TestThemes::sideBarReads()
{
    checkContrast(SideBarMenu::BarText, SideBarMenu::BarTop, u"side bar top"_s);
    checkContrast(SideBarMenu::BarText, SideBarMenu::BarBottom, u"side bar bottom"_s);
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
