#pragma once

#include <QString>

// Extraction through libzip.
namespace ZipExtractor {

// Extracts every member into the folder under the last component of its name (stored folders
// are dropped, so nothing is written outside the folder); existing files are replaced. The
// archive is made writable first. Returns the number of files written.
int extractAll(const QString &archive, const QString &targetFolder);

} // namespace ZipExtractor
