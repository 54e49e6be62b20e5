#include "app/Application.h"
#include "app/Program.h"
#include "common/QtUserDialogs.h"
#include "mainwindow/Unit1.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QtUserDialogs dialogs;
    Program program(dialogs);
    if (!program.create())
        return 1;
    program.ventanas().Form1->show();
    return app.exec();
}
