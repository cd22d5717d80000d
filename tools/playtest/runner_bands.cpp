#include "playtest/runner_bands.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "content/levels/level_file.h"

namespace playtest {
namespace {

constexpr std::size_t kMaxFileBytes = 1 << 16;  // a line per level: a few kilobytes at most

std::optional<std::int64_t> integer(std::string_view word) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

std::string_view lastPart(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> outside(std::int64_t value, std::int64_t low, std::int64_t high,
                                   std::string_view what) {
    if (value < low) return fmt::format("{} {} below {}", what, value, low);
    if (value > high) return fmt::format("{} {} above {}", what, value, high);
    return std::nullopt;
}

}  // namespace

const RunnerBand* RunnerBands::find(std::string_view file) const {
    std::string_view name = lastPart(file);
    for (const RunnerBand& band : levels)
        if (band.file == name) return &band;
    return nullptr;
}

RunnerBandsLoad parseRunnerBands(std::string_view text, std::string_view label) {
    RunnerBands bands;
    std::istringstream lines{std::string(text)};
    int lineNo = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNo;
        if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](std::string_view what) {
            return RunnerBandsLoad{std::nullopt, fmt::format("{}: line {}: {}", label, lineNo, what)};
        };
        if (w.size() != 5)
            return fail(fmt::format("expected a level file and four numbers, got {} words", w.size()));
        std::optional<std::int64_t> n[4];
        for (std::size_t i = 0; i < 4; ++i)
            if (!(n[i] = integer(w[i + 1])))
                return fail(fmt::format("\"{}\" is not a whole number of 0 or more", w[i + 1]));
        RunnerBand band{w[0], *n[0], *n[1], *n[2], *n[3]};
        if (band.numberLow > band.numberHigh || band.cashLow > band.cashHigh)
            return fail("a band's low end lies above its high end");
        if (bands.find(band.file)) return fail(fmt::format("a second band for {}", band.file));
        bands.levels.push_back(std::move(band));
    }
    return {std::move(bands), {}};
}

RunnerBandsLoad loadRunnerBands(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, fmt::format("{}: cannot be read: {}", file.string(), ec.message())};
    if (size > kMaxFileBytes)
        return {std::nullopt, fmt::format("{}: larger than {} bytes", file.string(), kMaxFileBytes)};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, fmt::format("{}: cannot be read", file.string())};
    return parseRunnerBands(text.str(), file.string());
}

std::filesystem::path runnerBandsFile() {
    return std::filesystem::path(content::runnerLevelFolder()) / "bands.txt";
}

std::vector<std::string> runnerFaults(const LevelResult& result, const RunnerBand* band) {
    const RunResult& run = result.run;
    std::vector<std::string> out;
    if (run.outcome != Outcome::Completed)
        out.push_back(run.reason.empty() ? std::string(outcomeName(run.outcome)) : run.reason);
    if (!band) {
        out.emplace_back("no band");
        return out;
    }
    if (run.outcome != Outcome::Completed) return out;  // nothing was banked to weigh
    std::int64_t number = run.numberAtPanel.value_or(run.number);
    if (auto f = outside(number, band->numberLow, band->numberHigh, "number")) out.push_back(*f);
    if (auto f = outside(run.cashBanked, band->cashLow, band->cashHigh, "cash")) out.push_back(*f);
    return out;
}

std::string runnerLine(const LevelResult& result, bool endless, bool straightWon,
                       const std::vector<std::string>& faults) {
    const RunResult& run = result.run;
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
