#include "app/Application.h"
#include "app/Program.h"
#include "common/QtUserDialogs.h"
#include "mainwindow/MainWindow.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QtUserDialogs dialogs;
    Program program(dialogs);
    if (!program.create())
        return 1;
    program.mainWindow()->show();
    return app.exec();
}
