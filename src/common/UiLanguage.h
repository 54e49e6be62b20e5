#pragma once

#include <QString>

// The two languages of the interface; logic that produces texts for the windows takes one.
enum class UiLanguage
{
    Spanish,
    English,
};

// The text of the given language from a Spanish/English pair.
inline QString uiText(UiLanguage language, const char16_t *spanish, const char16_t *english)
{
    return QString::fromUtf16(language == UiLanguage::English ? english : spanish);
}
