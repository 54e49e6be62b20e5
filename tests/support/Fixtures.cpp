/*
 * Helpers that make and read the files the tests need: plain files, cartridge images with a
 * filled-in header and computed checksums, and ZIP archives through libzip. Each writer creates
 * the parent folders first and returns the path it was given whether or not the write worked. Each
 * reader returns an empty result when the file cannot be opened.
 */
#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace Fixtures {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder is created first because QFile does not create missing parents; a failure here or
    // at open is silent.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file reads as empty bytes, so a test cannot tell it from an empty
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray romBytes(const QByteArray &title, int size)
{
    QByteArray bytes(qMax(size, 0), '\0');
    // Title bytes go to 0x134 to 0x143; the bound on the size lets a short file take only part of
    // the title, and a negative size gives an empty array.
    for (int i = 0; i < 16 && 0x134 + i < bytes.size(); ++i)
        bytes[0x134 + i] = i < title.size() ? title[i] : '\0';
    return bytes;
}

QString writeRom(const QString &path, const QByteArray &title, int size)
{
    return writeFile(path, romBytes(title, size));
}

QByteArray cartridgeImage(const CartridgeHeader &header, int size)
{
    static const unsigned char logo[48]
        = {0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83, 0x00, 0x0C, 0x00, 0x0D,
            0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E, 0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99,
            0xBB, 0xBB, 0x67, 0x63, 0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};
    // The declared size is 0x8000 shifted by romSize: romSize 2 gives 0x20000 bytes; a code above
    // 8 falls back to 0x8000.
    if (size <= 0)
        size = header.romSize <= 8 ? 0x8000 << header.romSize : 0x8000;
    // A pattern, so the global checksum depends on every byte of the body.
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 7 + (i >> 8)) & 0xFF);

    // The header is built in a separate 0x150-byte buffer and only its first min(size, 0x150)
    // bytes are copied in, so an image shorter than the header keeps a cut-off header.
    QByteArray full(0x150, '\0');
    for (int i = 0; i < 0x100; ++i)
        full[i] = image.size() > i ? image[i] : '\0';
    for (int i = 0; i < 48; ++i)
        full[0x104 + i] = char(header.standardLogo ? logo[i] : logo[i] ^ 0x01);
    for (int i = 0; i < 16; ++i)
        full[0x134 + i] = i < header.title.size() ? header.title[i] : '\0';
    if (header.colorFlag)
        full[0x143] = char(header.colorFlag);
    full[0x144] = header.newLicensee.size() > 0 ? header.newLicensee[0] : '\0';
    full[0x145] = header.newLicensee.size() > 1 ? header.newLicensee[1] : '\0';
    full[0x146] = char(header.superGameBoy);
    full[0x147] = char(header.cartridgeType);
    full[0x148] = char(header.romSize);
    full[0x149] = char(header.ramSize);
    full[0x14A] = char(header.destination);
    full[0x14B] = char(header.oldLicensee);
    full[0x14C] = char(header.version);
    image.replace(0, qMin(size, 0x150), full.left(qMin(size, 0x150)));
    if (header.fixChecksums && size >= 0x150) {
        int x = 0;
        // Header checksum over 0x134 to 0x14C: x = x - byte - 1 for each byte, kept to 8 bits.
        for (int i = 0x134; i <= 0x14C; ++i)
            x = (x - static_cast<unsigned char>(image[i]) - 1) & 0xFF;
        image[0x14D] = char(x);
        unsigned sum = 0;
        // The global checksum sums every byte except its own two, stored high byte first and kept
        // to 16 bits.
        for (int i = 0; i < size; ++i) {
            if (i != 0x14E && i != 0x14F)
                sum += static_cast<unsigned char>(image[i]);
        }
        image[0x14E] = char(sum >> 8 & 0xFF);
        image[0x14F] = char(sum & 0xFF);
    }
    return image;
}

QString writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &members)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already there; if opening fails, no archive is written.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return path;
    for (const auto &[name, bytes] : members) {
        // libzip reads the buffer only at zip_close, so the members' bytes must stay alive until
        // then; a repeated name overwrites the earlier member.
        zip_source_t *src = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE);
    }
    zip_close(za);
    return path;
}

QMap<QString, QByteArray> readZip(const QString &path)
{
    QMap<QString, QByteArray> result;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return result;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        // If a member cannot be opened, it still appears, as zeros of its stated size.
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (f) {
            zip_fread(f, bytes.data(), st.size);
            zip_fclose(f);
        }
        result.insert(QString::fromUtf8(st.name), bytes);
    }
    // The archive was opened read-only, so it is closed without writing.
    zip_discard(za);
    return result;
}

} // namespace Fixtures
