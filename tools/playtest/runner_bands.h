#pragma once
// The runner's bands and the line the playtest prints for a runner level. The bands are read as
// the shooting run's are (bands.h), from one text file beside the runner's levels
// (levels/runner/bands.txt, the runner's endless track under infinite.json): the number the run
// ends with when the level-complete panel opens, and the cash the level banks when the multiplier
// panel is turned down. A runner level played without a band, or whose end lies outside it, fails.

#include <filesystem>
#include <string>
#include <vector>

#include "playtest/bands.h"
#include "playtest/result_line.h"

namespace playtest {

/// Where the shipped bands lie: beside the runner's levels in the build's data folder.
std::filesystem::path runnerBandsFile();

/// Why a played runner level does not pass, a phrase each: it did not complete, it has no band,
/// or its end number or cash lies outside the band. Empty: it passes.
std::vector<std::string> runnerFaults(const LevelResult& result, const LevelBand* band);

/// `runner level 3  completed  41.2 s  number 512  cash 512  ...` (`runner endless` for the endless
/// track), then `  too easy: won without steering` when `straightWon`, then each fault.
std::string runnerLine(const LevelResult& result, bool endless, bool straightWon,
                       const std::vector<std::string>& faults);

}  // namespace playtest
