#include "ui/mainwindow/RomListView.h"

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
    EntryDelegate(const QString &editorName, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_editorName(editorName)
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

private:
    const QString &m_editorName;
};

} // namespace

RomListView::RomListView(QWidget *parent)
    : QListView(parent)
    , m_model(new RomListModel(this))
{
    m_model->setDecoration(QIcon(QStringLiteral(":/icons/cartridge.png")));
    setModel(m_model);
    setItemDelegate(new EntryDelegate(m_editorName, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    setIconSize(QSize(16, 16));
    connect(m_model, &RomListModel::changed, this, &RomListView::change);
}

void RomListView::setFolder(const QString &path)
{
    WaitCursor wait;
    if (m_model->setFolder(path))
        selectFirstIfNone();
}

void RomListView::setMask(const QString &mask)
{
    WaitCursor wait;
    if (m_model->setMask(mask))
        selectFirstIfNone();
}

void RomListView::fill()
{
    WaitCursor wait;
    m_model->fill();
    selectFirstIfNone();
}

void RomListView::reloadAndSelect(const QString &selectName)
{
    WaitCursor wait;
    m_model->fill();
    const int row = m_model->rowOf(selectName);
    if (row >= 0)
        selectRow(row);
}

void RomListView::holdFills()
{
    m_model->holdFills();
}

void RomListView::releaseFills()
{
    WaitCursor wait;
    if (m_model->releaseFills())
        selectFirstIfNone();
}

void RomListView::selectFirstIfNone()
{
    if (m_model->count() > 0 && selectedRow() < 0) {
        // After a fill the list shows its top; scrolling to the entry would lay out every entry at once.
        selectionModel()->setCurrentIndex(m_model->index(0), QItemSelectionModel::ClearAndSelect);
        scrollToTop();
    }
}

bool RomListView::keepingSelection(const std::function<void()> &change)
{
    const int before = selectedRow();
    const QString name = m_model->name(before);
    change();
    const int row = before < 0 ? -1 : m_model->rowOf(name);
    if (row >= 0)
        selectRow(row);
    else
        selectFirstIfNone();
    return m_model->name(selectedRow()) != name;
}

bool RomListView::setShowsTitles(bool shows)
{
    WaitCursor wait;
    return keepingSelection([&] { m_model->setShowsTitles(shows); });
}

bool RomListView::setFindText(const QString &text)
{
    return keepingSelection([&] { m_model->setFindText(text); });
}

bool RomListView::refreshTitles()
{
    return keepingSelection([&] { m_model->refreshTitles(); });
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
    painter.setPen(palette().color(QPalette::PlaceholderText));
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
