#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Captions;
class EmulatorProcess;
struct LaunchStart;

// Shows that an emulator is on its way: from its start until its first window appears, or the
// launch settles otherwise (it ends, or the watch time passes), the status bar names it and the
// pointer shows busy over the program's windows, which keep working. A first start under Wine
// says that Wine prepares its folder first.
class LaunchStatus : public QObject
{
    Q_OBJECT

public:
    // `show` puts a text in the status bar; an empty text gives the status bar back.
    LaunchStatus(EmulatorProcess &processes, const Captions &captions,
        std::function<void(const QString &)> show, QObject *parent = nullptr);
    ~LaunchStatus() override;

private:
    struct Pending
    {
        qint64 pid = 0;
        QString emulatorName;
        bool preparingWine = false;
    };
    void started(const LaunchStart &start);
    void programStarted(qint64 pid);
    void settled(qint64 pid);
    void refresh();

    const Captions &m_captions;
    std::function<void(const QString &)> m_show;
    std::vector<Pending> m_pending; // in start order; the last one is shown
    bool m_busyCursor = false;
};
