#pragma once

#include "core/common/AppContext.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Changes the display title of the selected game in the title catalog.
class ChangeTitleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ChangeTitleDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // The ROM whose title the dialog edits; set before it is shown.
    void setRom(const QString &path) { m_romPath = path; }
    // Runs after a title was stored, with the game's section and the title now stored.
    void setTitleChangedHandler(std::function<void(const QString &, const QString &)> handler)
    {
        m_titleChanged = std::move(handler);
    }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onChangeClicked();

    AppContext &m_context;
    QString m_romPath;
    QString m_game; // the base name of the ROM on show: its section in the catalogue
    std::function<void(const QString &, const QString &)> m_titleChanged;
    QLabel *m_gameLabel = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QPushButton *m_changeButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
