#pragma once

#include "app/Ventanas.h"

#include <QWidget>

// The Game Genie code editor: a tool window kept on top, docked beside the main window.
class TForm8 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm8(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }

    void FormCreate();

    static constexpr int DesignedLeft = 190;
    static constexpr int DesignedTop = 101;

private:
    Ventanas &m_ventanas;
};
