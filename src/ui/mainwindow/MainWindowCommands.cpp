// The main window's wiring: every control and menu item connected to the part that carries it out.
#include "ui/mainwindow/MainWindow.h"

#include "core/language/LanguageSwitch.h"
#include "core/mainwindow/RomListModel.h"
#include "ui/archive/ArchiveCommands.h"
#include "ui/common/Handlers.h"
#include "ui/common/MenuMarks.h"
#include "ui/mainwindow/FileCommands.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/HelpCommands.h"
#include "ui/mainwindow/RomFolder.h"
#include "ui/mainwindow/RomListView.h"
#include "ui/mainwindow/SelectionController.h"
#include "ui/titles/TitleCommands.h"

#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

void MainWindow::connectCommands(const Commands &c)
{
    UserDialogs &d = dialogs();
    m_shutdown = c.shutdown;

    // The ROM folder and its filters.
    RomFolder *folder = c.romFolder;
    connectHandler(d, refreshButton, &QPushButton::clicked, this, [folder] { folder->refresh(); });
    connectHandler(d, refillButton, &QPushButton::clicked, this, [folder] { folder->refill(); });
    connectHandler(d, romList, &RomListView::change, this, [folder] { folder->showCount(); });
    onTriggered({refreshAction, listRefreshAction}, [folder] { folder->refresh(); });
    const std::pair<QAction *, int> filters[] = {
        {filterGbAction, 1}, {filterGbcAction, 2}, {filterAllAction, 3}, {filterZipAction, 4}};
    for (const auto &[action, stored] : filters)
        connectRadio(action, [folder, stored = stored] { folder->chooseFilter(stored); });
    QDialog *browser = c.folderBrowser;
    onTriggered({chooseRomFolderAction}, [browser] { browser->exec(); });

    // Selection.
    SelectionController *selection = c.selection;
    connectHandler(d, romList, &RomListView::click, this, [selection] { selection->update(); });
    connectHandler(d, romList, &RomListView::keyRelease, this, [selection] { selection->update(); });
    connectHandler(d, listMenu, &QMenu::aboutToShow, this, [selection] { selection->update(); });
    connect(romList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { listMenu->popup(romList->viewport()->mapToGlobal(pos)); });

    // Find and titles: the list shows fewer entries or other texts; the selection follows when
    // the highlighted file changes.
    m_selection = selection;
    onTriggered({findAction}, [this] { openFind(); });
    connect(findField, &QLineEdit::textChanged, this, [this, selection](const QString &text) {
        runHandler(dialogs(), [this, selection, text] {
            if (romList->setFindText(text))
                selection->update();
        });
    });
    connect(findField, &FindField::closeRequested, this, [this] { runHandler(dialogs(), [this] { closeFind(); }); });
    connect(findField, &FindField::stepRequested, this, [this, selection](int entries) {
        if (romList->count() == 0)
            return;
        const int row = std::clamp(romList->selectedRow() + entries, 0, romList->count() - 1);
        if (row == romList->selectedRow())
            return;
        romList->selectRow(row);
        runHandler(dialogs(), [selection] { selection->update(); });
    });
    connect(showTitlesAction, &QAction::toggled, this, [this, folder, selection](bool shows) {
        runHandler(dialogs(), [folder, selection, shows] {
            if (folder->showTitles(shows))
                selection->update();
        });
    });

    // Launch and codes.
    const auto launch = c.launch;
    onTriggered({launchAction, listLaunchAction}, launch);
    connectHandler(d, launchButton, &QPushButton::clicked, this, launch);
    connectHandler(d, romList, &RomListView::doubleClick, this, launch);
    connect(findField, &FindField::launchRequested, this, [this, launch] {
        if (romList->selectedRow() >= 0)
            runHandler(dialogs(), launch);
    });
    connect(romList, &RomListView::keyPress, this, [this, launch](QKeyEvent *event) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && romList->selectedRow() >= 0)
            runHandler(dialogs(), launch);
    });
    connectHandler(d, useCodesCheck, &QCheckBox::toggled, this, c.useCodesToggled);
    connectHandler(d, editCodesButton, &QPushButton::clicked, this, c.editCodes);
    onTriggered({locateEmulatorAction}, c.locateEmulator);
    onTriggered({propertiesAction, listPropertiesAction}, c.showProperties);
    for (QAction *mode : {autoShortAction, alwaysShortAction, neverShortAction})
        connectRadio(mode, [this, mode] { chooseShortPathMode(mode); });

    // File commands.
    FileCommands *files = c.files;
    onTriggered({deleteAction, listDeleteAction}, [files] { files->deleteSelected(); });
    connectHandler(d, romList, &RomListView::deleteKey, this, [files] { files->deleteSelected(); });
    onTriggered({renameAction, listRenameAction}, [files] { files->renameSelected(); });
    connectHandler(d, romList, &RomListView::renameKey, this, [files] { files->renameSelected(); });
    // Queued, so the list is read again only after the editor has closed.
    connect(
        romList->model(), &RomListModel::renameRequested, this,
        [this, files](int row, const QString &newName) {
            runHandler(dialogs(), [files, row, newName] { files->finishRename(row, newName); });
        },
        Qt::QueuedConnection);
    onTriggered({exitAction, listExitAction}, [this] { close(); });

    // Archives and the title catalog.
    ArchiveCommands *archives = c.archives;
    onTriggered({compressAction, listCompressAction}, [archives] { archives->compressSelected(); });
    connectHandler(d, compressButton, &QToolButton::clicked, this, [archives] { archives->compressSelected(); });
    onTriggered({extractAction, listExtractAction}, [archives] { archives->extractSelected(); });
    TitleCommands *titles = c.titles;
    // (The catalogue may have changed even when the command ends with an error.)
    const auto thenTitlesChanged = [this](std::function<void()> command) {
        return [this, command] {
            try {
                command();
            } catch (...) {
                titlesChanged();
                throw;
            }
            titlesChanged();
        };
    };
    onTriggered({buildCatalogAction}, thenTitlesChanged([titles] { titles->buildCatalog(); }));
    onTriggered({catalogSelectedAction, listCatalogSelectedAction},
        thenTitlesChanged([titles] { titles->catalogSelected(); }));
    onTriggered({changeTitleAction, listChangeTitleAction}, thenTitlesChanged([titles] { titles->changeTitle(); }));
    onTriggered({copyTitleToCodeBookAction, listCopyTitleToCodeBookAction},
        [titles] { titles->copyTitleToCodeBook(); });

    // Settings dialogs, shown modally.
    const std::pair<QAction *, QDialog *> dialogItems[] = {{audioVideoAction, c.audioVideo},
        {keyboardAction, c.keyboard}, {joystickAction, c.joystick}, {controlsAction, c.controls},
        {otherSettingsAction, c.otherSettings}};
    for (const auto &[action, dialog] : dialogItems)
        onTriggered({action}, [dialog = dialog] { dialog->exec(); });

    // Language.
    LanguageSwitch *language = c.language;
    connectRadio(spanishAction, [this, language] {
        MenuMarks::markChosen(spanishAction, {spanishAction, englishAction});
        language->chooseSpanish();
    });
    connectRadio(englishAction, [this, language] {
        MenuMarks::markChosen(englishAction, {spanishAction, englishAction});
        // Refused: back to Spanish, without reloading; captions stay as they were.
        if (!language->chooseEnglish())
            MenuMarks::markChosen(spanishAction, {spanishAction, englishAction});
    });

    // Help.
    HelpCommands *help = c.help;
    onTriggered({readmeAction}, [help] { help->showReadme(); });
    onTriggered({aboutAction}, [help, this] { help->showAbout(aboutAction->text()); });
    onTriggered({homePageAction}, [help] { help->showHomePage(); });
}
