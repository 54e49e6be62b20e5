#include "ui/archive/ArchiveNameDialog.h"

#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Controls.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

ArchiveNameDialog::ArchiveNameDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form9"_s);
    setModal(true);
    setFixedSize(300, 84);
    nameEdit = makeControl<QLineEdit>(this, u"nameEdit"_s, {10, 12, 280, 24});
    okButton = makeControl<QPushButton>(this, u"okButton"_s, {66, 48, 80, 26});
    okButton->setDefault(true);
    cancelButton = makeControl<QPushButton>(this, u"cancelButton"_s, {154, 48, 80, 26});
    // Aceptar and Cancelar only close the dialog with their result; Escape is Cancelar.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_context.captions.bind(
        MessageRow::ArchiveNameTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::ArchiveNameAccept, [this](const QString &text) { okButton->setText(text); });
    m_context.captions.bind(
        MessageRow::ArchiveNameCancel, [this](const QString &text) { cancelButton->setText(text); });
    m_context.captions.bind(
        ProgramTexts::ArchiveNameEditName, [this](const QString &name) { nameEdit->setAccessibleName(name); });
}

std::optional<QString> ArchiveNameDialog::ask()
{
    nameEdit->clear();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return nameEdit->text();
}
