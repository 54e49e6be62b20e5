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

    QLabel *gameLabel = nullptr;
    QLineEdit *titleEdit = nullptr;
    QPushButton *changeButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void onShown();
    void onChangeClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    QString m_romPath;
    std::function<void(const QString &, const QString &)> m_titleChanged;
};
