/*
 * Reads the ranges a level's end must fall in and weighs a played level against them. loadBands
 * checks the file's size, reads it whole and hands the text to parseBands, which stops at the
 * first bad line, so a caller gets either the full table or an error, not a part of it. The caller
 * then looks a level up with Bands::find and passes the result, null included, to faults. Nothing
 * is kept between calls.
 */
#include "playtest/bands.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "content/levels/level_file.h"

namespace playtest {
namespace {

constexpr std::size_t kMaxFileBytes = 1 << 16;  // a line per level: a few kilobytes at most

// The whole word has to be used up: "12x" stops at the x and is refused, as are "-3", "+3" and a
// number too large for 64 bits.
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

// Expects a value outside the band; one inside it would be worded as above.
std::string where(const Band& band, std::int64_t value, std::string_view what) {
    return value < band.low ? fmt::format("{} {} below {}", what, value, band.low)
                            : fmt::format("{} {} above {}", what, value, band.high);
}

}  // namespace

// Only the argument is cut to its last part, so the table must hold bare file names. The pointer
// leads into levels and is good only until that vector changes.
const LevelBand* Bands::find(std::string_view file) const {
    std::string_view name = lastPart(file);
    for (const LevelBand& band : levels)
        if (band.file == name) return &band;
    return nullptr;
}

BandsLoad parseBands(std::string_view text, std::string_view label) {
    Bands bands;
    std::istringstream lines{std::string(text)};
    int lineNo = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so errors give the line an editor
        // shows.
        ++lineNo;
        if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting at white space also drops the carriage return of a Windows line ending, which
        // the binary read in loadBands leaves in.
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](std::string_view what) {
            return BandsLoad{std::nullopt, fmt::format("{}: line {}: {}", label, lineNo, what)};
        };
        if (w.size() != 5)
            return fail(fmt::format("expected a level file and four numbers, got {} words", w.size()));
        LevelBand band;
        band.file = w[0];
        std::optional<std::int64_t> n[4];
        for (int i = 0; i < 4; ++i)
            if (!(n[i] = integer(w[std::size_t(i) + 1])))
                return fail(fmt::format("\"{}\" is not a whole number of 0 or more", w[std::size_t(i) + 1]));
        band.number = {*n[0], *n[1]};
        band.cash = {*n[2], *n[3]};
        if (band.number.low > band.number.high || band.cash.low > band.cash.high)
            return fail("a band's low end lies above its high end");
        // Checked before the band is added, or it would find itself. find returns the first match,
        // so a second entry would otherwise go unused without notice.
        if (bands.find(band.file)) return fail(fmt::format("a second band for {}", band.file));
        bands.levels.push_back(std::move(band));
    }
    // A text without any entries gives an empty table, not an error.
    return {std::move(bands), {}};
}

BandsLoad loadBands(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, fmt::format("{}: cannot be read: {}", file.string(), ec.message())};
    // Checked before reading, so an oversized file is not pulled into memory.
    if (size > kMaxFileBytes)
        return {std::nullopt, fmt::format("{}: larger than {} bytes", file.string(), kMaxFileBytes)};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Also catches a file that did not open. An empty file passes, as copying nothing marks the
    // output stream as failed, not this one.
    if (!in) return {std::nullopt, fmt::format("{}: cannot be read", file.string())};
    return parseBands(text.str(), file.string());
}

std::filesystem::path bandsFile() { return std::filesystem::path(content::levelFolder()) / "bands.txt"; }

std::vector<std::string> faults(const LevelResult& result, const LevelBand* band) {
    const RunResult& run = result.run;
    std::vector<std::string> out;
    if (run.outcome != Outcome::Completed)
        out.push_back(run.reason.empty() ? std::string(outcomeName(run.outcome)) : run.reason);
    else if (run.finale.empty())
        out.emplace_back("stopped before the finale");
    if (!band) {
        out.emplace_back("no band");
        return out;
    }
    if (run.outcome != Outcome::Completed) return out;  // nothing was banked to weigh
    // The number before a claim multiplied it; a run that recorded none at the panel is judged by
    // its last number.
    std::int64_t number = run.numberAtPanel.value_or(run.number);
    if (!band->number.holds(number)) out.push_back(where(band->number, number, "number"));
    // A claim the advert paid multiplies what the bank takes.
    const std::int64_t times = std::max(1, run.multiplier);
    // With a band of 150 to 300 and a multiplier of 4, the cash must lie from 600 to 1200, and
    // 1250 is reported as "cash 1250 above 1200".
    Band cash{band->cash.low * times, band->cash.high * times};
    if (!cash.holds(run.cashBanked)) out.push_back(where(cash, run.cashBanked, "cash"));
    return out;
}

}  // namespace playtest
