#pragma once
// The bands a level's end must lie in: for each level file, the number the run ends with (when the
// level-end panel opens, before any claimed multiplier) and the cash it banks when the needle is
// declined. A claim the advert paid multiplies both ends of the cash band by the needle's
// multiplier; the levels keep their numbers low enough that the bank takes the product whole.
//
// The bands are one text file beside the levels (levels/bands.txt), a line per level:
//
//     # level file           end number     cash on a decline
//     01-first-shots.json    150  300       150  300
//
// `#` starts a comment; blank lines are skipped. A level the playtest plays without a band, or
// whose end lies outside it, fails.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/result_line.h"

namespace playtest {

struct Band {
    std::int64_t low = 0, high = 0;  ///< both ends included
    bool holds(std::int64_t value) const { return value >= low && value <= high; }
};

struct LevelBand {
    std::string file;  ///< the level's file name, "01-first-shots.json"
    Band number;       ///< the run's end number
    Band cash;         ///< cash banked on a decline
};

struct Bands {
    std::vector<LevelBand> levels;
    /// The band of the level file `file` (a path or a bare name: its last part counts).
    const LevelBand* find(std::string_view file) const;
};

struct BandsLoad {
    std::optional<Bands> bands;
    std::string error;  ///< names the file and the line; empty when `bands` is set
};

/// Reads the bands held in `text`, naming it `label` in errors.
BandsLoad parseBands(std::string_view text, std::string_view label);
BandsLoad loadBands(const std::filesystem::path& file);
/// Where the shipped bands lie: beside the levels in the build's data folder.
std::filesystem::path bandsFile();

/// Why a played level does not pass, a phrase each: it did not bank, it stopped before its
/// finale, it has no band, or its number or cash lies outside the band. Empty: it passes.
std::vector<std::string> faults(const LevelResult& result, const LevelBand* band);

}  // namespace playtest
