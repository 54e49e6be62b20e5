#include "language/idioma.h"

#include <QLabel>

using namespace Qt::StringLiterals;

TForm20::TForm20(Ventanas &ventanas, QWidget *parent)
    : QWidget(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form20"_s);
    auto *label = new QLabel(u"Carga de Idiomas"_s, this);
    label->move(8, 8);
}
