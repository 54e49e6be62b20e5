/*
 * Builds the modal audio/video settings dialog, whose window title follows message table row 45
 * through the main window's caption registry.
 */
#include "settings/config.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm3::TForm3(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form3"_s);
    setModal(true);
    ventanas.Form1->registrarTexto(45, [this](const QString &text) { setWindowTitle(text); });
}
