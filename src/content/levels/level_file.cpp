// Reading level files: the top-level fields, the look, the finale and each piece through the kind
// table (level_kinds.cpp). The first bad field ends the read with its message.

#include "content/levels/level_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/levels/level_kinds.h"
#include "content/track/track.h"
#include "engine/core/log.h"

namespace content {

namespace {

namespace fs = std::filesystem;
using levels::FieldReader;
using levels::LevelError;
using nlohmann::json;

constexpr float kMaxLength = 10'000;               // world units
// 1 << 20 is 1,048,576 bytes. Only loadLevelFile applies this limit; text handed straight to
// parseLevel is not measured.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;  // the longest shipped level holds about 12 KB
/// Lists and objects inside one another: a level, its piece list, a piece (or a level, its
/// finale, the finale's values). Deeper is refused before the text is parsed.
constexpr int kMaxNesting = 3;

using T = levels::FieldType;
using levels::Field;
constexpr std::string_view kUnits = "world units";

// The static vector keeps the returned span valid for the rest of the run. It is filled on the
// first call from kFinales, so the names a file may use and the table that readFinale searches
// cannot drift apart.
std::span<const std::string_view> finaleNames() {
    static const std::vector<std::string_view> names = finaleKindNames();
    return names;
}
std::span<const std::string_view> kindNames() {
    static const std::vector<std::string_view> names = pieceKindNames();
    return names;
}

// A row starts with the field's name, its type and its lowest and highest value; the two zeros
// stand on rows whose type has no range. readLevel reads these keys by name, so a renamed row
// needs the same change there.
constexpr Field kLevelFields[] = {
    {"name", T::Text, 0, 0, "", "", "not empty; shown on the home screen"},
    {"infinite", T::Boolean, 0, 0, "false", "",
     "the endless track (one file per folder: the runner has its own)"},
    {"runner", T::Boolean, 0, 0, "false", "", "a number runner level (under levels/runner/)"},
    {"speed", T::Number, 1, 40, "", "world units per second", "the player's forward speed"},
    {"length", T::Number, 40, kMaxLength, "", kUnits, "z of the finish line, where the finale starts"},
    {"look", T::Object, 0, 0, "the day look", "", "see the look's fields"},
    {"finale", T::Object, 0, 0, "the endless finale on the shooting run's endless track", "",
     "required on every other level and on the runner's endless track; see the finales"},
    {"pieces", T::List, 0, 0, "none", "", "the pieces, in any order; see the piece kinds"},
};

constexpr Field kLookFields[] = {
    {"sky", T::Choice, 0, 0, "day", "", "", lookNames},
    {"seed", T::Integer, 0, 1'000'000, "1", "", "places the islands and clouds"},
    {"islands", T::Integer, 0, 40, "the named look's own count", "", ""},
};

// These are the fields shared by all piece kinds; readPiece joins them with the kind's own. The
// upper bound of z here is the general one, and readPiece narrows it to the level's length.
constexpr Field kPieceFields[] = {
    {"kind", T::Choice, 0, 0, "", "", "", kindNames},
    {"x", T::Number, -kLaneLimit, kLaneLimit, "", kUnits,
     "across the track, 0 in the middle; 0 when left out on kinds that span the track; the piece's "
     "footprint stays within the track's edges at -8.5 and 8.5"},
    {"z", T::Number, 0, kMaxLength, "", kUnits, "along the track from the start; at most the level's length"},
};

constexpr Field kFinaleKind[] = {
    {"kind", T::Choice, 0, 0, "", "", "", finaleNames},
};
constexpr Field kHexagonFinale[] = {{"value", T::Integer, 1, 100'000, "", "", "the hits it takes"}};
constexpr Field kBlockingFinale[] = {
    {"value", T::Integer, 1, 1'000'000'000, "", "", "the number the bullets must wear down"}};
constexpr Field kValuedWallsFinale[] = {
    {"values", T::List, 1, 2'000'000'000, "", "",
     "2 to 6 ascending integers of 1 to 2000000000: a number below a wall's value stops there"}};

constexpr Field kRunnerWallsFinale[] = {
    {"values", T::List, 1, 2'000'000'000, "", "",
     "2 to 6 ascending integers of 1 to 2000000000: the walls the runner's number must exceed"}};
constexpr Field kStairsFinale[] = {
    {"values", T::List, 1, 2'000'000'000, "", "",
     "3 to 16 ascending integers of 1 to 2000000000: the steps, each climbed while the number exceeds it"}};
constexpr Field kGreaterNumberFinale[] = {{"values", T::List, 1, 1'000'000, "", "",
                                           "1 to 4 numbers of 1 to 1000000: the targets beside one another"}};

// One row per finale: the name in the file, the enum value, the fields beyond "kind" and a
// description. readFinale finds the row by name and gives its fields to the reader, but the values
// themselves are read in branches on the enum. A new finale with fields therefore needs a row here
// and a branch there.
constexpr levels::FinaleKindInfo kFinales[] = {
    {"bricks-wall", FinaleKind::BricksWall, {}, "A brick wall across the track: reaching it completes."},
    {"valued-walls", FinaleKind::ValuedWalls, kValuedWallsFinale,
     "A row of valued walls: the number breaks through those below it and stops at the first above."},
    {"cylinder", FinaleKind::Cylinder, {}, "A big striped cylinder met head-on."},
    {"break-wall",
     FinaleKind::BreakWall,
     {},
     "A glass wall that shatters as the player passes, then the brick wall."},
    {"hexagon", FinaleKind::Hexagon, kHexagonFinale, "A giant money hexagon the bullets break."},
    {"blocking-number", FinaleKind::BlockingNumber, kBlockingFinale,
     "A giant blocking number the bullets wear down."},
    {"infinite-hexagon",
     FinaleKind::InfiniteHexagon,
     {},
     "The endless track's hexagon, which never breaks (the endless track only, and its only finale)."},
    {"runner-walls", FinaleKind::RunnerWalls, kRunnerWallsFinale,
     "Past the runner's finish line, a row of numbered walls: those the number exceeds burst, the next "
     "stops it (runner levels only)."},
    {"greater-number", FinaleKind::GreaterNumber, kGreaterNumberFinale,
     "Past the runner's finish line, big numbers to pick from: a greater runner breaks its target, a "
     "smaller one fails (runner levels only)."},
    {"stairs", FinaleKind::Stairs, kStairsFinale,
     "Past the runner's finish line, numbered steps climbed at double speed while the number exceeds "
     "each (runner levels only)."},
    {"crowd-clash",
     FinaleKind::CrowdClash,
     {},
     "The runner stops and a crowd of 50 to 64 men runs into an enemy crowd of 30 to 48; every contact "
     "takes one of each, and the larger crowd wins (runner levels only)."},
    {"hole-track",
     FinaleKind::HoleTrack,
     {},
     "The runner stops and a crowd of 50 to 64 men walks on over a floor with holes; the level is "
     "complete when the last man has dropped (runner levels only)."},
};

/// "where" for a nested object's reader: the file, then `part`.
std::string within(std::string_view label, std::string_view part) {
    return fmt::format("{}: {}", label, part);
}

// A null pointer passes, because it means the key was left out; whether that is allowed is for the
// caller to decide. A look may be absent, a finale only on the shooting run's endless track.
void requireObject(const json* value, FieldReader& owner, std::string_view key) {
    if (value && !value->is_object()) owner.fail(key, "expected an object { ... }");
}

LevelLookChoice readLook(const json& look, std::string_view label) {
    FieldReader f(look, within(label, "look: "), {kLookFields});
    LevelLookChoice choice;
    choice.sky = f.choice("sky");
    choice.seed = std::uint32_t(f.integer("seed"));
    // The fallback lies outside the range 0 to 40, so a written 0 stays distinct from a field left
    // out: lookOf replaces the look's count for 0 and above and keeps it for -1.
    choice.islands = f.integer("islands", -1, 0, 40);  // -1: the look's own count
    f.checkUnknown("a look");
    return choice;
}

LevelFinale readFinale(const json& finale, std::string_view label, bool infinite, bool runner) {
    const levels::FinaleKindInfo* info = nullptr;
    {
        // The first of two readers over the same object knows only "kind". The fields that are
        // allowed depend on that answer, so unknown fields are checked on the second reader, which
        // has the chosen kind's fields and names the kind in its messages.
        FieldReader f(finale, within(label, "finale: "), {kFinaleKind});
        std::string kind = f.choice("kind");
        // The result of the search is dereferenced without a test against the end. That holds
        // because the choices for "kind" come from finaleNames, which is built from this same
        // table.
        info =
            &*std::find_if(std::begin(kFinales), std::end(kFinales), [&](auto& n) { return n.name == kind; });
    }
    std::string_view kindName = info->name;
    FieldReader f(finale, within(label, fmt::format("finale ({}): ", kindName)), {kFinaleKind, info->fields});
    f.raw("kind");
    LevelFinale out;
    out.kind = info->kind;
    if (out.kind == FinaleKind::InfiniteHexagon && !infinite)
        f.fail("kind", "the endless track's finale, but \"infinite\" is not true");
    // The runner's endless track ends as its levels do; the shooting run's never breaks.
    if (infinite && !runner && out.kind != FinaleKind::InfiniteHexagon)
        f.fail("kind", "the endless track ends with \"infinite-hexagon\" (or no finale), which never breaks");
    // Comparing the two flags refuses both mismatches at once: a runner level with a shooting
    // finale, and a shooting level with a runner finale. It applies to endless tracks too.
    if (runner != isRunnerFinale(out.kind))
        f.fail("kind", runner
                           ? "a runner level ends with \"runner-walls\", \"greater-number\", \"stairs\", "
                             "\"crowd-clash\" or \"hole-track\""
                           : fmt::format("\"{}\" ends runner levels, but \"runner\" is not true", kindName));
    // Both kinds call their field "value", but the reader holds only the chosen kind's row, so the
    // range differs: up to 100,000 for the hexagon and up to 1,000,000,000 for the blocking
    // number.
    if (out.kind == FinaleKind::Hexagon || out.kind == FinaleKind::BlockingNumber)
        out.value = f.integer("value");
    // The targets may be fractions and stand in any order, repeats included: [30, 10.5, 10] is
    // accepted. They go to out.targets as floats, while the walls and stairs below fill out.values
    // with ascending integers.
    if (out.kind == FinaleKind::GreaterNumber) {
        const json* values = f.raw("values");
        // The next test dereferences the pointer, so this code relies on fail not returning.
        if (!values) f.fail("values", "missing");
        if (!values->is_array() || values->empty() || values->size() > 4)
            f.fail("values", "expected a list of 1 to 4 numbers");
        const Field& row = f.field("values");
        for (const json& v : *values) {
            if (!v.is_number() || v.get<double>() < row.lo || v.get<double>() > row.hi)
                f.fail("values", fmt::format("expected numbers from {} to {}, got {}", row.lo, row.hi,
                                             levels::excerpt(v)));
            out.targets.push_back(v.get<float>());
        }
    }
    if (out.kind == FinaleKind::ValuedWalls || out.kind == FinaleKind::RunnerWalls ||
        out.kind == FinaleKind::Stairs) {
        const bool stairs = out.kind == FinaleKind::Stairs;
        // The stairs need more steps than the other two need walls: [5, 9] is enough for a row of
        // walls but one short for stairs.
        const size_t least = stairs ? 3 : 2, most = stairs ? 16 : 6;
        const json* values = f.raw("values");
        if (!values) f.fail("values", "missing");
        if (!values->is_array() || values->size() < least || values->size() > most)
            f.fail("values", fmt::format("expected a list of {} to {} integers", least, most));
        const Field& row = f.field("values");
        for (const json& v : *values) {
            // A number written as 5.0 is not an integer to the JSON library and is refused. The
            // range is compared in 64 bits, before the value is narrowed: 3000000000 is turned
            // away here instead of wrapping. An unsigned value too large for 64 signed bits comes
            // out negative and so falls below the lowest value.
            if (!v.is_number_integer() || v.get<std::int64_t>() < std::int64_t(row.lo) ||
                v.get<std::int64_t>() > std::int64_t(row.hi))
                f.fail("values", fmt::format("expected integers from {} to {}, got {}", std::int64_t(row.lo),
                                             std::int64_t(row.hi), levels::excerpt(v)));
            // The highest value allowed, 2000000000, is below the 32-bit limit of 2147483647, so
            // the narrowing loses nothing after the check above.
            std::int32_t n = v.get<std::int32_t>();
            // Equal neighbours are refused too. For [10, 20, 20] the third value meets 20 at the
            // back of the list, and the message says that 20 follows 20.
            if (!out.values.empty() && n <= out.values.back())
                f.fail("values",
                       fmt::format("expected ascending values, but {} follows {}", n, out.values.back()));
            out.values.push_back(n);
        }
    }
    f.checkUnknown(fmt::format("a {} finale", kindName));
    return out;
}

LevelPiece readPiece(const json& piece, size_t index, std::string_view label, float length, bool runner) {
    if (!piece.is_object())
        throw LevelError(fmt::format("{}: piece {}: expected an object {{ ... }}", label, index));
    // A kind that is absent or not a string becomes empty text and ends in the same error branch
    // as an unknown name. The test for a string comes before get, which would throw on another
    // type.
    std::string kind =
        piece.contains("kind") && piece["kind"].is_string() ? piece["kind"].get<std::string>() : "";
    const levels::PieceKind* type = levels::findPieceKind(kind);
    if (!type) {
        std::vector<std::string_view> names = pieceKindNames();
        // The message is completed by the list of known kinds. A key that is present is quoted as
        // it was written, so a number given by mistake shows up as that number; an absent one
        // reads "missing; expected" and then the list.
        std::string problem = piece.contains("kind")
                                  ? fmt::format("{} is not", levels::excerpt(piece["kind"]))
                                  : "missing; expected";
        throw LevelError(
            fmt::format("{}: piece {}: field \"kind\": {} {}", label, index, problem, levels::listOf(names)));
    }
    FieldReader f(piece, within(label, fmt::format("piece {} ({}): ", index, kind)),
                  {kPieceFields, type->fields});
    f.raw("kind");
    // Kinds marked Both pass on any level. For the rest the two sides must agree: a runner level
    // takes only Runner kinds, and a shooting level takes none of them.
    if (type->mode != levels::PieceMode::Both && runner != (type->mode == levels::PieceMode::Runner))
        f.fail("kind", runner ? "a shooting-run piece, but this is a runner level"
                              : "a runner piece, but \"runner\" is not true");
    // Without a fallback the field is required, so only kinds that span the track may leave x out,
    // and they then sit at 0.
    float x =
        f.number("x", type->acrossTrack ? std::optional<float>(0) : std::nullopt, -kLaneLimit, kLaneLimit);
    // The limit is this level's length, not the table's 10,000: with a length of 200, a piece at z
    // 250 is refused.
    float z = f.number("z", std::nullopt, 0, length);
    // A centre inside the lane limit is not enough for a wide piece: with a half width of 2, a
    // centre at 7 would reach 9, past the track's edge at 8.5. Kinds with a half width of 0 skip
    // this test.
    if (type->halfWidth > 0) levels::requireOnTrack(f, x, type->halfWidth, "x");
    LevelPiece out{kind, type->read(f, {x, kTrackY, z})};
    f.checkUnknown(fmt::format("a {}", kind));
    return out;
}

// Reads the fields in an order that later ones depend on: "infinite" and "runner" decide which
// finales are allowed, and "length" and "runner" are passed to each piece. Those three must be
// read before the finale and the pieces.
LevelData readLevel(const json& root, std::string_view label) {
    if (!root.is_object())
        throw LevelError(fmt::format("{}: expected an object {{ ... }} at the top", label));
    FieldReader f(root, within(label, ""), {kLevelFields});
    LevelData level;
    level.file = std::string(label);
    level.name = f.text("name", std::nullopt);
    if (level.name.empty()) f.fail("name", "empty");
    level.infinite = f.boolean("infinite");
    level.runner = f.boolean("runner");
    level.speed = f.number("speed");
    level.length = f.number("length");
    const json* look = f.raw("look");
    requireObject(look, f, "look");
    if (look) level.look = readLook(*look, label);
    const json* finale = f.raw("finale");
    requireObject(finale, f, "finale");
    // Three outcomes: a written finale is read and checked against the level's flags; the shooting
    // run's endless track falls back to the endless hexagon; any other level without one is
    // refused, the runner's endless track included.
    if (finale)
        level.finale = readFinale(*finale, label, level.infinite, level.runner);
    else if (level.infinite && !level.runner)
        level.finale.kind = FinaleKind::InfiniteHexagon;
    else
        f.fail("finale", "missing");
    const json* pieces = f.raw("pieces");
    if (pieces && !pieces->is_array()) f.fail("pieces", "expected a list [ ... ]");
    // A level without "pieces" is valid and keeps an empty list. The index passed on counts from
    // 0, and the error messages show it that way.
    if (pieces)
        for (size_t i = 0; i < pieces->size(); ++i)
            level.pieces.push_back(readPiece((*pieces)[i], i, label, level.length, level.runner));
    f.checkUnknown("a level");
    return level;
}

/// "levels/01-first-shots.json": the file with its folder, as a designer finds it.
std::string labelOf(const fs::path& path) {
    // A bare file name has no parent folder, so the label is the name alone.
    fs::path folder = path.parent_path().filename();
    return folder.empty() ? path.filename().string() : (folder / path.filename()).string();
}

/// Line and column of byte `offset` in `text`, from 1.
std::pair<size_t, size_t> lineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
    size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    size_t column = lineStart == std::string_view::npos ? offset : offset - lineStart - 1;
    return {line, column + 1};
}

/// Where `text` first nests lists and objects deeper than kMaxNesting (the byte offset of the
/// bracket that goes too deep), outside texts and comments; none when it never does. Brackets that
/// do not match are left to the parser.
std::optional<size_t> tooDeepAt(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Skips to the closing quote so that brackets inside a text do not count. A backslash
            // also skips the character after it, which keeps an escaped quote from ending the text
            // early.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // A comment on the last line has no line break after it; find then returns npos, and
            // the minimum turns that into the text's end, so the loop stops.
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            // The level is depth 1, its piece list 2 and a piece 3, so a list inside a piece would
            // be 4, and the offset of its bracket is returned.
            if (++depth > kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

/// The first key given twice in one object, and where: the keys that lead to that object from the
/// top (a list's items by their index).
struct DuplicateKey {
    // For a key given twice in the third piece, the path is "pieces", "2". For one at the top of
    // the file it is empty.
    std::vector<std::string> path;
    std::string key;
};

/// Watches the parser's events for a key given twice in one object: the JSON reader keeps the
/// last, and a designer who wrote a field twice would never see the first one was lost.
class DuplicateWatch {
public:
    // Called by the JSON parser for each event. The answer is true throughout, because false would
    // drop the value from the parsed result; this class only observes.
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start: {
                std::string name;
                // A container is named when it opens: in a list by the number of items already
                // finished, in an object by the key just read. The third piece opens with two
                // items finished and is named "2". The top container has no parent, so its name
                // stays empty.
                if (!frames_.empty())
                    name =
                        frames_.back().array ? std::to_string(frames_.back().items) : frames_.back().lastKey;
                frames_.push_back({event == E::array_start, 0, std::move(name), "", {}});
                break;
            }
            case E::object_end:
            case E::array_end:
                // The frame is removed first, so that back() is the parent. A nested container
                // counts as a list item only when it closes, which keeps the parent's count equal
                // to the container's own index while it is open.
                if (!frames_.empty()) frames_.pop_back();
                if (!frames_.empty() && frames_.back().array) ++frames_.back().items;
                break;
            case E::key: {
                if (frames_.empty() || !parsed.is_string()) break;
                Frame& top = frames_.back();
                const std::string& key = parsed.get_ref<const std::string&>();
                // The insertion comes first in the condition so that each key is recorded even
                // after a duplicate is known. Only the first duplicate is kept.
                if (!top.keys.insert(key).second && !found) {
                    DuplicateKey d{{}, key};
                    // Starts at 1 because frame 0 is the top container, which has no name.
                    for (size_t i = 1; i < frames_.size(); ++i) d.path.push_back(frames_[i].name);
                    found = std::move(d);
                }
                top.lastKey = key;
                break;
            }
            case E::value:
                // Plain values in a list are counted here, and nested containers at their end
                // event; without both, the indexes of later items would be wrong.
                if (!frames_.empty() && frames_.back().array) ++frames_.back().items;
                break;
        }
        return true;
    }

    std::optional<DuplicateKey> found;

private:
    struct Frame {
        bool array;
        size_t items;
        std::string name;  ///< this container's key in its object, or its index in its list
        std::string lastKey;
        std::set<std::string> keys;  ///< a set: a file of a hundred thousand keys stays quick
    };
    // One frame for each container still open, the innermost at the back.
    std::vector<Frame> frames_;
};

/// The error of a key given twice, worded as the reader words its errors: the piece by its index
/// and kind, the finale by its kind.
/// A key as a message quotes it: 24 bytes at most, not cutting a UTF-8 sequence in two.
std::string shortened(const std::string& key) {
    if (key.size() <= 24) return key;
    // 21 bytes and three dots make 24. key[keep] is the first byte cut off; while it is a UTF-8
    // continuation byte, the cut moves back to the start of that character. With a three-byte
    // character at bytes 20 to 22, keep goes from 21 to 20 and the whole character is dropped.
    size_t keep = 21;
    while (keep > 0 && (static_cast<unsigned char>(key[keep]) & 0xC0) == 0x80) --keep;
    return key.substr(0, keep) + "...";
}

std::string duplicateError(const DuplicateKey& d, const json& root, std::string_view label) {
    // Gives empty text for anything without a "kind" string, so the callers can look the result up
    // without testing its type first.
    auto kindOf = [](const json& object) -> std::string {
        if (!object.is_object() || !object.contains("kind") || !object["kind"].is_string()) return "";
        return object["kind"].get<std::string>();
    };
    std::string where;
    // "pieces" then an index, when the pieces are a list ("pieces" may be an object by mistake).
    size_t index = 0;
    bool isIndex = false;
    if (d.path.size() == 2) {
        const std::string& item = d.path[1];
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        // The whole text must be digits that fit an index. The comparison with the end refuses
        // "2x", where from_chars reads 2 and stops.
        isIndex = !item.empty() && error == std::errc() && end == item.data() + item.size();
    }
    if (d.path.size() == 2 && d.path[0] == "pieces" && isIndex) {
        std::string kind;
        // The path comes from the parser's events and the root from the finished parse. When
        // "pieces" itself is given twice, the root holds only the last one, so the index may lie
        // outside that list and is checked before use.
        const json* pieces = root.is_object() && root.contains("pieces") ? &root["pieces"] : nullptr;
        if (pieces && pieces->is_array() && index < pieces->size()) kind = kindOf((*pieces)[index]);
        where = levels::findPieceKind(kind) ? fmt::format("piece {} ({}): ", index, kind)
                                            : fmt::format("piece {}: ", index);
    } else if (d.path.size() == 1 && d.path[0] == "finale") {
        std::string kind = root.is_object() && root.contains("finale") ? kindOf(root["finale"]) : "";
        std::vector<std::string_view> names = finaleKindNames();
        // A kind that is not in the table is left out of the message, which then says only
        // "finale: ".
        bool known = std::find(names.begin(), names.end(), kind) != names.end();
        where = known ? fmt::format("finale ({}): ", kind) : "finale: ";
    } else {
        // Any other place is spelled out key by key, so a field doubled in the look reads "look:
        // ". At the top of the file the path is empty and nothing is added.
        for (const std::string& part : d.path) where += shortened(part) + ": ";
    }
    return fmt::format("{}: {}field \"{}\": given twice (only one may stand)", label, where,
                       shortened(d.key));
}

}  // namespace

std::vector<std::string_view> finaleKindNames() {
    std::vector<std::string_view> names;
    for (const levels::FinaleKindInfo& f : kFinales) names.push_back(f.name);
    return names;
}

namespace levels {
std::span<const Field> levelFields() { return kLevelFields; }
std::span<const Field> lookFields() { return kLookFields; }
std::span<const Field> pieceFields() { return kPieceFields; }
std::span<const FinaleKindInfo> finaleKinds() { return kFinales; }
}  // namespace levels

// Takes a level's text through four stages, each of which runs only if the one before it passed:
// nesting depth, JSON syntax, duplicate keys, then the fields. The result holds either the level
// or an error text that begins with the label. Parsing and reading errors are caught here and
// returned as that text.
LevelLoad parseLevel(std::string_view text, std::string_view label) {
    if (auto at = tooDeepAt(text)) {
        auto [line, column] = lineAndColumn(text, *at);
        return {std::nullopt,
                fmt::format("{}: lists and objects nested more than {} deep at line {}, column {}", label,
                            kMaxNesting, line, column)};
    }
    json root;
    DuplicateWatch duplicates;
    try {
        // The parser takes its callback by value. std::ref makes it call this object; otherwise a
        // copy would collect the duplicate, and the test on duplicates.found below would see
        // nothing.
        root = json::parse(text, std::ref(duplicates), /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // The library counts the failing byte from 1, while lineAndColumn expects an offset from
        // 0. A byte of 0 is kept at 0, since subtracting would wrap around. This handler must come
        // before the one for json::exception, which is the base class and would catch parse errors
        // too.
        auto [line, column] = lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        return {std::nullopt, fmt::format("{}: not valid JSON at line {}, column {}", label, line, column)};
    } catch (const json::exception& e) {  // a number beyond a double (1e400), and the like
        return {std::nullopt, fmt::format("{}: not valid JSON: {}", label, e.what())};
    }
    // Checked before the fields are read, so a doubled field is reported as such, even when the
    // value that was kept is wrong in another way.
    if (duplicates.found) return {std::nullopt, duplicateError(*duplicates.found, root, label)};
    try {
        return {readLevel(root, label), ""};
    } catch (const LevelError& e) {
        return {std::nullopt, e.what()};
    } catch (const json::exception& e) {  // a type the reader did not foresee; still the file's fault
        return {std::nullopt, fmt::format("{}: {}", label, e.what())};
    }
}

LevelLoad loadLevelFile(const std::string& path) {
    std::string label = labelOf(path);
    // The size is checked before a byte is read: a level is a few kilobytes, and a file of
    // megabytes is a mistake that would cost the start of the game seconds and gigabytes.
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, fmt::format("{}: cannot be read ({})", label, ec.message())};
    if (size > kMaxFileBytes)
        return {std::nullopt, fmt::format("{}: {} bytes, more than a level file may hold ({})", label, size,
                                          kMaxFileBytes)};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, fmt::format("{}: cannot be read", label)};
    std::stringstream text;
    text << in.rdbuf();
    return parseLevel(text.str(), label);
}

LevelSet loadLevelFolder(const std::string& dir) {
    LevelSet set;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error-code forms throughout: a link that loops or points nowhere is one skipped entry,
    // not an exception out of the game's start.
    fs::directory_iterator entries(dir, ec), end;
    // An error while opening or advancing ends the loop and stays in ec, so the test after the
    // loop covers both. The folder then counts as unreadable as a whole, and files already found
    // are not loaded.
    for (; !ec && entries != end; entries.increment(ec)) {
        std::error_code entryError;
        const fs::directory_entry& entry = *entries;
        // Subfolders are not entered, so a nested folder of levels has to be loaded by its own
        // call. A directory whose name ends in ".json" is passed over without an error.
        if (entry.path().extension() != ".json") continue;
        if (entry.is_regular_file(entryError)) {
            files.push_back(entry.path());
        } else if (entryError) {
            set.errors.push_back(
                fmt::format("{}: cannot be read ({})", labelOf(entry.path()), entryError.message()));
            engine::log::error("level skipped: {}", set.errors.back());
        }
    }
    if (ec) {
        set.errors.push_back(fmt::format("{}: the level folder cannot be read ({})", dir, ec.message()));
        engine::log::error("{}", set.errors.back());
        return set;
    }
    // Directory order is unspecified, so the file names set the order of the levels. They compare
    // as text: "10-a.json" comes before "2-a.json", while "02-a.json" comes before both.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& file : files) {
        LevelLoad load = loadLevelFile(file.string());
        // A second endless track is turned into a failed load so that it takes the same error path
        // as a bad file. The first by file name stays. The message reads the old level's file
        // before the assignment replaces it.
        if (load && load.level->infinite && set.infinite)
            load = {std::nullopt, fmt::format("{}: a second endless track (the first is {})",
                                              load.level->file, set.infinite->file)};
        if (!load) {
            // Logged before the next line moves the text away.
            engine::log::error("level skipped: {}", load.error);
            set.errors.push_back(std::move(load.error));
            continue;
        }
        if (load.level->infinite)
            set.infinite = std::move(*load.level);
        else
            set.levels.push_back(std::move(*load.level));
    }
    return set;
}

std::string levelFolder() { return std::string(ARDENT_DATA_DIR) + "/levels"; }

// The folder is read once, on the first call, and the same set is returned from then on; later
// changes to the files are not seen. Its errors stay in the set beside the levels that loaded.
const LevelSet& gameLevels() {
    static const LevelSet set = loadLevelFolder(levelFolder());
    return set;
}

std::string runnerLevelFolder() { return levelFolder() + "/runner"; }

const LevelSet& runnerLevels() {
    static const LevelSet set = [] {
        LevelSet all = loadLevelFolder(runnerLevelFolder());
        // The predicate also records and logs each level it removes. It may add to all.errors
        // because erase_if is walking all.levels, a different list.
        std::erase_if(all.levels, [&](const LevelData& level) {
            if (level.runner) return false;
            all.errors.push_back(fmt::format("{}: not a runner level (\"runner\" is not true)", level.file));
            engine::log::error("level skipped: {}", all.errors.back());
            return true;
        });
        // The endless track is held outside the list, so erase_if does not reach it and it needs
        // the same check of its own. The error is written before reset, while the file name can
        // still be read.
        if (all.infinite && !all.infinite->runner) {
            all.errors.push_back(
                fmt::format("{}: not a runner level (\"runner\" is not true)", all.infinite->file));
            engine::log::error("level skipped: {}", all.errors.back());
            all.infinite.reset();
        }
        return all;
    }();
    return set;
}

}  // namespace content
