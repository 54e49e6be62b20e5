/*
 * Checks single names and slash-separated relative paths against what Windows accepts. pathFault
 * runs nameProblem on each name in turn and stops at the first one that fails.
 */
#include "core/emulator/WindowsNames.h"

#include "core/common/NativeNames.h"

#include <array>

namespace WindowsNames {

namespace {

bool isDeviceName(QStringView name)
{
    // Windows looks at the part before the first dot, trailing blanks left out: "nul.tar.gz"
    // and "CON .gb" are the devices too.
    QStringView stem = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    while (stem.endsWith(u' '))
        stem.chop(1);
    static const std::array<QStringView, 4> plain{u"CON", u"PRN", u"AUX", u"NUL"};
    for (const QStringView device : plain) {
        if (stem.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    }
    // COM and LPT count only with a single digit from 1 to 9: COM1 and lpt9 are devices, COM0 and
    // COM10 are not.
    return stem.size() == 4
        && (stem.startsWith(u"COM", Qt::CaseInsensitive) || stem.startsWith(u"LPT", Qt::CaseInsensitive))
        && stem.at(3) >= u'1' && stem.at(3) <= u'9';
}

} // namespace

Problem nameProblem(QStringView name)
{
    if (NativeNames::hasEscapes(name))
        return Problem::ForbiddenCharacter;
    for (const QChar c : name) {
        // The slash is not in the list because names arrive already split at it.
        if (c.unicode() < 0x20 || QStringView(u"\\:*?\"<>|").contains(c))
            return Problem::ForbiddenCharacter;
    }
    if (name.endsWith(u'.') || name.endsWith(u' ') || isDeviceName(name))
        return Problem::ForbiddenName;
    return Problem::None;
}

Fault pathFault(QStringView relativePath)
{
    // Empty parts are skipped, so leading, trailing or doubled slashes raise no fault.
    for (const QStringView name : relativePath.tokenize(u'/', Qt::SkipEmptyParts)) {
        const Problem problem = nameProblem(name);
        if (problem != Problem::None)
            return {problem, name.toString()};
    }
    return {};
}

} // namespace WindowsNames
