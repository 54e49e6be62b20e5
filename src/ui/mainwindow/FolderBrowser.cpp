#include "ui/mainwindow/FolderBrowser.h"

#include "core/common/DataFolder.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"
#include "ui/mainwindow/RomListView.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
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
    folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
    // The tree starts reading folders when first shown, not while the program starts.

    folderTree = new QTreeView(this);
    folderTree->setObjectName(u"folderTree"_s);
    folderTree->setModel(folderModel);
    folderTree->setHeaderHidden(true);
    for (int column = 1; column < folderModel->columnCount(); ++column)
        folderTree->hideColumn(column);
    folderTree->setGeometry(8, 8, 344, 186);
    folderTree->sortByColumn(0, Qt::AscendingOrder);
    folderTree->setSortingEnabled(true);

    okButton = makeControl<QPushButton>(this, u"okButton"_s, {96, 204, 80, 26});
    okButton->setDefault(true);
    cancelButton = makeControl<QPushButton>(this, u"cancelButton"_s, {184, 204, 80, 26});

    m_context.captions.bind(42, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(43, [this](const QString &text) { okButton->setText(text); });
    m_context.captions.bind(44, [this](const QString &text) { cancelButton->setText(text); });

    connect(folderModel, &QFileSystemModel::directoryLoaded, this, &FolderBrowser::onDirectoryLoaded);
    connectHandler(folderTree, &QTreeView::clicked, this, &FolderBrowser::onFolderClicked);
    connectHandler(folderTree, &QTreeView::doubleClicked, this, &FolderBrowser::onFolderDoubleClicked);
    connectHandler(okButton, &QPushButton::clicked, this, &FolderBrowser::onOkClicked);
    connectHandler(cancelButton, &QPushButton::clicked, this, &FolderBrowser::onCancelClicked);
}

QString FolderBrowser::selectedFolder() const
{
    const QModelIndex current = folderTree->currentIndex();
    return current.isValid() ? folderModel->filePath(current) : QString();
}

void FolderBrowser::setSelectedFolder(const QString &path)
{
    const QModelIndex index = folderModel->index(path);
    if (!index.isValid())
        return;
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // The tree loads folders in the background and sorts them as they come: bring the folder
    // into view again once its parents are loaded.
    m_folderToShow = path;
}

void FolderBrowser::onDirectoryLoaded(const QString &loaded)
{
    if (m_folderToShow.isEmpty() || !m_folderToShow.startsWith(loaded))
        return;
    const QModelIndex index = folderModel->index(m_folderToShow);
    if (index.isValid() && folderTree->currentIndex() == index)
        folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    if (loaded == m_folderToShow)
        m_folderToShow.clear();
}

void FolderBrowser::showEvent(QShowEvent *event)
{
    if (folderModel->rootPath() != QDir::rootPath())
        folderModel->setRootPath(QDir::rootPath());
    QDialog::showEvent(event);
    runHandler(m_context.dialogs, [this] { onShown(); });
}

void FolderBrowser::onShown()
{
    // There are no drives here: a tree with no folder yet starts at the listed ROM folder.
    if (selectedFolder().isEmpty())
        setSelectedFolder(m_romList.model()->folder());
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
    if (folder.isEmpty()) {
        accept();
        return;
    }
    m_context.data.settings().writeString(u"Directorios"_s, u"Roms"_s, folder);
    m_romList.setFolder(folder);
    accept();
}

void FolderBrowser::onCancelClicked()
{
    const QString saved = m_context.data.settings().readString(u"directorios"_s, u"roms"_s, QString());
    m_romList.setFolder(saved);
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
    if (m_closingByBox) {
        QDialog::reject();
        return;
    }
    // Escape is "Cancelar".
    runHandler(m_context.dialogs, [this] { onCancelClicked(); });
}
