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

    // Every change below that lists the entries anew keeps the selected file selected while it
    // is listed. When it is gone from the same folder (deleted, renamed, hidden by the filter)
    // nothing is selected; in a new folder, or when nothing was selected, the first entry is.
    // The find and the titles select the first entry shown when the selected one is not.
    // selectedFileChanged() tells when the selected file is another one (or none) afterwards.

    // Ignored when the folder does not exist or is already the list's folder.
    void setFolder(const QString &path);
    void setMask(const QString &mask);
    // Clears and searches again with the hourglass.
    void fill();
    // Reads the folder again with the selection on the entry of that name (as after a rename),
    // or on none when it is gone.
    void reloadAndSelect(const QString &selectName);
    // Changes of folder and mask made between these two fill the list once, at the release.
    void holdFills();
    void releaseFills();

    // Titles instead of file names, a find text, and titles looked up again: the same entry stays
    // selected while it is shown, else the first one shown is. They return whether the selected
    // file changed.
    bool setShowsTitles(bool shows);
    bool setFindText(const QString &text);
    bool setKeep(RomListModel::Keep keep);
    bool refreshTitles();

    // Row of the selected entry, or -1.
    int selectedRow() const;
    // Full path of the selected entry, or empty.
    QString selectedPath() const;
    void selectRow(int row);
    // Selects the entry of that name as a user's choice would (selectedFileChanged() follows);
    // false when no entry of that name is shown.
    bool selectFile(const QString &name);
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
    // A change of the list itself (not the user's click or key) left another file selected, or none.
    void selectedFileChanged();

public:
    // Entries for which marked answers true are shown with a star before their text.
    void setMarked(std::function<bool(int row)> marked)
    {
        m_marked = std::move(marked);
        viewport()->update();
    }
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
    enum class WhenGone
    {
        Unselect,
        SelectFirst,
    };
    // Runs change, then, when it listed the entries anew, puts the selection back on the entry
    // named keep (the selected one when empty) as the rules above say. Returns whether the
    // selected file changed.
    bool relist(const std::function<void()> &change, WhenGone whenGone, const QString &keep = QString());
    // Shift+F10 and the menu key: the context menu opens on the current row.
    void openContextMenuOnCurrentRow();

    QString m_editorName;
    std::function<bool(int row)> m_marked; // entries shown with a star
    void selectFirstIfNone();

    QString m_placeholder;
    QString m_selectedBeforeReset; // the entry selected before the model was last reset
    quint64 m_resets = 0; // times the entries were listed anew
    QString m_listedFolder; // the folder of the entries listed

    RomListModel *m_model;
};
