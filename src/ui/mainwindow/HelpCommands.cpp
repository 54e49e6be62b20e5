/*
 * Serves the Help menu. showReadme looks for a readme file in the data folder and opens it in the
 * shared text viewer. showAbout builds the about text from captions and the running Qt version.
 * showHomePage runs the home-page dialog modally. The viewer and the dialog are held by reference
 * only.
 */
#include "ui/mainwindow/HelpCommands.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/ProgramFiles.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/mainwindow/TextFileView.h"

#include <QDialog>
#include <QDir>

using namespace Qt::StringLiterals;

HelpCommands::HelpCommands(AppContext &context, TextFileView &readmeViewer, QDialog &homePage)
    : m_context(context)
    , m_readmeViewer(readmeViewer)
    , m_homePage(homePage)
{
    // Hands the viewer the caption bound to the readme text name, so its text name follows that
    // caption.
    context.captions.bind(
        ProgramTexts::ReadmeTextName, [&readmeViewer](const QString &name) { readmeViewer.setTextName(name); });
}

void HelpCommands::showReadme()
{
    // Names compare without regard to case; the plain spelling wins over the accented one. In
    // English the English readme comes first; a folder brought without it shows the Spanish one.
    const QStringList files = QDir(m_context.data.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList wanted{ProgramFiles::Readme, ProgramFiles::AccentedReadme};
    if (m_context.captions.english())
        wanted.prepend(ProgramFiles::EnglishReadme);
    QString found;
    // The outer loop runs over the wanted names, so their order decides. In English, with both an
    // English and a plain readme present, the English one is kept, whatever order the folder lists
    // them in.
    for (const QString &name : std::as_const(wanted)) {
        for (const QString &file : files) {
            // Only the first match is kept; any later match leaves found unchanged.
            if (found.isEmpty() && file.compare(name, Qt::CaseInsensitive) == 0)
                found = file;
        }
    }
    if (found.isEmpty()) {
        m_context.dialogs.message(m_context.captions.message(MessageRow::ReadmeMissing));
        return;
    }
    m_readmeViewer.setFileName(m_context.data.filePath(found));
    // Hidden first, so a viewer that is already open is shown again and then raised above other
    // windows.
    m_readmeViewer.hide();
    m_readmeViewer.show();
    m_readmeViewer.raise();
}

void HelpCommands::showAbout(const QString &title)
{
    m_context.dialogs.about(title,
        u"Palvoreen 1.21\n"_s + m_context.captions.row(MessageRow::AuthorCredit) + u"\n\n"_s
            + ProgramTexts::AboutBody.in(m_context.captions.english()) + u"\nQt "_s
            + QString::fromLatin1(qVersion()));
}

void HelpCommands::showHomePage()
{
    // exec blocks until the dialog is closed.
    m_homePage.exec();
}
