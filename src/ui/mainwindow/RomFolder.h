#pragma once

#include "core/mainwindow/RomListModel.h"

#include <QString>
#include <array>
#include <future>

struct AppContext;
class DataFolder;
class QAction;
class QLabel;
class RomListView;

// The listed ROM folder: the stored folder, the file filter chosen in the View menu, refreshing
// the list and the game count in the status bar.
class RomFolder
{
public:
    // The filter items in the order of their stored numbers 1 to 4.
    using FilterActions = std::array<QAction *, 4>;

    RomFolder(AppContext &context, RomListView &list, FilterActions filters, QAction &showTitlesAction,
        QLabel &titleLabel, QLabel &countPanel);

    // The stored ROM folder (fallback when none is stored); a relative path is taken from the
    // program folder, where the program started.
    static QString storedFolder(const DataFolder &data, const QString &fallback);
    // Starts reading, on another thread, what the start-up will list: the stored folder (the
    // program folder when it is gone) with the stored filter. For RomListModel::setReadAhead.
    static std::future<RomListModel::Reading> readAhead(const DataFolder &data);
    // The start-up: the stored folder (the program folder, after a message, when it is gone)
    // and the stored filter, then a refresh; the list is read once, at the end.
    void startUp();
    // The stored folder, filter and whether titles are shown.
    void restore();
    // The user chose filter 1 (*.gb), 2 (*.gbc), 3 (all) or 4 (*.zip): stored and applied.
    void chooseFilter(int stored);
    // Reads the stored folder again and lists it.
    void refresh();
    // Lists the folder again.
    void refill();
    // Shows catalogue titles in the list, or file names; stored. Returns whether the selected
    // file changed.
    bool showTitles(bool shows);
    void showCount();

    static constexpr const char16_t *DesignedMask = u"*.gb;*.zip;*.gbc";

private:
    void applyFilter(int stored);

    AppContext &m_context;
    RomListView &m_list;
    FilterActions m_filters;
    QAction &m_showTitlesAction;
    QLabel &m_titleLabel;
    QLabel &m_countPanel;
};
