#include "ui/mainwindow/RomFolder.h"

#include "core/common/AppContext.h"
#include "core/common/DataFolder.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "ui/common/MenuMarks.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const QString Folders = u"directorios"_s;
const QString RomsKey = u"roms"_s;
const QString Configuration = u"Configuracion"_s;
const QString FilterKey = u"Troms"_s;
const QString ShowTitlesKey = u"MostrarTitulos"_s;

// The masks of the stored filter numbers 1 to 4.
constexpr const char16_t *Masks[] = {u"*.gb", u"*.gbc", u"*.gb;*.gbc;*.zip", u"*.zip"};

// The stored ROM folder, as stored (the program folder when none is).
QString storedFolder(const ProfileFile &settings, const QString &programFolder)
{
    return settings.readString(Folders, RomsKey, programFolder);
}

// The stored filter number, 1 to 4, or 0 when none is stored in that range.
int storedFilter(const ProfileFile &settings)
{
    const int stored = settings.readInteger(Configuration, FilterKey, 3);
    return stored >= 1 && stored <= 4 ? stored : 0;
}

} // namespace

RomFolder::RomFolder(
    AppContext &context, RomListView &list, FilterActions filters, QAction &showTitlesAction, QLabel &titleLabel,
    QLabel &countPanel)
    : m_context(context)
    , m_list(list)
    , m_filters(filters)
    , m_showTitlesAction(showTitlesAction)
    , m_titleLabel(titleLabel)
    , m_countPanel(countPanel)
{
    m_list.model()->setMask(QString::fromUtf16(DesignedMask));
}

void RomFolder::startUp()
{
    m_list.holdFills();
    try {
        restore();
        refresh();
    } catch (...) {
        m_list.releaseFills();
        throw;
    }
    m_list.releaseFills();
    showCount();
}

void RomFolder::restore()
{
    const ProfileFile settings = m_context.data.settings();
    const QString programFolder = m_context.data.path();
    const QString roms = storedFolder(settings, programFolder);
    if (QFileInfo(roms).isDir()) {
        m_list.setFolder(roms);
    } else {
        m_context.dialogs.message(m_context.captions.message(1) + roms + m_context.captions.message(2));
        m_list.setFolder(programFolder);
    }
    if (const int stored = storedFilter(settings))
        applyFilter(stored);
    const bool titles = settings.readBool(Configuration, ShowTitlesKey, false);
    m_showTitlesAction.setChecked(titles);
    m_list.setShowsTitles(titles);
}

bool RomFolder::showTitles(bool shows)
{
    const bool changed = m_list.setShowsTitles(shows);
    m_context.data.settings().writeBool(Configuration, ShowTitlesKey, shows);
    return changed;
}

void RomFolder::chooseFilter(int stored)
{
    m_context.data.settings().writeInteger(Configuration, FilterKey, stored);
    applyFilter(stored);
    m_titleLabel.clear();
}

void RomFolder::applyFilter(int stored)
{
    MenuMarks::markChosen(
        m_filters[size_t(stored - 1)], {m_filters[0], m_filters[1], m_filters[2], m_filters[3]});
    m_list.setMask(QString::fromUtf16(Masks[stored - 1]));
}

void RomFolder::refresh()
{
    m_list.setFolder(storedFolder(m_context.data.settings(), m_context.data.path()));
    m_list.fill();
}

void RomFolder::refill()
{
    m_list.fill();
}

void RomFolder::showCount()
{
    m_countPanel.setText(m_context.captions.message(22) + QString::number(m_list.count()));
}
