#include "core/snapshots/SnapshotCache.h"

#include "core/archive/ZipExtractor.h"
#include "core/common/FileNames.h"
#include "core/common/NativeNames.h"
#include "core/common/PlatformPaths.h"
#include "core/common/PosixIo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString PictureSuffix = QStringLiteral(".png");
const QString NoPictureSuffix = QStringLiteral(".none");

} // namespace

QString SnapshotCache::defaultFolder()
{
    // Beside the folder where archives are unpacked, in Palvoreen's own cache folder.
    return QFileInfo(PlatformPaths::tempRomFolder()).path() + QStringLiteral("/snapshots");
}

QString SnapshotCache::keyOf(QByteArrayView rom)
{
    return QString::fromLatin1(QCryptographicHash::hash(rom, QCryptographicHash::Sha1).toHex());
}

QString SnapshotCache::picturePath(const QString &key) const
{
    return m_folder + u'/' + key + PictureSuffix;
}

bool SnapshotCache::hasPicture(const QString &key) const
{
    // An empty file is what a crash of the system can leave of a picture written just before.
    const QFileInfo picture(picturePath(key));
    return picture.isFile() && picture.size() > 0;
}

bool SnapshotCache::hasNoPicture(const QString &key) const
{
    return QFileInfo::exists(m_folder + u'/' + key + NoPictureSuffix);
}

bool SnapshotCache::markNoPicture(const QString &key) const
{
    QFile marker(m_folder + u'/' + key + NoPictureSuffix);
    return marker.open(QIODevice::WriteOnly);
}

bool SnapshotCache::prepare() const
{
    return PlatformPaths::ensurePrivateFolder(m_folder);
}

bool SnapshotCache::looksLikeGameBoyRom(QByteArrayView bytes)
{
    static constexpr char LogoStart[] = {char(0xCE), char(0xED), char(0x66), char(0x66)};
    return bytes.size() >= 0x150 && bytes.size() <= ZipExtractor::MaxRomSize
        && bytes.sliced(0x104, 4) == QByteArrayView(LogoStart, 4);
}

std::optional<QByteArray> SnapshotCache::romBytes(const QString &path)
{
    QByteArray bytes;
    if (FileNames::isZipArchive(path)) {
        ZipExtractor::SoleRom rom = ZipExtractor::readSoleRom(path, ZipExtractor::MaxRomSize + 1);
        if (!rom.openError.isEmpty() || !rom.readError.isEmpty() || rom.romNames.size() != 1)
            return std::nullopt;
        bytes = std::move(rom.header);
    } else {
        // Only a regular file, opened without waiting: a pipe named like a ROM is skipped.
        const int fd = PosixIo::openRetry(NativeNames::encode(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return std::nullopt;
        }
        // One byte past the limit tells a ROM that is too large.
        bytes.resize(qsizetype(std::min<qint64>(info.st_size, ZipExtractor::MaxRomSize) + 1));
        const ssize_t got = PosixIo::readFully(fd, bytes.data(), size_t(bytes.size()));
        ::close(fd);
        if (got < 0)
            return std::nullopt;
        bytes.truncate(qsizetype(got));
    }
    if (!looksLikeGameBoyRom(bytes))
        return std::nullopt;
    return bytes;
}
