#include "ui/common/Controls.h"

#include <QLineEdit>

TypingLimit::TypingLimit(QLineEdit *edit, qsizetype limit)
    : QValidator(edit)
    , m_edit(edit)
    , m_limit(limit)
    , m_length(edit->text().size())
{
    // The field asks before it signals the change, so this still holds the length before it.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_length = text.size(); });
}

QValidator::State TypingLimit::validate(QString &input, int &) const
{
    // Text set by the program (not a user's edit) is always accepted, so the field never
    // counts as holding invalid input, which would let any typing through.
    if (!m_edit->isModified())
        return Acceptable;
    return input.size() <= std::max(m_limit, m_length) ? Acceptable : Invalid;
}
