/*
 * Turns played levels into the text lines the playtest prints, and reads the child's line back.
 * childLine and parseFields are two halves of one format, so a key changed in one must change in
 * the other. humanLine and spreadLine take their verdicts from faults() and only word them.
 * Nothing is kept between calls.
 */
#include "playtest/result_line.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "playtest/bands.h"

namespace playtest {
namespace {

// Compares through outcomeName, so both directions share one spelling. Only the three outcomes
// listed are read back; with any other name parseFields refuses the line.
std::optional<Outcome> outcomeFromName(std::string_view name) {
    for (Outcome o : {Outcome::Completed, Outcome::Failed, Outcome::TimedOut})
        if (name == outcomeName(o)) return o;
    return std::nullopt;
}

// Succeeds only when the whole text is a number that fits T: 12x, an empty value and an overflow
// all return false. After 12x, out already holds 12, so look at the result first.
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
        // Cut off before the split into words, so that level=9 inside a reason cannot replace the
        // real field. 7 is the length of the key with its equals sign.
        fields["reason"] = std::string(rest.substr(r + 7));
        rest = rest.substr(0, r);
    }
    std::istringstream words{std::string(rest)};
    for (std::string word; words >> word;)
        if (size_t eq = word.find('='); eq != std::string::npos)
            fields[word.substr(0, eq)] = word.substr(eq + 1);
    LevelResult result;
    RunResult& run = result.run;
    int steered = 0, endless = 0;
    // The file, finale and panel are only checked for presence here, since an empty finale is
    // legal. endless and steered are read as ints because from_chars has no bool overload.
    bool ok = read(fields, "level", result.level) && read(fields, "endless", endless) &&
              read(fields, "seconds", run.seconds) && read(fields, "number", run.number) &&
              read(fields, "cash", run.cashBanked) && read(fields, "mult", run.multiplier) &&
              read(fields, "hearts", run.heartsLost) && read(fields, "shots", run.shotsFired) &&
              read(fields, "steered", steered) && read(fields, "frames", run.frames) &&
              fields.contains("file") && fields.contains("finale") && fields.contains("panel");
    if (ok && fields["panel"] != "none") {
        std::int32_t panel = 0;
        ok = read(fields, "panel", panel);
        run.numberAtPanel = panel;
    }
    auto strategy = strategyFromName(fields["strategy"]);
    auto outcome = outcomeFromName(fields["outcome"]);
    if (!ok || !strategy || !outcome) return std::nullopt;
    result.strategy = *strategy;
    run.outcome = *outcome;
    run.steered = steered != 0;
    result.endless = endless != 0;
    run.levelFile = fields["file"];
    run.finale = fields["finale"];
    run.reason = fields["reason"];
    return result;
}

}  // namespace

// The reason must stay last, because the parser takes everything after its key as one value.
// Seconds travel with two decimals, so 41.237 comes back as 41.24, and of the frame times in
// frameMicros only the count is sent.
std::string childLine(const LevelResult& r) {
    const RunResult& run = r.run;
    return fmt::format(
        "result level={} endless={} strategy={} outcome={} seconds={:.2f} number={} panel={} cash={} mult={} "
        "hearts={} shots={} steered={} frames={} file={} finale={} reason={}",
        r.level, r.endless ? 1 : 0, strategyName(r.strategy), outcomeName(run.outcome), run.seconds,
        run.number, run.numberAtPanel ? std::to_string(*run.numberAtPanel) : "none", run.cashBanked,
        run.multiplier, run.heartsLost, run.shotsFired, run.steered ? 1 : 0, run.frames, run.levelFile,
        run.finale, run.reason);
}

// Skips other output until the first line with the prefix, and that line decides: if it is
// malformed the answer is none, even when a good one follows.
std::optional<LevelResult> parseChildLine(std::string_view output) {
    while (!output.empty()) {
        size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (line.starts_with("result ")) return parseFields(line);
        // A last line without a newline ends the search. Going on would add 1 to npos, which wraps
        // to 0, and the loop would never advance.
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string humanLine(const LevelResult& r, bool straightWon, const LevelBand* band) {
    const RunResult& run = r.run;
    std::string outcome = run.outcome == Outcome::TimedOut    ? "failed (timed out)"
                          : run.outcome != Outcome::Completed ? fmt::format("failed ({})", run.reason)
                          : run.finale.empty()                ? "failed (stopped before the finale)"
                                                              : fmt::format("completed ({})", run.finale);
    auto within = [](const Band& b, int times) {
        std::string text = fmt::format(" in {}-{}", b.low * times, b.high * times);
        return times > 1 ? text + fmt::format(" at x{}", times) : text;
    };
    // A multiplier of 0 counts as 1; otherwise the printed cash band would collapse to 0-0.
    const int times = std::max(1, run.multiplier);
    std::string line =
        fmt::format("{}  {}  {:.1f} s  number {}{}  cash {}{}  hearts lost {}  shots {}",
                    r.endless ? std::string("endless") : fmt::format("level {}", r.level), outcome,
                    run.seconds, run.numberAtPanel.value_or(run.number), band ? within(band->number, 1) : "",
                    run.cashBanked, band ? within(band->cash, times) : "", run.heartsLost, run.shotsFired);
    std::vector<std::string> outside;
    // Picks out the band misses by how their phrase begins, so rewording those phrases in faults()
    // would drop them here.
    for (const std::string& fault : faults(r, band))
        if (fault.starts_with("number") || fault.starts_with("cash")) outside.push_back(fault);
    if (!band) line += "  no band";
    if (!outside.empty()) line += "  outside its band: " + fmt::format("{}", fmt::join(outside, ", "));
    if (straightWon) line += "  too easy: won without steering";
    return line;
}

std::string spreadLine(const std::vector<LevelResult>& starts, const std::vector<int>& delays,
                       bool straightWon, const LevelBand* band) {
    if (starts.empty()) return "no runs";
    // Level and endless are taken from the first run, so all the starts must be runs of one level.
    const LevelResult& first = starts.front();
    struct Spread {
        double low = 0, high = 0;
        bool any = false;
        void add(double v) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
        // Compares the rounded texts, not the values: 41.23 and 41.24 at one decimal both give
        // 41.2, which prints once. fmt::runtime is needed because the form is not a compile-time
        // constant.
        std::string text(const char* form) const {
            std::string a = fmt::format(fmt::runtime(form), low), b = fmt::format(fmt::runtime(form), high);
            return a == b ? a : a + "-" + b;
        }
    };
    Spread seconds, number, cash, hearts, shots;
    int banked = 0;
    std::optional<int> times;  ///< the claimed multiplier, when every banked run had the same
    bool mixedTimes = false;
    std::string finale;
    std::vector<std::string> failures;
    for (size_t i = 0; i < starts.size(); ++i) {
        const RunResult& run = starts[i].run;
        std::vector<std::string> why;
        for (const std::string& fault : faults(starts[i], band))
            if (fault != "no band") why.push_back(fault);
        if (!why.empty())
            failures.push_back(
                fmt::format("start +{}: {}", i < delays.size() ? delays[i] : int(i), fmt::join(why, ", ")));
        // A run that banked outside its band is already listed above and still counts here, so "at
        // 6 of 6 starts" can stand beside failures.
        if (run.outcome != Outcome::Completed || run.finale.empty()) continue;
        ++banked;
        finale = run.finale;
        seconds.add(run.seconds);
        number.add(double(run.numberAtPanel.value_or(run.number)));
        cash.add(run.cashBanked);
        hearts.add(run.heartsLost);
        shots.add(run.shotsFired);
        int m = std::max(1, run.multiplier);
        if (times && *times != m) mixedTimes = true;
        times = m;
    }
    std::string line = first.endless ? std::string("endless") : fmt::format("level {}", first.level);
    if (banked == 0) {
        line += fmt::format("  failed at every start ({} of them)", starts.size());
    } else {
        line += fmt::format("  completed ({}) at {} of {} starts  {} s  number {}", finale, banked,
                            starts.size(), seconds.text("{:.1f}"), number.text("{:.0f}"));
        if (band) line += fmt::format(" in {}-{}", band->number.low, band->number.high);
        line += fmt::format("  cash {}", cash.text("{:.0f}"));
        // Runs with different multipliers share no one factor, so the band is then shown
        // unmultiplied. With 4 in every banked run, a cash band of 250-500 reads 1000-2000 at x4.
        const int m = mixedTimes ? 1 : times.value_or(1);
        if (band) line += fmt::format(" in {}-{}", band->cash.low * m, band->cash.high * m);
        if (band && m > 1) line += fmt::format(" at x{}", m);
        line += fmt::format("  hearts lost {}  shots {}", hearts.text("{:.0f}"), shots.text("{:.0f}"));
    }
    if (!failures.empty()) line += "  " + fmt::format("{}", fmt::join(failures, "; "));
    if (!band) line += "  no band";
    if (straightWon) line += "  too easy: won without steering";
    return line;
}

// An even count takes the mean of the two middle values: 10, 12, 14 and 100 give a median of 13
// and a worst of 100. No frames must return early, as the indexing and back() need an element.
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
