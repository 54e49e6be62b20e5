#pragma once

#include "app/Ventanas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the name of the archive to create.
class TForm9 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm9(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

    QLineEdit *ofe1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

private:
    Ventanas &m_ventanas;
};
