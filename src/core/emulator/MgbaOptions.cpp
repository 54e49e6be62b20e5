/*
 * Turns the program's option lines into mGBA command-line arguments, tells whether a program is
 * mGBA, and writes the active Game Genie codes to a cheats file. options() walks Table in order
 * and calls each row's translate function. Each function reads one fixed line of the option lines
 * and appends flags or "-C key=value" pairs. Rows without a function only record settings that
 * have no equivalent, and settings() exposes the whole table. codes() gathers the valid "-cheat"
 * lines from the code slots, and writeCheatsFile() stores them in the cache folder after deleting
 * stale files from earlier runs.
 */
#include "core/emulator/MgbaOptions.h"

#include "core/common/PlatformPaths.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/emulator/EmulatorKind.h"
#include "core/gamegenie/CheatDecoder.h"
#include "core/gamegenie/CodeBook.h"
#include "core/settings/AudioVideoOptions.h"
#include "core/settings/OtherOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace MgbaOptions {

namespace {

// The number after an option's name ("-vol 7" gives 7), when the line holds that option.
std::optional<int> valueOf(const QString &line, QStringView option)
{
    const QStringView text = QStringView(line).trimmed();
    // The option must be followed by whitespace or end the line, so "-vol" does not match "-volume
    // 3"; a bare "-vol" leaves empty text, toInt fails and nullopt is returned.
    if (!text.startsWith(option) || (text.size() > option.size() && !text.at(option.size()).isSpace()))
        return std::nullopt;
    bool ok = false;
    const int value = text.mid(option.size()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void config(QStringList &arguments, const QString &setting)
{
    arguments << u"-C"_s << setting;
}

void sound(const QStringList &lines, QStringList &arguments)
{
    // Any nonzero value counts as on: "-sound 0" gives mute=1 and "-sound 1" gives mute=0.
    if (const std::optional<int> on = valueOf(lines.at(AudioVideoOptions::SoundLine), u"-sound"))
        config(arguments, *on == 0 ? u"mute=1"_s : u"mute=0"_s);
}

void volume(const QStringList &lines, QStringList &arguments)
{
    const std::optional<int> level = valueOf(lines.at(AudioVideoOptions::VolumeLine), u"-vol");
    if (!level)
        return;
    // mGBA's full volume is 256.
    const auto [low, high] = AudioVideoOptions::VolumeRange;
    const int clamped = std::clamp(*level, low, high);
    // Adding high/2 rounds to the nearest step instead of down; with a range ending at 15, level 7
    // gives (1792 + 7) / 15 = 119, and level 15 gives exactly 256.
    config(arguments, u"volume=%1"_s.arg((clamped * 256 + high / 2) / high));
}

void frameRate(const QStringList &lines, QStringList &arguments)
{
    // 60, 30 and 15 frames a second: every frame drawn, one in two, one in four.
    static constexpr std::array<int, 3> skipped{0, 1, 3};
    const std::optional<int> item = valueOf(lines.at(AudioVideoOptions::FrameRateLine), u"-uperiod");
    // Only items 0 to 2 are known; item 1 gives "-s 1", and any other value adds nothing.
    if (item && *item >= 0 && *item < int(skipped.size()))
        arguments << u"-s"_s << QString::number(skipped[size_t(*item)]);
}

void resolution(const QStringList &lines, QStringList &arguments)
{
    // The Game Boy's 160 pixels scaled to about the width of the chosen mode: 320x200 (both),
    // 360x144, 180x144, 256x200 (both).
    static constexpr std::array<int, 6> scales{2, 2, 2, 1, 2, 2};
    const std::optional<int> item = valueOf(lines.at(AudioVideoOptions::ResolutionLine), u"-video");
    // Item 3 gives "-1", items 0-2, 4 and 5 give "-2", and values out of range add nothing.
    if (item && *item >= 0 && *item < int(scales.size()))
        arguments << u"-%1"_s.arg(scales[size_t(*item)]);
}

void palette(const QStringList &lines, QStringList &arguments)
{
    // "-dcs N #c0 #c1 #c2 #c3", lightest first. The emulator's colours have 6 bits a channel
    // (#3f3f3f is white); mGBA takes 0xRRGGBB.
    static const QRegularExpression form(
        u"^\\s*-dcs\\s+\\d+\\s+#([0-9a-f]{1,6})\\s+#([0-9a-f]{1,6})\\s+#([0-9a-f]{1,6})\\s+#([0-9a-f]{1,6})\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(lines.at(AudioVideoOptions::PaletteLine));
    if (!match.hasMatch())
        return;
    std::array<uint, 4> colours{};
    // Every channel of all four colours must fit in 6 bits before any of them is widened; a single
    // wider channel makes all four colours pass unchanged.
    bool sixBits = true;
    for (int i = 0; i < 4; ++i) {
        colours[size_t(i)] = match.captured(i + 1).toUInt(nullptr, 16);
        for (int shift : {0, 8, 16})
            sixBits = sixBits && ((colours[size_t(i)] >> shift) & 0xFF) <= 0x3F;
    }
    // i % 4 repeats the four colours, so gb.pal[0..3], gb.pal[4..7] and gb.pal[8..11] receive the
    // same set.
    for (int i = 0; i < 12; ++i) {
        uint colour = colours[size_t(i % 4)];
        if (sixBits) {
            uint wide = 0;
            for (int shift : {0, 8, 16}) {
                const uint channel = (colour >> shift) & 0x3F;
                // Widens 6 bits to 8 by shifting left 2 and copying the top two bits into the low
                // ones: 0x3F becomes 0xFF, and 0x20 becomes 0x82.
                wide |= ((channel << 2) | (channel >> 4)) << shift;
            }
            colour = wide;
        }
        // The background, then both sprite palettes.
        config(arguments, u"gb.pal[%1]=%2"_s.arg(i).arg(colour));
    }
}

void model(const QStringList &lines, QStringList &arguments)
{
    // mGBA picks the model by the kind of cartridge, one key for each kind. It runs no Game
    // Boy-only cartridge as a Game Boy Color, so forcing colour concerns the dual ones only.
    static const std::array<QString, 5> allKinds{
        u"gb.model"_s, u"sgb.model"_s, u"cgb.model"_s, u"cgb.hybridModel"_s, u"cgb.sgbModel"_s};
    const QString mode = lines.at(OtherOptions::ModeLine).trimmed();
    // Colour mode sets only the two dual-cartridge keys and leaves the other kinds to mGBA.
    if (mode == u"-cgb") {
        config(arguments, u"cgb.hybridModel=CGB"_s);
        config(arguments, u"cgb.sgbModel=CGB"_s);
        return;
    }
    // Any other text, such as the empty autodetect line, gives no model keys.
    const QString forced = mode == u"-gb" ? u"DMG"_s : mode == u"-sgb" ? u"SGB"_s : QString();
    if (forced.isEmpty())
        return;
    for (const QString &key : allKinds)
        config(arguments, key + u'=' + forced);
}

void sync(const QStringList &lines, QStringList &arguments)
{
    // The trimmed line must equal the ticked text exactly; any other text adds nothing.
    if (lines.at(OtherOptions::SyncLine).trimmed() == OtherOptions::syncText(true))
        config(arguments, u"videoSync=0"_s);
}

// The row order sets the order of the arguments; options() skips rows whose translate function is
// nullptr.
constexpr std::array<Setting, 17> Table{{
    {u"Usar Códigos Game Genie (active codes)", u"35-44",
        u"-c FILE: a cheats file in the per-user cache, one set per code", nullptr},
    {u"Activar Sonido", u"4", u"-C mute=1 when off, -C mute=0 when on", sound},
    {u"Volumen (0-15)", u"13",
        u"-C volume=N*256/15 (mGBA's full volume is 256); nothing while the sound is off", volume},
    {u"Screen update frequency", u"5",
        u"-s 0, -s 1, -s 3 for 60, 30, 15 fps (frames skipped after each one drawn)", frameRate},
    {u"Resolucion", u"14",
        u"scale -2, or -1 for 180x144 (the 160-pixel screen brought to about the mode's width)", resolution},
    {u"Color =", u"15 (16-19)",
        u"-C gb.pal[0]..gb.pal[11]: its four colours for the background and both sprite palettes; nothing "
        u"for Color Estandar",
        palette},
    {u"Gameboy Modos", u"28",
        u"Game Boy, Super Game Boy: -C gb.model, sgb.model, cgb.model, cgb.hybridModel, cgb.sgbModel all "
        u"=DMG or =SGB; Game Boy Color: -C cgb.hybridModel=CGB -C cgb.sgbModel=CGB (mGBA 0.10 runs no Game "
        u"Boy-only cartridge in colour); autodetect: nothing",
        model},
    {u"Disable Synk", u"25", u"-C videoSync=0 when ticked", sync},
    {u"Keys (Configuración de Teclado)", u"6",
        u"no equivalent on the command line (mGBA keeps its own key bindings)", nullptr},
    {u"Autofire A, Autofire B", u"7, 8", u"no equivalent (mGBA binds autofire to keys of its own)", nullptr},
    {u"Joystick, Controls", u"9-11", u"no equivalent (mGBA uses any game controller itself)", nullptr},
    {u"Mono / Stereo / Stereo Reversed", u"12", u"no equivalent", nullptr},
    {u"Brillo", u"20-23", u"no equivalent", nullptr},
    {u"Delay Screen Refresh, Ckeck Rom Crc", u"24, 26", u"no equivalent", nullptr},
    {u"Usar Fondo Seleccionado", u"29", u"no equivalent", nullptr},
    {u"Grabar sonido", u"46", u"no equivalent on the command line", nullptr},
    {u"Full screen, pause", u"none", u"no setting asks for them: -f is never given", nullptr},
}};

bool isMgbaName(const QString &name)
{
    // The whole file name must match, for example "mgba-qt", "mGBA.AppImage" or "io.mgba.mGBA",
    // but not "mgbatool".
    static const QRegularExpression form(
        u"^(mgba(-qt|-sdl)?([-_][0-9][^/]*)?(\\.appimage)?|io\\.mgba\\.mgba)$"_s,
        QRegularExpression::CaseInsensitiveOption);
    return form.match(name).hasMatch();
}

// A wrapper script (a few lines ending in "exec mgba-qt ..." or "flatpak run io.mgba.mGBA").
bool runsMgba(const QString &script)
{
    QFile file(script);
    // Files larger than 4096 bytes are not read, and a file that cannot be opened counts as not
    // mGBA.
    if (file.size() > 4096 || !file.open(QIODevice::ReadOnly))
        return false;
    // The name must stand alone: it is preceded by the start, whitespace, a slash or a quote, and
    // followed by whitespace, a quote, a semicolon or the end.
    static const QRegularExpression command(u"(^|[\\s/\"'])(mgba(-qt|-sdl)?|io\\.mgba\\.mgba)([\\s\"';]|$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        // Lines that start with '#', including a shebang, are ignored.
        if (!line.trimmed().startsWith(u'#') && command.match(line).hasMatch())
            return true;
    }
    return false;
}

QString cheatsFolder()
{
    // Beside the temporary ROM folder and the launch log, in the program's cache folder.
    return QFileInfo(PlatformPaths::tempRomFolder()).absolutePath();
}

} // namespace

bool isMgba(const QString &program)
{
    const QFileInfo info(program);
    // Checks the name as given, then the name of the file a symlink resolves to (canonicalFilePath
    // is empty for a missing file), then the text of a script.
    if (isMgbaName(info.fileName()))
        return true;
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty() && isMgbaName(QFileInfo(target).fileName()))
        return true;
    return EmulatorKinds::ofFile(program) == EmulatorKind::Script && runsMgba(program);
}

std::span<const Setting> settings()
{
    return Table;
}

QStringList options(const QStringList &optionLines)
{
    QStringList arguments;
    // A list of the wrong length gives no arguments, so no translate function reads a line at a
    // shifted index.
    if (optionLines.size() != ConfigTemplate::LineCount)
        return arguments;
    for (const Setting &setting : Table) {
        if (setting.translate)
            setting.translate(optionLines, arguments);
    }
    return arguments;
}

QStringList codes(const QStringList &optionLines)
{
    QStringList result;
    // Stops at the first slot whose line lies past the end; slots without a valid "-cheat" code
    // are skipped.
    for (int n = 1; n <= CodeBook::SlotCount; ++n) {
        const int line = CodeBook::cheatLine(n);
        if (line >= optionLines.size())
            break;
        const QString text = optionLines.at(line).trimmed();
        if (!text.startsWith(u"-cheat "))
            continue;
        // mid(7) drops the seven characters of "-cheat ", and a valid code is written back in
        // CheatDecoder's own encoding.
        const CheatDecoder::Cheat cheat = CheatDecoder::decode(text.mid(7));
        if (cheat.isValid())
            result << CheatDecoder::encode(cheat);
    }
    return result;
}

QByteArray cheatsFileText(const QStringList &codes)
{
    QByteArray text;
    for (const QString &code : codes)
        text += "# " + code.toUtf8() + '\n' + code.toUtf8() + '\n';
    return text;
}

QString writeCheatsFile(const QStringList &codes)
{
    const QString folder = cheatsFolder();
    QDir().mkpath(folder);
    // A launch removes the file of the one before it; these are the ones of earlier runs.
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-60);
    const QFileInfoList earlier
        = QDir(folder).entryInfoList({u"mgba-*.cheats"_s}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : earlier) {
        if (file.lastModified() < stale)
            QFile::remove(file.filePath());
    }
    QTemporaryFile file(folder + u"/mgba-XXXXXX.cheats"_s);
    // The file must outlive the QTemporaryFile object, because the emulator reads it; it is
    // deleted at the next launch.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QByteArray text = cheatsFileText(codes);
    // After a short write or a failed flush, the partial file is removed and the empty result
    // makes the launch go on without "-c".
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

} // namespace MgbaOptions
