#include "archive/nombrezip.h"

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
    ofe1 = new QLineEdit(this);
    ofe1->setObjectName(u"ofe1"_s);
    ofe1->setGeometry(10, 12, 280, 24);
    Button1 = new QPushButton(this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setGeometry(66, 48, 80, 26);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setGeometry(154, 48, 80, 26);
    // Aceptar and Cancelar only close the dialog with their result; Escape is Cancelar.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    TForm1 *form1 = ventanas.Form1;
    form1->registrarTexto(94, [this](const QString &text) { setWindowTitle(text); });
    form1->registrarTexto(95, [this](const QString &text) { Button1->setText(text); });
    form1->registrarTexto(96, [this](const QString &text) { Button2->setText(text); });
}
