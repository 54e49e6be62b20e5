/*
 * A modal dialog that edits one game's display title in the title catalog. Each time it is shown,
 * FormShow puts the base name of m_romPath in the label and the stored title in the edit, falling
 * back to the base name. Accepting writes the edited text under that base name and passes the
 * section and the stored title to m_titleChanged when a handler is set. The window title and
 * button texts follow caption rows 97 to 99.
 */
#include "titles/ChangeTitleDialog.h"

#include "language/Captions.h"
#include "common/DataFolder.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/DataFolder.h"
#include "common/FileNames.h"
#include "titles/TitleCatalog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

using TitleCatalog::TitleKey;

ChangeTitleDialog::ChangeTitleDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form10"_s);
    setModal(true);
    setFixedSize(300, 112);
    Label1 = makeControl<QLabel>(this, u"Label1"_s, {10, 10, 280, 20});
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Edit1 = makeControl<QLineEdit>(this, u"Edit1"_s, {10, 38, 280, 24});
    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {50, 76, 110, 26});
    Button1->setDefault(true);
    Button2 = makeControl<QPushButton>(this, u"Button2"_s, {168, 76, 90, 26});
    connectHandler(Button1, &QPushButton::clicked, this, &ChangeTitleDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    m_context.captions.bind(97, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(98, [this](const QString &text) { Button1->setText(text); });
    m_context.captions.bind(99, [this](const QString &text) { Button2->setText(text); });
}

void ChangeTitleDialog::showEvent(QShowEvent *event)
{
    // The base event runs first, then FormShow refills the fields on every showing, so a reused
    // dialog never keeps an earlier game's text.
    QDialog::showEvent(event);
    FormShow();
}

void ChangeTitleDialog::FormShow()
{
    const QString base = FileNames::baseName(m_romPath);
    Label1->setText(base);
    // A game with no catalog entry starts with its base name as the title.
    Edit1->setText(m_context.data.titleCatalog().readString(base, TitleKey, base));
    Edit1->selectAll();
    Edit1->setFocus();
}

void ChangeTitleDialog::Button1Click()
{
    // The section is the base name shown in the label, not one recomputed from the path.
    const QString section = Label1->text();
    ProfileFile catalog = m_context.data.titleCatalog();
    catalog.writeString(section, TitleKey, Edit1->text());
    if (m_titleChanged)
        m_titleChanged(section, catalog.readString(section, TitleKey, Edit1->text()));
    accept();
}
