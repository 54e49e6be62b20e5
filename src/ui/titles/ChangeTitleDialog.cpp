#include "ui/titles/ChangeTitleDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/language/Captions.h"
#include "core/titles/TitleCatalog.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

using TitleCatalog::TitleKey;

ChangeTitleDialog::ChangeTitleDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"changeTitleDialog"_s);
    setModal(true);
    setFixedSize(300, 112);
    gameLabel = makeControl<QLabel>(this, u"gameLabel"_s, {10, 10, 280, 20});
    gameLabel->setTextFormat(Qt::PlainText); // a file name, never markup
    gameLabel->setAlignment(Qt::AlignCenter);
    QFont bold = gameLabel->font();
    bold.setBold(true);
    gameLabel->setFont(bold);
    titleEdit = makeControl<QLineEdit>(this, u"titleEdit"_s, {10, 38, 280, 24});
    changeButton = makeControl<QPushButton>(this, u"changeButton"_s, {50, 76, 110, 26});
    changeButton->setDefault(true);
    cancelButton = makeControl<QPushButton>(this, u"cancelButton"_s, {168, 76, 90, 26});
    connectHandler(changeButton, &QPushButton::clicked, this, &ChangeTitleDialog::onChangeClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_context.captions.bind(
        MessageRow::ChangeTitleTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::ChangeTitleButton, [this](const QString &text) { changeButton->setText(text); });
    m_context.captions.bind(
        MessageRow::ChangeTitleCancel, [this](const QString &text) { cancelButton->setText(text); });
}

void ChangeTitleDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    onShown();
}

void ChangeTitleDialog::onShown()
{
    const QString base = FileNames::baseName(m_romPath);
    gameLabel->setText(base);
    titleEdit->setText(m_context.data.titleCatalog().readString(base, TitleKey, base));
    titleEdit->selectAll();
    titleEdit->setFocus();
}

void ChangeTitleDialog::onChangeClicked()
{
    const QString section = gameLabel->text();
    ProfileFile catalog = m_context.data.titleCatalog();
    catalog.writeString(section, TitleKey, titleEdit->text());
    if (m_titleChanged)
        m_titleChanged(section, catalog.readString(section, TitleKey, titleEdit->text()));
    accept();
}
