/*
 * Implements the title dialog TForm10, which reaches other windows directly through Ventanas. When
 * shown, it takes the base name of the path selected in Form1's file list box and loads that
 * game's stored title into the edit, falling back to the base name. Accepting writes the edited
 * text to Form1's title catalog and shows the stored value in Form1's AHMLabel1. It also puts the
 * section in Form8's a5 and calls cargardatos. Caption rows 97 to 99 are registered on Form1.
 */
#include "titles/cambiartitulo.h"

#include "app/Handlers.h"
#include "common/Controls.h"
#include "common/FileNames.h"
#include "gamegenie/Unit8.h"
#include "mainwindow/RomListView.h"
#include "mainwindow/Unit1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

using TitleCatalog::TitleKey;

TForm10::TForm10(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form10"_s);
    setModal(true);
    setFixedSize(300, 112);
    Label1 = crear<QLabel>(this, u"Label1"_s, {10, 10, 280, 20});
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Edit1 = crear<QLineEdit>(this, u"Edit1"_s, {10, 38, 280, 24});
    Button1 = crear<QPushButton>(this, u"Button1"_s, {50, 76, 110, 26});
    Button1->setDefault(true);
    Button2 = crear<QPushButton>(this, u"Button2"_s, {168, 76, 90, 26});
    conectar(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Form1 must already exist when this dialog is built, since the caption callbacks are
    // registered on it.
    TForm1 *form1 = ventanas.Form1;
    form1->registrarTexto(97, [this](const QString &text) { setWindowTitle(text); });
    form1->registrarTexto(98, [this](const QString &text) { Button1->setText(text); });
    form1->registrarTexto(99, [this](const QString &text) { Button2->setText(text); });
}

void TForm10::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm10::FormShow()
{
    TForm1 *form1 = m_ventanas.Form1;
    // The game is whatever Form1's list has selected at the moment the dialog is shown.
    const QString base = FileNames::nombrebase(form1->Filelistbox1->selectedPath());
    Label1->setText(base);
    Edit1->setText(form1->titulos().readString(base, TitleKey, base));
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm10::Button1Click()
{
    TForm1 *form1 = m_ventanas.Form1;
    const QString section = Label1->text();
    ProfileFile catalog = form1->titulos();
    catalog.writeString(section, TitleKey, Edit1->text());
    // The label shows the title read back from the catalog, not the edit's text directly.
    form1->AHMLabel1->setText(catalog.readString(section, TitleKey, Edit1->text()));
    m_ventanas.Form8->a5->setText(section);
    // Reloads the game only after the catalog and labels are updated, so the reload sees the new
    // title.
    form1->cargardatos();
    accept();
}
