/*
 * Declares the joystick-use dialog, holding a reference to the shared window set it works through.
 */
#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The controls dialog.
class TForm7 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm7(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
