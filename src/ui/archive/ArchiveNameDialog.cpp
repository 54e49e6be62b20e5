#include "ui/archive/ArchiveNameDialog.h"

#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Controls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

ArchiveNameDialog::ArchiveNameDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form9"_s);
    setModal(true);
    // The title asks for the name; the label says it again in full, since a title bar may cut it.
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(u"nameLabel"_s);
    nameLabel->setWordWrap(true);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(u"nameEdit"_s);
    nameLabel->setBuddy(nameEdit);
    okButton = new QPushButton(this);
    okButton->setObjectName(u"okButton"_s);
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(u"cancelButton"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(nameEdit);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Aceptar and Cancelar only close the dialog with their result; Escape is Cancelar.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_context.captions.bind(ProgramTexts::ArchiveNameLabel, [this](const QString &text) { nameLabel->setText(text); });
    m_context.captions.bind(MessageRow::ArchiveNameTitle, [this](const QString &text) {
        setWindowTitle(text);
        // Wide enough for the title beside the frame's buttons, as far as the fonts tell.
        nameEdit->setMinimumWidth(std::max(MinimumEditWidth, fontMetrics().horizontalAdvance(text) + TitleBarButtons));
    });
    m_context.captions.bind(
        MessageRow::ArchiveNameAccept, [this](const QString &text) { okButton->setText(text); });
    m_context.captions.bind(
        MessageRow::ArchiveNameCancel, [this](const QString &text) { cancelButton->setText(text); });
    m_context.captions.bind(
        ProgramTexts::ArchiveNameEditName, [this](const QString &name) { nameEdit->setAccessibleName(name); });
}

std::optional<QString> ArchiveNameDialog::ask(const QString &suggested)
{
    // The ROM's own name is offered, selected, so that typing replaces it.
    nameEdit->setText(suggested);
    nameEdit->selectAll();
    nameEdit->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return nameEdit->text();
}
