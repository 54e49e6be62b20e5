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
    return QApplication::activeWindow();
}

QString caption()
{
    return QApplication::applicationName();
}

} // namespace

void QtUserDialogs::message(const QString &text)
{
    QMessageBox::information(owner(), caption(), text);
}

void QtUserDialogs::error(const QString &text)
{
    QMessageBox::critical(owner(), caption(), text);
}

bool QtUserDialogs::question(const QString &title, const QString &text)
{
    return QMessageBox::question(owner(), title.isEmpty() ? caption() : title, text) == QMessageBox::Yes;
}

std::optional<QString> QtUserDialogs::prompt(const QString &title, const QString &label, const QString &text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

QString QtUserDialogs::openFile(const QString &title, const QStringList &filters, const QString &folder)
{
    return QFileDialog::getOpenFileName(owner(), title, folder, filters.join(QStringLiteral(";;")));
}

void QtUserDialogs::about(const QString &title, const QString &text)
{
    QMessageBox::about(owner(), title, text);
}

bool QtUserDialogs::openAddress(const QString &address)
{
    return QDesktopServices::openUrl(QUrl(address));
}
