/*
 * A modal folder tree whose clicks list the chosen folder in the ROM list at once. OK stores it as
 * the ROM folder, Cancel and Escape list the stored folder again, and the close box leaves the
 * previewed folder listed. The file-system model gets its root only when the dialog is shown.
 * m_folderToShow holds a folder set from code, so each model change scrolls it back into view
 * until the user selects another folder, clicks or scrolls. Each user action runs at the event
 * boundary through connectHandler or runHandler.
 */
#include "ui/mainwindow/FolderBrowser.h"

#include "core/common/DataFolder.h"
#include "core/common/SettingsKeys.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"
#include "ui/mainwindow/RomFolder.h"
#include "ui/mainwindow/RomListView.h"

#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

using namespace Qt::StringLiterals;

FolderBrowser::FolderBrowser(AppContext &context, RomListView &romList, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_romList(romList)
{
    setObjectName(u"folderBrowser"_s);
    setWindowTitle(u"Buscar Roms"_s);
    setFixedSize(360, 238);
    setModal(true);

    folderModel = new QFileSystemModel(this);
    // Lists folders only, hidden ones and drives included, without the "." and ".." entries.
    folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
    // The tree starts reading folders when first shown, not while the program starts.

    folderTree = new QTreeView(this);
    folderTree->setObjectName(u"folderTree"_s);
    folderTree->setModel(folderModel);
    folderTree->setHeaderHidden(true);
    // Only the name column stays; the model's other columns are hidden.
    for (int column = 1; column < folderModel->columnCount(); ++column)
        folderTree->hideColumn(column);
    folderTree->setGeometry(8, 8, 344, 186);
    folderTree->sortByColumn(0, Qt::AscendingOrder);
    folderTree->setSortingEnabled(true);

    okButton = makeControl<QPushButton>(this, u"okButton"_s, {96, 204, 80, 26});
    okButton->setDefault(true);
    cancelButton = makeControl<QPushButton>(this, u"cancelButton"_s, {184, 204, 80, 26});

    // The bound captions replace the fixed title and show the texts of the language in force.
    m_context.captions.bind(
        MessageRow::FolderBrowserTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::FolderBrowserAccept, [this](const QString &text) { okButton->setText(text); });
    m_context.captions.bind(
        MessageRow::FolderBrowserCancel, [this](const QString &text) { cancelButton->setText(text); });
    m_context.captions.bind(
        ProgramTexts::FolderTreeName, [this](const QString &name) { folderTree->setAccessibleName(name); });

    // The model reads folders in the background, then inserts and sorts their rows: each change
    // may move the folder on show, so each one brings it back into view.
    connect(folderModel, &QFileSystemModel::directoryLoaded, this, &FolderBrowser::keepFolderInView);
    connect(folderModel, &QFileSystemModel::rowsInserted, this, &FolderBrowser::keepFolderInView);
    connect(folderModel, &QFileSystemModel::rowsRemoved, this, &FolderBrowser::keepFolderInView);
    connect(folderModel, &QFileSystemModel::layoutChanged, this, &FolderBrowser::keepFolderInView);
    // Until the user moves: another folder, a click, or a scroll of the tree.
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) {
            // A move to another folder stops the keeping; the change made by setSelectedFolder
            // itself matches the folder and keeps it.
            if (!m_folderToShow.isEmpty() && current != folderModel->index(m_folderToShow))
                m_folderToShow.clear();
        });
    connect(folderTree, &QTreeView::pressed, this, [this] { m_folderToShow.clear(); });
    for (QScrollBar *bar : {folderTree->verticalScrollBar(), folderTree->horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { m_folderToShow.clear(); });
    connectHandler(folderTree, &QTreeView::clicked, this, &FolderBrowser::onFolderClicked);
    connectHandler(folderTree, &QTreeView::doubleClicked, this, &FolderBrowser::onFolderDoubleClicked);
    connectHandler(okButton, &QPushButton::clicked, this, &FolderBrowser::onOkClicked);
    connectHandler(cancelButton, &QPushButton::clicked, this, &FolderBrowser::onCancelClicked);
}

QString FolderBrowser::selectedFolder() const
{
    const QModelIndex current = folderTree->currentIndex();
    // With no current index the result is empty.
    return current.isValid() ? folderModel->filePath(current) : QString();
}

void FolderBrowser::setSelectedFolder(const QString &path)
{
    const QModelIndex index = folderModel->index(path);
    // A path the model cannot find leaves the selection and the kept folder as they were.
    if (!index.isValid())
        return;
    // Set before the current index changes, so the currentChanged handler sees the match and keeps
    // it.
    m_folderToShow = path;
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FolderBrowser::keepFolderInView()
{
    if (m_folderToShow.isEmpty())
        return;
    const QModelIndex index = folderModel->index(m_folderToShow);
    // The folder is scrolled back only while it is still the current one.
    if (index.isValid() && folderTree->currentIndex() == index)
        folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FolderBrowser::showEvent(QShowEvent *event)
{
    // Setting the root starts the model's reading; it is done at the first show and again only
    // when the root has changed.
    if (folderModel->rootPath() != QDir::rootPath())
        folderModel->setRootPath(QDir::rootPath());
    QDialog::showEvent(event);
    // onShown runs after the base class has shown the dialog.
    runHandler(m_context.dialogs, [this] { onShown(); });
}

void FolderBrowser::onShown()
{
    // There are no drives here: a tree with no folder yet starts at the listed ROM folder.
    if (selectedFolder().isEmpty())
        setSelectedFolder(m_romList.folder());
}

void FolderBrowser::onFolderClicked()
{
    m_romList.setFolder(selectedFolder());
}

void FolderBrowser::onFolderDoubleClicked()
{
    m_romList.setFolder(selectedFolder());
}

void FolderBrowser::onOkClicked()
{
    const QString folder = selectedFolder();
    // With no folder selected, OK closes and stores nothing.
    if (folder.isEmpty()) {
        accept();
        return;
    }
    m_context.data.settings().write(SettingsKeys::RomFolder, folder);
    m_romList.setFolder(folder);
    accept();
}

void FolderBrowser::onCancelClicked()
{
    // The list goes back to the folder stored in the settings, dropping the preview.
    m_romList.setFolder(RomFolder::storedFolder(m_context.data, QString()));
    QDialog::reject();
}

void FolderBrowser::closeEvent(QCloseEvent *event)
{
    // The close box keeps the previewed folder, unlike "Cancelar".
    m_closingByBox = true;
    QDialog::closeEvent(event);
    m_closingByBox = false;
}

void FolderBrowser::reject()
{
    // From the close box the dialog just closes, keeping the previewed folder listed.
    if (m_closingByBox) {
        QDialog::reject();
        return;
    }
    // Escape is "Cancelar".
    runHandler(m_context.dialogs, [this] { onCancelClicked(); });
}
