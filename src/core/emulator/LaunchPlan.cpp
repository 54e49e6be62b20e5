#include "core/emulator/LaunchPlan.h"

#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/emulator/MgbaOptions.h"
#include "core/emulator/ShortCopy.h"
#include "core/language/ProgramTexts.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <locale.h>

using namespace Qt::StringLiterals;

namespace {

// The watch counts from the emulator's own start (under Wine, once Wine has the prefix ready);
// a Windows program still loads its libraries through Wine after that.
constexpr std::chrono::milliseconds NativeWatch{3000};
constexpr std::chrono::milliseconds WineWatch{10000};
// The longest a process name can be on Linux.
constexpr int ProcessNameLength = 15;

QString findWine(const QProcessEnvironment &environment)
{
    if (!environment.contains(u"PATH"_s))
        return QStandardPaths::findExecutable(u"wine"_s);
    QStringList folders = environment.value(u"PATH"_s).split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        return QString();
    return QStandardPaths::findExecutable(u"wine"_s, folders);
}

bool isUtf8Locale(const QString &name)
{
    const QString codeset = name.section(u'.', 1).section(u'@', 0, 0);
    return codeset.compare(u"UTF-8", Qt::CaseInsensitive) == 0
        || codeset.compare(u"utf8", Qt::CaseInsensitive) == 0;
}

bool localeExists(const QString &name)
{
    const QByteArray bytes = name.toLocal8Bit();
    const locale_t made = ::newlocale(LC_CTYPE_MASK, bytes.constData(), locale_t(nullptr));
    if (!made)
        return false;
    ::freelocale(made);
    return true;
}

// Wine decodes the arguments it is given in the character set of the locale; the program
// encodes them in UTF-8. Without a UTF-8 locale (no LANG at all, or a legacy one), the same
// language in UTF-8 is chosen for the character set, or C.UTF-8.
void giveUtf8Locale(QProcessEnvironment &environment)
{
    const QString all = environment.value(u"LC_ALL"_s);
    const QString ctype = environment.value(u"LC_CTYPE"_s);
    const QString in = !all.isEmpty() ? all : !ctype.isEmpty() ? ctype : environment.value(u"LANG"_s);
    if (isUtf8Locale(in))
        return;
    const QString language = in.section(u'.', 0, 0).section(u'@', 0, 0);
    QString wanted = u"C.UTF-8"_s;
    if (!language.isEmpty() && language != u"C" && language != u"POSIX"
        && localeExists(language + u".UTF-8"_s))
        wanted = language + u".UTF-8"_s;
    environment.insert(all.isEmpty() ? u"LC_CTYPE"_s : u"LC_ALL"_s, wanted);
}

// The name the Windows program's process takes under Wine: its file name, cut to the length
// Linux keeps.
QString processNameOf(const QString &program)
{
    QByteArray name = NativeNames::encode(QFileInfo(program).fileName());
    name.truncate(ProcessNameLength);
    return NativeNames::decode(name);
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
        plan.m_mgba = MgbaOptions::isMgba(plan.m_program);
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
    // Wine is given the emulator by its Linux path and reaches any name through a drive,
    // including names Windows would refuse; only bytes that are not UTF-8 cannot pass.
    if (NativeNames::hasEscapes(plan.m_program)) {
        plan.m_problem = Problem::EmulatorUnreachable;
        plan.m_why = WinePrefix::Unreachable::ForbiddenCharacter;
        plan.m_badName = NativeNames::displayText(QFileInfo(plan.m_program).fileName());
        return plan;
    }
    const std::optional<QString> emulator = plan.m_prefix.drivePath(plan.m_program);
    if (!emulator) {
        plan.m_problem = Problem::EmulatorUnreachable;
        return plan;
    }
    const std::optional<QString> romPath = plan.m_prefix.windowsPath(rom, &plan.m_why, &plan.m_badName);
    plan.m_fullLine = CommandLine::fullLine(*emulator, romPath.value_or(rom));
    // A ROM that no drive leads to, or whose path holds a name Windows cannot take, is seen
    // through a copy in drive C:, whatever the mode.
    plan.m_useShortCopy = !romPath
        || (request.mode != CommandLine::Mode::None
            && CommandLine::usesShortLine(request.mode, plan.m_fullLine));
    if (plan.m_useShortCopy
        && !plan.m_prefix.windowsPath(
            ShortCopy::shortName(rom, plan.m_copyFolder), &plan.m_why, &plan.m_badName))
        plan.m_problem = Problem::RomUnreachable;
    return plan;
}

QString LaunchPlan::emulatorSeenAs() const
{
    if (m_kind != EmulatorKind::Windows)
        return m_request.emulator;
    return m_prefix.drivePath(m_program).value_or(m_program);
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

EmulatorCommand LaunchPlan::command(const QStringList &optionLines) const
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
        giveUtf8Locale(command.environment);
        command.watchTime = WineWatch;
        command.windowsProgramName = processNameOf(m_program);
        command.newWinePrefix = !m_prefix.isMade();
    } else if (m_mgba) {
        command.program = m_program;
        command.arguments = MgbaOptions::options(optionLines);
        const QStringList codes = MgbaOptions::codes(optionLines);
        // Codes that cannot be written are left out: the game starts all the same.
        if (!codes.isEmpty())
            command.cheatsFile = MgbaOptions::writeCheatsFile(codes);
        if (!command.cheatsFile.isEmpty())
            command.arguments << u"-c"_s << command.cheatsFile;
        // Options end here, whatever the ROM's name starts with.
        command.arguments << u"--"_s << rom;
        command.watchTime = NativeWatch;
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
        if (m_why == WinePrefix::Unreachable::ForbiddenCharacter)
            return ProgramTexts::EmulatorNameNotForWindows.in(english).arg(m_program, m_badName);
        return ProgramTexts::WineCannotReachEmulator.in(english).arg(m_program, m_prefix.path());
    case Problem::RomUnreachable:
        switch (m_why) {
        case WinePrefix::Unreachable::ForbiddenCharacter:
            return ProgramTexts::RomNameNotForWindows.in(english).arg(name, m_request.rom);
        case WinePrefix::Unreachable::ForbiddenName:
            return ProgramTexts::RomNameReservedForWindows.in(english).arg(
                name, m_request.rom, ProgramTexts::ReservedWindowsName.in(english).arg(m_badName));
        case WinePrefix::Unreachable::NoDrive:
            break;
        }
        return ProgramTexts::WineCannotReachRom.in(english).arg(name, m_request.rom, m_prefix.path());
    }
    return QString();
}
