#pragma once

#include "app/Ventanas.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Changes the display title of the selected game in the title catalog.
class TForm10 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm10(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ventanas &m_ventanas;
};
