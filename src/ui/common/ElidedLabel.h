#pragma once

#include <QLabel>

// A one-line label that shows a text too long for it with "…" in the middle, and the whole text
// as its tooltip. text() stays the whole text. Always plain text: it shows file data.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text as drawn in the label's current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};
