#include "archive/nombrezip.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm9::TForm9(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form9"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(94, [this](const QString &text) { setWindowTitle(text); });
}
