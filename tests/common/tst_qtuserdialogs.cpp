/*
 * Checks each QtUserDialogs box by letting a zero-delay timer inspect the modal QMessageBox while
 * the dialog call blocks in its own event loop, then closing it with Escape and comparing what was
 * seen against the row's expected icon.
 */
#include "ui/common/QtUserDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The production dialogs: plain boxes show no icon, errors the error icon, and no text is markup.
class TestQtUserDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxes_data();
    void boxes();
};

void TestQtUserDialogs::boxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << u"message"_s << int(QMessageBox::NoIcon);
    QTest::newRow("error") << u"error"_s << int(QMessageBox::Critical);
    QTest::newRow("question") << u"question"_s << int(QMessageBox::Question);
    QTest::newRow("about") << u"about"_s << int(QMessageBox::Information);
}

void TestQtUserDialogs::boxes()
{
    QFETCH(QString, kind);
    QFETCH(int, icon);
    QtUserDialogs dialogs;
    // Tags and an ampersand in the text: a box that read it as rich text would change the text or
    // format the checks below compare.
    const QString text = u"Pack <u>x.zip & <b>Bold</b>"_s;
    int seenIcon = -1;
    Qt::TextFormat seenFormat = Qt::AutoText;
    QString seenText;
    int buttons = 0;
    // The timer fires only once the blocking call runs its modal loop; results go out by
    // reference, and a failed QVERIFY returns only from the lambda, leaving seenIcon at -1 so the
    // comparison after the call fails.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenIcon = box->icon();
        seenFormat = box->textFormat();
        seenText = box->text();
        buttons = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (kind == u"message")
        dialogs.message(text);
    else if (kind == u"error")
        dialogs.error(text);
    else if (kind == u"question")
        QVERIFY(!dialogs.question(u"Title"_s, text));
    else
        dialogs.about(u"Title"_s, text);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenFormat, Qt::PlainText);
    QCOMPARE(seenText, text);
    // A question carries two buttons; every other box one.
    QCOMPARE(buttons, kind == u"question" ? 2 : 1);
}

QTEST_MAIN(TestQtUserDialogs)
#include "tst_qtuserdialogs.moc"
