#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

// A Wine prefix and the drives it gives a Windows program: which Linux folder each drive
// letter stands for, and so how a Linux path reads for the program (Z:\home\u\Game.gb).
class WinePrefix
{
public:
    // Why a Linux path has no Windows path.
    enum class Unreachable
    {
        NoDrive, // no drive of the prefix leads to it
        ForbiddenCharacter, // a name in it holds a character Windows names cannot hold
        ForbiddenName // a name in it is one Windows cannot take (CON, "Games.")
    };

    struct Drive
    {
        QChar letter; // lower case, as Wine names the links
        QString folder; // the folder it stands for, canonical
    };

    // The prefix Wine uses in this environment: $WINEPREFIX, else ~/.wine.
    static WinePrefix fromEnvironment(
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

    explicit WinePrefix(const QString &path);

    QString path() const { return m_path; }
    // Whether Wine has made the prefix already; its first start makes it, which takes a while.
    bool isMade() const;
    // The folder that is drive C: (drive_c, unless the prefix's c: leads elsewhere).
    QString driveC() const;
    // Where a Windows emulator records sound (c:\sndfiles as it sees it).
    QString soundFolder() const;
    // How the emulator's options name that folder.
    static QString soundFolderAsSeen();

    // The drives in $WINEPREFIX/dosdevices. Before Wine has made that folder, the two it
    // will make: c: for drive_c and z: for the root.
    QList<Drive> drives() const;

    // The Windows path of a Linux file or folder (which need not exist yet): the drive whose
    // folder is the longest leading part of the canonical path, then the rest with backslashes.
    // Nothing when no drive leads there or a name on the way is not one Windows can take (that
    // name in `badName`).
    std::optional<QString> windowsPath(
        const QString &linuxPath, Unreachable *why = nullptr, QString *badName = nullptr) const;
    // The same, names taken as they are: how Wine shows a program it is given by its Linux path
    // (Wine reaches such names through short forms of its own).
    std::optional<QString> drivePath(const QString &linuxPath) const;

private:
    // A path under a drive: its letter and the rest, '/' between names.
    struct OnDrive
    {
        QChar letter;
        QString relative;
        QString windowsPath() const;
    };
    std::optional<OnDrive> onDrive(const QString &linuxPath) const;

    QString m_path;
};
