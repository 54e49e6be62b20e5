#pragma once

#include "core/common/AppContext.h"

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;
class RomListView;

// "Buscar Roms": a folder tree whose clicks preview the folder in the ROM list;
// "Aceptar" saves it as the ROM folder, "Cancelar" returns to the saved one.
class FolderBrowser : public QDialog
{
    Q_OBJECT

public:
    explicit FolderBrowser(AppContext &context, RomListView &romList, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // The folder selected in the tree (empty when none).
    QString selectedFolder() const;
    // Selects the folder and keeps it in view while the tree loads, until the user moves.
    void setSelectedFolder(const QString &path);

    QTreeView *folderTree = nullptr;
    QFileSystemModel *folderModel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void onShown();
    void onFolderClicked();
    void onFolderDoubleClicked();
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void keepFolderInView();

    AppContext &m_context;
    RomListView &m_romList;
    // The folder set from code, kept in view as the tree loads and sorts until the user moves.
    QString m_folderToShow;
    bool m_closingByBox = false;
};
