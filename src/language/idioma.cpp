#include "language/idioma.h"

#include "app/Application.h"
#include "mainwindow/Unit1.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;

TForm20::TForm20(Ventanas &ventanas, QWidget *parent)
    : QWidget(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form20"_s);
    auto *label = new QLabel(u"Carga de Idiomas"_s, this);
    label->move(8, 8);

    // Created last, when every window has registered its captions: load the chosen language.
    TForm1 *form1 = ventanas.Form1;
    runHandler(*ventanas.dialogs, [form1] {
        if (form1->espa->isChecked())
            form1->cargarIdioma(false);
        if (form1->eng->isChecked())
            form1->cargarIdioma(true);
    });
}
