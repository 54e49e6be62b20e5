#pragma once

#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"

#include <QString>
#include <QStringList>

class Captions;

// The rules of the audio/video settings: their keys in Palvoreen.ini, the ranges of the
// two track bars, the items of the lists, and the emulator option lines each value becomes.
namespace AudioVideoOptions {

// Option template lines the dialog owns.
inline constexpr int SoundLine = 4;
inline constexpr int FrameRateLine = 5;
inline constexpr int ChannelLine = 12;
inline constexpr int VolumeLine = 13;
inline constexpr int ResolutionLine = 14;
inline constexpr int PaletteLine = 15;
inline constexpr int FirstColourLine = 16; // "-cs", "-bcs", "-scs", "-wcs" in 16 to 19
inline constexpr int FirstBrightnessLine = 20; // "-bbr", "-sbr", "-wbr", "-br" in 20 to 23
inline constexpr int GroupSize = 4;
inline constexpr int RecordingLine = 46;

inline const QString SoundSection = QStringLiteral("Sonido");
inline const ProfileKey<int> VolumeKey{SoundSection, QStringLiteral("Volumen"), 7};
inline const ProfileKey<bool> SoundKey{SoundSection, QStringLiteral("Activado"), true};
inline const ProfileKey<int> ChannelKey{SoundSection, QStringLiteral("Stereo"), 1};
inline const QString VideoSection = QStringLiteral("Video");
inline const ProfileKey<int> BrightnessKey{VideoSection, QStringLiteral("Brillo"), 0};
inline const ProfileKey<int> ResolutionKey{VideoSection, QStringLiteral("Resolucion"), 0};
inline const ProfileKey<int> FrameRateKey{VideoSection, QStringLiteral("Screen update frequency"), 0};
inline const ProfileKey<int> ColourKey{VideoSection, QStringLiteral("Color"), 0};
// The palette line itself; the main window reads it at its own start.
inline const ProfileKey<QString> PaletteKey{VideoSection, QStringLiteral("dcs"), QStringLiteral(";xxxxx")};

struct Range
{
    int minimum;
    int maximum;
};

inline constexpr Range VolumeRange{0, 15};
inline constexpr Range BrightnessRange{-100, 100};
// Typing into the recording name field stops at this many characters.
inline constexpr int RecordingNameLength = 8;

// The items of the lists, in the order of their indexes.
QStringList channelItems();
QStringList frameRateItems();
QStringList resolutionItems();
QStringList colourItems();

// A line switched off holds a single blank, which the emulator reads as no option.
QString offText();

QString soundText(bool on);
QString frameRateText(int index);
QString channelText(int index);
QString volumeText(int volume);
QString resolutionText(int index);
// The palette line of a colour item (0 to 6), also stored under "dcs"; the standard
// colours (item 0, and any index outside the list) give a single blank.
QString paletteText(int colour);
// Lines 16 to 19 for a colour item.
QStringList colourTexts(int colour);
// Lines 20 to 23 for a brightness.
QStringList brightnessTexts(int brightness);

// Line 46: the recording option with the file's full path, or the empty string.
// Blanks in the name become underscores (the emulator splits its options at blanks), and
// so do slashes and backslashes, so the recording always lands in its folder.
QString recordingText(bool on, const QString &folder, const QString &name, QChar sep = u'/');
// The recording's file name as that line gives it.
QString recordingFileName(const QString &name);
// Line 46 with the recording on, made for the emulator that reads the file: the folder is
// c:\sndfiles of the Wine prefix for a Windows emulator, ours otherwise; it is created. A name
// a Windows emulator cannot be given leaves the line empty, with the reason in the language
// in force.
ConfigTemplate::LineMaker recordingLine(const QString &name, const Captions &captions);

} // namespace AudioVideoOptions
