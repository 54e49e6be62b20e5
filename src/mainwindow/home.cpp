/*
 * Builds the modal home-page dialog, which has only a title and no controls.
 */
#include "mainwindow/home.h"

using namespace Qt::StringLiterals;

TForm11::TForm11(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form11"_s);
    setWindowTitle(u"Palvoreen Home Page"_s);
    setModal(true);
}
