#include "settings/otrascon.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm5::TForm5(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form5"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(61, [this](const QString &text) { setWindowTitle(text); });
}
