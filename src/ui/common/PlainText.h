#pragma once

#include <QString>
#include <QTextDocument>

// A tooltip that shows a text as it is: file names and titles may look like markup ("<b>"),
// and a tooltip would render them. A text that cannot be taken for markup stays as it is.
inline QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}
