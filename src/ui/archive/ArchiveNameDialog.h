#pragma once

#include "core/common/AppContext.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of the archive to create.
class ArchiveNameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ArchiveNameDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Shows the dialog offering the suggested name; the name accepted, or nullopt when cancelled.
    std::optional<QString> ask(const QString &suggested);

private:
    AppContext &m_context;

    static constexpr int MinimumEditWidth = 280;
    static constexpr int TitleBarButtons = 100;

    // Controls.
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
