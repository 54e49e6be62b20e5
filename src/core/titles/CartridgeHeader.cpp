#include "core/titles/CartridgeHeader.h"

#include "core/common/AppError.h"
#include "core/common/NativeFile.h"
#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"
#include "core/common/TextCodec.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CartridgeHeader {

QString title(const QString &path)
{
    // Plain system calls: a catalogue reads thousands of headers, and a buffered file would
    // read far more than the header each time.
    // Not blocking, and only a regular file is read: a pipe would wait for a writer for ever.
    const int fd = PosixIo::openRetry(NativeNames::encode(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        throw AppError::cannotOpen(NativeNames::displayText(path));
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        PosixIo::closeChecked(fd);
        throw AppError::cannotOpen(NativeNames::displayText(path));
    }
    char header[HeaderRead];
    const ssize_t got = PosixIo::readFully(fd, header, sizeof header);
    PosixIo::closeChecked(fd);
    if (got < 0)
        throw AppError::cannotOpen(NativeNames::displayText(path));
    return titleFromHeader(QByteArrayView(header, got));
}

QString titleFromHeader(QByteArrayView start)
{
    constexpr int TitleStart = 0x134;
    constexpr int TitleEnd = 0x143;

    // 0x80 is kept on purpose: it is the colour flag of cartridges that run on both machines,
    // and the catalog has always kept it.
    QByteArray kept;
    for (qsizetype offset = TitleStart; offset <= TitleEnd && offset < start.size(); ++offset) {
        const auto b = static_cast<unsigned char>(start[offset]);
        if (b >= 0x20 && b <= 0x80)
            kept += char(b);
    }
    return TextCodec::fromWindows1252(kept);
}

} // namespace CartridgeHeader
