#pragma once

#include <QStringList>

// The 126 rows of captions (0 to 102) and messages (103 to 125) of the interface.
// The built-in rows are the Spanish texts the windows carry as built.
namespace MessageTable {

inline constexpr int RowCount = 126;
inline constexpr int CaptionRows = 103;
inline constexpr int MessageCount = 23;

const QStringList &builtinRows();

} // namespace MessageTable
