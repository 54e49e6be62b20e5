/*
 * Test double of the user dialogs that records every call in public lists and takes its answers
 * from queues the test fills. An empty queue never blocks: the call counts one in unscripted and
 * gives a refusing or empty answer. A progress dialog reports each step into progressSteps and
 * cancels at cancelProgressAt.
 */
#include "ScriptedDialogs.h"

void ScriptedDialogs::message(const QString &text)
{
    // A message goes into both lists before the callback runs, so the callback can already see it.
    shown << text;
    messages << text;
    if (onMessage)
        onMessage(text);
}

void ScriptedDialogs::error(const QString &text)
{
    // Only the shown list carries the prefix; errors keeps the bare text, and onMessage does not
    // run.
    shown << QStringLiteral("error: ") + text;
    errors << text;
}

bool ScriptedDialogs::question(const QString &title, const QString &text)
{
    shown << QStringLiteral("question: ") + title + u'|' + text;
    if (questionAnswers.isEmpty()) {
        ++unscripted;
        // With nothing scripted the answer is no.
        return false;
    }
    return questionAnswers.dequeue();
}

std::optional<QString> ScriptedDialogs::prompt(
    const QString &title, const QString &label, const QString &text)
{
    shown << QStringLiteral("prompt: ") + title + u'|' + label + u'|' + text;
    if (promptAnswers.isEmpty()) {
        ++unscripted;
        // The queue holds optionals, so a test can script a cancel as well as a typed answer.
        return std::nullopt;
    }
    return promptAnswers.dequeue();
}

QString ScriptedDialogs::openFile(
    const QString &title, const QStringList &filters, const QString &folder, int selected)
{
    // The offer is recorded even when no answer is scripted; that case returns an empty path.
    lastOpenFileTitle = title;
    lastOpenFileFolder = folder;
    lastOpenFileFilters = filters;
    lastOpenFileSelected = selected;
    if (openFileAnswers.isEmpty()) {
        ++unscripted;
        return {};
    }
    return openFileAnswers.dequeue();
}

void ScriptedDialogs::about(const QString &title, const QString &text)
{
    shown << QStringLiteral("about: ") + title + u'|' + text;
}

bool ScriptedDialogs::openAddress(const QString &address)
{
    opened << address;
    return openAddressSucceeds;
}

namespace {

class ScriptedProgress : public Progress
{
public:
    explicit ScriptedProgress(ScriptedDialogs &dialogs)
        : m_dialogs(dialogs)
    { }
    bool advance(int done) override
    {
        m_dialogs.progressSteps << done;
        // With cancelProgressAt 3, steps 1 and 2 continue and step 3 cancels.
        return m_dialogs.cancelProgressAt < 0 || done < m_dialogs.cancelProgressAt;
    }

private:
    ScriptedDialogs &m_dialogs;
};

} // namespace

std::unique_ptr<Progress> ScriptedDialogs::progress(
    const QString &title, const QString &cancelText, int total)
{
    progressShown << title + u'|' + cancelText + u'|' + QString::number(total);
    // The progress keeps a reference to these dialogs, so it must not outlive them.
    return std::make_unique<ScriptedProgress>(*this);
}

void ScriptedDialogs::clear()
{
    shown.clear();
    messages.clear();
    errors.clear();
    questionAnswers.clear();
    promptAnswers.clear();
    openFileAnswers.clear();
    opened.clear();
    unscripted = 0;
    progressShown.clear();
    progressSteps.clear();
    // clear() leaves onMessage, openAddressSucceeds and the last open-file fields as they are.
    cancelProgressAt = -1;
}
