#pragma once
// The benchmarks that `make bench` runs. Each prints one line `NAME: VALUE UNIT (details)`;
// figures are CPU time of the main thread, headless, start-up excluded. Comparison lines
// (`A/B: ratio (target at most N)`) follow the figures they compare.

#include <ctime>
#include <optional>
#include <string>

namespace bench {

/// CPU seconds the calling thread has used.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// What one figure hands to a later one: the level is compared with the barrage, and the
/// playtest's one run gives both the level and the memory line.
struct Results {
    std::optional<double> barrageMicros;  ///< us of main-thread CPU per barrage frame
    bool playtestRan = false;
    std::string levelLine, memoryLine;  ///< as the playtest printed them; empty when missing
    std::string playtestProblem;        ///< why the playtest gave no figures, when it did not
};

/// `A/B: ratio (target at most N)`, the line that follows a figure with a target.
void printRatio(const char* name, double ratio, double targetAtMost);

}  // namespace bench
