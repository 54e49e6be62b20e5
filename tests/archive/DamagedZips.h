#pragma once

#include "Fixtures.h"

#include <QFile>
#include <zip.h>

// Archives that cannot be read in full: locked, damaged, or lying about their sizes.
namespace DamagedZips {

// One member, stored and locked with a password.
inline QString writeEncrypted(const QString &archive, const QByteArray &name, const QByteArray &bytes)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const zip_int64_t index = zip_file_add(
        za, name.constData(), zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
    zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, "secret");
    zip_close(za);
    return archive;
}

// Adds a stored member (to the archive if it exists) and changes one of its bytes, so that its
// CRC no longer matches. The bytes must be at least 200 long and not occur elsewhere.
inline QString addWithBadCrc(const QString &archive, const QByteArray &name, const QByteArray &bytes)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE, &error);
    const zip_int64_t index = zip_file_add(
        za, name.constData(), zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
    zip_close(za);
    QByteArray raw = Fixtures::readFile(archive);
    const qsizetype at = raw.indexOf(bytes.left(64)) + 100;
    raw[at] = char(raw[at] ^ 0x01);
    Fixtures::writeFile(archive, raw);
    return archive;
}

// Rewrites the uncompressed size that the headers of every member declare.
inline void declareSize(const QString &archive, quint32 size)
{
    QByteArray bytes = Fixtures::readFile(archive);
    for (qsizetype i = 0; i + 30 < bytes.size(); ++i) {
        qsizetype at = -1;
        if (bytes.mid(i, 4) == QByteArray("PK\x03\x04", 4))
            at = i + 22;
        else if (bytes.mid(i, 4) == QByteArray("PK\x01\x02", 4))
            at = i + 24;
        for (int k = 0; at >= 0 && k < 4; ++k)
            bytes[at + k] = char(size >> (8 * k) & 0xFF);
    }
    Fixtures::writeFile(archive, bytes);
}

} // namespace DamagedZips
