/*
 * Builds the emulator's audio and video command-line fragments from the indexes of the option
 * lists shown to the user. Most are an option prefix followed by a number. The recording line also
 * creates the sound folder and, when the file name cannot be used, is written off with a message.
 */
#include "core/settings/AudioVideoOptions.h"

#include "core/common/FileNames.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"

#include <QDir>

#include <array>

using namespace Qt::StringLiterals;

namespace AudioVideoOptions {

namespace {

// The custom palettes of the monochrome Game Boy, by colour item, exactly as the emulator
// expects them (the digits' case and the five-digit first colour of item 5 included).
const std::array<QString, 7> Palettes = {
    u" "_s,
    u"-dcs 1 #37372D #323228 #2D2D23 #28281E"_s,
    u"-dcs 2 #1C3B3F #12283F #0F1938 #06061F"_s,
    u"-dcs 3 #3f1212 #320c0c #250606 #1f0606"_s,
    u"-dcs 4 #3f3819 #382512 #25190c #191200"_s,
    u"-dcs 5 #93f19 #093209 #062506 #001600"_s,
    u"-dcs 6 #3f3f3f #323232 #2c2c2c #1f1f1f"_s,
};

// Each group turns one chosen value into GroupSize options, one per prefix, in this order.
const std::array<QString, GroupSize> ColourOptions = {u"-cs "_s, u"-bcs "_s, u"-scs "_s, u"-wcs "_s};
const std::array<QString, GroupSize> BrightnessOptions = {u"-bbr "_s, u"-sbr "_s, u"-wbr "_s, u"-br "_s};

// No separator is added, since the prefix carries its trailing blank: "-vol " and 7 give "-vol 7".
QString option(const QString &prefix, int value)
{
    return prefix + QString::number(value);
}

QStringList group(const std::array<QString, GroupSize> &prefixes, int value)
{
    QStringList lines;
    for (const QString &prefix : prefixes)
        lines << option(prefix, value);
    return lines;
}

} // namespace

QStringList channelItems()
{
    return {u"Mono"_s, u"Stereo"_s, u"Stereo Reversed"_s};
}

QStringList frameRateItems()
{
    // An item's index is the number its option takes, so "30 fps" at index 1 gives "-uperiod 1".
    return {u"60 fps"_s, u"30 fps"_s, u"15 fps"_s};
}

QStringList resolutionItems()
{
    // The index of each item is passed unchanged to resolutionText as the "-video" value.
    return {
        u"320x200 c/t"_s, u"320x200 s/t"_s, u"360x144"_s, u"180x144"_s, u"256x200 c/t"_s, u"256x200 s/t"_s};
}

QStringList colourItems()
{
    // Index 0 is the standard colour: colourTexts gives blanks for it, and paletteText gives the
    // first palette, a blank.
    return {u"Color Estandar"_s, u"Color Real"_s, u"Color Azul"_s, u"Color Verde Claro"_s,
        u"Color Verde Oscuro"_s, u"Color Dorado"_s, u"Color Gris"_s};
}

QString offText()
{
    // A single blank stands for an option left out.
    return u" "_s;
}

QString soundText(bool on)
{
    return on ? u"-sound 1 "_s : u"-sound 0 "_s;
}

QString frameRateText(int index)
{
    return option(u"-uperiod "_s, index);
}

QString channelText(int index)
{
    return option(u"-stereo "_s, index);
}

QString volumeText(int volume)
{
    return option(u"-vol "_s, volume);
}

QString resolutionText(int index)
{
    return option(u"-video "_s, index);
}

QString paletteText(int colour)
{
    // A colour outside the table falls back to the blank first entry instead of reading past it.
    if (colour < 0 || colour >= int(Palettes.size()))
        return Palettes[0];
    return Palettes[size_t(colour)];
}

QStringList colourTexts(int colour)
{
    // Colour 0 gives GroupSize blanks instead of options with 0. Any other colour, such as 3,
    // gives "-cs 3", "-bcs 3", "-scs 3" and "-wcs 3".
    if (colour == 0)
        return QStringList(GroupSize, offText());
    return group(ColourOptions, colour);
}

QStringList brightnessTexts(int brightness)
{
    return group(BrightnessOptions, brightness);
}

QString recordingFileName(const QString &name)
{
    QString file = FileNames::blanksToUnderscores(name);
    // Both kinds of slash become underscores so the name cannot reach into a subfolder: "a/b"
    // gives "a_b.snd".
    file.replace(u'/', u'_');
    file.replace(u'\\', u'_');
    return file + u".snd"_s;
}

QString recordingText(bool on, const QString &folder, const QString &name, QChar sep)
{
    if (!on)
        return QString();
    // The folder and file are joined with the target's separator, and a trailing blank ends the
    // option.
    return u"-logsnd "_s + folder + sep + recordingFileName(name) + u' ';
}

ConfigTemplate::LineMaker recordingLine(const QString &name, const Captions &captions)
{
    // captions is captured by reference, so it must outlive the returned maker.
    return [name, &captions](const EmulatorTarget &target) {
        const SoundFolder sound = soundFolderFor(target.kind, target.prefix);
        // A folder that cannot be made is not reported; the line names it all the same.
        QDir().mkpath(sound.folder);
        const OptionPath file = fileNameFor(target.kind, recordingFileName(name));
        // When the file name is unusable for this target, the recording option is written empty.
        // The message beside it gives the game's name and the reason in the captions' language.
        if (!file.ok()) {
            const bool english = captions.english();
            return ConfigTemplate::PlacedLine{recordingText(false, QString(), QString()),
                ProgramTexts::RecordingLeftOut.in(english).arg(name, file.reason(english))};
        }
        // The folder is created through sound.folder, while the option names it as sound.named.
        return ConfigTemplate::PlacedLine{recordingText(true, sound.named, name, sound.separator), {}};
    };
}

} // namespace AudioVideoOptions
