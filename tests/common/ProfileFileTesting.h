#pragma once

#include "Fixtures.h"
#include "core/common/AppError.h"
#include "core/common/ProfileFile.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <sys/stat.h>

// Bytes of a literal, embedded NULs included.
template <std::size_t N> QByteArray raw(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// What the profile file tests share: fresh files in a temporary folder, and checks of a file's
// state on disk.
class ProfileFileTesting
{
protected:
    QTemporaryDir m_dir;
    int m_count = 0;

    // A fresh file with the given bytes.
    QString makeFile(const QByteArray &bytes)
    {
        return Fixtures::writeFile(m_dir.filePath(QStringLiteral("p%1.ini").arg(++m_count)), bytes);
    }

    // Three days old: a file that old may be read from a parsed copy.
    static void setOldModificationTime(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    }

    // Inode and nanosecond modification time: what a rewrite would change.
    static QByteArray fileIdentity(const QString &path)
    {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return QByteArray::number(qulonglong(info.st_ino)) + ' '
            + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.'
            + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
    }

    static void verifyUnableToWrite(ProfileFile &profile, const QString &value)
    {
        try {
            profile.writeString(QStringLiteral("A"), QStringLiteral("k"), value);
            QFAIL("the write succeeded");
        } catch (const AppError &error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + profile.path());
        }
    }
};
