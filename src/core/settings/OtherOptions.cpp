#include "core/settings/OtherOptions.h"

#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"

#include <array>

using namespace Qt::StringLiterals;

namespace OtherOptions {

QString delayText(bool delayed)
{
    // The cleared text ends with a blank, unlike the template's initial "-nodelay".
    return delayed ? u"-delay "_s : u"-nodelay "_s;
}

QString syncText(bool disabled)
{
    return disabled ? u"-ifreq 0"_s : u" "_s;
}

QString crcText(bool check)
{
    return check ? u"-crc"_s : u"-nocrc"_s;
}

bool isMode(int mode)
{
    return mode >= Autodetect && mode <= ForceSuper;
}

QString modeText(int mode)
{
    // Autodetection is a single blank: the emulator's own choice.
    static const std::array<QString, 4> texts{u" "_s, u"-cgb "_s, u"-gb "_s, u"-sgb "_s};
    Q_ASSERT(isMode(mode));
    return texts[size_t(mode - Autodetect)];
}

std::optional<QString> backgroundText(bool inUse, const QString &path, qsizetype minLength)
{
    if (!inUse)
        return u" "_s;
    if (path.size() < minLength)
        return std::nullopt;
    // Written as it is, blanks included and without quotes: the emulator takes the rest of the line.
    return u"-bg "_s + path;
}

ConfigTemplate::LineMaker backgroundLine(const QString &picture, const Captions &captions)
{
    return [picture, &captions](const EmulatorTarget &target) -> ConfigTemplate::PlacedLine {
        const OptionPath seen = backgroundPathFor(target.kind, target.prefix, picture);
        if (seen.ok())
            return {*backgroundText(true, seen.seen, 0), {}};
        const bool english = captions.english();
        const bool unreachable = seen.problem == OptionPath::Problem::NoDrive
            || seen.problem == OptionPath::Problem::ForbiddenCharacter;
        return {*backgroundText(false, picture, 0),
            unreachable ? ProgramTexts::BackgroundUnreachable.in(english).arg(picture, target.prefix.path())
                        : ProgramTexts::BackgroundLeftOut.in(english).arg(picture, seen.reason(english))};
    };
}

bool isUsablePath(const QString &path)
{
    // A line break would add lines to the option file and to the settings file.
    return !path.contains(u'\n') && !path.contains(u'\r');
}

int compressionLevel(const QString &fieldText)
{
    if (fieldText.isEmpty())
        return DefaultLevel;
    // ASCII digits only: the level goes to the archive library as one character.
    const int digit = fieldText.front().unicode() - u'0';
    return digit >= MinLevel && digit <= MaxLevel ? digit : DefaultLevel;
}

} // namespace OtherOptions
