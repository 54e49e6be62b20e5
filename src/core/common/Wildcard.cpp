#include "core/common/Wildcard.h"

namespace Wildcard {

bool matches(const QString &name, const QString &pattern)
{
    // "*.*" means every file, as in a Windows file search.
    if (pattern == u"*.*")
        return true;
    // Only "*" and "?" are special, as in a Windows file search; brackets are plain characters.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size()
            && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace Wildcard
