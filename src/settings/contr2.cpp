#include "settings/contr2.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm7::TForm7(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form7"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(77, [this](const QString &text) { setWindowTitle(text); });
}
