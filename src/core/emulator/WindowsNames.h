#pragma once

#include <QString>
#include <QStringView>

// The names a Windows program can be given: Windows refuses some characters in a name, some
// names altogether (the devices CON, NUL, COM1..., and names ending in a dot or a blank, whose
// end it drops, so that "Games." would lead to "Games").
namespace WindowsNames {

enum class Problem
{
    None,
    ForbiddenCharacter, // \ : * ? " < > |, a control character, or bytes that are not UTF-8
    ForbiddenName, // a device name (with or without extension), or a name ending in "." or " "
};

// One name, without separators.
Problem nameProblem(QStringView name);

// The first name of a relative path ('/' between names) that Windows cannot take.
struct Fault
{
    Problem problem = Problem::None;
    QString name;
};
Fault pathFault(QStringView relativePath);

} // namespace WindowsNames
