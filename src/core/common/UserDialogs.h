#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A long piece of work as the user sees it: how far it is, and whether they asked to stop.
class Progress
{
public:
    virtual ~Progress() = default;
    // `done` steps of the total are finished; false once the user has asked to stop.
    virtual bool advance(int done) = 0;
};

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
    // Progress of work of `total` steps, with a Cancel button captioned `cancelText`. The window
    // appears only once the work has run for about half a second, keeps the program's windows
    // painting while it runs, and goes when the object is destroyed.
    virtual std::unique_ptr<Progress> progress(const QString &title, const QString &cancelText, int total)
        = 0;
};
