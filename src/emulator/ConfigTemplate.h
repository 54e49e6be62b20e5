#pragma once

#include <QString>
#include <QStringList>

// The 59 lines of the emulator's option file. Every option has a fixed line; owners only
// replace lines in place, so the count and the order never change.
class ConfigTemplate
{
public:
    static constexpr int LineCount = 59;

    ConfigTemplate();

    static QStringList initialLines();

    const QStringList &lines() const { return m_lines; }
    const QString &line(int n) const { return m_lines.at(n); }
    // Replaces line n (0 to 58); the only change the template allows.
    void replaceLine(int n, const QString &text);

    // The file's bytes: each line in Windows-1252 followed by CR LF.
    QByteArray toBytes() const;
    // Writes the file; raises AppError("Cannot create file <path>") when it cannot. In a folder
    // that takes no new files (an emulator installed for all users) an existing writable file is
    // rewritten in place, as it cannot be replaced there, and a missing one cannot be created.
    void writeTo(const QString &path) const;

private:
    QStringList m_lines;
};
