/*
 * The "Buscar Roms" dialog shows a folder tree over the file system, and each click or
 * double-click points the main window's ROM list at the chosen folder as a preview. "Aceptar"
 * stores that folder under Directorios/Roms in the settings and keeps it. "Cancelar" and Escape
 * read the stored folder back and restore the list, while the close box closes without restoring.
 * When the dialog is shown with no folder selected in the tree, the tree jumps to the folder the
 * list is showing. Message rows 42 to 44 supply the title and button captions.
 */
#include "mainwindow/broms.h"

#include "app/Handlers.h"
#include "common/Controls.h"
#include "mainwindow/RomListView.h"
#include "mainwindow/Unit1.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

TForm2::TForm2(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Buscar Roms"_s);
    setFixedSize(360, 238);
    setModal(true);

    modelo = new QFileSystemModel(this);
    // Only directories, drives and hidden folders are listed, so the tree never offers a file.
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
    modelo->setRootPath(QDir::rootPath());

    AHMExplorerTree1 = new QTreeView(this);
    AHMExplorerTree1->setObjectName(u"AHMExplorerTree1"_s);
    AHMExplorerTree1->setModel(modelo);
    AHMExplorerTree1->setHeaderHidden(true);
    // Only the name column stays visible; the model's other columns are hidden.
    for (int column = 1; column < modelo->columnCount(); ++column)
        AHMExplorerTree1->hideColumn(column);
    AHMExplorerTree1->setGeometry(8, 8, 344, 186);
    AHMExplorerTree1->sortByColumn(0, Qt::AscendingOrder);
    AHMExplorerTree1->setSortingEnabled(true);

    Button1 = crear<QPushButton>(this, u"Button1"_s, {96, 204, 80, 26});
    Button1->setDefault(true);
    Button2 = crear<QPushButton>(this, u"Button2"_s, {184, 204, 80, 26});

    // Caption rows 42, 43 and 44 of the main window's message table set the title and the two
    // button texts.
    TForm1 *form1 = ventanas.Form1;
    form1->registrarTexto(42, [this](const QString &text) { setWindowTitle(text); });
    form1->registrarTexto(43, [this](const QString &text) { Button1->setText(text); });
    form1->registrarTexto(44, [this](const QString &text) { Button2->setText(text); });

    conectar(AHMExplorerTree1, &QTreeView::clicked, this, &TForm2::AHMExplorerTree1Click);
    conectar(AHMExplorerTree1, &QTreeView::doubleClicked, this, &TForm2::AHMExplorerTree1DblClick);
    conectar(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    conectar(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

QString TForm2::carpeta() const
{
    const QModelIndex current = AHMExplorerTree1->currentIndex();
    // With no current index, the result is an empty string, which the callers below treat as "no
    // folder chosen".
    return current.isValid() ? modelo->filePath(current) : QString();
}

void TForm2::setCarpeta(const QString &path)
{
    // A path the model cannot map gives an invalid index, and the tree's selection is then left as
    // it was.
    const QModelIndex index = modelo->index(path);
    if (!index.isValid())
        return;
    AHMExplorerTree1->setCurrentIndex(index);
    AHMExplorerTree1->scrollTo(index);
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runHandler(*m_ventanas.dialogs, [this] { FormShow(); });
}

void TForm2::FormShow()
{
    // There are no drives here: a tree with no folder yet starts at the listed ROM folder.
    if (carpeta().isEmpty())
        setCarpeta(m_ventanas.Form1->Filelistbox1->model()->folder());
}

void TForm2::AHMExplorerTree1Click()
{
    // A click only previews the folder; nothing is written to the settings until "Aceptar".
    m_ventanas.Form1->Filelistbox1->setFolder(carpeta());
}

void TForm2::AHMExplorerTree1DblClick()
{
    // A double-click does the same as a click: it previews the folder without saving it.
    m_ventanas.Form1->Filelistbox1->setFolder(carpeta());
}

void TForm2::Button1Click()
{
    const QString folder = carpeta();
    // With nothing selected, the dialog closes and neither the settings nor the list change.
    if (folder.isEmpty()) {
        accept();
        return;
    }
    m_ventanas.Form1->ini().writeString(u"Directorios"_s, u"Roms"_s, folder);
    m_ventanas.Form1->Filelistbox1->setFolder(folder);
    accept();
}

void TForm2::Button2Click()
{
    // The stored folder replaces the previewed one, or an empty string does when nothing was
    // stored.
    const QString saved = m_ventanas.Form1->ini().readString(u"directorios"_s, u"roms"_s, QString());
    m_ventanas.Form1->Filelistbox1->setFolder(saved);
    // This calls the base reject directly, because the override would send Escape back to this
    // handler.
    QDialog::reject();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // The close box keeps the previewed folder, unlike "Cancelar".
    m_closingByBox = true;
    // QDialog::closeEvent rejects a visible dialog, so reject() runs while the flag is set and
    // skips the restore.
    QDialog::closeEvent(event);
    // The flag is cleared so that a later Escape goes through "Cancelar" again.
    m_closingByBox = false;
}

void TForm2::reject()
{
    if (m_closingByBox) {
        QDialog::reject();
        return;
    }
    // Escape is "Cancelar".
    runHandler(*m_ventanas.dialogs, [this] { Button2Click(); });
}
