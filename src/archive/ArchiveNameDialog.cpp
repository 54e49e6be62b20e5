/*
 * A fixed-size modal dialog asking for an archive's name, with a line edit and two buttons that
 * only accept or reject it. Its title and button texts are set through the main window's bindings
 * for captions 94, 95 and 96.
 */
#include "archive/ArchiveNameDialog.h"

#include "common/Controls.h"
#include "mainwindow/MainWindow.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

ArchiveNameDialog::ArchiveNameDialog(ProgramWindows &windows, QWidget *parent)
    : QDialog(parent)
    , m_windows(windows)
{
    setObjectName(u"Form9"_s);
    setModal(true);
    setFixedSize(300, 84);
    ofe1 = makeControl<QLineEdit>(this, u"ofe1"_s, {10, 12, 280, 24});
    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {66, 48, 80, 26});
    Button1->setDefault(true);
    Button2 = makeControl<QPushButton>(this, u"Button2"_s, {154, 48, 80, 26});
    // Aceptar and Cancelar only close the dialog with their result; Escape is Cancelar.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The main window must already be in windows when this dialog is built, since it is used here
    // without a check.
    MainWindow *mainWindow = windows.mainWindow;
    mainWindow->bindCaption(94, [this](const QString &text) { setWindowTitle(text); });
    mainWindow->bindCaption(95, [this](const QString &text) { Button1->setText(text); });
    mainWindow->bindCaption(96, [this](const QString &text) { Button2->setText(text); });
}
