// Measures, side by side, our code and a plain baseline doing the same work on a folder of
// N ROMs: listing the folder (mask of three patterns, sorted) and reading the 16 title bytes
// of every file. Prints each time and the ratio ours / baseline.
#include "mainwindow/RomListModel.h"
#include "titles/CartridgeHeader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *what, double ours, double baseline)
{
    std::printf(
        "%-28s ours %8.2f ms   baseline %8.2f ms   ratio %.2f\n", what, ours, baseline, ours / baseline);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    QTemporaryDir dir;
    QByteArray rom(0x150, '\0');
    rom.replace(0x134, 6, "TETRIS");
    const char *extensions[] = {"gb", "gbc", "zip", "txt"};
    for (int i = 0; i < count; ++i) {
        QFile f(dir.path() + QStringLiteral("/Game %1.%2").arg(i).arg(QLatin1String(extensions[i % 4])));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(rom);
    }
    std::printf("%d files\n", count);

    qsizetype listed = 0;
    const double ours = bestOf(5, [&] {
        RomListModel model;
        model.setFollowsCurrentDirectory(false);
        model.setMask(QStringLiteral("*.gb;*.gbc;*.zip"));
        model.setFolder(dir.path());
        listed = model.count();
    });
    const double baseline = bestOf(5, [&] {
        QStringList names
            = QDir(dir.path())
                  .entryList({QStringLiteral("*.gb"), QStringLiteral("*.gbc"), QStringLiteral("*.zip")},
                      QDir::Files | QDir::Hidden, QDir::NoSort);
        std::sort(names.begin(), names.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        listed = names.size();
    });
    report("list folder", ours, baseline);

    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    qsizetype total = 0;
    const double oursTitles = bestOf(3, [&] {
        for (const QString &name : files)
            total += CartridgeHeader::title(dir.path() + u'/' + name).size();
    });
    const double baselineTitles = bestOf(3, [&] {
        for (const QString &name : files) {
            QFile f(dir.path() + u'/' + name);
            if (f.open(QIODevice::ReadOnly) && f.seek(0x134))
                total += f.read(16).size();
        }
    });
    report("read titles", oursTitles, baselineTitles);
    std::printf(
        "(%lld listed, %lld title bytes)\n", static_cast<long long>(listed), static_cast<long long>(total));
    return 0;
}
