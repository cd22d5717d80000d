#pragma once
// The bands the runner's level ends must lie in, and the line the playtest prints for a runner
// level. For each runner level file (and the runner's endless track, infinite.json) the band
// holds the number the run ends with (when the level-complete panel opens) and the cash the level
// banks when the multiplier panel is turned down. They live in one text file beside the runner's
// levels (levels/runner/bands.txt), a line per level:
//
//     # level file           end number     cash on a decline
//     01-first-run.json       20   40        20   40
//
// `#` starts a comment; blank lines are skipped. A runner level played without a band, or whose
// end lies outside it, fails.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/result_line.h"

namespace playtest {

struct RunnerBand {
    std::string file;  ///< the level's file name, "01-first-run.json"
    std::int64_t numberLow = 0, numberHigh = 0;
    std::int64_t cashLow = 0, cashHigh = 0;
};

struct RunnerBands {
    std::vector<RunnerBand> levels;
    /// The band of the level file `file` (a path or a bare name: its last part counts).
    const RunnerBand* find(std::string_view file) const;
};

struct RunnerBandsLoad {
    std::optional<RunnerBands> bands;
    std::string error;  ///< names the file and the line; empty when `bands` is set
};

/// Reads the bands held in `text`, naming it `label` in errors.
RunnerBandsLoad parseRunnerBands(std::string_view text, std::string_view label);
RunnerBandsLoad loadRunnerBands(const std::filesystem::path& file);
/// Where the shipped bands lie: beside the runner's levels in the build's data folder.
std::filesystem::path runnerBandsFile();

/// Why a played runner level does not pass, a phrase each: it did not complete, it has no band,
/// or its end number or cash lies outside the band. Empty: it passes.
std::vector<std::string> runnerFaults(const LevelResult& result, const RunnerBand* band);

/// `runner level 3  completed  41.2 s  number 512  cash 512  ...` (`runner endless` for the endless
/// track), then `  too easy: won without steering` when `straightWon`, then each fault.
std::string runnerLine(const LevelResult& result, bool endless, bool straightWon,
                       const std::vector<std::string>& faults);

}  // namespace playtest
