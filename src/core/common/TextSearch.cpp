#include "core/common/TextSearch.h"

#include <algorithm>

namespace TextSearch {

QString fold(const QString &text)
{
    // Most ROM names are plain ASCII: nothing to decompose, and folding is lowering.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLower();

    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size();) {
        // Walk by code point so marks outside the basic plane are dropped too.
        char32_t point = decomposed[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(point) && i + 1 < decomposed.size()
            && decomposed[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(decomposed[i], decomposed[i + 1]);
            width = 2;
        }
        const QChar::Category category = QChar::category(point);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            kept.append(QStringView(decomposed).mid(i, width));
        i += width;
    }
    return kept.toCaseFolded();
}

FoldedIndex::FoldedIndex(const QList<Entry> &entries)
{
    setEntries(entries);
}

void FoldedIndex::setEntries(const QList<Entry> &entries)
{
    m_fileNames.clear();
    m_titles.clear();
    m_fileNames.reserve(entries.size());
    m_titles.reserve(entries.size());
    for (const Entry &entry : entries) {
        m_fileNames.append(fold(entry.fileName));
        m_titles.append(fold(entry.title));
    }
}

void FoldedIndex::setEntry(int row, const Entry &entry)
{
    if (row < 0 || row >= size())
        return;
    m_fileNames[row] = fold(entry.fileName);
    m_titles[row] = fold(entry.title);
}

QList<int> FoldedIndex::find(const QString &query) const
{
    const QString key = fold(query);
    QList<int> rows;
    if (key.isEmpty()) {
        rows.reserve(size());
        for (int row = 0; row < size(); ++row)
            rows.append(row);
        return rows;
    }
    // File name and title are searched apart, so a match never spans the two.
    for (int row = 0; row < size(); ++row) {
        if (m_fileNames[row].contains(key) || m_titles[row].contains(key))
            rows.append(row);
    }
    return rows;
}

} // namespace TextSearch
