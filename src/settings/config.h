/*
 * Declares the modal audio/video settings dialog, which keeps a reference to the shared window
 * set.
 */
#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The audio/video settings dialog.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
