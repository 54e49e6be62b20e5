#include "core/language/ProgramTexts.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

// Every text beyond the message table exists in both languages and takes the same values.
class TestProgramTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothLanguages_data();
    void bothLanguages();
};

namespace {

// The placeholder numbers a text takes: %1, %2... (QString::arg reads up to two digits).
QList<int> placeholders(const QString &text)
{
    static const QRegularExpression placeholder(u"%(\\d{1,2})"_s);
    QList<int> numbers;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        if (!numbers.contains(match.captured(1).toInt()))
            numbers.append(match.captured(1).toInt());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

void TestProgramTexts::bothLanguages_data()
{
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    // The table is made from the same list as the names the program uses.
    QVERIFY(std::size(ProgramTexts::All) > 0);
    for (const ProgramTexts::Entry &entry : ProgramTexts::All)
        QTest::newRow(entry.name) << entry.text.in(false) << entry.text.in(true);
}

void TestProgramTexts::bothLanguages()
{
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    QVERIFY(!spanish.trimmed().isEmpty());
    QVERIFY(!english.trimmed().isEmpty());
    QCOMPARE(placeholders(spanish), placeholders(english));
}

QTEST_APPLESS_MAIN(TestProgramTexts)
#include "tst_programtexts.moc"
