#include "FakeEmulator.h"
#include "Fixtures.h"
#include "ProgramFixture.h"
#include "Waits.h"
#include "WindowControls.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/titles/ChangeTitleDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The find field under the list and the list of catalogue titles: what is shown changes, the
// files the commands act on do not.
class TestFindAndTitles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findFiltersLiveAndEscapeRestores();
    void enterInTheFieldLaunchesTheHighlightedEntry();
    void findAnswersWhenItsIndexIsReady_data();
    void findAnswersWhenItsIndexIsReady();
    void titlesShownSortedAndStored();
    void titlesFollowTheCatalogue();
};

namespace {

// Four games, two of them catalogued with accented titles.
struct Collection
{
    ProgramFixture f;
    QString roms;
    std::unique_ptr<FakeEmulator> emu;

    explicit Collection(const QStringList &extraIni = {})
    {
        roms = f.makeFolder(u"roms"_s, {u"Alpha.gb"_s, u"Bravo.gb"_s, u"Charlie.gbc"_s, u"Delta.gb"_s});
        const QString emuDir = f.makeFolder(u"emu"_s, {});
        emu = std::make_unique<FakeEmulator>(emuDir);
        f.setIni(QStringList{u"[Directorios]"_s, u"Roms="_s + roms, u"Tovy="_s + emu->path(),
                     u"Tovyd="_s + emuDir + u'/'}
            + extraIni);
        Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s,
            "[Bravo]\r\nTitulo=Pok\xc3\xa9mon Azul\r\n[Delta]\r\nTitulo=POK\xc3\x89MON "
            "ROJO\r\n[Alpha]\r\nTitulo=Zelda\r\n");
    }
    MainWindow *w() const { return f.mainWindow(); }
    QStringList shown() const
    {
        QStringList texts;
        const RomListModel *model = romList(w())->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row)).toString();
        return texts;
    }
    QString selectedName() const { return romList(w())->model()->name(romList(w())->selectedRow()); }
    void select(const QString &name)
    {
        romList(w())->selectRow(romList(w())->model()->rowOf(name));
        f.program().selection().update();
    }
};

} // namespace

void TestFindAndTitles::findFiltersLiveAndEscapeRestores()
{
    Collection c;
    QVERIFY(c.f.start());
    MainWindow *w = c.w();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    c.select(u"Charlie.gbc"_s);
    const QByteArray iniBefore = c.f.iniBytes();
    const int listHeight = romList(w)->height();

    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(named<QLineEdit>(w, u"findField"_s)->isVisible());
    QVERIFY(named<QLineEdit>(w, u"findField"_s)->hasFocus());
    QCOMPARE(named<QLineEdit>(w, u"findField"_s)->placeholderText(), u"Nombre o título"_s);
    QVERIFY(romList(w)->height() < listHeight);

    // Titles count as much as names, without case or accents; the hidden selection moves to
    // the first entry shown and loads it.
    QTest::keyClicks(named<QLineEdit>(w, u"findField"_s), u"pokemon"_s);
    QCOMPARE(c.shown(), (QStringList{u"Bravo.gb"_s, u"Delta.gb"_s}));
    QCOMPARE(c.selectedName(), u"Bravo.gb"_s);
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"Pokémon Azul"_s);
    QCOMPARE(w->panelText(2), c.f.captions().message(MessageRow::GameCountPrefix) + u"2"_s);

    // The arrows move the highlight from the field, and the selection follows.
    QTest::keyClick(named<QLineEdit>(w, u"findField"_s), Qt::Key_Down);
    QCOMPARE(c.selectedName(), u"Delta.gb"_s);
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"POKÉMON ROJO"_s);
    QTest::keyClick(named<QLineEdit>(w, u"findField"_s), Qt::Key_Down); // already the last one
    QCOMPARE(c.selectedName(), u"Delta.gb"_s);

    // A file name matches too; nothing matches: an empty list, count 0, no command enabled.
    named<QLineEdit>(w, u"findField"_s)->setText(u"CHARL"_s);
    QCOMPARE(c.shown(), QStringList{u"Charlie.gbc"_s});
    named<QLineEdit>(w, u"findField"_s)->setText(u"xyz"_s);
    QCOMPARE(c.shown(), QStringList{});
    QCOMPARE(w->panelText(2), c.f.captions().message(MessageRow::GameCountPrefix) + u"0"_s);
    QVERIFY(!action(w, u"launchAction"_s)->isEnabled());
    named<QLineEdit>(w, u"findField"_s)->setText(u"rojo"_s);
    QCOMPARE(c.selectedName(), u"Delta.gb"_s);

    // Escape: every entry again, the same one selected, the list whole and focused.
    QTest::keyClick(named<QLineEdit>(w, u"findField"_s), Qt::Key_Escape);
    QVERIFY(!named<QLineEdit>(w, u"findField"_s)->isVisible());
    QCOMPARE(romList(w)->height(), listHeight);
    QCOMPARE(c.shown().size(), 4);
    QCOMPARE(c.selectedName(), u"Delta.gb"_s);
    QVERIFY(romList(w)->hasFocus());
    QCOMPARE(w->panelText(2), c.f.captions().message(MessageRow::GameCountPrefix) + u"4"_s);
    // Opening again starts from an empty field.
    action(w, u"findAction"_s)->trigger();
    QVERIFY(named<QLineEdit>(w, u"findField"_s)->text().isEmpty());

    // The stored filter and every setting are untouched.
    QCOMPARE(c.f.iniBytes(), iniBefore);
    QVERIFY(c.f.dialogs.shown.isEmpty());
}

void TestFindAndTitles::enterInTheFieldLaunchesTheHighlightedEntry()
{
    Collection c;
    QVERIFY(c.f.start());
    MainWindow *w = c.w();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    action(w, u"findAction"_s)->trigger();
    QTest::keyClicks(named<QLineEdit>(w, u"findField"_s), u"delt"_s);
    QTest::keyClick(named<QLineEdit>(w, u"findField"_s), Qt::Key_Return);
    QVERIFY(c.emu->waitForStart());
    QCOMPARE(c.emu->arguments(), QStringList{c.roms + u"/Delta.gb"_s});

    // Nothing shown: Enter starts nothing.
    c.emu->reset();
    named<QLineEdit>(w, u"findField"_s)->setText(u"nothing like it"_s);
    QTest::keyClick(named<QLineEdit>(w, u"findField"_s), Qt::Key_Return);
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(!c.emu->started());
}

void TestFindAndTitles::findAnswersWhenItsIndexIsReady_data()
{
    QTest::addColumn<bool>("titles");
    QTest::newRow("file names shown") << false;
    QTest::newRow("titles shown") << true;
}

void TestFindAndTitles::findAnswersWhenItsIndexIsReady()
{
    // A large list builds the find's index in the background (here every list does): the keys
    // typed meanwhile change nothing shown, and the rows then answer the last of them.
    QFETCH(bool, titles);
    Collection c(titles ? QStringList{u"[Configuracion]"_s, u"MostrarTitulos=1"_s} : QStringList{});
    QVERIFY(c.f.start());
    MainWindow *w = c.w();
    RomListModel *model = romList(w)->model();
    model->setBackgroundIndexFrom(0);
    c.select(u"Charlie.gbc"_s);
    const QStringList all = c.shown();

    action(w, u"findAction"_s)->trigger();
    // "p" alone would find Alpha too.
    QTest::keyClicks(named<QLineEdit>(w, u"findField"_s), u"pok"_s);
    QVERIFY(model->findPending());
    QCOMPARE(c.shown(), all);
    QTRY_VERIFY_WITH_TIMEOUT(!model->findPending(), Waits::AsyncMs);
    const QStringList found = titles ? QStringList{u"Pokémon Azul"_s, u"POKÉMON ROJO"_s}
                                     : QStringList{u"Bravo.gb"_s, u"Delta.gb"_s};
    QCOMPARE(c.shown(), found);
    // The selection follows to the first entry shown, loaded, and the count is the entries shown.
    QCOMPARE(c.selectedName(), u"Bravo.gb"_s);
    QCOMPARE(named<QLabel>(w, u"titleLabel"_s)->text(), u"Pokémon Azul"_s);
    QCOMPARE(w->panelText(2), c.f.captions().message(MessageRow::GameCountPrefix) + u"2"_s);

    // With the index ready, a key answers at once.
    named<QLineEdit>(w, u"findField"_s)->setText(u"rojo"_s);
    QCOMPARE(c.selectedName(), u"Delta.gb"_s);
    QVERIFY(c.f.dialogs.shown.isEmpty());
}

void TestFindAndTitles::titlesShownSortedAndStored()
{
    {
        Collection c;
        QVERIFY(c.f.start());
        MainWindow *w = c.w();
        // Off by default: file names.
        QVERIFY(!action(w, u"showTitlesAction"_s)->isChecked());
        QCOMPARE(c.shown(), (QStringList{u"Alpha.gb"_s, u"Bravo.gb"_s, u"Charlie.gbc"_s, u"Delta.gb"_s}));
        c.select(u"Alpha.gb"_s);

        action(w, u"showTitlesAction"_s)->trigger();
        // By what is shown, without regard to case; a file without a title shows its name.
        QCOMPARE(
            c.shown(), (QStringList{u"Charlie.gbc"_s, u"Pokémon Azul"_s, u"POKÉMON ROJO"_s, u"Zelda"_s}));
        QCOMPARE(c.selectedName(), u"Alpha.gb"_s);
        const RomListModel *model = romList(w)->model();
        const QModelIndex zelda = model->index(3);
        QCOMPARE(model->data(zelda, Qt::ToolTipRole).toString(), u"Alpha.gb"_s);
        // An in-place rename edits the file name.
        QCOMPARE(model->data(zelda, Qt::EditRole).toString(), u"Alpha.gb"_s);
        QCOMPARE(model->fullPath(3), c.roms + u"/Alpha.gb"_s);
        QVERIFY(c.f.iniBytes().contains("MostrarTitulos=1"));

        // Find works on what is shown and on the names.
        action(w, u"findAction"_s)->trigger();
        named<QLineEdit>(w, u"findField"_s)->setText(u"o"_s);
        QCOMPARE(c.shown(), (QStringList{u"Pokémon Azul"_s, u"POKÉMON ROJO"_s}));
        QTest::keyClick(named<QLineEdit>(w, u"findField"_s), Qt::Key_Escape);
        QCOMPARE(c.shown().size(), 4);
    }
    {
        // Stored: the next start shows titles; turning them off stores that.
        Collection c({u"[Configuracion]"_s, u"MostrarTitulos=1"_s});
        QVERIFY(c.f.start());
        MainWindow *w = c.w();
        QVERIFY(action(w, u"showTitlesAction"_s)->isChecked());
        QCOMPARE(c.shown().first(), u"Charlie.gbc"_s);
        action(w, u"showTitlesAction"_s)->trigger();
        QVERIFY(!action(w, u"showTitlesAction"_s)->isChecked());
        QCOMPARE(c.shown().first(), u"Alpha.gb"_s);
        QVERIFY(c.f.iniBytes().contains("MostrarTitulos=0"));
    }
}

void TestFindAndTitles::titlesFollowTheCatalogue()
{
    Collection c({u"[Configuracion]"_s, u"MostrarTitulos=1"_s});
    QVERIFY(c.f.start());
    MainWindow *w = c.w();
    c.select(u"Charlie.gbc"_s);
    ChangeTitleDialog *dialog = c.f.program().changeTitleDialog();
    QTimer::singleShot(0, dialog, [dialog] {
        QLineEdit *edit = dialog->findChild<QLineEdit *>();
        edit->setText(u"Ñu"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    action(w, u"changeTitleAction"_s)->trigger();
    QCOMPARE(c.shown(), (QStringList{u"Pokémon Azul"_s, u"POKÉMON ROJO"_s, u"Zelda"_s, u"Ñu"_s}));
    QCOMPARE(c.selectedName(), u"Charlie.gbc"_s);
}

QTEST_MAIN(TestFindAndTitles)
#include "tst_findandtitles.moc"
