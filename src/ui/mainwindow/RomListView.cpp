#include "ui/mainwindow/RomListView.h"

#include "ui/common/ReadableColour.h"
#include "ui/common/PlainText.h"
#include "ui/common/WaitCursor.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

// Names are shown as they are: the rename editor says what it edits, and a tooltip never takes
// a name or title for markup.
class EntryDelegate : public QStyledItemDelegate
{
public:
    EntryDelegate(const QString &editorName, const std::function<bool(int)> &marked, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_editorName(editorName)
        , m_marked(marked)
    { }

    QWidget *createEditor(
        QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->setAccessibleName(m_editorName);
        return editor;
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), plainToolTip(tip), view->viewport(), option.rect);
        return true;
    }

protected:
    // A marked entry (a favourite) shows a star before its text; its name stays as it is.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_marked && m_marked(index.row()))
            option->text.prepend(QStringLiteral("\u2605 "));
    }

private:
    const QString &m_editorName;
    const std::function<bool(int)> &m_marked;
};

} // namespace

RomListView::RomListView(QWidget *parent)
    : QListView(parent)
    , m_model(new RomListModel(this))
{
    m_model->setDecoration(QIcon(QStringLiteral(":/icons/cartridge.png")));
    setModel(m_model);
    setItemDelegate(new EntryDelegate(m_editorName, m_marked, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    setIconSize(QSize(16, 16));
    connect(m_model, &RomListModel::changed, this, &RomListView::change);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ++m_resets;
        m_listedFolder = m_model->folder();
    });
    // A find answered in the background, after its text, keeps the selection as setFindText() does.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
        [this] { m_selectedBeforeReset = m_model->name(selectedRow()); });
    connect(m_model, &RomListModel::findAnswered, this, [this] {
        const QString before = m_selectedBeforeReset;
        const int row = m_model->rowOf(before);
        if (row >= 0)
            selectRow(row);
        else
            selectFirstIfNone();
        if (m_model->name(selectedRow()) != before)
            Q_EMIT selectedFileChanged();
    });
}

void RomListView::setFolder(const QString &path)
{
    WaitCursor wait;
    relist([&] { m_model->setFolder(path); }, WhenGone::Unselect);
}

void RomListView::setMask(const QString &mask)
{
    WaitCursor wait;
    relist([&] { m_model->setMask(mask); }, WhenGone::Unselect);
}

void RomListView::fill()
{
    WaitCursor wait;
    relist([&] { m_model->fill(); }, WhenGone::Unselect);
}

void RomListView::reloadAndSelect(const QString &selectName)
{
    WaitCursor wait;
    relist([&] { m_model->fill(); }, WhenGone::Unselect, selectName);
}

void RomListView::holdFills()
{
    m_model->holdFills();
}

void RomListView::releaseFills()
{
    WaitCursor wait;
    relist([&] { m_model->releaseFills(); }, WhenGone::Unselect);
}

bool RomListView::relist(const std::function<void()> &change, WhenGone whenGone, const QString &keep)
{
    const QString before = selectedPath();
    const QString name = keep.isEmpty() ? m_model->name(selectedRow()) : keep;
    const QString folder = m_listedFolder;
    const quint64 resets = m_resets;
    change();
    // Nothing listed anew (the same folder or mask, fills held): the selection stays as it is.
    if (m_resets == resets)
        return false;
    // A file of the same name in another folder is another file.
    const bool sameFolder = folder == m_listedFolder;
    const int row = name.isEmpty() || !sameFolder ? -1 : m_model->rowOf(name);
    if (row >= 0) {
        selectRow(row);
    } else if (before.isEmpty() || !sameFolder || whenGone == WhenGone::SelectFirst) {
        selectFirstIfNone();
    } else {
        // A highlight on another file would be taken for the one the user had.
        selectionModel()->clear();
    }
    if (selectedPath() == before)
        return false;
    Q_EMIT selectedFileChanged();
    return true;
}

void RomListView::selectFirstIfNone()
{
    if (m_model->count() > 0 && selectedRow() < 0) {
        // After a fill the list shows its top; scrolling to the entry would lay out every entry at once.
        selectionModel()->setCurrentIndex(m_model->index(0), QItemSelectionModel::ClearAndSelect);
        scrollToTop();
    }
}

bool RomListView::setShowsTitles(bool shows)
{
    WaitCursor wait;
    return relist([&] { m_model->setShowsTitles(shows); }, WhenGone::SelectFirst);
}

bool RomListView::setFindText(const QString &text)
{
    return relist([&] { m_model->setFindText(text); }, WhenGone::SelectFirst);
}

bool RomListView::setKeep(RomListModel::Keep keep)
{
    return relist([&] { m_model->setKeep(std::move(keep)); }, WhenGone::SelectFirst);
}

bool RomListView::refreshTitles()
{
    return relist([&] { m_model->refreshTitles(); }, WhenGone::SelectFirst);
}

int RomListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString RomListView::selectedPath() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : m_model->fullPath(row);
}

void RomListView::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

bool RomListView::selectFile(const QString &name)
{
    const int row = m_model->rowOf(name);
    if (row < 0)
        return false;
    const QString before = selectedPath();
    selectRow(row);
    if (selectedPath() != before)
        Q_EMIT selectedFileChanged();
    return true;
}

void RomListView::setEditorName(const QString &name)
{
    m_editorName = name;
}

void RomListView::setPlaceholderText(const QString &text)
{
    m_placeholder = text;
    viewport()->update();
}

void RomListView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (count() > 0 || m_placeholder.isEmpty())
        return;
    QPainter painter(viewport());
    // The theme's hint colour, darker or lighter where it would be too faint on the list.
    painter.setPen(ReadableColour::on(palette().color(QPalette::Base), palette().color(QPalette::PlaceholderText)));
    painter.drawText(
        viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
}

void RomListView::keyPressEvent(QKeyEvent *event)
{
    // Keys the rename editor passes on (Enter ends the edit) are never the list's commands.
    if (state() == EditingState) {
        QListView::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openContextMenuOnCurrentRow();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The click comes while the key goes down, so it still sees the previous entry.
        Q_EMIT click();
        break;
    case Qt::Key_F5:
        fill();
        Q_EMIT keyPress(event);
        return;
    case Qt::Key_Delete:
        Q_EMIT keyPress(event);
        Q_EMIT deleteKey();
        return;
    case Qt::Key_F2:
        Q_EMIT keyPress(event);
        Q_EMIT renameKey();
        return;
    default:
        break;
    }
    Q_EMIT keyPress(event);
    QListView::keyPressEvent(event);
}

bool RomListView::event(QEvent *event)
{
    // The window system's own menu key arrives as a context menu request for the focused list,
    // placed at the current row only roughly: it opens on the row like Shift+F10.
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        openContextMenuOnCurrentRow();
        return true;
    }
    return QListView::event(event);
}

void RomListView::openContextMenuOnCurrentRow()
{
    // The menu opens at the row's lower left corner, in the viewport's coordinates like a click's.
    QPoint at = viewport()->rect().topLeft();
    if (currentIndex().isValid()) {
        scrollTo(currentIndex());
        at = visualRect(currentIndex()).bottomLeft();
    }
    at.setY(std::clamp(at.y(), 0, viewport()->height() - 1));
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
    QListView::event(&request);
}

void RomListView::keyReleaseEvent(QKeyEvent *event)
{
    QListView::keyReleaseEvent(event);
    Q_EMIT keyRelease(event);
}

void RomListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    Q_EMIT click();
}

void RomListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    Q_EMIT doubleClick();
}
