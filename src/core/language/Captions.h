#pragma once

#include "core/language/MessageRow.h"
#include "core/language/MessageTable.h"
#include "core/language/ProgramTexts.h"

#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>

// The message table in force: the caption rows that controls show and the messages that
// commands show. Each window binds the control of each caption row once; switching the
// language replaces the rows and applies them to every bound control.
class Captions
{
public:
    Captions();

    const QStringList &rows() const { return m_rows; }
    QString row(int row) const { return m_rows.value(row); }
    // Replaces the table (a language file was read); apply() and loadMessages() bring it into force.
    void setRows(QStringList rows) { m_rows = std::move(rows); }
    void setRow(int row, const QString &text) { m_rows[row] = text; }

    // Whether the English file is the one in force (texts the table does not hold follow it).
    bool english() const { return m_english; }
    void setEnglish(bool english) { m_english = english; }

    // The text of a message row (MessageRow::FolderMissingPrefix to MessageRow::TitleNotFound) as
    // of the last loadMessages(): a table read later shows in messages only once they are loaded.
    const QString &message(MessageRow::Row row) const;
    void loadMessages();

    // The setter shows the row's text at once and again at every apply(); a row may show in
    // several places (a command's item and the button that runs it).
    void bind(int row, std::function<void(const QString &)> setter);
    bool isBound(int row) const { return m_setters.count(row) > 0; }
    // The same for a text the table does not hold: it follows the language in force.
    void bind(const ProgramText &text, std::function<void(const QString &)> setter);
    // For texts built in code from english(): the refresh runs at once and again at every apply().
    void onApply(std::function<void()> refresh);
    void apply();

private:
    QStringList m_rows;
    QStringList m_shownRows; // the rows of the last apply(): what bound controls show
    // By message number (1 to 23); index 0 is unused.
    std::array<QString, MessageTable::MessageCount + 1> m_messages;
    std::multimap<int, std::function<void(const QString &)>> m_setters;
    std::vector<std::pair<ProgramText, std::function<void(const QString &)>>> m_textSetters;
    std::vector<std::function<void()>> m_refreshes;
    bool m_english = false;
};
