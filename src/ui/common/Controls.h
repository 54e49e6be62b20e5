#pragma once

#include <QRect>
#include <QString>
#include <QValidator>
#include <QWidget>

class QLineEdit;

// Makes a control with its name and designed geometry, as the windows are laid out.
template <typename T> T *makeControl(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// The same for a control that shows a text (label, check box, button).
template <typename T>
T *makeControl(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *control = makeControl<T>(parent, name, geometry);
    control->setText(text);
    return control;
}

// A typing limit that, unlike a maximum length, keeps whole a longer text that the program
// puts into the field (a stored path or code): typing never makes the text longer than the
// limit or than it already was.
class TypingLimit : public QValidator
{
    Q_OBJECT

public:
    TypingLimit(QLineEdit *edit, qsizetype limit);

    State validate(QString &input, int &pos) const override;

private:
    QLineEdit *m_edit;
    qsizetype m_limit;
    qsizetype m_length; // the text's length before the change being validated
};
