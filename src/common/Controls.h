#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Makes a control with its name and designed geometry, as the windows are laid out.
template <typename T> T *crear(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}
