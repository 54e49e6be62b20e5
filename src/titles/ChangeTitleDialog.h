/*
 * Declares the modal dialog that edits a game's title. It holds a reference to the program's
 * windows and exposes its four controls as public members.
 */
#pragma once

#include "app/ProgramWindows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Changes the display title of the selected game in the title catalog.
class ChangeTitleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ChangeTitleDialog(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ProgramWindows &m_windows;
};
