/*
 * Keeps the desktop's font, captured once before the program replaces it, and switches the
 * application between that font and the compact designed one, recording which of the two is in
 * use.
 */
#include "ui/common/AppFont.h"

#include <QApplication>
#include <optional>

namespace AppFont {

namespace {

std::optional<QFont> &remembered()
{
    static std::optional<QFont> font;
    return font;
}

bool &inUse()
{
    static bool desktopInUse = false;
    return desktopInUse;
}

} // namespace

QFont designed()
{
    QFont compact(QStringLiteral("DejaVu Sans"), 8);
    compact.setStretch(QFont::SemiCondensed);
    return compact;
}

void rememberDesktop()
{
    if (!remembered())
        remembered() = QApplication::font();
}

QFont desktop()
{
    rememberDesktop();
    return *remembered();
}

void use(bool desktopFont)
{
    rememberDesktop();
    inUse() = desktopFont;
    // rememberDesktop runs first so the desktop font is captured before setFont replaces it.
    QApplication::setFont(desktopFont ? *remembered() : designed());
}

bool usesDesktop()
{
    return inUse();
}

} // namespace AppFont
