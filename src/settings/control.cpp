#include "settings/control.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm4::TForm4(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form4"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(54, [this](const QString &text) { setWindowTitle(text); });
}
