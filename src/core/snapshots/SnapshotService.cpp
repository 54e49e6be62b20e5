#include "core/snapshots/SnapshotService.h"

#include <QFile>

#include <sys/resource.h>

SnapshotService::SnapshotService(QString program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(AnswerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &SnapshotService::lose);
}

SnapshotService::~SnapshotService()
{
    // An idle helper ends at the end of its input; one still making a picture is ended.
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        if (process == m_process && m_busy)
            process->kill();
        else
            process->closeWriteChannel();
        if (!process->waitForFinished(2000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
}

void SnapshotService::request(const QByteArray &rom, const QString &picturePath)
{
    Q_ASSERT(!m_busy);
    m_busy = true;
    if (!ensureStarted()) {
        // Answered from the event loop, as any other answer.
        QMetaObject::invokeMethod(this, [this] { finish(Answer::Lost); }, Qt::QueuedConnection);
        return;
    }
    m_process->write(QByteArray::number(rom.size()) + ' ' + QFile::encodeName(picturePath) + '\n');
    m_process->write(rom);
    m_timeout.start();
}

void SnapshotService::stop()
{
    if (m_process && !m_busy) {
        // The helper ends at the end of its input.
        m_process->closeWriteChannel();
        m_process = nullptr;
    }
}

bool SnapshotService::ensureStarted()
{
    if (m_process && m_process->state() == QProcess::Running)
        return true;
    discardProcess();
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    // Pictures are made in the background: the user's own work goes first.
    process->setChildProcessModifier([] {
        if (::getpriority(PRIO_PROCESS, 0) < Niceness)
            ::setpriority(PRIO_PROCESS, 0, Niceness);
    });
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == m_process)
            readAnswer();
    });
    connect(process, &QProcess::finished, this, [this, process] {
        if (process == m_process)
            lose();
        process->deleteLater();
    });
    process->start(m_program, {QStringLiteral("--serve")});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    m_process = process;
    return true;
}

void SnapshotService::readAnswer()
{
    while (m_busy && m_process && m_process->canReadLine()) {
        const QByteArray line = m_process->readLine().trimmed();
        if (line.startsWith("ok "))
            finish(Answer::Picture);
        else if (line == "unwritable")
            finish(Answer::Unwritable);
        else if (line == "not-rom" || line.startsWith("limit ") || line.startsWith("crashed "))
            finish(Answer::NoPicture);
        else
            lose();
    }
}

void SnapshotService::finish(Answer answer)
{
    m_timeout.stop();
    if (!m_busy)
        return;
    m_busy = false;
    Q_EMIT answered(answer);
}

void SnapshotService::discardProcess()
{
    if (QProcess *process = m_process) {
        m_process = nullptr;
        process->kill(); // its finished() deletes it
    }
}

void SnapshotService::lose()
{
    // A helper that ended or stopped answering is not asked again: the next request starts another.
    discardProcess();
    finish(Answer::Lost);
}
