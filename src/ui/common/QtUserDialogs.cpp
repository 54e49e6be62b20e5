#include "ui/common/QtUserDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

namespace {

QWidget *owner()
{
    return QApplication::activeWindow();
}

// Texts hold file names and titles: they are shown as they are, never as markup.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

QString caption()
{
    return QApplication::applicationName();
}

// A modal box shows the arrow even in the middle of work that shows the hourglass.
class ArrowCursor
{
public:
    ArrowCursor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QGuiApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor &) = delete;
    ArrowCursor &operator=(const ArrowCursor &) = delete;
};

// A progress dialog that appears after half a second. Between steps the event loop runs at
// most every few tens of milliseconds, so long work keeps the windows painting at little cost;
// until the dialog is up, user input waits, and once it is up the dialog is modal, so no other
// command can start in the middle of this one.
class DialogProgress : public Progress
{
public:
    DialogProgress(const QString &title, const QString &cancelText, int total)
        : m_dialog(title, cancelText, 0, std::max(total, 1), owner())
        , m_title(title)
        , m_total(total)
    {
        m_dialog.setWindowTitle(caption());
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        // The label names files: shown as they are, never as markup.
        auto *plainLabel = new QLabel(&m_dialog);
        plainLabel->setTextFormat(Qt::PlainText);
        m_dialog.setLabel(plainLabel);
        m_dialog.setMinimumDuration(ShowAfterMs);
        m_dialog.setLabelText(label(0));
        m_dialog.setValue(0); // starts the dialog's own clock
        m_clock.start();
    }
    ~DialogProgress() override
    {
        if (m_arrow)
            QGuiApplication::restoreOverrideCursor();
    }
    DialogProgress(const DialogProgress &) = delete;
    DialogProgress &operator=(const DialogProgress &) = delete;

    bool advance(int done) override
    {
        const qint64 now = m_clock.elapsed();
        if (now - m_lastUpdate < UpdateEveryMs)
            return !m_dialog.wasCanceled();
        m_lastUpdate = now;
        if (done != m_dialog.value()) {
            m_dialog.setLabelText(label(done));
            m_dialog.setValue(done); // runs the event loop itself once the dialog is up
        } else if (m_dialog.isVisible()) {
            QCoreApplication::processEvents();
        }
        if (!m_dialog.isVisible()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else if (!m_arrow) {
            // Cancel must look clickable in the middle of work that shows the hourglass.
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            m_arrow = true;
        }
        return !m_dialog.wasCanceled();
    }

private:
    QString label(int done) const
    {
        return QStringLiteral("%1\n%2 / %3").arg(m_title).arg(done).arg(m_total);
    }

    static constexpr int ShowAfterMs = 500;
    static constexpr qint64 UpdateEveryMs = 40;

    QProgressDialog m_dialog;
    QString m_title;
    int m_total;
    QElapsedTimer m_clock;
    qint64 m_lastUpdate = 0;
    bool m_arrow = false;
};

} // namespace

void QtUserDialogs::message(const QString &text)
{
    ArrowCursor arrow;
    // A plain box: one OK button and no icon.
    showBox(QMessageBox::NoIcon, caption(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUserDialogs::error(const QString &text)
{
    ArrowCursor arrow;
    showBox(QMessageBox::Critical, caption(), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtUserDialogs::question(const QString &title, const QString &text)
{
    ArrowCursor arrow;
    return showBox(QMessageBox::Question, title.isEmpty() ? caption() : title, text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

std::optional<QString> QtUserDialogs::prompt(const QString &title, const QString &label, const QString &text)
{
    ArrowCursor arrow;
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

QString QtUserDialogs::openFile(
    const QString &title, const QStringList &filters, const QString &folder, int selected)
{
    ArrowCursor arrow;
    QString selectedFilter = filters.value(selected);
    return QFileDialog::getOpenFileName(
        owner(), title, folder, filters.join(QStringLiteral(";;")), &selectedFilter);
}

void QtUserDialogs::about(const QString &title, const QString &text)
{
    ArrowCursor arrow;
    showBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtUserDialogs::openAddress(const QString &address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

std::unique_ptr<Progress> QtUserDialogs::progress(const QString &title, const QString &cancelText, int total)
{
    return std::make_unique<DialogProgress>(title, cancelText, total);
}
