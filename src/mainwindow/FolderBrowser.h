#pragma once

#include "app/ProgramWindows.h"

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

// "Buscar Roms": a folder tree whose clicks preview the folder in the ROM list;
// "Aceptar" saves it as the ROM folder, "Cancelar" returns to the saved one.
class FolderBrowser : public QDialog
{
    Q_OBJECT

public:
    explicit FolderBrowser(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }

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
    ProgramWindows &m_windows;
    bool m_closingByBox = false;
};
