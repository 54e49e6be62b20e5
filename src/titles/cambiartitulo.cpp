#include "titles/cambiartitulo.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm10::TForm10(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form10"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(97, [this](const QString &text) { setWindowTitle(text); });
}
