/*
 * Tracks emulator launches from their start signal until they settle, and reflects them in the
 * status text and the pointer. Each start adds an entry keyed by process id. The program-started
 * signal clears that entry's Wine flag, and settling removes it. After every change, refresh shows
 * the newest entry's text; with no entries left it shows an empty text and gives back the normal
 * pointer.
 */
#include "ui/mainwindow/LaunchStatus.h"

#include "core/emulator/EmulatorProcess.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"

#include <QCursor>
#include <QGuiApplication>

LaunchStatus::LaunchStatus(EmulatorProcess &processes, const Captions &captions,
    std::function<void(const QString &)> show, QObject *parent)
    : QObject(parent)
    , m_captions(captions)
    , m_show(std::move(show))
{
    connect(&processes, &EmulatorProcess::launchStarted, this, &LaunchStatus::started);
    connect(&processes, &EmulatorProcess::programStarted, this, &LaunchStatus::programStarted);
    connect(&processes, &EmulatorProcess::launchSettled, this, &LaunchStatus::settled);
}

LaunchStatus::~LaunchStatus()
{
    // The override cursor is application-wide, so one still pushed when this object goes is popped
    // here.
    if (m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
}

void LaunchStatus::started(const LaunchStart &start)
{
    m_pending.push_back({start.pid, start.emulatorName, start.newWinePrefix});
    refresh();
}

void LaunchStatus::programStarted(qint64 pid)
{
    for (Pending &pending : m_pending) {
        if (pending.pid == pid)
            pending.preparingWine = false;
    }
    refresh();
}

void LaunchStatus::settled(qint64 pid)
{
    // Every entry with this id is removed; an id not in the list changes nothing.
    std::erase_if(m_pending, [pid](const Pending &pending) { return pending.pid == pid; });
    refresh();
}

void LaunchStatus::refresh()
{
    // The busy pointer is the application's own (not a wait): the windows still take input.
    if (m_pending.empty()) {
        if (m_busyCursor)
            QGuiApplication::restoreOverrideCursor();
        m_busyCursor = false;
        m_show(QString());
        return;
    }
    // Pushed only once, however many launches are pending, so the single restore above pops it.
    if (!m_busyCursor)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyCursor = true;
    const Pending &last = m_pending.back();
    const bool english = m_captions.english();
    m_show(last.preparingWine ? ProgramTexts::WinePreparingFolder.in(english)
                              : ProgramTexts::EmulatorStarting.in(english).arg(last.emulatorName));
}
