/*
 * Holds the interface's message table, pushes its caption rows to bound controls, and caches
 * message texts by number. The constructor starts from the built-in Spanish rows, and each bind()
 * calls its setter at once with the last applied rows. apply() then re-runs, in order, the
 * program-text setters, the refreshes and the caption-row setters. message() reads only the cache
 * that loadMessages() fills.
 */
#include "core/language/Captions.h"

Captions::Captions()
    : m_rows(MessageTable::builtinRows())
    , m_shownRows(m_rows)
{
    loadMessages();
}

const QString &Captions::message(MessageRow::Row row) const
{
    // Only message rows pass. The number is the row minus 102, so TitleNotFound (125) reads slot
    // 23.
    Q_ASSERT(row > MessageRow::LanguageMenu && row < MessageTable::RowCount);
    return m_messages.at(size_t(MessageRow::messageNumber(row)));
}

void Captions::loadMessages()
{
    // Message k comes from row 102 + k. value() gives an empty text when the table is shorter, so
    // slots past its end come out blank.
    for (int k = 1; k <= MessageTable::MessageCount; ++k)
        m_messages[size_t(k)] = m_rows.value(MessageTable::CaptionRows - 1 + k);
}

void Captions::bind(int row, std::function<void(const QString &)> setter)
{
    // The control shows what the bound controls show: the built-in row (the designed caption)
    // until a table is applied, and never a table that was read but refused.
    setter(m_shownRows.value(row));
    m_setters.emplace(row, std::move(setter));
}

void Captions::bind(const ProgramText &text, std::function<void(const QString &)> setter)
{
    setter(text.in(m_english));
    m_textSetters.emplace_back(text, std::move(setter));
}

void Captions::onApply(std::function<void()> refresh)
{
    refresh();
    m_refreshes.push_back(std::move(refresh));
}

void Captions::apply()
{
    m_shownRows = m_rows;
    for (const auto &[text, setter] : m_textSetters)
        setter(text.in(m_english));
    for (const auto &refresh : m_refreshes)
        refresh();
    // Only caption rows 0 to 102 that the table holds reach setters. A row with no bound control
    // gives an empty range and is passed over.
    for (int row = 0; row < MessageTable::CaptionRows && row < m_rows.size(); ++row) {
        const auto [first, last] = m_setters.equal_range(row);
        for (auto it = first; it != last; ++it)
            it->second(m_rows.at(row));
    }
}
