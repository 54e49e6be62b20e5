#pragma once

#include <QString>

// One key to store in a profile file: its section, its name and the value, written as given.
struct ProfileWrite
{
    QString section;
    QString key;
    QString value;
};
