#include "FakeEmulator.h"

#include "Fixtures.h"
#include "Waits.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

FakeEmulator::FakeEmulator(const QString &folder, const QString &name)
    : m_path(folder + u'/' + name)
    , m_record(folder + u'/' + name + QStringLiteral(".record"))
{
    const QByteArray script
        = "#!/bin/sh\n"
          "here=$(dirname \"$0\")\n"
          "rec=\"$0.record\"\n"
          "{ printf 'CWD:%s\\n' \"$(pwd)\"; for a in \"$@\"; do printf 'ARG:%s\\n' \"$a\"; done; }"
          " > \"$rec.tmp\"\n"
          "cp \"$here/Tovy.cfg\" \"$rec.cfg\" 2>/dev/null\n"
          "mv \"$rec.tmp\" \"$rec\"\n";
    Fixtures::writeFile(m_path, script);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool FakeEmulator::started() const
{
    return QFileInfo::exists(m_record);
}

bool FakeEmulator::waitForStart() const
{
    QDeadlineTimer deadline(Waits::AsyncMs);
    while (!started() && !deadline.hasExpired())
        QTest::qWait(20);
    return started();
}

QStringList FakeEmulator::arguments() const
{
    QStringList result;
    for (const QString &line : QString::fromUtf8(Fixtures::readFile(m_record)).split(u'\n')) {
        if (line.startsWith(u"ARG:"))
            result << line.mid(4);
    }
    return result;
}

QString FakeEmulator::workingDirectory() const
{
    const QString text = QString::fromUtf8(Fixtures::readFile(m_record));
    return text.section(u'\n', 0, 0).mid(4);
}

QByteArray FakeEmulator::configSeen() const
{
    return Fixtures::readFile(m_record + QStringLiteral(".cfg"));
}

void FakeEmulator::reset() const
{
    QFile::remove(m_record);
    QFile::remove(m_record + QStringLiteral(".cfg"));
}
