#include "archive/ZipExtractor.h"

#include "common/AtomicFile.h"
#include "common/FileAttributes.h"
#include "common/NativeNames.h"

#include <QFile>
#include <zip.h>

namespace ZipExtractor {

namespace {

// The last component of a member's name, whichever separator the archive used.
QString lastComponent(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(cut + 1);
}

bool extractMember(zip_t *za, zip_uint64_t index, const QString &path)
{
    zip_file_t *member = zip_fopen_index(za, index, 0);
    if (!member)
        return false;
    if (QFile::exists(path))
        FileAttributes::makeWritable(path);
    // Extracted files are read and deleted at once: no sync for each of them.
    AtomicFile out(path, AtomicFile::Sync::Deferred);
    bool ok = out.open();
    char buffer[64 * 1024];
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(member, buffer, sizeof buffer)) > 0)
        ok = out.write(buffer, n);
    zip_fclose(member);
    if (!ok || n < 0) {
        out.discard();
        return false;
    }
    return out.commit();
}

} // namespace

int extractAll(const QString &archive, const QString &targetFolder)
{
    FileAttributes::makeWritable(archive);
    int error = 0;
    zip_t *za = zip_open(NativeNames::encode(archive).constData(), ZIP_RDONLY, &error);
    if (!za)
        return 0;
    int written = 0;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = lastComponent(QString::fromUtf8(raw));
        // Folders, and names that would leave the folder, are not files to write.
        if (name.isEmpty() || name == u"." || name == u"..")
            continue;
        if (extractMember(za, zip_uint64_t(i), targetFolder + u'/' + name))
            ++written;
    }
    zip_discard(za);
    return written;
}

} // namespace ZipExtractor
