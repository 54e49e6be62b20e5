#pragma once

#include "app/Ventanas.h"

#include <QWidget>

// Invisible window created last at start-up; its creation loads the chosen language.
class TForm20 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm20(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

private:
    Ventanas &m_ventanas;
};
