// The loader's field tables against what a designer reads: assets/levels/REFERENCE.md holds, between
// its two markers, every kind and field as the tables give them (type, range, default, unit and
// what the game rewrites), and the tables agree with the readers: each kind loads with every field
// of its table given, and with only its required ones.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/levels/level_file.h"
#include "content/levels/level_kinds.h"
#include "content/track/track.h"

namespace content::levels {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBegin = "<!-- the tables: kept to the loader by a test -->";
constexpr std::string_view kEnd = "<!-- end of the tables -->";

fs::path shippedLevels() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets/levels";
}

/// A range end as a designer writes it: whole numbers without a point, others shortest.
std::string number(double v) {
    if (std::abs(v) < 1e15 && v == std::floor(v)) return fmt::format("{}", std::int64_t(v));
    return fmt::format("{}", float(v));
}

bool isNumber(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

std::string typeOf(const Field& f) {
    switch (f.type) {
        case FieldType::Number:
            return "number";
        case FieldType::Integer:
            return "integer";
        case FieldType::Boolean:
            return "true or false";
        case FieldType::Text:
            return "text";
        case FieldType::Object:
            return "object";
        case FieldType::List:
            return "list";
        case FieldType::Choice: {
            std::string out = "one of";
            for (std::string_view c : f.choices()) out += fmt::format(" `{}`", c);
            return out;
        }
    }
    return "";
}

std::string rangeOf(const Field& f) {
    if (f.type == FieldType::Number || f.type == FieldType::Integer)
        return fmt::format("{} to {}", number(f.lo), number(f.hi));
    if (f.type == FieldType::List && f.hi > 0)
        return fmt::format("each {} to {}", number(f.lo), number(f.hi));
    return "";
}

std::string defaultOf(const Field& f) {
    if (f.fallback.empty()) return "required";
    bool literal = f.type == FieldType::Boolean || f.type == FieldType::Choice ||
                   ((f.type == FieldType::Number || f.type == FieldType::Integer) && isNumber(f.fallback));
    return literal ? fmt::format("`{}`", f.fallback) : std::string(f.fallback);
}

std::string table(std::span<const Field> fields) {
    std::string out = "| field | type | range | default | unit | notes |\n|---|---|---|---|---|---|\n";
    for (const Field& f : fields)
        out += fmt::format("| `{}` | {} | {} | {} | {} | {} |\n", f.name, typeOf(f), rangeOf(f), defaultOf(f),
                           f.unit, f.note);
    return out;
}

std::string pieceSection(const PieceKind& kind) {
    std::string out = fmt::format("### `{}`\n\n{}", kind.name, kind.about);
    out += kind.mode == PieceMode::Runner     ? " Runner levels only."
           : kind.mode == PieceMode::Shooting ? " Shooting levels only."
                                              : " Both kinds of level.";
    if (kind.acrossTrack) out += " It spans the track: `x` may be left out (0).";
    if (kind.halfWidth > 0)
        out += fmt::format(" Its footprint is {} wide: `x` stays from {} to {}.", number(kind.halfWidth * 2),
                           number(-(kTrackWidth * 0.5f - kind.halfWidth)),
                           number(kTrackWidth * 0.5f - kind.halfWidth));
    out += "\n\n";
    if (kind.fields.empty()) return out + "No fields of its own.\n\n";
    return out + table(kind.fields) + "\n";
}

/// The part of the page the tables make.
std::string expectedTables() {
    std::string out =
        "## The level\n\n" + table(levelFields()) + "\n## The look (`look`)\n\n" + table(lookFields());
    out += "\n## Finales (`finale`)\n\nEvery finale takes `kind`:\n\n";
    out += "| field | type | range | default | unit | notes |\n|---|---|---|---|---|---|\n| `kind` | one of";
    for (std::string_view name : finaleKindNames()) out += fmt::format(" `{}`", name);
    out += " |  | required |  |  |\n\n";
    for (const FinaleKindInfo& finale : finaleKinds()) {
        out += fmt::format("### `{}`\n\n{}\n\n", finale.name, finale.about);
        out += finale.fields.empty() ? "No fields besides `kind`.\n\n" : table(finale.fields) + "\n";
    }
    out += "## Pieces (`pieces`)\n\nEvery piece takes these; the fields of its kind follow.\n\n" +
           table(pieceFields()) + "\n";
    for (const PieceKind& k : pieceKinds()) out += pieceSection(k);
    for (const PieceKind& k : runnerPieceKinds()) out += pieceSection(k);
    return out;
}

TEST(LevelReference, ThePageShowsEveryKindAndFieldAsTheLoaderReadsThem) {
    std::ifstream in(shippedLevels() / "REFERENCE.md");
    ASSERT_TRUE(in) << "assets/levels/REFERENCE.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    size_t begin = page.find(kBegin), end = page.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << "the page lacks the line " << kBegin;
    ASSERT_NE(end, std::string::npos) << "the page lacks the line " << kEnd;
    begin += kBegin.size() + 1;
    const std::string shown = page.substr(begin, end - begin), expected = expectedTables();
    if (shown != expected) {
        std::ofstream("REFERENCE.expected.md") << expected;
        size_t at =
            std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end()).first - shown.begin();
        size_t line = 1 + size_t(std::count(shown.begin(), shown.begin() + std::ptrdiff_t(at), '\n'));
        FAIL() << "REFERENCE.md differs from the loader's tables from line " << line
               << " of its tables; the tables as they stand are written to REFERENCE.expected.md beside "
                  "this test";
    }
}

/// A value of `f` the loader accepts: its default, or for a field without a written one, a value
/// in its range.
std::string sample(const Field& f) {
    switch (f.type) {
        case FieldType::Boolean:
            return f.fallback.empty() ? "false" : std::string(f.fallback);
        case FieldType::Choice:
            return fmt::format("\"{}\"", f.fallback.empty() ? f.choices().front() : f.fallback);
        case FieldType::Number:
        case FieldType::Integer:
            if (isNumber(f.fallback)) return std::string(f.fallback);
            return number(std::clamp(1.0, f.lo, f.hi));
        default:
            return "null";
    }
}

// The readers read exactly their table's fields: giving every field of a kind loads (a field the
// reader does not ask for would be unknown), and so does giving only the required ones (a read of
// a field the table lacks would be an error).
TEST(LevelReference, EachKindReadsExactlyTheFieldsOfItsTable) {
    auto check = [](const PieceKind& kind) {
        SCOPED_TRACE(std::string(kind.name));
        bool runner = kind.mode == PieceMode::Runner;
        std::string all = fmt::format(R"({{"kind": "{}", "x": 0, "z": 50)", kind.name), required = all;
        for (const Field& f : kind.fields) {
            all += fmt::format(R"(, "{}": {})", f.name, sample(f));
            if (f.fallback.empty()) required += fmt::format(R"(, "{}": {})", f.name, sample(f));
        }
        for (const std::string& piece : {all + "}", required + "}"}) {
            std::string level = fmt::format(
                R"({{"name": "T", "runner": {}, "speed": 10, "length": 200,
                               "finale": {}, "pieces": [{}]}})",
                runner,
                runner ? R"({"kind": "runner-walls", "values": [10, 20]})" : R"({"kind": "bricks-wall"})",
                piece);
            LevelLoad load = parseLevel(level, "levels/kinds.json");
            EXPECT_TRUE(load) << load.error << "\n" << piece;
        }
    };
    for (const PieceKind& k : pieceKinds()) check(k);
    for (const PieceKind& k : runnerPieceKinds()) check(k);
}

}  // namespace
}  // namespace content::levels
