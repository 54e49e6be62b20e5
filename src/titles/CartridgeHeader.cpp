#include "titles/CartridgeHeader.h"

#include "common/AppError.h"
#include "common/NativeFile.h"
#include "common/NativeNames.h"
#include "common/TextCodec.h"

#include <QFile>

namespace CartridgeHeader {

QString title(const QString &path)
{
    constexpr qint64 HeaderRead = 330;
    constexpr int TitleStart = 0x134;
    constexpr int TitleEnd = 0x143;

    QFile file;
    if (!NativeFile::openForReading(file, path))
        throw AppError::cannotOpen(NativeNames::displayText(path));
    const QByteArray header = file.read(HeaderRead);
    if (file.error() != QFileDevice::NoError)
        throw AppError::cannotOpen(NativeNames::displayText(path));

    // A short file gives the title bytes it has. 0x80 is kept on purpose: it is the colour
    // flag of cartridges that run on both machines, and the catalog has always kept it.
    QByteArray kept;
    for (int offset = TitleStart; offset <= TitleEnd && offset < header.size(); ++offset) {
        const auto b = static_cast<unsigned char>(header[offset]);
        if (b >= 0x20 && b <= 0x80)
            kept += char(b);
    }
    return TextCodec::fromWindows1252(kept);
}

} // namespace CartridgeHeader
