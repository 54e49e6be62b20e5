// Measures one keystroke of the find field: refiltering N entries (file name and catalogue
// title) with the folded index, and the whole keystroke in the ROM list (a real folder of N
// files, the list's model and view), beside a plain baseline that only ignores case
// (QString::contains with Qt::CaseInsensitive on the raw texts). Prints median, min and max of
// many runs, and the ratio ours / baseline. Goal: median <= 10 ms with 20,000 entries. Then the
// first key, whose index is built in the background: how long it holds the window (goal: no more
// than 200 ms) against building the index on the spot.
#include "BenchFigures.h"
#include "core/common/DataFolder.h"
#include "core/common/FileNames.h"
#include "core/common/ProgramFiles.h"
#include "core/common/TextSearch.h"
#include "core/titles/TitleCatalog.h"
#include "ui/mainwindow/RomListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <unistd.h>
#include <vector>

namespace {

struct Figures
{
    double median;
    double min;
    double max;
};

Figures measure(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

void report(const char *what, const Figures &ours, const Figures &baseline)
{
    std::printf("%-30s ours median %6.2f ms (min %6.2f, max %6.2f)   baseline median %6.2f ms   ratio %.2f\n",
        what, ours.median, ours.min, ours.max, baseline.median, ours.median / baseline.median);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;

    // Names and titles like a real collection: accents, capitals, brackets, three extensions.
    const QStringList words{u"Pokémon"_qs, u"Zelda"_qs, u"Super Mario"_qs, u"Ñandú"_qs, u"Tetris"_qs,
        u"Kirby's Dream Land"_qs, u"Mega Man"_qs, u"Castlevania"_qs, u"Metroid"_qs, u"Dr. Mario"_qs,
        u"Wario Land"_qs, u"Donkey Kong"_qs, u"Final Fantasy Adventure"_qs, u"Link's Awakening"_qs};
    const QStringList tags{u"(E)"_qs, u"(U) [!]"_qs, u"(J)"_qs, u"(S) [C][!]"_qs, u"(F)"_qs};
    const QStringList extensions{u".gb"_qs, u".gbc"_qs, u".zip"_qs};
    QList<TextSearch::FoldedIndex::Entry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString &word = words[i % words.size()];
        const QString name = QStringLiteral("%1 %2 %3%4")
                                 .arg(word)
                                 .arg(i)
                                 .arg(tags[i % tags.size()], extensions[i % extensions.size()]);
        // Two entries in three have a catalogue title.
        const QString title
            = i % 3 == 2 ? QString() : QStringLiteral("%1 edición %2").arg(word.toUpper()).arg(i);
        entries.append({name, title});
    }
    std::printf("%d entries\n", count);

    TextSearch::FoldedIndex index;
    const Figures build = measure(5, [&] { index.setEntries(entries); });
    std::printf("%-30s median %6.2f ms (min %6.2f, max %6.2f)\n", "build the folded index", build.median,
        build.min, build.max);

    // Typing "pokemon" one key at a time, then a query with an accent, a rare and an absent one.
    const QStringList queries{u"p"_qs, u"po"_qs, u"pok"_qs, u"poke"_qs, u"pokem"_qs, u"pokemo"_qs,
        u"pokemon"_qs, u"ÑANDU"_qs, u"link's"_qs, u"19999"_qs, u"xyzzy"_qs};
    const int runsPerQuery = 15;
    qsizetype found = 0;
    std::size_t next = 0;
    const int runs = int(queries.size()) * runsPerQuery;
    const Figures ours = measure(runs, [&] { found += index.find(queries[next++ % queries.size()]).size(); });
    next = 0;
    const Figures baseline = measure(runs, [&] {
        const QString &query = queries[next++ % queries.size()];
        QList<int> rows;
        for (int row = 0; row < entries.size(); ++row) {
            if (entries[row].fileName.contains(query, Qt::CaseInsensitive)
                || entries[row].title.contains(query, Qt::CaseInsensitive))
                rows.append(row);
        }
        found += rows.size();
    });
    report("one keystroke refilter", ours, baseline);
    std::printf("goal: median <= 10 ms: %s\n", ours.median <= 10.0 ? "met" : "NOT met");

    // The same in the ROM list: a folder of those files, titles from a catalogue file read as the
    // program reads it.
    QTemporaryDir folder;
    QFile catalogue(folder.filePath(ProgramFiles::TitleCatalog));
    if (!catalogue.open(QIODevice::WriteOnly))
        return 1;
    for (const auto &entry : std::as_const(entries)) {
        QFile file(folder.filePath(entry.fileName));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        if (!entry.title.isEmpty())
            catalogue.write(QStringLiteral("[%1]\r\nTitulo=%2\r\n")
                                .arg(FileNames::baseName(entry.fileName), entry.title)
                                .toUtf8());
    }
    catalogue.close();
    const DataFolder data(folder.path());
    RomListView list;
    list.resize(199, 236);
    list.show();
    list.model()->setTitleLookup([catalog = data.titleCatalog()](const QStringList &names) {
        return TitleCatalog::titlesOf(catalog, names);
    });
    list.setMask(u"*.gb;*.gbc;*.zip"_qs);
    list.setFolder(folder.path());
    QApplication::processEvents();
    std::printf("%d entries listed\n", list.count());
    // The catalogue as a user keeps it: settled, so its parsed copy is used (a file changed in the
    // last seconds is read again at every call).
    ::sleep(4);
    QApplication::processEvents();

    // The first key: how long the window is held by it, and how long until the rows show (the
    // index is built in the background); beside it the index built on the spot, which held the
    // window for all of it.
    RomListModel &model = *list.model();
    for (const bool titles : {false, true}) {
        list.setShowsTitles(titles);
        std::vector<double> held, answered, onTheSpot;
        for (int run = 0; run < 5; ++run) {
            list.setFindText(QString());
            model.refreshTitles();
            QElapsedTimer timer;
            timer.start();
            list.setFindText(u"p"_qs);
            held.push_back(double(timer.nsecsElapsed()) / 1e6);
            while (model.findPending())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            answered.push_back(double(timer.nsecsElapsed()) / 1e6);

            model.setBackgroundIndexFrom(std::numeric_limits<int>::max());
            list.setFindText(QString());
            model.refreshTitles();
            timer.restart();
            list.setFindText(u"p"_qs);
            onTheSpot.push_back(double(timer.nsecsElapsed()) / 1e6);
            model.setBackgroundIndexFrom(5000);
            found += list.count();
        }
        const Bench::Figures h = Bench::figuresOf(held), a = Bench::figuresOf(answered),
                             spot = Bench::figuresOf(onTheSpot);
        std::printf("first key, titles %-3s: window held median %6.2f ms (min %6.2f, max %6.2f), rows after "
                    "%6.2f ms; index on the spot held it %6.2f ms  ratio %.2f  goal held <= 200 ms: %s\n",
            titles ? "on" : "off", h.median, h.min, h.max, a.median, spot.median, h.median / spot.median,
            h.max <= 200 ? "met" : "NOT met");
    }
    list.setShowsTitles(false);
    while (model.findPending())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    next = 0;
    const Figures inList = measure(runs, [&] {
        list.setFindText(queries[next++ % queries.size()]);
        QApplication::processEvents();
        found += list.count();
    });
    report("one keystroke in the list", inList, baseline);
    std::printf("goal: median <= 10 ms: %s\n", inList.median <= 10.0 ? "met" : "NOT met");
    const Figures showTitles = measure(5, [&] {
        list.setShowsTitles(true);
        QApplication::processEvents();
        list.setShowsTitles(false);
        QApplication::processEvents();
    });
    std::printf("%-30s median %6.2f ms (min %6.2f, max %6.2f)\n", "titles on and off", showTitles.median,
        showTitles.min, showTitles.max);
    return found >= 0 ? 0 : 1;
}
