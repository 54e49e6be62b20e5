// The start-up baseline: a minimal Qt Widgets program that shows an empty window of the
// main window's client size and quits once it is on screen, exactly as the program does
// under --quit-after-show.
#include "app/ShowProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(218, 403);
    new ShowProbe(&window);
    window.show();
    return app.exec();
}
