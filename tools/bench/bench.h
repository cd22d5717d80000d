#pragma once
// The benchmarks that `make bench` runs. Each prints one line `NAME: VALUE UNIT (details)`;
// figures are CPU time of the main thread, headless, start-up excluded. Comparison lines
// (`A/B: ratio (target at most N)`) follow the figures they compare.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace bench {

/// CPU seconds the calling thread has used.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// What one figure hands to a later one: the level is compared with the barrage, and the
/// playtest's plays of the level give both the level and the memory line.
struct Results {
    std::optional<double> barrageMicros;  ///< us of main-thread CPU per barrage frame
    std::optional<double> clashMicros;    ///< us of main-thread CPU per clash frame (the median)
    bool playtestRan = false;
    std::string levelLine;   ///< the first play's, as the playtest printed it; empty when missing
    std::string memoryLine;  ///< the play that needed the most's; empty when missing
    std::vector<std::vector<double>> levelFrameTimes;  ///< us, each play's frames in order
    std::string playtestProblem;                       ///< why the playtest gave no figures, when it did not
    long floorPeakKiB = 0;                             ///< the bare window's peak resident set, once measured
};

/// Spawns the bare window once (timed as the game is) and returns its peak resident set in KiB;
/// 0 when it did not answer.
long floorWindowPeakKiB();

/// `A/B: ratio (target at most N)`, the line that follows a figure with a target.
void printRatio(const char* name, double ratio, double targetAtMost);

/// One run of a workload: main-thread CPU per frame and what it counted.
struct FloorFigure {
    double micros = 0;  ///< us per 1/60 s frame
    int shots = 0, hits = 0;
};

/// The physics floors: the barrage's and the clash's workloads straight on Bullet, `frames`
/// frames of 1/60 s after their first step. The clash's hits are its contact enters.
FloorFigure barrageFloor(int frames);
FloorFigure clashFloor(int frames);

/// The median of a few runs (sorts `runs`).
double median(std::vector<double>& runs);

}  // namespace bench
