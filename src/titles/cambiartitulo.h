#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The change-title dialog.
class TForm10 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm10(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
