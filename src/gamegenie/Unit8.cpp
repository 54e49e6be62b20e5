/*
 * Builds the Game Genie code editor as a tool window kept on top at its designed position,
 * registering a setter for caption row 83 with the main window so the title follows the language.
 * FormCreate then moves the window to the stored left2 and top2 values.
 */
#include "gamegenie/Unit8.h"

#include "mainwindow/Unit1.h"

using namespace Qt::StringLiterals;

TForm8::TForm8(Ventanas &ventanas, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form8"_s);
    move(DesignedLeft, DesignedTop);
    ventanas.Form1->registrarTexto(83, [this](const QString &text) { setWindowTitle(text); });
}

void TForm8::FormCreate()
{
    // Missing keys keep the designed position.
    const ProfileFile settings = m_ventanas.Form1->ini();
    move(settings.readInteger(u"Posicion"_s, u"left2"_s, x()), settings.readInteger(u"Posicion"_s, u"top2"_s, y()));
}
