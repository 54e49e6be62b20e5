#include "core/gamegenie/CodeBook.h"

namespace CodeBook {

QString flagKey(int n)
{
    return QStringLiteral("AC") + QString::number(n);
}

QString codeKey(int n)
{
    return QStringLiteral("C") + QString::number(n);
}

QString descriptionKey(int n)
{
    return QStringLiteral("D") + QString::number(n);
}

int cheatLine(int n)
{
    return FirstCheatLine + n - 1;
}

QString cheatText(const QString &code, bool active)
{
    // The emulator reads "-cheat" and its code separated by exactly one blank.
    return active ? QStringLiteral("-cheat ") + code : QString();
}

bool keepsFlag(const QString &code)
{
    return code.size() >= MinimumCodeLength;
}

bool writesFlagOnChange(const QString &code)
{
    return code.size() > MinimumCodeLength;
}

} // namespace CodeBook
