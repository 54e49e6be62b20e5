#pragma once

#include "app/Ventanas.h"

#include <QDialog>

// The prompt for the name of a new ZIP archive.
class TForm9 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm9(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
