#pragma once

#include "core/mainwindow/RomListModel.h"

#include <QListView>
#include <functional>

// The ROM list: a view of RomListModel with the keys and events the main window relies on.
class RomListView : public QListView
{
    Q_OBJECT

public:
    explicit RomListView(QWidget *parent = nullptr);

    RomListModel *model() const { return m_model; }
    // The listed folder, ending with a separator: the folder every command and the launch work in.
    const QString &folder() const { return m_model->folder(); }

    // Ignored when the folder does not exist or is already the list's folder.
    void setFolder(const QString &path);
    void setMask(const QString &mask);
    // Clears and searches again with the hourglass, then selects the first entry
    // when nothing is selected (without any selection handling).
    void fill();
    // Reads the folder again keeping the selection on the entry of that name, or on none
    // when it is gone (as after a delete or rename).
    void reloadAndSelect(const QString &selectName);
    // Changes of folder and mask made between these two fill the list once, at the release.
    void holdFills();
    void releaseFills();

    // Titles instead of file names, a find text, and titles looked up again: the same entry stays
    // selected while it is shown, else the first one shown is. They return whether the selected
    // file changed.
    bool setShowsTitles(bool shows);
    bool setFindText(const QString &text);
    bool refreshTitles();

    // Row of the selected entry, or -1.
    int selectedRow() const;
    // Full path of the selected entry, or empty.
    QString selectedPath() const;
    void selectRow(int row);
    int count() const { return m_model->count(); }
    // An entry's name is being edited in place.
    bool isEditing() const { return state() == EditingState; }

Q_SIGNALS:
    // Mouse click anywhere in the list, and the up or down arrow going down (before
    // the selection moves).
    void click();
    void doubleClick();
    void keyPress(QKeyEvent *event);
    void keyRelease(QKeyEvent *event);
    void deleteKey();
    void renameKey();
    // The entries changed.
    void change();

public:
    // A hint shown in the empty list (never an entry).
    void setPlaceholderText(const QString &text);
    const QString &placeholderText() const { return m_placeholder; }
    // What a screen reader names the in-place rename editor.
    void setEditorName(const QString &name);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Shift+F10 and the menu key: the context menu opens on the current row.
    void openContextMenuOnCurrentRow();

    QString m_placeholder;
    QString m_editorName;
    void selectFirstIfNone();
    bool keepingSelection(const std::function<void()> &change);

    RomListModel *m_model;
};
