/*
 * Declares the Qt side of the user dialogs: each UserDialogs override is implemented with Qt
 * message boxes, input and file dialogs, and a modal progress dialog that appears only after half
 * a second.
 */
#pragma once

#include "core/common/UserDialogs.h"

class QWidget;

// The user dialogs as Qt message boxes and file dialogs.
class QtUserDialogs : public UserDialogs
{
public:
    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    std::optional<QString> prompt(const QString &title, const QString &label, const QString &text) override;
    // selected picks which entry of filters the dialog starts on; an index outside the list starts
    // it on an empty filter.
    QString openFile(
        const QString &title, const QStringList &filters, const QString &folder, int selected = 0) override;
    void about(const QString &title, const QString &text) override;
    bool openAddress(const QString &address) override;
    std::unique_ptr<Progress> progress(const QString &title, const QString &cancelText, int total) override;
};
