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

// A zip bomb of the kind that shares one record: an archive whose only member (named like
// "m000.gb") gets `copies` more central entries, "m001.gb" and on, all pointing at its one local
// record, so that every one of them unpacks the same data again.
inline QString shareOneRecord(const QString &archive, const QByteArray &bytes, int copies)
{
    Fixtures::writeZip(archive, {{"m000.gb", bytes}});
    const QByteArray zip = Fixtures::readFile(archive);
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    const qsizetype end = zip.indexOf(QByteArray("PK\x05\x06", 4));
    const QByteArray entry = zip.mid(central, end - central);
    QByteArray entries = entry;
    for (int copy = 1; copy <= copies; ++copy) {
        QByteArray another = entry;
        another.replace("m000.gb", QByteArray("m") + QByteArray::number(copy).rightJustified(3, '0') + ".gb");
        entries += another;
    }
    QByteArray endRecord = zip.mid(end);
    const auto put = [&endRecord](int at, quint32 value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            endRecord[at + k] = char(value >> (8 * k) & 0xFF);
    };
    put(8, quint32(copies + 1), 2);
    put(10, quint32(copies + 1), 2);
    put(12, quint32(entries.size()), 4);
    Fixtures::writeFile(archive, zip.left(central) + entries + endRecord);
    return archive;
}

} // namespace DamagedZips
