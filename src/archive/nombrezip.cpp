/*
 * Builds the fixed-size modal dialog that asks for an archive name: a line edit and two buttons
 * that accept or reject it, with the title and captions supplied through the main window.
 */
#include "archive/nombrezip.h"

#include "common/Controls.h"
#include "mainwindow/Unit1.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TForm9::TForm9(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form9"_s);
    setModal(true);
    setFixedSize(300, 84);
    ofe1 = crear<QLineEdit>(this, u"ofe1"_s, {10, 12, 280, 24});
    Button1 = crear<QPushButton>(this, u"Button1"_s, {66, 48, 80, 26});
    Button1->setDefault(true);
    Button2 = crear<QPushButton>(this, u"Button2"_s, {154, 48, 80, 26});
    // Aceptar and Cancelar only close the dialog with their result; Escape is Cancelar.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    TForm1 *form1 = ventanas.Form1;
    // Registers callbacks with Form1 under text numbers; they set the window title and the two
    // button captions to the texts passed to them.
    form1->registrarTexto(94, [this](const QString &text) { setWindowTitle(text); });
    form1->registrarTexto(95, [this](const QString &text) { Button1->setText(text); });
    form1->registrarTexto(96, [this](const QString &text) { Button2->setText(text); });
}
