#include "Fixtures.h"
#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/QtUserDialogs.h"
#include "ui/gamegenie/CodeEditor.h"
#include "ui/mainwindow/MainWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace Qt::StringLiterals;

// Names and titles that look like markup are shown as they are, in every label and tooltip.
class TestPlainText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownAsTheyAre_data();
    void shownAsTheyAre();
};

namespace {

const QString Rom = u"<b>Game.gb"_s; // a file name cannot hold the slash of a closing tag
const QString Title = u"<i>A title long enough to be cut</i> by the narrow label &amp; more"_s;

// What a user reads: a text a label or tooltip takes for markup is read as it renders.
QString rendered(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QString readLabel(const QLabel *label)
{
    return rendered(label->text(), label->textFormat());
}

// The tooltip a pause of the pointer over target at pos shows.
QString readToolTip(QWidget *target, const QPoint &pos)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &help);
    return rendered(QToolTip::text(), Qt::AutoText);
}

// The program on a folder holding the ROM, with its title in the catalogue, the ROM selected.
struct Started
{
    ProgramFixture f;
    MainWindow *w = nullptr;

    bool start()
    {
        f.makeFolder(u"roms"_s, {Rom});
        f.setIni({u"[directorios]"_s, u"roms="_s + f.dir() + u"/roms"_s});
        Fixtures::writeFile(f.dir() + u"/Titulos.ini"_s, "[<b>Game]\r\nTitulo=" + Title.toUtf8() + "\r\n");
        if (!f.start())
            return false;
        w = f.mainWindow();
        w->show();
        romList(w)->selectRow(0);
        f.program().selection().update();
        return QTest::qWaitForWindowExposed(w);
    }
    QString listToolTip() const
    {
        RomListView *list = romList(w);
        return readToolTip(list->viewport(), list->visualRect(list->model()->index(0)).center());
    }
};

using ShownAt = QString (*)(Started &);

} // namespace

void TestPlainText::shownAsTheyAre_data()
{
    QTest::addColumn<ShownAt>("place");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extraction progress label")
        << ShownAt([](Started &) {
               QtUserDialogs dialogs;
               const auto progress = dialogs.progress(
                   ProgramTexts::ExtractProgress.in(false).arg(u"<b>pack.zip"_s), u"Cancelar"_s, 3);
               for (QWidget *window : QApplication::topLevelWidgets()) {
                   if (auto *dialog = qobject_cast<QProgressDialog *>(window))
                       return readLabel(dialog->findChild<QLabel *>());
               }
               return QString();
           })
        << u"Extrayendo <b>pack.zip\n0 / 3"_s;
    QTest::newRow("list tooltip") << ShownAt([](Started &s) { return s.listToolTip(); }) << Rom + u'\n' + Title;
    QTest::newRow("list tooltip, titles shown")
        << ShownAt([](Started &s) {
               action(s.w, u"showTitlesAction"_s)->trigger();
               return s.listToolTip();
           })
        << Rom;
    QTest::newRow("title label")
        << ShownAt([](Started &s) { return readLabel(named<QLabel>(s.w, u"titleLabel"_s)); }) << Title;
    QTest::newRow("title label tooltip") << ShownAt([](Started &s) {
        QLabel *label = named<QLabel>(s.w, u"titleLabel"_s);
        return readToolTip(label, label->rect().center());
    }) << Title;
    QTest::newRow("code editor's file name") << ShownAt([](Started &s) {
        return readLabel(named<QLabel>(s.f.program().codeEditor(), u"gameLabel"_s));
    }) << u"<b>Game"_s;
}

void TestPlainText::shownAsTheyAre()
{
    QFETCH(ShownAt, place);
    QFETCH(QString, expected);
    Started s;
    QVERIFY(s.start());
    QCOMPARE(place(s), expected);
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
