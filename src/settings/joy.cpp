#include "settings/joy.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm6::TForm6(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form6"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(74, [this](const QString &text) { setWindowTitle(text); });
}
