#pragma once

#include "app/ProgramWindows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the name of the archive to create.
class ArchiveNameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ArchiveNameDialog(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }

    QLineEdit *ofe1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

private:
    ProgramWindows &m_windows;
};
