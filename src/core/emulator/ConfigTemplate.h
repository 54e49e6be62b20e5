#pragma once

#include "core/emulator/EmulatorTarget.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// The 59 lines of the emulator's option file. Every option has a fixed line; owners only
// replace lines in place, so the count and the order never change.
class ConfigTemplate
{
public:
    static constexpr int LineCount = 59;

    // A line naming a place on disk, made for one emulator.
    struct PlacedLine
    {
        QString text;
        QString problem; // why the place cannot be named for that emulator, for the user; empty when it can
    };
    using LineMaker = std::function<PlacedLine(const EmulatorTarget &)>;

    ConfigTemplate();

    static QStringList initialLines();

    const QStringList &lines() const { return m_lines; }
    const QString &line(int n) const { return m_lines.at(n); }
    // Replaces line n (0 to 58); the only change the template allows.
    void replaceLine(int n, const QString &text);

    // A line that names a place reads differently for each emulator (a Windows one sees Wine's
    // drive paths), so its owner gives the way to make it: line n is made now for target and
    // made again by every retarget(), until replaceLine(n) sets a plain text.
    void placeLine(int n, LineMaker maker, const EmulatorTarget &target);
    // Makes every placed line again for the emulator about to read the file.
    void retarget(const EmulatorTarget &target);
    // The problems of the placed lines that have not been returned before (each problem is
    // told once, until it goes away or changes).
    QStringList takeNewProblems();

    // The file's bytes for the emulator that reads them: each line followed by CR LF, in
    // Windows-1252 for a Windows emulator (and one of unknown kind), in the system's own
    // encoding, UTF-8 with a file name's bytes kept, for a native one.
    QByteArray toBytes(EmulatorKind reader = EmulatorKind::Windows) const;
    // Writes the file; raises AppError("Cannot create file <path>") when it cannot. In a folder
    // that takes no new files (see OptionFileWriter::takesNewFiles) an existing writable file
    // is rewritten in place, as it cannot be replaced there, and a missing one cannot be created.
    void writeTo(const QString &path, EmulatorKind reader = EmulatorKind::Windows) const;

private:
    struct Placed
    {
        LineMaker maker;
        QString problem;
        bool told = false;
    };
    void make(int n, Placed &placed, const EmulatorTarget &target);

    QStringList m_lines;
    std::map<int, Placed> m_placed;
};
