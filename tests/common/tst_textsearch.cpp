/*
 * Tests folding, which lowercases and drops combining accents, and FoldedIndex, which holds a file
 * name and title per row and answers a query with the matching row numbers in row order. Entries
 * can be replaced one by one or all at once, and find must then use the refolded text.
 */
#include "core/common/TextSearch.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TextSearch::FoldedIndex;

// The find field: accent- and case-insensitive "contains" over file names and titles.
class TestTextSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fold_data();
    void fold();
    void find_data();
    void find();
    void changedEntryIsRefolded();
};

void TestTextSearch::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("acute accent") << u"Pokémon"_s << u"pokemon"_s;
    QTest::newRow("capital tilde and acute") << u"ÑANDÚ"_s << u"nandu"_s;
    // Text that is already decomposed folds to the same result as precomposed text.
    QTest::newRow("already decomposed") << u"n\u0303andu\u0301"_s << u"nandu"_s;
    QTest::newRow("cedilla, diaeresis, circumflex") << u"Ça Ü ô"_s << u"ca u o"_s;
    QTest::newRow("punctuation and digits kept") << u"Zelda (E) [!] 1.1"_s << u"zelda (e) [!] 1.1"_s;
    // Æ and Ø have no decomposition, so only their case changes.
    QTest::newRow("letters without decomposition kept") << u"Æ Ø"_s << u"æ ø"_s;
    QTest::newRow("Greek with tonos") << u"Άλφα"_s << u"αλφα"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestTextSearch::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(TextSearch::fold(text), folded);
}

void TestTextSearch::find_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("accent in the title, none in the query") << u"pokemon"_s << QList<int>{0, 3};
    QTest::newRow("accent in the query, none in the name") << u"POKÉMON"_s << QList<int>{0, 3};
    QTest::newRow("capitals find small letters with accents") << u"ÑANDU"_s << QList<int>{1};
    // The query spans the blank inside "Super Mario Land", so matching is by substring within a
    // name.
    QTest::newRow("middle of a file name") << u"ario la"_s << QList<int>{2};
    QTest::newRow("title only") << u"rojo"_s << QList<int>{0};
    // "gbpok" would be found only if the name's end and the title's start were joined, so name and
    // title are searched separately.
    QTest::newRow("no match across name and title") << u"gbpok"_s << QList<int>{};
    QTest::newRow("no match") << u"xyz"_s << QList<int>{};
    QTest::newRow("empty query gives every row") << QString() << QList<int>{0, 1, 2, 3};
    // A combining accent alone folds to the empty query, which matches every row.
    QTest::newRow("lone accent folds to nothing") << u"\u0301"_s << QList<int>{0, 1, 2, 3};
    QTest::newRow("extension") << u".GBC"_s << QList<int>{1};
}

void TestTextSearch::find()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, rows);
    // Row 1 has a null title and row 3 an empty one; both give no title text to match.
    const FoldedIndex index({
        {u"Pocket Monsters Red.gb"_s, u"Pokémon Rojo"_s},
        {u"ñandú.gbc"_s, QString()},
        {u"Super Mario Land.gb"_s, u"Súper Mario"_s},
        {u"POKEMON_BLUE.zip"_s, u""_s},
    });
    QCOMPARE(index.find(query), rows);
}

void TestTextSearch::changedEntryIsRefolded()
{
    FoldedIndex index({{u"a.gb"_s, u"Título"_s}, {u"b.gb"_s, QString()}});
    QCOMPARE(index.find(u"titulo"_s), QList<int>{0});
    index.setEntry(1, {u"b.gb"_s, u"Otro título"_s});
    // Row 0 loses "Título", so after this only row 1 may match "titulo".
    index.setEntry(0, {u"renamed.gb"_s, QString()});
    // Index 5 is past the two rows, so nothing is added and size stays 2.
    index.setEntry(5, {u"out of range.gb"_s, u"titulo"_s}); // ignored
    QCOMPARE(index.find(u"titulo"_s), QList<int>{1});
    QCOMPARE(index.find(u"renamed"_s), QList<int>{0});
    QCOMPARE(index.size(), 2);
    index.setEntries({});
    // With no entries, even the empty query finds no row.
    QCOMPARE(index.find(QString()), QList<int>{});
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
