#pragma once

#include <QList>
#include <QString>

// A Windows profile (INI) file with the Windows rules (case-insensitive names, first
// duplicate wins, comments and unknown lines kept) and atomic writes. Nothing is
// cached: every call reads the file as it is now.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Throws AppError("Unable to write to <path>") when the file cannot be written;
    // the file is then unchanged.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    struct Write
    {
        QString section;
        QString key;
        QString value;
    };
    // Many writes stored at once, with the same result as writing them one by one; for commands
    // that write a key per file of a large folder.
    void writeStrings(const QList<Write> &writes);

private:
    QString m_path;
};
