#include "app/Application.h"

#include "common/AppError.h"

#include <QFontMetricsF>
#include <QMessageBox>
#include <QThread>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Palvoreen"));
    // The windows are laid out for the compact 8-point type of the Windows-era original.
    QFont compact(QStringLiteral("DejaVu Sans"), 8);
    compact.setStretch(QFont::SemiCondensed);
    setFont(compact);
    // The first text a window measures waits for the font database (the font configuration and
    // the list of installed fonts), about as long as building the main window: it is read on a
    // thread meanwhile.
    m_fontWarmUp.reset(QThread::create([compact] { QFontMetricsF(compact).height(); }));
    m_fontWarmUp->start();
}

Application::~Application()
{
    m_fontWarmUp->wait();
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
