#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every question and message the program puts to the user goes through here, so that
// tests can script the answers and read back each text shown.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // A plain message box with one OK button.
    virtual void message(const QString &text) = 0;
    // The error box of a failed handler ("Unable to write to ...").
    virtual void error(const QString &text) = 0;
    // Yes/no question; true for yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // A line of text; nullopt when cancelled.
    virtual std::optional<QString> prompt(const QString &title, const QString &label, const QString &text)
        = 0;
    // Choice of an existing file; empty when cancelled. Filters use the Qt form "Name (*.ext)";
    // `selected` is the index of the filter chosen at first.
    virtual QString openFile(
        const QString &title, const QStringList &filters, const QString &folder, int selected = 0)
        = 0;
    // The about box of the program.
    virtual void about(const QString &title, const QString &text) = 0;
    // Opens a web or mail address with the desktop's program for it; false when none could.
    virtual bool openAddress(const QString &address) = 0;
};
