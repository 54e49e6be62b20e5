#pragma once

#include "core/common/UserDialogs.h"

#include <QQueue>
#include <QStringList>
#include <functional>

// Test double of the user dialogs: answers come from queues the test fills, and every
// text shown is recorded. An unscripted question fails the test instead of blocking.
class ScriptedDialogs : public UserDialogs
{
public:
    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    std::optional<QString> prompt(const QString &title, const QString &label, const QString &text) override;
    QString openFile(
        const QString &title, const QStringList &filters, const QString &folder, int selected = 0) override;
    void about(const QString &title, const QString &text) override;
    bool openAddress(const QString &address) override;
    std::unique_ptr<Progress> progress(const QString &title, const QString &cancelText, int total) override;

    // Addresses opened, in order.
    QStringList opened;
    // What openAddress answers (false: the desktop could not open it).
    bool openAddressSucceeds = true;

    // Everything shown, in order; errors are prefixed with "error: ".
    QStringList shown;
    QStringList messages;
    QStringList errors;
    // Runs as each message is shown, to see what was done by then.
    std::function<void(const QString &text)> onMessage;

    QQueue<bool> questionAnswers;
    QQueue<std::optional<QString>> promptAnswers;
    QQueue<QString> openFileAnswers;

    // What the last open-file dialog offered.
    QString lastOpenFileTitle;
    QString lastOpenFileFolder;
    QStringList lastOpenFileFilters;
    int lastOpenFileSelected = -1;

    int unscripted = 0;

    // Progress asked for, as "title|cancel text|total", and every step reported, in order.
    QStringList progressShown;
    QList<int> progressSteps;
    // Cancel is pressed as soon as a step reaches this count (never when negative).
    int cancelProgressAt = -1;

    void clear();
};
