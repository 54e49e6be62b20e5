/*
 * Decides at start-up which folder holds the program's settings and language files, and readies a
 * per-user one when that is the folder chosen. choose() weighs three things: whether the per-user
 * folder was asked for, whether an installed data folder exists beside the executable, and whether
 * the current folder already holds program files. prepare() then creates the chosen folder if it
 * is missing and refreshes the shipped files from shippedFrom. Only a folder that cannot be
 * created is an error; each failed copy becomes a warning.
 */
#include "core/common/ProgramFolder.h"

#include "core/common/AppError.h"
#include "core/common/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// True as soon as any shipped file exists in the folder as a regular file; a subfolder with that
// name does not count.
bool holdsShippedFile(const QString &folder)
{
    for (const QString &name : ProgramFolder::shippedFiles()) {
        if (QFileInfo(QDir(folder).filePath(name)).isFile())
            return true;
    }
    return false;
}

// Written through a temporary file so that a failed copy never leaves half a file. The language
// is not known yet here: the texts are the run-time errors', which read the same in both.
QString copyOver(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return AppError::cannotOpen(source).message() + u": "_s + in.errorString();
    const QByteArray bytes = in.readAll();
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a short
    // write fails before commit and the old target stays.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return AppError::cannotCreate(target).message() + u": "_s + out.errorString();
    // An empty string means success; prepare() tests isEmpty() before adding a warning.
    return {};
}

} // namespace

namespace ProgramFolder {

QStringList shippedFiles()
{
    return {ProgramFiles::SpanishLanguage, ProgramFiles::EnglishLanguage, ProgramFiles::Readme,
        ProgramFiles::EnglishReadme};
}

QString installedDataFolder(const QString &executableFolder)
{
    // For example, an executable in /usr/bin gives /usr/share/palvoreen, since cleanPath resolves
    // the "..".
    const QString folder = QDir::cleanPath(executableFolder + u"/../share/palvoreen"_s);
    return QFileInfo(folder).isDir() ? folder : QString();
}

bool holdsProgramFiles(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name :
        {ProgramFiles::Settings, ProgramFiles::SpanishLanguage, ProgramFiles::EnglishLanguage}) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return true;
    }
    return false;
}

Choice choose(const StartContext &context, const QString &userFolder)
{
    const QString installed = installedDataFolder(context.executableFolder);
    // An explicit request always wins. Otherwise, an installed data folder and a current folder
    // holding none of the program files give per-user. Any other case keeps the current folder.
    const bool perUser
        = context.userFolderAsked || (!installed.isEmpty() && !holdsProgramFiles(context.currentFolder));
    if (!perUser)
        return {context.currentFolder, false, {}};
    // Started from the build tree, the shipped files sit beside the executable.
    QString shippedFrom = installed;
    // With no installed folder and no shipped file beside the executable, shippedFrom stays empty
    // and prepare() copies nothing.
    if (shippedFrom.isEmpty() && holdsShippedFile(context.executableFolder))
        shippedFrom = context.executableFolder;
    return {userFolder, true, shippedFrom};
}

Preparation prepare(const Choice &choice)
{
    Preparation result;
    if (!QFileInfo(choice.folder).isDir()) {
        // mkpath also creates missing parent folders.
        if (!QDir().mkpath(choice.folder)) {
            result.error = u"Cannot create the folder %1"_s.arg(choice.folder);
            return result;
        }
        // Owner-only permissions are set only on a folder created here; an existing folder keeps
        // its own.
        QFile::setPermissions(choice.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (choice.shippedFrom.isEmpty())
        return result;
    const QDir from(choice.shippedFrom);
    const QDir to(choice.folder);
    for (const QString &name : shippedFiles()) {
        const QFileInfo source(from.filePath(name));
        if (!source.isFile())
            continue;
        // A target that is as new as the source or newer is skipped, so a file the user edited
        // after the last update is left alone.
        const QFileInfo target(to.filePath(name));
        // Also true when both folders are the same one.
        if (target.exists() && target.lastModified() >= source.lastModified())
            continue;
        // A failed copy does not stop the loop; the remaining files are still tried and each
        // failure adds one warning.
        const QString failure = copyOver(source.filePath(), target.filePath());
        if (!failure.isEmpty())
            result.warnings << failure;
    }
    return result;
}

} // namespace ProgramFolder
