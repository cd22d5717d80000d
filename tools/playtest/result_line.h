#pragma once
// The lines the playtest prints: the one result line a child process writes for its level (read
// back by the parent), the line a person reads for each level, and the benchmark's figures.
//
// A child's line is `result level=N endless=0|1 strategy=S outcome=O seconds=F number=I panel=I|none
// cash=I mult=I hearts=I shots=I steered=0|1 frames=I file=PATH finale=KIND reason=TEXT`; the
// finale is empty when the run never reached it, and the reason runs to the end of the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/bot.h"

namespace playtest {

struct LevelBand;

struct LevelResult {
    int level = 0;         ///< 1-based
    bool endless = false;  ///< the endless track, played after the levels
    Strategy strategy = Strategy::Player;
    RunResult run;
};

std::string childLine(const LevelResult& result);
/// The result read back from a child's output; none when no line of it is a result line.
std::optional<LevelResult> parseChildLine(std::string_view output);

/// `level 3  completed (bricks-wall)  41.2 s  number 512 in 400-600  cash 2048 in 1600-2400
/// hearts lost 1  shots 820` (the number the run ended with, before a claimed multiplier; the
/// cash band multiplied with it), then `  outside its band: ...` or `  no band` when the level
/// has none, and `  too easy: won without steering` when `straightWon`. A run that banked before
/// its finale reads `failed (stopped before the finale)`.
std::string humanLine(const LevelResult& result, bool straightWon, const LevelBand* band = nullptr);

/// One line for a level played from several starts (the start tap `startDelayFrames` later each
/// time): `level 3  completed (bricks-wall) at 6 of 6 starts  41.2-43.0 s  number 280-310 in
/// 250-500  cash 1120-1240 in 1000-2000 at x4  hearts lost 0-1  shots 29-31`, each figure the
/// spread over the runs that banked, then `  start +2: number 240 below 250; start +4: cutter`
/// for every run that does not pass, `  no band`, and `  too easy: won without steering`. A level
/// passes only when every start passes.
std::string spreadLine(const std::vector<LevelResult>& starts, const std::vector<int>& delays,
                       bool straightWon, const LevelBand* band = nullptr);

/// `level: <us> us/frame (<frames> frames; worst <us> us)`: the median of the frame times; `name`
/// in place of `level` for another figure of the same kind (`runner level`).
std::string benchLine(const std::vector<double>& frameMicros, std::string_view name = "level");
/// `memory: <MiB> MiB` from a peak resident size in kibibytes.
std::string memoryLine(long peakKiB);

}  // namespace playtest
