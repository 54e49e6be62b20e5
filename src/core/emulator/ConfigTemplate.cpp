/*
 * Holds the emulator's option file as LineCount fixed lines. Owners either overwrite a line with
 * replaceLine() or register a LineMaker with placeLine(); retarget() remakes every placed line for
 * the emulator about to read the file. Each placed line's problem is remembered with a told flag,
 * so takeNewProblems() reports it once. toBytes() encodes the lines for the reader's kind, and
 * writeTo() chooses between a full write and an in-place rewrite.
 */
#include "core/emulator/ConfigTemplate.h"

#include "core/common/AppError.h"
#include "core/common/AtomicFile.h"
#include "core/common/FileAttributes.h"
#include "core/common/NativeNames.h"
#include "core/common/TextCodec.h"
#include "core/emulator/OptionFileWriter.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

ConfigTemplate::ConfigTemplate()
    : m_lines(initialLines())
{ }

QStringList ConfigTemplate::initialLines()
{
    // Lines not set below start empty and are written as a bare CR LF, so the file always has
    // LineCount lines.
    QStringList lines(LineCount);
    lines[0] = u";***********  Tovy Archivo de Configuracion  ************"_s;
    lines[1] = u";                            Por Quendal"_s;
    lines[2] = u";"_s;
    lines[3] = u"-verbose 0"_s;
    // The initial texts lack the trailing blank that the sound and refresh owners write later.
    lines[4] = u"-sound 1"_s;
    lines[5] = u"-uperiod 0"_s;
    lines[6] = u"-keys [LEFT][RIGHT][UP][DOWN][A][S][ENTER][RSHIFT] "_s;
    lines[11] = u"-2pj"_s;
    lines[24] = u"-nodelay"_s;
    lines[26] = u"-nocrc"_s;
    lines[33] = u"-csw"_s;
    return lines;
}

void ConfigTemplate::replaceLine(int n, const QString &text)
{
    Q_ASSERT(n >= 0 && n < LineCount);
    // The assert catches a bad index in debug builds, and this check keeps release builds from
    // writing out of range.
    if (n >= 0 && n < LineCount) {
        m_lines[n] = text;
        // Dropping the placed entry stops retarget() from overwriting the plain text.
        m_placed.erase(n);
    }
}

void ConfigTemplate::placeLine(int n, LineMaker maker, const EmulatorTarget &target)
{
    Q_ASSERT(n >= 0 && n < LineCount);
    if (n < 0 || n >= LineCount)
        return;
    // operator[] creates the entry on first placement. On a later one it keeps the old problem and
    // told flag, so an unchanged problem is not reported again.
    Placed &placed = m_placed[n];
    placed.maker = std::move(maker);
    make(n, placed, target);
}

void ConfigTemplate::retarget(const EmulatorTarget &target)
{
    // Only placed lines are remade; lines set by replaceLine() stay as they are.
    for (auto &[n, placed] : m_placed)
        make(n, placed, target);
}

void ConfigTemplate::make(int n, Placed &placed, const EmulatorTarget &target)
{
    PlacedLine made = placed.maker(target);
    m_lines[n] = made.text;
    // The told flag resets only when the problem text changes. For example, a problem that clears
    // to empty and then returns is reported again.
    if (made.problem != placed.problem) {
        placed.problem = made.problem;
        placed.told = false;
    }
}

QStringList ConfigTemplate::takeNewProblems()
{
    QStringList problems;
    for (auto &[n, placed] : m_placed) {
        // Empty problems are skipped, and each returned problem is marked told so the next call
        // leaves it out.
        if (!placed.problem.isEmpty() && !placed.told) {
            problems << placed.problem;
            placed.told = true;
        }
    }
    return problems;
}

QByteArray ConfigTemplate::toBytes(EmulatorKind reader) const
{
    // Elf and Script readers get NativeNames encoding; Windows and Unknown get Windows-1252.
    const bool native = reader == EmulatorKind::Elf || reader == EmulatorKind::Script;
    QByteArray bytes;
    for (const QString &line : m_lines)
        bytes += (native ? NativeNames::encode(line) : TextCodec::toWindows1252(line)) + "\r\n";
    return bytes;
}

void ConfigTemplate::writeTo(const QString &path, EmulatorKind reader) const
{
    // A read-only file is refused even where the user could replace it, as on Windows.
    if (FileAttributes::isReadOnly(path) || QFileInfo(path).isDir())
        throw AppError::cannotCreate(path);
    const QString target = AtomicFile::finalPath(path);
    const QFileInfo file(target);
    bool written = false;
    // In a folder that takes no new files, only an existing file is rewritten; a missing one
    // leaves written false, and the throw below follows.
    if (!target.isEmpty() && !OptionFileWriter::takesNewFiles(file.absolutePath()))
        written = file.exists() && AtomicFile::rewriteInPlace(target, toBytes(reader));
    else
        written = AtomicFile::writeFile(path, toBytes(reader));
    if (!written)
        throw AppError::cannotCreate(path);
}
