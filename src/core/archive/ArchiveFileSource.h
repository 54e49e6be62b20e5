#pragma once

#include <QString>
#include <zip.h>

// An archive file as a libzip source that libzip reads and replaces through this program rather
// than through its own file source. The new archive is written by AtomicFile, so a process
// killed meanwhile leaves a temporary file of the form the start-up sweep knows
// (".<name>.<8 hex digits>", where libzip's own would be "<name>.XXXXXX"); a link is followed
// and the file it points to keeps its mode; only a regular file is read.
namespace ArchiveFileSource {

// A read-write source for the archive at `path`, which need not exist yet; nullptr (and `error`
// set) when it cannot be made.
zip_source_t *create(const QString &path, zip_error_t *error);

} // namespace ArchiveFileSource
