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
    void setSelectedFolder(const QString &path);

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
    void onDirectoryLoaded(const QString &loaded);

    AppContext &m_context;
    RomListView &m_romList;
    QString m_folderToShow; // the folder to bring into view as the tree loads
    bool m_closingByBox = false;

    // Controls.
    QTreeView *folderTree = nullptr;
    QFileSystemModel *folderModel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
