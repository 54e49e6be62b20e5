#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// The title screen helper (palvoreen-snapshot --serve) as one long-running process at low
// priority: it loads its emulator libraries once and makes each picture in a child of its own,
// under its limits. One request at a time; each gets one answer.
class SnapshotService : public QObject
{
    Q_OBJECT

public:
    enum class Answer
    {
        Picture, // written where asked
        NoPicture, // not a ROM, or the game crashed or ran into a limit: the same next time
        Unwritable, // the picture could not be written where asked
        Lost, // the helper could not be started, ended or stopped answering
    };

    // The nice value the helper runs at (at least).
    static constexpr int Niceness = 10;
    // An answer later than this is given up (the helper's own CPU limit comes much sooner).
    static constexpr int AnswerTimeoutMs = 120000;

    explicit SnapshotService(QString program, QObject *parent = nullptr);
    ~SnapshotService() override;

    // Sends the ROM; answered() follows from the event loop (with Lost when the helper cannot be
    // started).
    void request(const QByteArray &rom, const QString &picturePath);
    bool busy() const { return m_busy; }
    // Ends the helper once it has no request.
    void stop();

Q_SIGNALS:
    void answered(SnapshotService::Answer answer);

private:
    bool ensureStarted();
    void readAnswer();
    void finish(Answer answer);
    void lose();
    void discardProcess();

    QString m_program;
    QProcess *m_process = nullptr;
    QTimer m_timeout;
    bool m_busy = false;
};
