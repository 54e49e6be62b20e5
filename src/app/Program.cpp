#include "app/Program.h"

#include "archive/nombrezip.h"
#include "gamegenie/Unit8.h"
#include "language/idioma.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/broms.h"
#include "mainwindow/home.h"
#include "settings/config.h"
#include "settings/contr2.h"
#include "settings/control.h"
#include "settings/joy.h"
#include "settings/otrascon.h"
#include "titles/cambiartitulo.h"

Program::Program(UserDialogs &dialogs)
{
    m_ventanas.dialogs = &dialogs;
}

Program::~Program()
{
    // The dialogs are parentless top-level windows; the main window goes last.
    delete m_ventanas.Form20;
    delete m_ventanas.Form11;
    delete m_ventanas.Form10;
    delete m_ventanas.Form9;
    delete m_ventanas.Form8;
    delete m_ventanas.Form7;
    delete m_ventanas.Form6;
    delete m_ventanas.Form5;
    delete m_ventanas.Form4;
    delete m_ventanas.Form3;
    delete m_ventanas.Form2;
    delete m_ventanas.Form1;
}

bool Program::create()
{
    Ventanas &v = m_ventanas;
    v.Form1 = new TForm1(v);
    if (!v.Form1->FormCreate())
        return false;
    v.Form2 = new TForm2(v);
    v.Form3 = new TForm3(v);
    v.Form4 = new TForm4(v);
    v.Form5 = new TForm5(v);
    v.Form6 = new TForm6(v);
    v.Form7 = new TForm7(v);
    v.Form8 = new TForm8(v);
    v.Form8->FormCreate();
    v.Form9 = new TForm9(v);
    v.Form10 = new TForm10(v);
    v.Form11 = new TForm11(v);
    v.Form20 = new TForm20(v);
    return true;
}
