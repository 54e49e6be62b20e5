/*
 * Implements UserDialogs with Qt's standard modal dialogs. Each box is parented to the active
 * window and, unless a title is given, captioned with the application name. An ArrowCursor guard
 * sets the cursor for the time the dialog is open and puts back the previous one when the call
 * returns. openAddress shows no dialog, so it sets no cursor.
 */
#include "common/QtUserDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QWidget *owner()
{
    // Null when no window of the application has focus, so the box then opens without a parent.
    return QApplication::activeWindow();
}

QString caption()
{
    return QApplication::applicationName();
}

// A modal box shows the arrow even in the middle of work that shows the hourglass.
class ArrowCursor
{
public:
    // Pushes onto Qt's override-cursor stack, and the destructor pops it; copying is deleted so
    // each push gets exactly one pop.
    ArrowCursor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QGuiApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor &) = delete;
    ArrowCursor &operator=(const ArrowCursor &) = delete;
};

} // namespace

void QtUserDialogs::message(const QString &text)
{
    ArrowCursor arrow;
    QMessageBox::information(owner(), caption(), text);
}

void QtUserDialogs::error(const QString &text)
{
    ArrowCursor arrow;
    QMessageBox::critical(owner(), caption(), text);
}

bool QtUserDialogs::question(const QString &title, const QString &text)
{
    ArrowCursor arrow;
    // An empty title falls back to the application name.
    return QMessageBox::question(owner(), title.isEmpty() ? caption() : title, text) == QMessageBox::Yes;
}

std::optional<QString> QtUserDialogs::prompt(const QString &title, const QString &label, const QString &text)
{
    ArrowCursor arrow;
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, text, &ok);
    // Cancel gives nullopt, while an accepted empty line returns an empty string, so callers can
    // tell the two apart.
    if (!ok)
        return std::nullopt;
    return answer;
}

QString QtUserDialogs::openFile(
    const QString &title, const QStringList &filters, const QString &folder, int selected)
{
    ArrowCursor arrow;
    // Out of range, value() yields an empty string, so no filter is preselected; the list is
    // joined with ";;", Qt's filter separator.
    QString selectedFilter = filters.value(selected);
    return QFileDialog::getOpenFileName(
        owner(), title, folder, filters.join(QStringLiteral(";;")), &selectedFilter);
}

void QtUserDialogs::about(const QString &title, const QString &text)
{
    ArrowCursor arrow;
    QMessageBox::about(owner(), title, text);
}

bool QtUserDialogs::openAddress(const QString &address)
{
    return QDesktopServices::openUrl(QUrl(address));
}
