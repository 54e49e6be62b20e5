// Filling the ROM list, side by side with a plain baseline on the same folder: readdir, a
// case-insensitive match of the three suffixes and a case-insensitive sort. Folders of 1,000,
// 20,000 and 100,000 files (or the sizes given), a quarter of which do not match. Also the
// title bytes of every file, read by our header reader and by a plain read.
//   build/bench/bench_romfolder [files...]
#include "BenchFigures.h"
#include "core/mainwindow/RomListModel.h"
#include "core/titles/CartridgeHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <strings.h>

#include <cstring>
#include <dirent.h>

namespace {

// Names like a real collection: tags, brackets, capitals, and files that are no ROMs.
bool makeFolder(const QString &folder, int count)
{
    QByteArray rom(0x150, '\0');
    rom.replace(0x134, 6, "TETRIS");
    const char *extensions[] = {"gb", "gbc", "zip", "GB", "sav", "Zip", "txt", "GBC"};
    const char *tags[] = {"(U) [!]", "(E)", "(J) [C]", "(S)"};
    for (int i = 0; i < count; ++i) {
        QFile f(folder
            + QStringLiteral("/Game %1 %2.%3")
                  .arg((i * 7919) % count)
                  .arg(QLatin1String(tags[i % 4]), QLatin1String(extensions[i % 8])));
        if (!f.open(QIODevice::WriteOnly) || f.write(rom) != rom.size())
            return false;
    }
    return true;
}

bool endsWithNoCase(const char *name, size_t length, const char *suffix, size_t suffixLength)
{
    return length >= suffixLength && ::strcasecmp(name + length - suffixLength, suffix) == 0;
}

std::vector<std::string> baselineList(const QByteArray &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *e = ::readdir(dir)) {
        if (e->d_type != DT_REG)
            continue;
        const size_t length = std::strlen(e->d_name);
        if (endsWithNoCase(e->d_name, length, ".gb", 3) || endsWithNoCase(e->d_name, length, ".gbc", 4)
            || endsWithNoCase(e->d_name, length, ".zip", 4))
            names.emplace_back(e->d_name, length);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(),
        [](const std::string &a, const std::string &b) { return ::strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {1000, 20000, 100000};

    for (const int count : sizes) {
        QTemporaryDir dir;
        if (!makeFolder(dir.path(), count))
            return 1;
        RomListModel model;
        model.setMask(QStringLiteral("*.gb;*.gbc;*.zip"));
        model.setFolder(dir.path());
        size_t listed = 0;
        const int runs = count <= 1000 ? 41 : count <= 20000 ? 15 : 7;
        const auto [ours, baseline] = Bench::sideBySide(
            runs, [&] { model.fill(); },
            [&] { listed = baselineList(QFile::encodeName(dir.path())).size(); });
        if (listed != size_t(model.count())) {
            std::printf("different counts: ours %d, baseline %zu\n", model.count(), listed);
            return 1;
        }
        const QByteArray what = QByteArray("list fill, ") + QByteArray::number(count) + " files";
        Bench::report(what.constData(), ours, baseline, "ms", 2.0);

        if (count > 20000)
            continue;
        qsizetype total = 0;
        const auto [oursTitles, baselineTitles] = Bench::sideBySide(
            3,
            [&] {
                for (int i = 0; i < model.count(); ++i)
                    total += CartridgeHeader::title(model.fullPath(i)).size();
            },
            [&] {
                for (int i = 0; i < model.count(); ++i) {
                    QFile f(model.fullPath(i));
                    if (f.open(QIODevice::ReadOnly) && f.seek(0x134))
                        total += f.read(16).size();
                }
            });
        const QByteArray titles = QByteArray("read titles, ") + QByteArray::number(model.count()) + " ROMs";
        Bench::report(titles.constData(), oursTitles, baselineTitles, "ms", 2.0);
    }
    return 0;
}
