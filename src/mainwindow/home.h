/*
 * Declares the home-page dialog, which keeps the shared window set it was built with.
 */
#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The home-page dialog.
class TForm11 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm11(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
