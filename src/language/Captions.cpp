/*
 * Keeps the program's caption rows and the messages that follow them. Controls bind a setter
 * either to a row or to a two-language ProgramText, and each setter is called at once, so the
 * control shows its text from the start. apply() then re-sends every bound text: program texts
 * first, then refresh callbacks, then caption rows.
 */
#include "language/Captions.h"

Captions::Captions()
    : m_rows(MessageTable::builtinRows())
{
    loadMessages();
}

void Captions::loadMessages()
{
    // Message k (1 to MessageCount) is row CaptionRows - 1 + k, so message 1 is the first row
    // after the captions; index 0 is not filled here.
    for (int k = 1; k <= MessageTable::MessageCount; ++k)
        m_messages[size_t(k)] = m_rows.value(MessageTable::CaptionRows - 1 + k);
}

void Captions::bind(int row, std::function<void(const QString &)> setter)
{
    // The built-in row is the designed caption, so the control shows it from the start.
    setter(m_rows.value(row));
    m_setters[row] = std::move(setter);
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
    for (const auto &[text, setter] : m_textSetters)
        setter(text.in(m_english));
    for (const auto &refresh : m_refreshes)
        refresh();
    for (int row = 0; row < MessageTable::CaptionRows && row < m_rows.size(); ++row) {
        const auto it = m_setters.find(row);
        if (it != m_setters.end())
            it->second(m_rows.at(row));
    }
}
