#pragma once

#include "app/Ventanas.h"

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

// "Buscar Roms": a folder tree whose clicks preview the folder in the ROM list;
// "Aceptar" saves it as the ROM folder, "Cancelar" returns to the saved one.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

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
    Ventanas &m_ventanas;
    bool m_closingByBox = false;
};
