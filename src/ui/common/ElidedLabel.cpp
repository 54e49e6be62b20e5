/*
 * Draws its own text, elided in the middle to the contents width, instead of letting QLabel draw
 * it. It also answers tooltip events itself, showing the full text only when the drawn text was
 * cut.
 */
#include "ui/common/ElidedLabel.h"

#include "ui/common/PlainText.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
        foregroundRole());
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(text()), this);
        else
            QToolTip::hideText();
        // Tooltip events are always consumed, so QLabel's own tooltip never shows; when the text
        // fits, any shown tooltip is hidden.
        return true;
    }
    return QLabel::event(event);
}
