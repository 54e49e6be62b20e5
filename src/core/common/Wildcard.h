#pragma once

#include <QString>

// File patterns as a Windows file search reads them.
namespace Wildcard {

// Matches a file name against one pattern ("*" and "?"), without regard to case.
bool matches(const QString &name, const QString &pattern);

} // namespace Wildcard
