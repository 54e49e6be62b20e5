#pragma once

#include "app/ProgramWindows.h"

#include <QWidget>

// Invisible window created last at start-up; its creation loads the chosen language.
class LanguageLoader : public QWidget
{
    Q_OBJECT

public:
    explicit LanguageLoader(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }

private:
    ProgramWindows &m_windows;
};
