#include "core/emulator/LaunchPlan.h"

#include "core/common/PlatformPaths.h"
#include "core/emulator/ShortCopy.h"
#include "core/language/ProgramTexts.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// A Windows program started by hand and dying at once is mostly slower under Wine: a
// prefix whose server is not running yet takes a few seconds before the program runs.
constexpr std::chrono::milliseconds NativeWatch{3000};
constexpr std::chrono::milliseconds WineWatch{10000};

QString findWine(const QProcessEnvironment &environment)
{
    if (!environment.contains(u"PATH"_s))
        return QStandardPaths::findExecutable(u"wine"_s);
    QStringList folders = environment.value(u"PATH"_s).split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        return QString();
    return QStandardPaths::findExecutable(u"wine"_s, folders);
}

} // namespace

LaunchPlan LaunchPlan::make(const LaunchRequest &request)
{
    LaunchPlan plan;
    plan.m_request = request;
    plan.m_program
        = QFileInfo(request.program.isEmpty() ? request.emulator : request.program).absoluteFilePath();
    plan.m_kind = EmulatorKinds::ofFile(plan.m_program);
    const QString &rom = request.rom;

    if (plan.m_kind != EmulatorKind::Windows) {
        plan.m_fullLine = CommandLine::fullLine(request.emulator, rom);
        // Linux has no short command-line limit of its own: a copy only serves when it is shorter.
        plan.m_copyFolder = PlatformPaths::shortCopyFolder();
        plan.m_useShortCopy = request.mode != CommandLine::Mode::None
            && CommandLine::usesShortLine(request.mode, plan.m_fullLine)
            && ShortCopy::shortName(rom).size() < rom.size();
        return plan;
    }

    plan.m_prefix = WinePrefix::fromEnvironment(request.environment);
    plan.m_copyFolder = plan.m_prefix.driveC();
    plan.m_wine = findWine(request.environment);
    if (plan.m_wine.isEmpty()) {
        plan.m_problem = Problem::WineMissing;
        return plan;
    }
    const std::optional<QString> emulator = plan.m_prefix.windowsPath(plan.m_program);
    if (!emulator) {
        plan.m_problem = Problem::EmulatorUnreachable;
        return plan;
    }
    WinePrefix::Unreachable why = WinePrefix::Unreachable::NoDrive;
    const std::optional<QString> romPath = plan.m_prefix.windowsPath(rom, &why);
    if (!romPath && why == WinePrefix::Unreachable::ForbiddenCharacter) {
        plan.m_problem = Problem::RomUnreachable;
        plan.m_romWhy = why;
        return plan;
    }
    plan.m_fullLine = CommandLine::fullLine(*emulator, romPath.value_or(rom));
    // A ROM that no drive leads to is seen through a copy in drive C:, whatever the mode.
    plan.m_useShortCopy = !romPath
        || (request.mode != CommandLine::Mode::None
            && CommandLine::usesShortLine(request.mode, plan.m_fullLine));
    if (plan.m_useShortCopy
        && !plan.m_prefix.windowsPath(ShortCopy::shortName(rom, plan.m_copyFolder), &plan.m_romWhy))
        plan.m_problem = Problem::RomUnreachable;
    return plan;
}

QString LaunchPlan::emulatorSeenAs() const
{
    if (m_kind != EmulatorKind::Windows)
        return m_request.emulator;
    return m_prefix.windowsPath(m_program).value_or(m_program);
}

QString LaunchPlan::romSeenAs(const QString &linuxPath) const
{
    if (m_kind != EmulatorKind::Windows)
        return linuxPath;
    return m_prefix.windowsPath(linuxPath).value_or(linuxPath);
}

QString LaunchPlan::previewCommandLine() const
{
    if (!m_useShortCopy)
        return m_fullLine;
    const QString copy = m_kind == EmulatorKind::Windows ? ShortCopy::shortName(m_request.rom, m_copyFolder)
                                                         : ShortCopy::shortName(m_request.rom);
    return CommandLine::shortLine(emulatorSeenAs(), romSeenAs(copy), false);
}

EmulatorCommand LaunchPlan::command() const
{
    Q_ASSERT(ok());
    EmulatorCommand command;
    command.workingFolder = m_request.workingFolder;
    command.environment = m_request.environment;
    command.emulatorName = QFileInfo(m_program).fileName();

    QString rom = m_request.rom;
    if (m_useShortCopy) {
        // The private short folder for a native emulator; drive C: of the prefix for Wine.
        const ShortCopy::Copy copy = m_kind == EmulatorKind::Windows
            ? ShortCopy::make(m_request.rom, m_copyFolder)
            : ShortCopy::make(m_request.rom);
        rom = copy.path;
        if (copy.made)
            command.madeCopy = copy.path;
        command.commandLine = CommandLine::shortLine(emulatorSeenAs(), romSeenAs(rom), true);
    } else {
        command.commandLine = m_fullLine;
    }

    if (m_kind == EmulatorKind::Windows) {
        command.program = m_wine;
        command.arguments = {m_program, romSeenAs(rom)};
        if (!command.environment.contains(u"WINEDEBUG"_s))
            command.environment.insert(u"WINEDEBUG"_s, u"-all"_s);
        command.watchTime = WineWatch;
    } else {
        command.program = m_program;
        command.arguments = {rom};
        command.watchTime = NativeWatch;
    }
    return command;
}

QString LaunchPlan::problemText(bool english) const
{
    const QString name = QFileInfo(m_program).fileName();
    switch (m_problem) {
    case Problem::None:
        return QString();
    case Problem::WineMissing:
        return ProgramTexts::WineMissing.in(english).arg(name);
    case Problem::EmulatorUnreachable:
        return ProgramTexts::WineCannotReachEmulator.in(english).arg(m_program, m_prefix.path());
    case Problem::RomUnreachable:
        if (m_romWhy == WinePrefix::Unreachable::ForbiddenCharacter)
            return ProgramTexts::RomNameNotForWindows.in(english).arg(name, m_request.rom);
        return ProgramTexts::WineCannotReachRom.in(english).arg(name, m_request.rom, m_prefix.path());
    }
    return QString();
}
