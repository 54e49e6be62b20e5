#pragma once

#include "common/AppContext.h"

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
    QString carpeta() const;
    void setCarpeta(const QString &path);

    QTreeView *AHMExplorerTree1 = nullptr;
    QFileSystemModel *modelo = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void AHMExplorerTree1Click();
    void AHMExplorerTree1DblClick();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    AppContext &m_context;
    RomListView &m_romList;
    bool m_closingByBox = false;
};
