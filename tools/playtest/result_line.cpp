#include "playtest/result_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace playtest {
namespace {

std::optional<Outcome> outcomeFromName(std::string_view name) {
    for (Outcome o : {Outcome::Completed, Outcome::Failed, Outcome::TimedOut})
        if (name == outcomeName(o)) return o;
    return std::nullopt;
}

template <class T>
bool read(const std::map<std::string, std::string, std::less<>>& fields, std::string_view key, T& out) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<LevelResult> parseFields(std::string_view line) {
    std::map<std::string, std::string, std::less<>> fields;
    std::string_view rest = line.substr(std::string_view("result ").size());
    // The reason is last and may hold spaces.
    if (size_t r = rest.find("reason="); r != std::string_view::npos) {
        fields["reason"] = std::string(rest.substr(r + 7));
        rest = rest.substr(0, r);
    }
    std::istringstream words{std::string(rest)};
    for (std::string word; words >> word;)
        if (size_t eq = word.find('='); eq != std::string::npos)
            fields[word.substr(0, eq)] = word.substr(eq + 1);
    LevelResult result;
    RunResult& run = result.run;
    int steered = 0;
    bool ok = read(fields, "level", result.level) && read(fields, "seconds", run.seconds) &&
              read(fields, "number", run.number) && read(fields, "cash", run.cashBanked) &&
              read(fields, "hearts", run.heartsLost) && read(fields, "shots", run.shotsFired) &&
              read(fields, "steered", steered) && read(fields, "frames", run.frames);
    auto strategy = strategyFromName(fields["strategy"]);
    auto outcome = outcomeFromName(fields["outcome"]);
    if (!ok || !strategy || !outcome) return std::nullopt;
    result.strategy = *strategy;
    run.outcome = *outcome;
    run.steered = steered != 0;
    run.reason = fields["reason"];
    return result;
}

}  // namespace

std::string childLine(const LevelResult& r) {
    const RunResult& run = r.run;
    return fmt::format(
        "result level={} strategy={} outcome={} seconds={:.2f} number={} cash={} hearts={} shots={} "
        "steered={} frames={} reason={}",
        r.level, strategyName(r.strategy), outcomeName(run.outcome), run.seconds, run.number, run.cashBanked,
        run.heartsLost, run.shotsFired, run.steered ? 1 : 0, run.frames, run.reason);
}

std::optional<LevelResult> parseChildLine(std::string_view output) {
    while (!output.empty()) {
        size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (line.starts_with("result ")) return parseFields(line);
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string humanLine(const LevelResult& r, bool straightWon) {
    const RunResult& run = r.run;
    std::string outcome = run.outcome == Outcome::Completed  ? "completed"
                          : run.outcome == Outcome::TimedOut ? "failed (timed out)"
                                                             : fmt::format("failed ({})", run.reason);
    std::string line =
        fmt::format("level {}  {}  {:.1f} s  number {}  cash {}  hearts lost {}  shots {}", r.level, outcome,
                    run.seconds, run.number, run.cashBanked, run.heartsLost, run.shotsFired);
    if (straightWon) line += "  too easy: won without steering";
    return line;
}

std::string benchLine(const std::vector<double>& frameMicros, std::string_view name) {
    if (frameMicros.empty()) return fmt::format("{}: no frames", name);
    std::vector<double> sorted = frameMicros;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    return fmt::format("{}: {:.0f} us/frame ({} frames; worst {:.0f} us)", name, median, n, sorted.back());
}

std::string memoryLine(long peakKiB) { return fmt::format("memory: {:.1f} MiB", double(peakKiB) / 1024.0); }

}  // namespace playtest
