/*
 * Stands in for outside programs in tests. FakeEmulator writes an executable shell script that
 * records its working directory and arguments, and copies a Tovy.cfg found beside it; the
 * accessors read that record back. FakeWinePrefix builds a Wine prefix in a temporary folder, with
 * drive links, a program file and a do-nothing wine on PATH. The record appears only when
 * complete, so once started() is true, arguments() and workingDirectory() can read it.
 */
#include "FakeEmulator.h"

#include "Fixtures.h"
#include "Waits.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

FakeEmulator::FakeEmulator(const QString &folder, const QString &name, const QString &recordFolder)
    : m_path(folder + u'/' + name)
    , m_record((recordFolder.isEmpty() ? folder : recordFolder) + u'/' + name + QStringLiteral(".record"))
{
    QByteArray quoted = QFile::encodeName(m_record);
    // Ends the single-quoted shell string, adds an escaped quote and reopens it, so a record path
    // holding a quote stays one word: a'b becomes 'a'\''b'.
    quoted.replace('\'', "'\\''");
    // The record is written to a .tmp file and moved into place last, so a reader never sees half
    // a record; the config copy comes before the move, and its failure is ignored.
    const QByteArray script = "#!/bin/sh\n"
                              "here=$(dirname \"$0\")\n"
                              "rec='"
        + quoted
        + "'\n"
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
    // Polls every 20 ms, letting events run, until the record exists or Waits::AsyncMs passes.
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
    // The first record line is "CWD:" and then the path; mid(4) drops that prefix.
    return text.section(u'\n', 0, 0).mid(4);
}

QByteArray FakeEmulator::configSeen() const
{
    return Fixtures::readFile(m_record + QStringLiteral(".cfg"));
}

void FakeEmulator::reset() const
{
    // With both files gone, started() is false until the next run.
    QFile::remove(m_record);
    QFile::remove(m_record + QStringLiteral(".cfg"));
}

FakeWinePrefix::FakeWinePrefix()
    : root(QFileInfo(dir.path()).canonicalFilePath())
    , prefix(root + QStringLiteral("/prefix"))
{
    QDir().mkpath(prefix + QStringLiteral("/drive_c"));
    // c: points at drive_c, relative to dosdevices; z: points at the filesystem root.
    link(prefix, QStringLiteral("c:"), QStringLiteral("../drive_c"));
    link(prefix, QStringLiteral("z:"), QStringLiteral("/"));
    emulator
        = Fixtures::writeFile(root + QStringLiteral("/emu dir/tovy.exe"), "MZ\x90\x00 a Windows program");
    const QString wine = Fixtures::writeFile(root + QStringLiteral("/bin/wine"), "#!/bin/sh\n");
    QFile::setPermissions(wine, QFile::ReadOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("PATH"), root + QStringLiteral("/bin"));
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("WINEPREFIX"), prefix);
}

bool FakeWinePrefix::link(const QString &prefix, const QString &name, const QString &target)
{
    QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
    return QFile::link(target, prefix + QStringLiteral("/dosdevices/") + name);
}
