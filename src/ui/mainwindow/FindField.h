#pragma once

#include <QLineEdit>

// The find field under the ROM list. Typing filters the list (textChanged); the keys that act on
// the list are passed on as signals, so the focus can stay in the field.
class FindField : public QLineEdit
{
    Q_OBJECT

public:
    explicit FindField(QWidget *parent = nullptr);

Q_SIGNALS:
    // Enter: launch the highlighted entry.
    void launchRequested();
    // Escape: close the field.
    void closeRequested();
    // Up, Down, Page Up, Page Down: move the highlight by that many entries.
    void stepRequested(int entries);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
