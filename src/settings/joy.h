#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The joystick type dialog.
class TForm6 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm6(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
