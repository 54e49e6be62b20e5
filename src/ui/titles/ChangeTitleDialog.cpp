/*
 * Lets the user change one game's display title in the title catalogue, where the game's section
 * is the ROM's base name. The constructor lays out fixed controls and binds their captions.
 * showEvent reads the current title each time the dialog opens, so setRom must be called before
 * showing it. Change writes the edit's text, passes the stored title to the handler and closes;
 * Cancel closes without writing.
 */
#include "ui/titles/ChangeTitleDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/language/MessageRow.h"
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
    m_gameLabel = makeControl<QLabel>(this, u"gameLabel"_s, {10, 10, 280, 20});
    m_gameLabel->setTextFormat(Qt::PlainText); // a file name, never markup
    m_gameLabel->setAlignment(Qt::AlignCenter);
    QFont bold = m_gameLabel->font();
    bold.setBold(true);
    m_gameLabel->setFont(bold);
    m_titleEdit = makeControl<QLineEdit>(this, u"titleEdit"_s, {10, 38, 280, 24});
    m_changeButton = makeControl<QPushButton>(this, u"changeButton"_s, {50, 76, 110, 26});
    m_changeButton->setDefault(true);
    m_cancelButton = makeControl<QPushButton>(this, u"cancelButton"_s, {168, 76, 90, 26});
    connectHandler(m_changeButton, &QPushButton::clicked, this, &ChangeTitleDialog::onChangeClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_context.captions.bind(
        MessageRow::ChangeTitleTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::ChangeTitleButton, [this](const QString &text) { m_changeButton->setText(text); });
    m_context.captions.bind(
        MessageRow::ChangeTitleCancel, [this](const QString &text) { m_cancelButton->setText(text); });
    m_context.captions.bind(
        ProgramTexts::TitleEditName, [this](const QString &name) { m_titleEdit->setAccessibleName(name); });
}

void ChangeTitleDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Recomputed on every show, so a ROM set between two showings is picked up.
    m_game = FileNames::baseName(m_romPath);
    m_gameLabel->setText(m_game);
    // With no stored title, the base name itself is offered as the starting text.
    m_titleEdit->setText(m_context.data.titleCatalog().readString(m_game, TitleKey, m_game));
    // Selected so that typing replaces the old title at once.
    m_titleEdit->selectAll();
    m_titleEdit->setFocus();
}

void ChangeTitleDialog::onChangeClicked()
{
    ProfileFile catalog = m_context.data.titleCatalog();
    catalog.writeString(m_game, TitleKey, m_titleEdit->text());
    if (m_titleChanged)
        m_titleChanged(m_game, catalog.readString(m_game, TitleKey, m_titleEdit->text()));
    accept();
}
