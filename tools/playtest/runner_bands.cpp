/*
 * Weighs a played runner level against its band and words the verdict. runnerFaults builds the
 * list of reasons and runnerLine prints that list without weighing again, so the result and faults
 * given to it must belong to the same run.
 */
#include "playtest/runner_bands.h"

#include <fmt/format.h>

#include "content/levels/level_file.h"

namespace playtest {
namespace {

// Both ends belong to the band: for 400-600, a number of 600 gives none and 601 gives "number 601
// above 600".
std::optional<std::string> outside(std::int64_t value, const Band& band, std::string_view what) {
    if (value < band.low) return fmt::format("{} {} below {}", what, value, band.low);
    if (value > band.high) return fmt::format("{} {} above {}", what, value, band.high);
    return std::nullopt;
}

}  // namespace

std::filesystem::path runnerBandsFile() {
    return std::filesystem::path(content::runnerLevelFolder()) / "bands.txt";
}

std::vector<std::string> runnerFaults(const LevelResult& result, const LevelBand* band) {
    const RunResult& run = result.run;
    std::vector<std::string> out;
    if (run.outcome != Outcome::Completed)
        out.push_back(run.reason.empty() ? std::string(outcomeName(run.outcome)) : run.reason);
    // A failed run without a band reports both faults, its own reason first.
    if (!band) {
        out.emplace_back("no band");
        return out;
    }
    if (run.outcome != Outcome::Completed) return out;  // nothing was banked to weigh
    std::int64_t number = run.numberAtPanel.value_or(run.number);
    if (auto f = outside(number, band->number, "number")) out.push_back(*f);
    if (auto f = outside(run.cashBanked, band->cash, "cash")) out.push_back(*f);
    return out;
}

std::string runnerLine(const LevelResult& result, bool endless, bool straightWon,
                       const std::vector<std::string>& faults) {
    const RunResult& run = result.run;
    // The first fault goes in the brackets and the loop below starts at 1 for the rest, so the
    // order in which runnerFaults pushes them decides which one leads.
    std::string outcome = faults.empty() ? "completed" : "failed (" + faults.front() + ")";
    std::string line =
        fmt::format("runner {}  {}  {:.1f} s  number {}  cash {}",
                    endless ? std::string("endless") : fmt::format("level {}", result.level), outcome,
                    run.seconds, run.numberAtPanel.value_or(run.number), run.cashBanked);
    for (std::size_t i = 1; i < faults.size(); ++i) line += "  " + faults[i];
    if (straightWon) line += "  too easy: won without steering";
    return line;
}

}  // namespace playtest
