/*
 * Stands in for UserDialogs when the program runs unattended. Every call except progress
 * increments shown and gives the refusing answer: false, nullopt or an empty name. A run can
 * therefore end by checking that shown is still zero. writeFile succeeds only when the file opens
 * and every byte is written.
 */
#pragma once

#include "core/common/UserDialogs.h"

#include <QFile>
#include <QString>

// Answers nothing and shows nothing; counts what it was asked.
class SilentDialogs : public UserDialogs
{
public:
    int shown = 0;
    void message(const QString &) override { ++shown; }
    void error(const QString &) override { ++shown; }
    bool question(const QString &, const QString &) override { return ++shown, false; }
    std::optional<QString> prompt(const QString &, const QString &, const QString &) override
    {
        return ++shown, std::nullopt;
    }
    QString openFile(const QString &, const QStringList &, const QString &, int) override
    {
        return ++shown, QString();
    }
    void about(const QString &, const QString &) override { ++shown; }
    bool openAddress(const QString &) override { return ++shown, false; }
    // Not counted; callers get a null pointer and must not advance it.
    std::unique_ptr<Progress> progress(const QString &, const QString &, int) override { return nullptr; }
};

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
