// The start-up baseline: a minimal Qt Widgets program that shows an empty window of the
// main window's client size and closes it once it is on screen, exactly as the program does
// under --close-after-show.
#include "app/ShowProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

// With --with-text the window also shows one line of text, so it pays for reading the font
// configuration and the installed fonts, as every window with text does.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(218, 403);
    if (app.arguments().contains(QStringLiteral("--with-text")))
        (new QLabel(QStringLiteral("Palvoreen"), &window))->move(8, 8);
    new ShowProbe(&window);
    window.show();
    return app.exec();
}
