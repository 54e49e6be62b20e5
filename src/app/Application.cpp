#include "app/Application.h"

#include "core/common/AppError.h"
#include "ui/common/AppFont.h"

#include <QMessageBox>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The windows are laid out for the compact type of the Windows-era original; the desktop's
    // font is kept for the user who asks for it.
    AppFont::use(false);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Handlers are wrapped by runHandler; this is the last guard so that no error
    // escapes into the event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &e) {
        QMessageBox::critical(activeWindow(), applicationName(), e.message());
    } catch (const std::exception &e) {
        QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(e.what()));
    }
    return false;
}
