#pragma once

#include <QString>

struct AppContext;
class QDialog;
class TextFileView;

// The Help menu: the readme from the program folder, the about box and the home page.
class HelpCommands
{
public:
    HelpCommands(AppContext &context, TextFileView &readmeViewer, QDialog &homePage);

    void showReadme();
    void showAbout(const QString &title);
    void showHomePage();

private:
    AppContext &m_context;
    TextFileView &m_readmeViewer;
    QDialog &m_homePage;
};
