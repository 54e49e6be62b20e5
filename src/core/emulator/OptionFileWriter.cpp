/*
 * Decides whether the option file may go beside an emulator and, when it may, has the option lines
 * write it. write first retargets the lines and shows any new problems. It then checks the folder
 * with takesNewFiles, which relies on isSystemFolder. m_toldFolders lasts as long as the writer
 * and limits the notice about an unwritable folder to one per folder.
 */
#include "core/emulator/OptionFileWriter.h"

#include "core/common/AppContext.h"
#include "core/common/AtomicFile.h"
#include "core/common/FileAttributes.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"

#include <QFileInfo>

#include <array>
#include <unistd.h>

using namespace Qt::StringLiterals;

OptionFileWriter::Outcome OptionFileWriter::write(
    AppContext &context, const EmulatorTarget &target, const QString &path)
{
    context.optionLines.retarget(target);
    for (const QString &problem : context.optionLines.takeNewProblems())
        context.dialogs.message(problem);

    // The file judged is the one AtomicFile::finalPath names, or path itself when that is empty;
    // the notice still shows path.
    const QString finalPath = AtomicFile::finalPath(path);
    const QFileInfo file(finalPath.isEmpty() ? path : finalPath);
    const QString folder = file.absolutePath();
    const bool rewritable = file.isFile() && !FileAttributes::isReadOnly(file.filePath());
    // A missing folder is reported by the write, as before.
    if (QFileInfo(folder).isDir() && !takesNewFiles(folder) && !rewritable) {
        const bool native = target.kind == EmulatorKind::Elf || target.kind == EmulatorKind::Script;
        // Elf and Script targets are never told. Other targets are told only the first time a
        // folder turns up.
        if (!native && !m_toldFolders.contains(folder)) {
            m_toldFolders.insert(folder);
            context.dialogs.message(
                ProgramTexts::OptionFileNotWritten.in(context.captions.english()).arg(path));
        }
        return Outcome::NotWritable;
    }
    context.optionLines.writeTo(path, target.kind);
    return Outcome::Written;
}

bool OptionFileWriter::takesNewFiles(const QString &folder)
{
    return QFileInfo(folder).isDir() && !FileAttributes::isReadOnly(folder) && !isSystemFolder(folder);
}

bool OptionFileWriter::isSystemFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString real = info.canonicalFilePath();
    // A path that does not resolve, such as a missing folder, is not a system folder.
    if (real.isEmpty())
        return false;
    static const std::array<QString, 12> systemTrees{u"/usr"_s, u"/bin"_s, u"/sbin"_s, u"/lib"_s, u"/lib32"_s,
        u"/lib64"_s, u"/libx32"_s, u"/etc"_s, u"/boot"_s, u"/opt"_s, u"/snap"_s, u"/var/lib"_s};
    for (const QString &tree : systemTrees) {
        // Matching the tree plus '/' keeps /optional or /usr2 from counting as /opt or /usr.
        if (real == tree || real.startsWith(tree + u'/'))
            return true;
    }
    // The owner is compared with the effective user, so root running the program treats a folder
    // owned by an ordinary account as a system folder too.
    return info.ownerId() != ::geteuid();
}
