#pragma once

#include <memory>

struct AppContext;
class QTranslator;

// Switches the captions and messages between the shipped language files and stores the choice.
class LanguageSwitch
{
public:
    enum class Language
    {
        Spanish = 1,
        English = 2
    };

    explicit LanguageSwitch(AppContext &context);
    ~LanguageSwitch();
    LanguageSwitch(const LanguageSwitch &) = delete;
    LanguageSwitch &operator=(const LanguageSwitch &) = delete;

    // The stored choice (0 when none is stored).
    int storedChoice() const;
    // The chosen language, which the menu marks: the stored one (Spanish unless English is
    // stored; with nothing stored, the locale's) as restoreChoice() reads it, then the user's choice, kept even when its file
    // could not be loaded (a refused English goes back to Spanish).
    Language chosen() const { return m_chosen; }
    Language restoreChoice();
    // Spanish for a Spanish locale (QLocale's default, the system's unless set), else English.
    static Language localeLanguage();

    // Loads a language file into the captions and applies it; false when it was missing or too
    // short (after its message).
    bool load(Language language);

    // The user chose Spanish: stored, then loaded.
    void chooseSpanish();
    // The user chose English: stored, then loaded; false when the file was refused, and Spanish
    // is stored again (the captions stay as they were).
    bool chooseEnglish();

private:
    // Qt's own dialogs and buttons speak the language in force (Spanish through qtbase_es).
    void applyQtTranslation();

    AppContext &m_context;
    std::unique_ptr<QTranslator> m_qtTranslator;
    Language m_chosen = Language::Spanish;
};
