/*
 * Builds a hidden window that only holds a fixed label. Constructing it loads the language whose
 * menu item is checked, through MainWindow::cargarIdioma run inside runHandler, so the program's
 * dialogs get any error the load raises.
 */
#include "language/LanguageLoader.h"

#include "app/Application.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;

LanguageLoader::LanguageLoader(ProgramWindows &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
{
    setObjectName(u"Form20"_s);
    auto *label = new QLabel(u"Carga de Idiomas"_s, this);
    label->move(8, 8);

    // Created last, when every window has registered its captions: load the chosen language.
    MainWindow *mainWindow = windows.mainWindow;
    runHandler(*windows.dialogs, [mainWindow] {
        if (mainWindow->spanishAction->isChecked())
            mainWindow->cargarIdioma(false);
        if (mainWindow->englishAction->isChecked())
            mainWindow->cargarIdioma(true);
    });
}
