/*
 * Declares the keyboard settings dialog, holding a reference to the shared window set it reads
 * through.
 */
#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The keyboard settings dialog.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
