#pragma once

#include "core/common/AppContext.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

// Asks for the name of the archive to create.
class ArchiveNameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ArchiveNameDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Shows the dialog with an empty name; the name typed, or nullopt when cancelled.
    std::optional<QString> ask();

private:
    AppContext &m_context;

    // Controls.
    QLineEdit *nameEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
