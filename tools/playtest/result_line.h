#pragma once
// The lines the playtest prints: the one result line a child process writes for its level (read
// back by the parent), the line a person reads for each level, and the benchmark's figures.
//
// A child's line is `result level=N strategy=S outcome=O seconds=F number=I cash=I hearts=I
// shots=I steered=0|1 frames=I reason=TEXT`; the reason runs to the end of the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/bot.h"

namespace playtest {

struct LevelResult {
    int level = 0;  ///< 1-based
    Strategy strategy = Strategy::Player;
    RunResult run;
};

std::string childLine(const LevelResult& result);
/// The result read back from a child's output; none when no line of it is a result line.
std::optional<LevelResult> parseChildLine(std::string_view output);

/// `level 3  completed  41.2 s  number 512  cash 1536  hearts lost 1  shots 820`, and
/// `  too easy: won without steering` when `straightWon`.
std::string humanLine(const LevelResult& result, bool straightWon);

/// `level: <us> us/frame (<frames> frames; worst <us> us)`: the median of the frame times; `name`
/// in place of `level` for another figure of the same kind (`runner level`).
std::string benchLine(const std::vector<double>& frameMicros, std::string_view name = "level");
/// `memory: <MiB> MiB` from a peak resident size in kibibytes.
std::string memoryLine(long peakKiB);

}  // namespace playtest
