// level and memory: the playtest's bot plays level 1 of the real game headless (`--level 1
// --bench --starts 1 --no-easy-check`, alone, in the playtest's own process) and prints a
// per-frame figure and the memory the run needed; these forward its two lines and compare the
// frame with the barrage. runner level: the playtest plays the number runner's level 1 the same
// way (`--runner-level 1`), in a process of its own, and its frame line is forwarded.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bench.h"

namespace bench {
namespace {

bool startsWith(const std::string& line, std::string_view prefix) { return line.rfind(prefix, 0) == 0; }

/// Runs the playtest once per process; later calls reuse what it printed.
void runPlaytest(Results& results) {
    if (results.playtestRan) return;
    results.playtestRan = true;
    const std::string binary = ARDENTFALL_PLAYTEST;  // empty when the build has no playtest
    if (binary.empty() || !std::filesystem::exists(binary)) {
        results.playtestProblem = "the playtest is not built";
        return;
    }
    // Its other lines (the level's result, the pass count) and its log are not figures, so the
    // level's other starts and its straight check, which the playtest would play after the
    // measured run, are left out.
    const std::string command = "'" + binary + "' --level 1 --bench --starts 1 --no-easy-check 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) {
        results.playtestProblem = "the playtest could not be started";
        return;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (startsWith(line, "level: ")) results.levelLine = line;
        if (startsWith(line, "memory: ")) results.memoryLine = line;
    }
    pclose(out);
    if (results.levelLine.empty() && results.memoryLine.empty())
        results.playtestProblem = "the playtest printed no figures";
}

}  // namespace

void printRatio(const char* name, double ratio, double targetAtMost) {
    std::printf("%s: %.2f (target at most %g)\n", name, ratio, targetAtMost);
}

double median(std::vector<double>& runs) {
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? 0 : runs[runs.size() / 2];
}

/// The median and the worst frame of a `NAME: <us> us/frame (<n> frames; worst <us> us)` line.
struct FrameFigures {
    double median = 0, worst = 0;
};

std::optional<FrameFigures> readFrameLine(const std::string& line, std::string_view name) {
    if (!startsWith(line, std::string(name) + ": ")) return std::nullopt;
    FrameFigures f;
    int frames = 0;
    if (std::sscanf(line.c_str() + name.size(), ": %lf us/frame (%d frames; worst %lf us)", &f.median,
                    &frames, &f.worst) != 3 ||
        f.median <= 0)
        return std::nullopt;
    return f;
}

void level(Results& results) {
    runPlaytest(results);
    if (results.levelLine.empty()) {
        std::printf("level: not measured (%s)\n",
                    results.playtestProblem.empty() ? "no level line" : results.playtestProblem.c_str());
        return;
    }
    std::printf("%s\n", results.levelLine.c_str());
    std::optional<FrameFigures> f = readFrameLine(results.levelLine, "level");
    if (!f) {
        std::printf("level/barrage: not compared (the level line does not read as figures)\n");
        return;
    }
    if (results.barrageMicros && *results.barrageMicros > 0)
        printRatio("level/barrage", f->median / *results.barrageMicros, 1);
    else
        std::printf("level/barrage: not compared (the barrage did not run)\n");
    printRatio("level worst/median", f->worst / f->median, 3);
}

void runnerLevel(Results&) {
    const std::string binary = ARDENTFALL_PLAYTEST;
    if (binary.empty() || !std::filesystem::exists(binary)) {
        std::printf("runner level: not measured (the playtest is not built)\n");
        return;
    }
    const std::string command = "'" + binary + "' --runner-level 1 --bench 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) {
        std::printf("runner level: not measured (the playtest could not be started)\n");
        return;
    }
    std::string frameLine, resultLine;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (startsWith(line, "runner level: ")) frameLine = line;
        if (startsWith(line, "runner level ")) resultLine = line;  // "runner level 1  completed ..."
    }
    const int status = pclose(out);
    if (frameLine.empty()) {
        std::printf("runner level: not measured (the playtest printed no figure)\n");
        return;
    }
    if (status != 0) {
        // A run that did not reach its bank is no figure of the level's frames.
        std::printf("runner level: not measured (the run did not complete: %s)\n", resultLine.c_str());
        return;
    }
    std::printf("%s\n", frameLine.c_str());
    if (std::optional<FrameFigures> f = readFrameLine(frameLine, "runner level"))
        printRatio("runner level worst/median", f->worst / f->median, 3);
}

void memory(Results& results) {
    runPlaytest(results);
    if (results.memoryLine.empty()) {
        std::printf("memory: not measured (%s)\n",
                    results.playtestProblem.empty() ? "no memory line" : results.playtestProblem.c_str());
        return;
    }
    std::printf("%s\n", results.memoryLine.c_str());
    if (results.floorPeakKiB == 0) results.floorPeakKiB = floorWindowPeakKiB();
    if (results.floorPeakKiB == 0) {
        std::printf("memory floor: failed (the bare window did not answer)\n");
        return;
    }
    double floorMiB = double(results.floorPeakKiB) / 1024.0, mib = 0;
    std::printf("memory floor: %.1f MiB (a bare window's peak)\n", floorMiB);
    if (std::sscanf(results.memoryLine.c_str(), "memory: %lf MiB", &mib) == 1)
        std::printf("memory-floor: %.1f MiB (target at most 40)\n", mib - floorMiB);
}

}  // namespace bench
