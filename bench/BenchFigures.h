#pragma once

// Timing helpers shared by the benchmark programs: several runs, median, min and max, and the
// line that compares our code with its baseline.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace Bench {

struct Figures
{
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Figures figuresOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// Runs ours and the baseline alternately, so both see the same load; times in milliseconds.
inline std::pair<Figures, Figures> sideBySide(
    int runs, const std::function<void()> &ours, const std::function<void()> &baseline)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        ours();
        a.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        baseline();
        b.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return {figuresOf(a), figuresOf(b)};
}

// Without a goal (0), the line only shows the ratio.
inline void report(
    const char *what, const Figures &ours, const Figures &baseline, const char *unit, double goal = 0)
{
    const double ratio = ours.median / baseline.median;
    std::printf("%-34s ours %9.2f %s (min %9.2f, max %9.2f)  baseline %9.2f %s (min %9.2f, max %9.2f)  "
                "ratio %.2f",
        what, ours.median, unit, ours.min, ours.max, baseline.median, unit, baseline.min, baseline.max, ratio);
    if (goal > 0)
        std::printf(" (goal <= %.1f: %s)", goal, ratio <= goal ? "met" : "NOT met");
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace Bench
