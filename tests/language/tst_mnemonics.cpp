/*
 * Checks that Mnemonics::marked gives each caption of one menu its own '&' key and that
 * Mnemonics::shown turns every marked caption back into the plain caption. marked_data supplies
 * rows of captions with the marks expected, and marked compares both results.
 */
#include "core/language/Mnemonics.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Mnemonics come from whatever captions are in force: each item of a menu gets its own key.
class TestMnemonics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marked_data();
    void marked();
};

void TestMnemonics::marked_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first letters") << QStringList{u"Archivo"_s, u"Ver"_s, u"Configuración"_s}
                                   << QStringList{u"&Archivo"_s, u"&Ver"_s, u"&Configuración"_s};
    // Traced: "Buscar Roms" takes B; in "Buscar Tovy" B is taken, so the second word's first
    // letter T is used; "Borrar" has no other word, so its next free letter o is used.
    QTest::newRow("a word's first letter before the others")
        << QStringList{u"Buscar Roms"_s, u"Buscar Tovy"_s, u"Borrar"_s}
        << QStringList{u"&Buscar Roms"_s, u"Buscar &Tovy"_s, u"B&orrar"_s};
    // "Abd" loses A to "abc" even though the cases differ; in ".Ayuda" the dot is skipped and A is
    // taken, so y is used.
    QTest::newRow("taken letters compare without case")
        << QStringList{u"abc"_s, u"Abd"_s, u".Ayuda"_s} << QStringList{u"&abc"_s, u"A&bd"_s, u".A&yuda"_s};
    // Every literal '&' is doubled; a caption with no free letter, such as "&", is only escaped.
    // In "R&B", R is taken, so B gets the mark after the escaped pair.
    QTest::newRow("literal ampersand") << QStringList{u"Rock & Roll"_s, u"&"_s, u"R&B"_s}
                                       << QStringList{u"&Rock && Roll"_s, u"&&"_s, u"R&&&B"_s};
    // The ASCII l wins over É, while "Ñ" has only a non-ASCII letter and still gets it.
    QTest::newRow("ASCII before other letters") << QStringList{u"Él"_s, u"Ñ"_s}
                                                << QStringList{u"É&l"_s, u"&Ñ"_s};
    QTest::newRow("digits") << QStringList{u"1x"_s, u"1 y"_s} << QStringList{u"&1x"_s, u"1 &y"_s};
    // "a" clashes with "A" regardless of case, "..." has no letter, and the empty caption stays
    // empty: each is returned unmarked.
    QTest::newRow("no free character") << QStringList{u"A"_s, u"a"_s, u"..."_s, u""_s}
                                       << QStringList{u"&A"_s, u"a"_s, u"..."_s, u""_s};
}

void TestMnemonics::marked()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, expected);
    const QStringList marked = Mnemonics::marked(captions);
    QCOMPARE(marked, expected);
    // What the menu shows is the caption itself.
    for (qsizetype i = 0; i < captions.size(); ++i)
        QCOMPARE(Mnemonics::shown(marked[i]), captions[i]);
}

QTEST_APPLESS_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
