/*
 * Shows the title screens of the listed games: in a preview pane beside the ROM list and in the
 * list's tooltips, made in the background by a SnapshotQueue. The constructor wires the list's
 * change, current-row, scroll and resize signals to this object. listChanged gives the queue the
 * folder and every row's name, selectionChanged tells it the selected game and fills the pane, and
 * sendVisible tells it which rows are in view. A zero-interval single-shot timer merges scrolls
 * and resizes into one sendVisible, and a finished picture reaches the pane only when it belongs
 * to the game already shown there.
 */
#include "ui/mainwindow/TitleScreens.h"

#include "core/archive/ZipExtractor.h"
#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/NativeFile.h"
#include "core/common/SettingsKeys.h"
#include "core/mainwindow/RomListModel.h"
#include "core/snapshots/SnapshotCache.h"
#include "core/titles/CartridgeHeader.h"
#include "core/titles/CartridgeInfo.h"
#include "ui/mainwindow/PreviewPane.h"
#include "ui/mainwindow/RomListView.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The most rows in view handed to the queue at once.
constexpr int MaxVisibleRows = 64;

// The cartridge title of a list entry (a plain ROM or the sole ROM of a ZIP archive), read from
// its header alone; empty for a file that is no Game Boy ROM.
QString cartridgeTitle(const QString &path)
{
    // An archive holding other than exactly one ROM leaves the header empty, and it goes to the
    // ROM check like any other header.
    QByteArray header;
    if (FileNames::isZipArchive(path)) {
        const ZipExtractor::SoleRom rom = ZipExtractor::readSoleRom(path, CartridgeInfo::HeaderEnd);
        if (rom.romNames.size() == 1)
            header = rom.header;
    } else {
        QFile file;
        if (NativeFile::isFile(path) && NativeFile::openForReading(file, path))
            header = file.read(CartridgeInfo::HeaderEnd);
    }
    if (!SnapshotCache::looksLikeGameBoyRom(header))
        return {};
    return CartridgeHeader::titleFromHeader(header).trimmed();
}

} // namespace

// m_cacheFolder is declared before m_queue, so it is set before the queue is built from it;
// reordering those members would hand the queue an unset folder.
TitleScreens::TitleScreens(
    AppContext &context, QMainWindow &window, RomListView &list, QString helper, QString cacheFolder)
    : QObject(&window)
    , m_context(context)
    , m_window(window)
    , m_list(list)
    , m_cacheFolder(cacheFolder.isEmpty() ? SnapshotCache::defaultFolder() : std::move(cacheFolder))
    , m_queue(helper.isEmpty() ? SnapshotQueue::defaultHelper() : std::move(helper), m_cacheFolder)
{
    // Single-shot with zero interval: any number of scrolls or resizes in one pass of the event
    // loop end in one sendVisible.
    m_visibleSoon.setSingleShot(true);
    m_visibleSoon.setInterval(0);
    connect(&m_visibleSoon, &QTimer::timeout, this, &TitleScreens::sendVisible);
    connect(&m_queue, &SnapshotQueue::pictureReady, this, &TitleScreens::pictureReady);
    connect(&m_list, &RomListView::change, this, &TitleScreens::listChanged);
    connect(m_list.selectionModel(), &QItemSelectionModel::currentChanged, this, &TitleScreens::selectionChanged);
    connect(m_list.verticalScrollBar(), &QScrollBar::valueChanged, &m_visibleSoon, qOverload<>(&QTimer::start));
    // Watches the viewport for tooltips and for resizes that change which rows are in view.
    m_list.viewport()->installEventFilter(this);

    // m_large is read before attach so the pane gets its scale at once, and m_shown is set first
    // because listChanged does nothing while it is false.
    const ProfileFile settings = m_context.data.settings();
    m_large = settings.read(SettingsKeys::LargePreview);
    if (settings.read(SettingsKeys::Preview)) {
        m_shown = true;
        attach();
    }
}

TitleScreens::~TitleScreens() = default;

PreviewPane *TitleScreens::pane() const
{
    return m_pane;
}

void TitleScreens::start()
{
    m_started = true;
    updateEnabled();
}

// The choice is stored even when it matches the current state; only a real change moves the pane.
void TitleScreens::setShown(bool shown)
{
    m_context.data.settings().write(SettingsKeys::Preview, shown);
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown) {
        // Taken before the pane is added, so hiding it later can give the window back this size.
        m_sizeWithoutPane = m_window.size();
        attach();
    } else if (m_pane) {
        // The window gives back the pane's room: the size it had before the pane came.
        m_pane->hide();
        // Both layouts are activated so the hidden pane's room is dropped before the window is
        // resized.
        m_window.centralWidget()->layout()->activate();
        m_window.layout()->activate();
        if (m_sizeWithoutPane.isValid())
            m_window.resize(m_sizeWithoutPane);
    }
    updateEnabled();
}

void TitleScreens::setLarge(bool large)
{
    m_context.data.settings().write(SettingsKeys::LargePreview, large);
    m_large = large;
    if (m_pane)
        m_pane->setScale(large ? 2 : 1);
}

// The pane is built once and kept in a QPointer, so later calls only rescale and show it again.
void TitleScreens::attach()
{
    if (!m_pane) {
        // The pane stands beside the window's own controls; hidden, it takes no room at all,
        // so the window has its designed size again.
        QWidget *focused = m_window.focusWidget();
        // The old central widget moves into a horizontal row with the pane, both aligned to the
        // top.
        QWidget *client = m_window.takeCentralWidget();
        auto *holder = new QWidget(&m_window);
        holder->setObjectName(u"clientWithPreview"_s);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(client, 0, Qt::AlignTop);
        m_pane = new PreviewPane(holder);
        row->addWidget(m_pane, 0, Qt::AlignTop);
        m_window.setCentralWidget(holder);
        // Moving the client to a new parent hides it, so it is shown again; focus then goes back
        // to the widget that had it.
        client->show();
        if (focused)
            focused->setFocus();
    }
    m_pane->setScale(m_large ? 2 : 1);
    m_pane->show();
    // Hands the queue the current list at once, since it may have changed while the pane was away.
    listChanged();
}

void TitleScreens::updateEnabled()
{
    // The queue runs only when both start() has been called and the pane is shown.
    m_queue.setEnabled(m_started && m_shown);
}

void TitleScreens::listChanged()
{
    if (!m_shown)
        return;
    const RomListModel &model = *m_list.model();
    QStringList names;
    names.reserve(model.count());
    // Names in row order, the same order the queue will later be told about visible rows.
    for (int row = 0; row < model.count(); ++row)
        names.append(model.name(row));
    m_queue.setFolder(model.folder(), names);
    selectionChanged();
    m_visibleSoon.start();
}

void TitleScreens::selectionChanged()
{
    if (!m_shown || !m_pane)
        return;
    const int row = m_list.selectedRow();
    const QString name = m_list.model()->name(row);
    m_queue.setSelected(name);
    m_shownPath = m_list.model()->fullPath(row);
    // An empty path gives the pane no title; otherwise the title is read from the ROM header,
    // shown with any picture the queue already holds.
    m_pane->showGame(m_shownPath.isEmpty() ? QString() : cartridgeTitle(m_shownPath), m_queue.picture(name));
}

void TitleScreens::sendVisible()
{
    if (!m_shown)
        return;
    // The first row is found one pixel inside the top-left corner; no row there means an empty
    // list, and nothing is sent.
    const QRect area = m_list.viewport()->rect();
    const int first = m_list.indexAt(area.topLeft() + QPoint(1, 1)).row();
    if (first < 0)
        return;
    int last = m_list.indexAt(QPoint(1, area.bottom() - 1)).row();
    // A list shorter than the viewport has no row at its bottom edge, so the last row is taken.
    // For example, with first 100 and last 200, the cap sends only rows 100 to 163.
    if (last < 0)
        last = m_list.model()->count() - 1;
    QStringList names;
    for (int row = first; row <= last && row < first + MaxVisibleRows; ++row)
        names.append(m_list.model()->name(row));
    m_queue.setVisible(names);
}

void TitleScreens::pictureReady(const QString &path, const QString &picturePath)
{
    // Pictures for other games are ignored; the pane changes only for the game it shows.
    if (m_pane && path == m_shownPath)
        m_pane->showPicture(picturePath);
}

QString TitleScreens::cachedPicture(const QString &path) const
{
    // The part up to and including the last slash must equal the list's folder for the queue,
    // which knows names only, to be asked: for "/roms/a.gb" the list folder must be "/roms/", and
    // the queue is asked for "a.gb".
    const qsizetype slash = path.lastIndexOf(u'/');
    if (path.left(slash + 1) == m_list.folder()) {
        const QString known = m_queue.picture(path.mid(slash + 1));
        if (!known.isEmpty())
            return known;
    }
    // Otherwise the picture is found in the cache by a key made from the ROM's bytes; unreadable
    // bytes give empty.
    const SnapshotCache cache(m_cacheFolder);
    const std::optional<QByteArray> rom = SnapshotCache::romBytes(path);
    if (!rom)
        return {};
    const QString key = SnapshotCache::keyOf(*rom);
    return cache.hasPicture(key) ? cache.picturePath(key) : QString();
}

bool TitleScreens::eventFilter(QObject *watched, QEvent *event)
{
    // Tooltips are taken over only while the pane shows; resizes reschedule the visible rows
    // either way.
    if (watched == m_list.viewport() && event->type() == QEvent::ToolTip && m_shown)
        return showTooltip(event);
    if (watched == m_list.viewport() && event->type() == QEvent::Resize)
        m_visibleSoon.start();
    return QObject::eventFilter(watched, event);
}

bool TitleScreens::showTooltip(QEvent *event)
{
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_list.indexAt(help->pos());
    // Returning false leaves the event to the viewport, so the plain tooltip shows where there is
    // no item or no picture yet.
    if (!index.isValid())
        return false;
    const QString picture = m_queue.picture(m_list.model()->name(index.row()));
    if (picture.isEmpty())
        return false;
    // The tooltip is markup for the picture's sake: the names in it are escaped.
    QString text = m_list.model()->data(index, Qt::ToolTipRole).toString().toHtmlEscaped();
    // Line breaks are turned into markup only after escaping, so the inserted tags survive.
    text.replace(u'\n', u"<br>"_s);
    const QString html = u"<img src=\"%1\" width=\"%2\" height=\"%3\"><br>%4"_s.arg(
        QUrl::fromLocalFile(picture).toString().toHtmlEscaped(), QString::number(PreviewPane::ScreenWidth),
        QString::number(PreviewPane::ScreenHeight), text);
    // The item's rectangle keeps the tip up while the mouse stays over that entry.
    QToolTip::showText(help->globalPos(), html, m_list.viewport(), m_list.visualRect(index));
    return true;
}
