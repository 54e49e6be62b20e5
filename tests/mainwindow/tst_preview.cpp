#include "Fixtures.h"
#include "GbTestRom.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "core/language/ProgramTexts.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/PreviewPane.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/TitleScreens.h"
#include "ui/titles/PropertiesDialog.h"

#include <QAction>
#include <QColor>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

// The title screen pane beside the list, the pictures in the list's tooltips and in the
// cartridge inspector, with the real picture helper.
class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onAndOffRestoresTheWindow();
    void nothingMadeBeforeTheFirstPaint();
    void pictureAppears();
    void inspectorShowsPictureAndSaves();
};

namespace {

// A program on a ROM folder "roms" holding the given files, the preview on or off.
struct Setup
{
    ProgramFixture f;
    QString roms;

    Setup(const QHash<QString, QByteArray> &files, bool preview)
    {
        roms = f.makeFolder(u"roms"_s, {});
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            Fixtures::writeFile(roms + u'/' + it.key(), it.value());
        f.setIni({u"[Directorios]"_s, u"Roms="_s + roms, u"[Configuracion]"_s,
            u"VistaPrevia="_s + (preview ? u"1"_s : u"0"_s)});
    }
    MainWindow *w() const { return f.mainWindow(); }
    RomListView *list() const { return romList(w()); }
    TitleScreens &screens() const { return f.program().titleScreens(); }
    bool showWindow() const
    {
        w()->show();
        return QTest::qWaitForWindowExposed(w());
    }
    void select(const QString &name) const
    {
        list()->selectRow(list()->model()->rowOf(name));
        f.program().selection().update();
    }
    QLabel *picture() const { return named<QLabel>(w(), u"previewPicture"_s); }
    QString title() const { return named<QLabel>(w(), u"previewTitle"_s)->text(); }
};

int lightness(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).lightness();
}

} // namespace

void TestPreview::initTestCase()
{
    // The program finds its picture helper on the PATH, as when it is installed.
    const QString helperFolder = QFileInfo(QStringLiteral(SNAPSHOT_HELPER)).absolutePath();
    qputenv("PATH", (helperFolder + u':' + qEnvironmentVariable("PATH")).toLocal8Bit());
}

// The pane widens the window; off, the window has its designed size and layout again, and the
// choice is stored.
void TestPreview::onAndOffRestoresTheWindow()
{
    Setup s({{u"Golf.gb"_s, GbTestRom::stripes("GOLF")}}, false);
    QVERIFY(s.f.start());
    QVERIFY(s.showWindow());
    const QSize designed = s.w()->size();
    const QRect listPlace = s.list()->geometry();
    QAction *preview = action(s.w(), u"previewAction"_s);
    QVERIFY(!preview->isChecked());

    preview->trigger();
    QVERIFY(preview->isChecked());
    QVERIFY(QTest::qWaitFor([&] { return s.w()->width() > designed.width() + PreviewPane::ScreenWidth; }));
    QCOMPARE(s.w()->height(), designed.height());
    QVERIFY(s.f.iniBytes().contains("VistaPrevia=1"));
    QCOMPARE(s.title(), u"GOLF"_s);

    // Twice the size: wider and taller pane, the window still as tall.
    action(s.w(), u"largePreviewAction"_s)->trigger();
    QVERIFY(QTest::qWaitFor([&] { return s.w()->width() > designed.width() + 2 * PreviewPane::ScreenWidth; }));
    QVERIFY(s.picture()->width() >= 2 * PreviewPane::ScreenWidth && s.picture()->height() >= 2 * PreviewPane::ScreenHeight);
    QCOMPARE(s.w()->height(), designed.height());

    preview->trigger();
    QVERIFY(QTest::qWaitFor([&] { return s.w()->size() == designed; }));
    QCOMPARE(s.w()->centralWidget()->size(), QSize(218, 403));
    QCOMPARE(s.list()->geometry(), listPlace);
    QVERIFY(s.f.iniBytes().contains("VistaPrevia=0"));
    QVERIFY(!s.screens().queue().isEnabled());
}

// Stored on, the pane is there from the start, and the queue waits for the window to paint.
void TestPreview::nothingMadeBeforeTheFirstPaint()
{
    Setup s({{u"Golf.gb"_s, GbTestRom::stripes("GOLF")}}, true);
    QVERIFY(s.f.start());
    QVERIFY(s.screens().isShown());
    QVERIFY(!s.screens().queue().isEnabled());
    Waits::settle(Waits::EventsMs);
    QVERIFY(!s.screens().queue().isEnabled());
    QVERIFY(s.showWindow());
    QVERIFY(QTest::qWaitFor([&] { return s.screens().queue().isEnabled(); }, Waits::AsyncMs));
}

// The selected game's title stands in the pane until its picture comes; a file that is no game
// gets neither, and nothing is said. The tooltip shows the picture, the names in it as text.
void TestPreview::pictureAppears()
{
    const QString oddName = u"Golf & <i>.gb"_s;
    Setup s({{oddName, GbTestRom::stripes("GOLF")}, {u"Junk.gb"_s, GbTestRom::randomBytes(40000, 7)}}, true);
    QVERIFY(s.f.start());
    QVERIFY(s.showWindow());
    s.select(oddName);
    QCOMPARE(s.title(), u"GOLF"_s);
    QVERIFY(QTest::qWaitFor([&] { return !s.picture()->pixmap().isNull(); }, Waits::AsyncMs));
    const QImage image = s.picture()->pixmap().toImage();
    QCOMPARE(image.size(), QSize(PreviewPane::ScreenWidth, PreviewPane::ScreenHeight));
    // The game's stripes, lighter to darker.
    for (int stripe = 1; stripe < 4; ++stripe) {
        const int x = stripe * GbTestRom::StripeWidth + 5;
        QVERIFY(lightness(image, x, 70) < lightness(image, x - GbTestRom::StripeWidth, 70));
    }

    // The tooltip of the entry: the picture, and the name escaped.
    const QRect rect = s.list()->visualRect(s.list()->model()->index(s.list()->model()->rowOf(oddName)));
    QHelpEvent help(QEvent::ToolTip, rect.center(), s.list()->viewport()->mapToGlobal(rect.center()));
    QCoreApplication::sendEvent(s.list()->viewport(), &help);
    QVERIFY2(QToolTip::text().contains(u"<img"_s), qPrintable(QToolTip::text()));
    QVERIFY2(QToolTip::text().contains(u"Golf &amp; &lt;i&gt;.gb"_s), qPrintable(QToolTip::text()));
    QToolTip::hideText();

    s.select(u"Junk.gb"_s);
    QVERIFY(s.title().isEmpty());
    QVERIFY(s.picture()->pixmap().isNull());
    QVERIFY(QTest::qWaitFor([&] { return s.screens().queue().isDone(); }, Waits::AsyncMs));
    Waits::settle(Waits::EventsMs);
    QVERIFY(s.picture()->pixmap().isNull());
    QVERIFY2(s.f.dialogs.shown.isEmpty(), qPrintable(s.f.dialogs.shown.join(u'|')));

    // Back on the game, its picture is on screen at once.
    s.select(oddName);
    QVERIFY(!s.picture()->pixmap().isNull());
}

// The inspector shows the picture once it is made, and the saves beside the game with their
// sizes against the header's RAM.
void TestPreview::inspectorShowsPictureAndSaves()
{
    Setup s({{u"Golf.gb"_s, GbTestRom::stripes("GOLF")}, {u"Golf.sav"_s, QByteArray(1000, 'x')},
                {u"Golf.ss1"_s, QByteArray(20, 'x')}},
        true);
    QVERIFY(s.f.start());
    QVERIFY(s.showWindow());
    s.select(u"Golf.gb"_s);
    QVERIFY(QTest::qWaitFor([&] { return !s.picture()->pixmap().isNull(); }, Waits::AsyncMs));

    PropertiesDialog *dialog = s.f.program().propertiesDialog();
    bool hasPicture = false;
    QStringList saves;
    QTimer::singleShot(0, dialog, [&] {
        hasPicture = dialog->findChild<QLabel *>(u"titleScreen"_s) != nullptr;
        for (const QLabel *line : named<QWidget>(dialog, u"savesList"_s)->findChildren<QLabel *>())
            saves << line->text();
        dialog->reject();
    });
    action(s.w(), u"propertiesAction"_s)->trigger();
    QVERIFY(hasPicture);
    // A ROM-only cartridge declares no RAM.
    QCOMPARE(saves, (QStringList{ProgramTexts::SaveNoRam.in(false).arg(u"Golf.sav"_s, u"1000"_s),
                        ProgramTexts::SaveFits.in(false).arg(u"Golf.ss1"_s, u"20"_s)}));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
