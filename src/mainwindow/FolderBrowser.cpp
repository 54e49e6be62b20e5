/*
 * Runs the modal folder picker for the ROM list. A QFileSystemModel tree lists folders only, and
 * clicking or double-clicking one points the ROM list at it as a preview. Aceptar stores the
 * selected folder in the settings and keeps it. Cancelar, and Escape through reject(), point the
 * list back at the stored folder. The window's close box ends the dialog and leaves the previewed
 * folder listed.
 */
#include "mainwindow/FolderBrowser.h"

#include "common/UserDialogs.h"
#include "language/Captions.h"
#include "common/DataFolder.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "mainwindow/RomListView.h"

#include "mainwindow/RomListView.h"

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
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Buscar Roms"_s);
    setFixedSize(360, 238);
    setModal(true);

    modelo = new QFileSystemModel(this);
    // Only folders and drives are listed, hidden ones included, so every index the tree yields is
    // a folder path.
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
    // The tree starts reading folders when first shown, not while the program starts.

    AHMExplorerTree1 = new QTreeView(this);
    AHMExplorerTree1->setObjectName(u"AHMExplorerTree1"_s);
    AHMExplorerTree1->setModel(modelo);
    AHMExplorerTree1->setHeaderHidden(true);
    // Column 0 holds the name; the model's size, type and date columns are hidden, so the narrow
    // tree shows names only.
    for (int column = 1; column < modelo->columnCount(); ++column)
        AHMExplorerTree1->hideColumn(column);
    AHMExplorerTree1->setGeometry(8, 8, 344, 186);
    AHMExplorerTree1->sortByColumn(0, Qt::AscendingOrder);
    AHMExplorerTree1->setSortingEnabled(true);

    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {96, 204, 80, 26});
    Button1->setDefault(true);
    Button2 = makeControl<QPushButton>(this, u"Button2"_s, {184, 204, 80, 26});

    m_context.captions.bind(42, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(43, [this](const QString &text) { Button1->setText(text); });
    m_context.captions.bind(44, [this](const QString &text) { Button2->setText(text); });

    connectHandler(AHMExplorerTree1, &QTreeView::clicked, this, &FolderBrowser::AHMExplorerTree1Click);
    connectHandler(AHMExplorerTree1, &QTreeView::doubleClicked, this, &FolderBrowser::AHMExplorerTree1DblClick);
    connectHandler(Button1, &QPushButton::clicked, this, &FolderBrowser::Button1Click);
    connectHandler(Button2, &QPushButton::clicked, this, &FolderBrowser::Button2Click);
}

QString FolderBrowser::carpeta() const
{
    const QModelIndex current = AHMExplorerTree1->currentIndex();
    // An invalid index, as before anything is selected, gives an empty string, which Button1Click
    // and FormShow treat as no folder.
    return current.isValid() ? modelo->filePath(current) : QString();
}

void FolderBrowser::setCarpeta(const QString &path)
{
    const QModelIndex index = modelo->index(path);
    // A path the model cannot map, such as an empty or missing folder, leaves the current
    // selection as it is.
    if (!index.isValid())
        return;
    AHMExplorerTree1->setCurrentIndex(index);
    AHMExplorerTree1->scrollTo(index);
}

void FolderBrowser::showEvent(QShowEvent *event)
{
    // setRootPath starts the model's directory loading. It runs on the first show only, because
    // later shows find the root already set.
    if (modelo->rootPath() != QDir::rootPath())
        modelo->setRootPath(QDir::rootPath());
    QDialog::showEvent(event);
    // FormShow runs after the base show handling, once the root is set, so setCarpeta can map the
    // listed folder to an index.
    runHandler(m_context.dialogs, [this] { FormShow(); });
}

void FolderBrowser::FormShow()
{
    // There are no drives here: a tree with no folder yet starts at the listed ROM folder.
    if (carpeta().isEmpty())
        setCarpeta(m_romList.model()->folder());
}

void FolderBrowser::AHMExplorerTree1Click()
{
    m_romList.setFolder(carpeta());
}

void FolderBrowser::AHMExplorerTree1DblClick()
{
    // A double click only previews as well; only Button1Click writes the folder to the settings.
    m_romList.setFolder(carpeta());
}

void FolderBrowser::Button1Click()
{
    const QString folder = carpeta();
    // With nothing selected the dialog closes without writing the settings or changing the list.
    if (folder.isEmpty()) {
        accept();
        return;
    }
    m_context.data.settings().writeString(u"Directorios"_s, u"Roms"_s, folder);
    m_romList.setFolder(folder);
    accept();
}

void FolderBrowser::Button2Click()
{
    // Reads the stored folder back and lists it, undoing any preview. When nothing is stored, an
    // empty string is passed.
    const QString saved = m_context.data.settings().readString(u"directorios"_s, u"roms"_s, QString());
    m_romList.setFolder(saved);
    QDialog::reject();
}

void FolderBrowser::closeEvent(QCloseEvent *event)
{
    // The close box keeps the previewed folder, unlike "Cancelar".
    m_closingByBox = true;
    // QDialog::closeEvent calls reject(), which reads this flag to tell the close box from Escape.
    // The flag is cleared afterwards, so later rejects act as Cancelar.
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
    runHandler(m_context.dialogs, [this] { Button2Click(); });
}
