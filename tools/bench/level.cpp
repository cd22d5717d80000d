// level and memory: the playtest's bot plays level 1 of the real game headless (`--level 1
// --bench --starts 1 --no-easy-check`, alone, in the playtest's own process) and prints a
// per-frame figure and the memory the run needed; these forward its two lines and compare the
// frame with the barrage. runner level: the playtest plays the number runner's level 1 the same
// way (`--runner-level 1`), in a process of its own, and its frame line is forwarded.
//
// Each run is played three times, one play after another. The frame line is the first play's;
// the worst/median figure weighs each frame at its fastest over the plays (frame_plays.h), and
// the memory line is the play that needed the most.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bench.h"
#include "bench/frame_plays.h"
#include "temp_folder.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kPlays = 3;

bool startsWith(const std::string& line, std::string_view prefix) { return line.rfind(prefix, 0) == 0; }

/// What the plays of one run printed: every line, the exit status and the frame times of each.
struct Play {
    std::vector<std::string> lines;
    int status = -1;
    std::vector<double> frameTimes;
};

/// Plays the playtest with `arguments` `kPlays` times, one after another; none when it is not built
/// or could not be started (`problem` says which).
std::vector<Play> playTimes(const std::string& arguments, std::string& problem) {
    const std::string binary = ARDENTFALL_PLAYTEST;  // empty when the build has no playtest
    if (binary.empty() || !fs::exists(binary)) {
        problem = "the playtest is not built";
        return {};
    }
    tools::TempFolder folder("ardentfall-bench-plays");
    std::vector<Play> plays;
    for (int i = 0; i < kPlays; ++i) {
        const fs::path times = folder / ("play-" + std::to_string(i) + ".txt");
        const std::string command =
            "'" + binary + "' " + arguments + " --frame-times '" + times.string() + "' 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (!out) {
            problem = "the playtest could not be started";
            return {};
        }
        Play play;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out)) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            play.lines.push_back(std::move(line));
        }
        play.status = pclose(out);
        play.frameTimes = readFrameTimes(times);
        plays.push_back(std::move(play));
    }
    return plays;
}

std::string lineStarting(const Play& play, std::string_view prefix) {
    for (const std::string& line : play.lines)
        if (startsWith(line, prefix)) return line;
    return {};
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

/// The line of the frames at their fastest and the worst/median figure. When the plays cannot be
/// weighed together, the figure is the first play's and the line says why.
void printWorstOverMedian(const std::vector<std::vector<double>>& times, std::string_view name,
                          const FrameFigures& first) {
    const std::string ratioName = std::string(name) + " worst/median";
    if (std::optional<FastestFrames> f = fastestOverPlays(times); f && f->median > 0) {
        std::printf("%.*s at its fastest of %d plays: %.0f us/frame (%zu frames; worst %.0f us, frame %zu)\n",
                    int(name.size()), name.data(), kPlays, f->median, f->frames, f->worst, f->worstFrame);
        printRatio(ratioName.c_str(), f->worst / f->median, 3);
        return;
    }
    std::string lengths;
    for (const std::vector<double>& t : times)
        lengths += (lengths.empty() ? "" : ", ") + std::to_string(t.size());
    std::printf(
        "%.*s at its fastest of %d plays: not weighed (frames per play: %s); the first play's figure\n",
        int(name.size()), name.data(), kPlays, lengths.c_str());
    printRatio(ratioName.c_str(), first.worst / first.median, 3);
}

/// Plays the shooting level once per process; the level and the memory figure share the plays.
void runLevelPlays(Results& results) {
    if (results.playtestRan) return;
    results.playtestRan = true;
    // Its other lines (the level's result, the pass count) and its log are not figures, so the
    // level's other starts and its straight check, which the playtest would play after the
    // measured run, are left out.
    std::vector<Play> plays =
        playTimes("--level 1 --bench --starts 1 --no-easy-check", results.playtestProblem);
    if (plays.empty()) return;
    results.levelLine = lineStarting(plays.front(), "level: ");
    double most = -1;
    for (const Play& play : plays) {
        results.levelFrameTimes.push_back(play.frameTimes);
        std::string line = lineStarting(play, "memory: ");
        double mib = 0;
        if (std::sscanf(line.c_str(), "memory: %lf MiB", &mib) == 1 && mib > most) {
            most = mib;
            results.memoryLine = line;
        }
    }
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

void level(Results& results) {
    runLevelPlays(results);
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
    printWorstOverMedian(results.levelFrameTimes, "level", *f);
}

void runnerLevel(Results&) {
    std::string problem;
    std::vector<Play> plays = playTimes("--runner-level 1 --bench", problem);
    if (plays.empty()) {
        std::printf("runner level: not measured (%s)\n", problem.c_str());
        return;
    }
    for (const Play& play : plays) {
        if (lineStarting(play, "runner level: ").empty()) {
            std::printf("runner level: not measured (the playtest printed no figure)\n");
            return;
        }
        if (play.status != 0) {
            // A run that did not reach its bank is no figure of the level's frames.
            std::printf("runner level: not measured (the run did not complete: %s)\n",
                        lineStarting(play, "runner level ").c_str());  // "runner level 1  completed ..."
            return;
        }
    }
    const std::string frameLine = lineStarting(plays.front(), "runner level: ");
    std::printf("%s\n", frameLine.c_str());
    std::vector<std::vector<double>> times;
    for (const Play& play : plays) times.push_back(play.frameTimes);
    if (std::optional<FrameFigures> f = readFrameLine(frameLine, "runner level"))
        printWorstOverMedian(times, "runner level", *f);
}

void memory(Results& results) {
    runLevelPlays(results);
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
