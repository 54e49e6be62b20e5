#pragma once

#include "core/common/ProfileWrite.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The keys of one section read at once; lookups answer as ProfileFile's single reads do.
class ProfileSection
{
public:
    // The keys in file order with their values as read; a later duplicate of a key is left out.
    const QList<std::pair<QString, QString>> &entries() const { return m_entries; }
    bool contains(const QString &key) const;
    QString readString(const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &key, int defaultValue) const;
    bool readBool(const QString &key, bool defaultValue) const;

private:
    friend class ProfileFile;
    const QString *find(const QString &key) const;

    QList<std::pair<QString, QString>> m_entries;
    QHash<QString, qsizetype> m_index; // key with ASCII letters folded -> entry
};

// A settings key: its section, its name and the value read when it is missing.
template <typename T>
struct ProfileKey
{
    QString section;
    QString name;
    T defaultValue;

    // The same key read with another default (the current state, or "nothing stored").
    ProfileKey withDefault(T value) const { return {section, name, std::move(value)}; }
};

// A Windows profile (INI) file with the Windows rules (case-insensitive names, first
// duplicate wins, comments and unknown lines kept). Each line is decoded on its own (UTF-8
// when valid, else Windows-1252; a file with a UTF-16 byte-order mark is UTF-16 throughout)
// and a write changes only the lines it must. Writes are atomic and serialized between
// processes by a lock file beside the file. Every call sees the file as it is now: a parsed
// copy is reused only while the file is provably unchanged.
//
// Only a regular file is read; anything else (a folder, a pipe, a device) reads as a missing
// file and refuses writes. A value over 64 KiB is taken for damage and reads as missing. Both
// are told to the user once through FileNotices.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path);

    const QString &path() const { return m_path; }

    // A missing file, section or key gives the default, without its trailing blanks.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // One key of many sections, from one reading of the file (for a key per file of a folder).
    QStringList readStrings(const QStringList &sections, const QString &key, const QString &defaultValue) const;
    // A key with its own default; booleans are stored as 1 and 0.
    int read(const ProfileKey<int> &key) const { return readInteger(key.section, key.name, key.defaultValue); }
    bool read(const ProfileKey<bool> &key) const { return readBool(key.section, key.name, key.defaultValue); }
    QString read(const ProfileKey<QString> &key) const
    {
        return readString(key.section, key.name, key.defaultValue);
    }
    // The whole section at once, for callers that read many of its keys.
    ProfileSection readSection(const QString &section) const;

    // Throws AppError("Unable to write to <path>") when the file cannot be written (or is in a
    // text encoding this class does not write), or when a name or value holds a line break (or
    // the key would not read back as itself); the file is then unchanged. A value that reads
    // back as the stored one changes nothing.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void write(const ProfileKey<int> &key, int value) { writeInteger(key.section, key.name, value); }
    void write(const ProfileKey<bool> &key, bool value) { writeBool(key.section, key.name, value); }
    void write(const ProfileKey<QString> &key, const QString &value) { writeString(key.section, key.name, value); }

    using Write = ProfileWrite;
    static Write writeOf(const ProfileKey<int> &key, int value)
    {
        return {key.section, key.name, QString::number(value)};
    }
    // Many writes stored at once, with the same result as writing them one by one; for commands
    // that write a key per file of a large folder. Throws as writeString(), before anything is
    // stored, when any of them would be refused.
    void writeStrings(const QList<Write> &writes);
    // The same for writes that do not depend on one another (a title per game): each write that
    // writeString() would refuse for its names or value is left out, the others are stored, and
    // the ones left out are returned for the caller to report together. Throws as writeString()
    // when the file cannot be written.
    [[nodiscard]] QList<Write> writeAcceptedStrings(const QList<Write> &writes);

    // Reads and parses the files on background threads, so that the first call on a large file
    // finds it ready; a call that comes while the file is being read waits for that reading
    // instead of starting another. The parsed copy is used only if the file is still the same.
    static void preload(const QStringList &paths);

private:
    // Stores writes that are all writable.
    void store(const QList<Write> &writes);

    QString m_path;
};
