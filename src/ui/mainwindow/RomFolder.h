#pragma once

#include <QString>
#include <functional>

struct AppContext;
class DataFolder;
class RomListView;

// The listed ROM folder: the stored folder, the file filter chosen in the View menu, refreshing
// the list and the game count in the status bar.
class RomFolder
{
public:
    // showCount shows the game count in the status bar.
    RomFolder(AppContext &context, RomListView &list, std::function<void(const QString &)> showCount);

    // The stored ROM folder (fallback when none is stored); a relative path is taken from the
    // program folder, where the program started.
    static QString storedFolder(const DataFolder &data, const QString &fallback);
    // The start-up: the stored folder (the program folder, after a message, when it is gone)
    // and the stored filter, then a refresh; the list is read once, at the end.
    void startUp();
    // The stored folder, filter and whether titles are shown.
    void restore();
    // The user chose filter 1 (*.gb), 2 (*.gbc), 3 (all) or 4 (*.zip): stored and applied.
    void chooseFilter(int stored);
    // The filter in force (all, 3, until one is applied).
    int filter() const { return m_filter; }
    // Reads the stored folder again and lists it.
    void refresh();
    // Lists the folder again.
    void refill();
    // Lists the folder of a ROM or archive given from outside (its full path) and selects it,
    // showing every kind of ROM when the filter in force hides it; the folder and the filter are
    // not stored. False when the file is not listed even so (it is no ROM nor archive).
    bool showFile(const QString &path);
    // Shows catalogue titles in the list, or file names; stored. Returns whether the selected
    // file changed.
    bool showTitles(bool shows);
    void showCount();

    static constexpr const char16_t *DesignedMask = u"*.gb;*.zip;*.gbc";

private:
    void applyFilter(int stored);

    AppContext &m_context;
    RomListView &m_list;
    std::function<void(const QString &)> m_showCount;
    int m_filter = 3;
};
