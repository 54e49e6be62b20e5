/*
 * Loads one of the two shipped language files into the shared captions and stores the user's
 * choice in the settings. It also keeps Qt's own translator in step with the language in force.
 * load() opens the file without blocking, checks that it is a regular file, reads and splits it,
 * and puts it into force only when it holds all 126 rows. Missing or short files are reported with
 * fixed texts, and open or read failures throw.
 */
#include "core/language/LanguageSwitch.h"

#include "core/common/AppContext.h"
#include "core/common/AppError.h"
#include "core/common/DataFolder.h"
#include "core/common/PosixIo.h"
#include "core/common/ProgramFiles.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/LanguageFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Per-language data for load(): the file's name, taken by reference from ProgramFiles, and the two
// fixed messages for a missing file and a refused one.
struct LanguageFileTexts
{
    const QString &fileName;
    const char16_t *notFound;
    const char16_t *invalid;
};

// These messages are fixed texts: they must read right whatever the table holds.
const LanguageFileTexts SpanishFile{ProgramFiles::SpanishLanguage,
    u"El archivo spanish.lgx no ha sido encontrado, este debe estar en el directorio del Palvoreen",
    u"El archivo spanish.lgx no es valido"};
const LanguageFileTexts EnglishFile{ProgramFiles::EnglishLanguage,
    u"The File english.lgx not found, place this file in Palvoreen Directory",
    u"Invalid filename english.lgx"};

} // namespace

LanguageSwitch::LanguageSwitch(AppContext &context)
    : m_context(context)
{ }

LanguageSwitch::~LanguageSwitch()
{
    // The translator is uninstalled before the unique_ptr deletes it.
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
}

void LanguageSwitch::applyQtTranslation()
{
    // The captions' English flag changes only when a file is accepted, so Qt's texts follow the
    // table in force, not the language asked for.
    const bool spanish = !m_context.captions.english();
    if (spanish && !m_qtTranslator) {
        auto translator = std::make_unique<QTranslator>();
        // Looks for qtbase Spanish in Qt's translations folder. The translator is kept only when
        // both loading and installing succeed; otherwise it is dropped, and the next call tries
        // again.
        if (translator->load(QLocale(QLocale::Spanish), u"qtbase"_s, u"_"_s,
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(translator.get()))
            m_qtTranslator = std::move(translator);
    } else if (!spanish && m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
}

int LanguageSwitch::storedChoice() const
{
    return m_context.data.settings().read(SettingsKeys::Language);
}

LanguageSwitch::Language LanguageSwitch::restoreChoice()
{
    // Before any choice is stored the desktop's language decides; nothing is stored until the
    // user chooses.
    constexpr int NoneStored = -1;
    // The default -1 marks "nothing stored".
    const int stored = m_context.data.settings().read(SettingsKeys::Language.withDefault(NoneStored));
    if (stored == NoneStored)
        m_chosen = localeLanguage();
    else
        m_chosen = stored == int(Language::English) ? Language::English : Language::Spanish;
    return m_chosen;
}

LanguageSwitch::Language LanguageSwitch::localeLanguage()
{
    return QLocale().language() == QLocale::Spanish ? Language::Spanish : Language::English;
}

bool LanguageSwitch::load(Language language)
{
    // The guard's destructor runs on every way out of load(), including the early returns and a
    // thrown AppError, so Qt's translator is re-synced each time.
    struct Translate
    {
        LanguageSwitch &self;
        ~Translate() { self.applyQtTranslation(); }
    } translate{*this};
    const LanguageFileTexts &texts = language == Language::English ? EnglishFile : SpanishFile;
    const QString path = m_context.data.filePath(texts.fileName);
    const QFileInfo found(path);
    if (!found.exists() || found.isDir()) {
        m_context.dialogs.message(QString::fromUtf16(texts.notFound));
        return false;
    }
    // Only a regular file is read, and the open never waits: a pipe would wait for a writer.
    const int fd = PosixIo::openRetry(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    // Failing to open, or failing to read below, throws instead of showing a message.
    if (fd < 0)
        throw AppError::cannotOpen(path);
    struct stat info;
    // fstat on the open descriptor checks the very file that was opened, not whatever the path
    // names now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_context.dialogs.error(AppError::notRegularFile(path).message());
        return false;
    }
    QByteArray bytes;
    const int readError = PosixIo::readAll(fd, bytes);
    ::close(fd);
    if (readError != 0)
        throw AppError::cannotOpen(path);
    Captions &captions = m_context.captions;
    captions.setRows(LanguageFile::rows(bytes));
    // A rejected file stays in the table; captions and messages keep their texts.
    if (captions.rows().size() < MessageTable::RowCount) {
        m_context.dialogs.message(QString::fromUtf16(texts.invalid));
        return false;
    }
    // The English flag is set before apply(), so program-text setters and refreshes see the new
    // language. loadMessages() then takes the new message rows.
    captions.setEnglish(language == Language::English);
    captions.apply();
    captions.loadMessages();
    return true;
}

void LanguageSwitch::chooseSpanish()
{
    m_chosen = Language::Spanish;
    // The choice is stored before loading, so Spanish stays stored even when its file is missing
    // or refused.
    m_context.data.settings().write(SettingsKeys::Language, int(Language::Spanish));
    load(Language::Spanish);
}

bool LanguageSwitch::chooseEnglish()
{
    m_chosen = Language::English;
    m_context.data.settings().write(SettingsKeys::Language, int(Language::English));
    if (load(Language::English))
        return true;
    // A refused English file puts Spanish back into the settings and into chosen(). The captions
    // keep what they showed.
    m_context.data.settings().write(SettingsKeys::Language, int(Language::Spanish));
    m_chosen = Language::Spanish;
    return false;
}
