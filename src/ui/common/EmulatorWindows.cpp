/*
 * Decides over X11 whether a process or any of its descendants owns a viewable top-level window.
 * shown() takes the X connection from Qt's native interface and interns _NET_WM_PID. It takes the
 * windows from _NET_CLIENT_LIST, or else from the root's children, and asks every window for its
 * owner pid and map state in one batch. The process tree is read from /proc only once a viewable
 * window with a pid turns up.
 */
#include "ui/common/EmulatorWindows.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The process and every process below it, from the process table.
QSet<qint64> familyOf(qint64 pid)
{
    // Maps each parent pid to the pids of its children, read from every /proc/<pid>/stat.
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        // Entries that are not numbers are not processes.
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        // A process may exit between listing and opening; it is skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        // Two bytes after the last ")" the state begins, so fields[1] is the parent pid. For
        // example, "42 (a) b) S 7 ..." gives "S 7 ...", and 42 is filed under parent 7.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        // close is -1 when the line has no ")", which rejects it.
        if (close > 0 && fields.size() > 1)
            children[fields.at(1).toLongLong()].append(child);
    }
    QSet<qint64> family{pid};
    QList<qint64> next{pid};
    // The set keeps any pid from being queued twice. With 7 → {42} and 42 → {50}, the family of 7
    // is {7, 42, 50}.
    while (!next.isEmpty()) {
        for (qint64 child : children.value(next.takeLast())) {
            if (!family.contains(child)) {
                family.insert(child);
                next.append(child);
            }
        }
    }
    return family;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // With only_if_exists set to 1 the atom is not created: an unknown name, or a failed reply,
    // yields XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The windows of the desktop: the window manager's list of clients, or without a window manager
// the root window's children.
std::vector<xcb_window_t> topLevelWindows(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t clientList)
{
    std::vector<xcb_window_t> windows;
    if (clientList != XCB_ATOM_NONE) {
        const xcb_get_property_cookie_t cookie
            = xcb_get_property(connection, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &free);
        if (reply && reply->format == 32) {
            const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
            // The value length is in bytes, hence the division by 4.
            windows.assign(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
        }
    }
    // With no window manager, or an empty list, the root's children are used instead.
    if (!windows.empty())
        return windows;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &free);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        windows.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

} // namespace

bool EmulatorWindows::shown(qint64 pid)
{
    // Away from X11 there is no native interface and the answer is false.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    const xcb_atom_t wmPid = atom(connection, "_NET_WM_PID");
    // Without this atom no window can name its owner.
    if (wmPid == XCB_ATOM_NONE)
        return false;
    const std::vector<xcb_window_t> windows
        = topLevelWindows(connection, screen->root, atom(connection, "_NET_CLIENT_LIST"));

    // One round trip for all the windows: the requests go out first, the replies are read after.
    std::vector<xcb_get_property_cookie_t> owners;
    std::vector<xcb_get_window_attributes_cookie_t> states;
    for (xcb_window_t window : windows) {
        owners.push_back(xcb_get_property(connection, 0, window, wmPid, XCB_ATOM_CARDINAL, 0, 1));
        states.push_back(xcb_get_window_attributes(connection, window));
    }
    QSet<qint64> family;
    bool shown = false;
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> owner(
            xcb_get_property_reply(connection, owners[i], nullptr), &free);
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> state(
            xcb_get_window_attributes_reply(connection, states[i], nullptr), &free);
        // Every reply is still taken and freed after a match, but it is skipped. Windows without a
        // 32-bit pid, or not viewable, are skipped too.
        if (shown || !owner || owner->format != 32 || xcb_get_property_value_length(owner.get()) < 4 || !state
            || state->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const qint64 ownerPid = *static_cast<const quint32 *>(xcb_get_property_value(owner.get()));
        // The family is built at most once, and only if some window qualifies, so /proc is not
        // scanned otherwise.
        if (family.isEmpty())
            family = familyOf(pid);
        shown = family.contains(ownerPid);
    }
    return shown;
}
