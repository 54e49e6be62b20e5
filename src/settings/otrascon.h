/*
 * A dialog that holds a reference to the Ventanas given to its constructor, which must outlive it.
 */
#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The other settings dialog.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm5(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
