// Reading level files: the top-level fields, the look, the finale and each piece through the kind
// table (level_kinds.cpp). The first bad field ends the read with its message.

#include "content/levels/level_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

struct FinaleName {
    std::string_view name;
    FinaleKind kind;
};
constexpr FinaleName kFinales[] = {
    {"bricks-wall", FinaleKind::BricksWall},
    {"valued-walls", FinaleKind::ValuedWalls},
    {"cylinder", FinaleKind::Cylinder},
    {"break-wall", FinaleKind::BreakWall},
    {"hexagon", FinaleKind::Hexagon},
    {"blocking-number", FinaleKind::BlockingNumber},
    {"infinite-hexagon", FinaleKind::InfiniteHexagon},
    {"runner-walls", FinaleKind::RunnerWalls},
    {"greater-number", FinaleKind::GreaterNumber},
    {"stairs", FinaleKind::Stairs},
};

constexpr float kMaxLength = 10'000;               // world units
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;  // the longest shipped level holds about 12 KB
/// Lists and objects inside one another: a level, its piece list, a piece (or a level, its
/// finale, the finale's values). Deeper is refused before the text is parsed.
constexpr int kMaxNesting = 3;

/// "where" for a nested object's reader: the file, then `part`.
std::string within(std::string_view label, std::string_view part) {
    return fmt::format("{}: {}", label, part);
}

void requireObject(const json* value, FieldReader& owner, std::string_view key) {
    if (value && !value->is_object()) owner.fail(key, "expected an object { ... }");
}

LevelLookChoice readLook(const json& look, std::string_view label) {
    FieldReader f(look, within(label, "look: "));
    LevelLookChoice choice;
    auto names = lookNames();
    choice.sky = f.choice("sky", "day", names);
    choice.seed = std::uint32_t(f.integer("seed", 1, 0, 1'000'000));
    choice.islands = f.integer("islands", -1, 0, 40);
    f.checkUnknown("a look");
    return choice;
}

LevelFinale readFinale(const json& finale, std::string_view label, bool infinite, bool runner) {
    std::string_view kindName;
    std::vector<std::string_view> names = finaleKindNames();
    {
        FieldReader f(finale, within(label, "finale: "));
        std::string kind = f.choice("kind", std::nullopt, names);
        kindName = *std::find(names.begin(), names.end(), kind);
    }
    FieldReader f(finale, within(label, fmt::format("finale ({}): ", kindName)));
    f.raw("kind");
    LevelFinale out;
    out.kind = std::find_if(std::begin(kFinales), std::end(kFinales), [&](auto& n) {
                   return n.name == kindName;
               })->kind;
    if (out.kind == FinaleKind::InfiniteHexagon && !infinite)
        f.fail("kind", "the endless track's finale, but \"infinite\" is not true");
    if (runner != isRunnerFinale(out.kind))
        f.fail("kind", runner
                           ? "a runner level ends with \"runner-walls\", \"greater-number\" or \"stairs\""
                           : fmt::format("\"{}\" ends runner levels, but \"runner\" is not true", kindName));
    if (out.kind == FinaleKind::Hexagon) out.value = f.integer("value", std::nullopt, 1, 100'000);
    if (out.kind == FinaleKind::BlockingNumber)
        out.value = f.integer("value", std::nullopt, 1, 1'000'000'000);
    if (out.kind == FinaleKind::GreaterNumber) {
        const json* values = f.raw("values");
        if (!values) f.fail("values", "missing");
        if (!values->is_array() || values->empty() || values->size() > 4)
            f.fail("values", "expected a list of 1 to 4 numbers");
        for (const json& v : *values) {
            if (!v.is_number() || v.get<double>() < 1 || v.get<double>() > 1'000'000)
                f.fail("values",
                       fmt::format("expected numbers from 1 to 1000000, got {}", levels::excerpt(v)));
            out.targets.push_back(v.get<float>());
        }
    }
    if (out.kind == FinaleKind::ValuedWalls || out.kind == FinaleKind::RunnerWalls ||
        out.kind == FinaleKind::Stairs) {
        const bool stairs = out.kind == FinaleKind::Stairs;
        const size_t least = stairs ? 3 : 2, most = stairs ? 16 : 6;
        const json* values = f.raw("values");
        if (!values) f.fail("values", "missing");
        if (!values->is_array() || values->size() < least || values->size() > most)
            f.fail("values", fmt::format("expected a list of {} to {} integers", least, most));
        for (const json& v : *values) {
            if (!v.is_number_integer() || v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > 2'000'000'000)
                f.fail("values",
                       fmt::format("expected integers from 1 to 2000000000, got {}", levels::excerpt(v)));
            std::int32_t n = v.get<std::int32_t>();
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
    std::string kind =
        piece.contains("kind") && piece["kind"].is_string() ? piece["kind"].get<std::string>() : "";
    const levels::PieceKind* type = levels::findPieceKind(kind);
    if (!type) {
        std::vector<std::string_view> names = pieceKindNames();
        std::string problem = piece.contains("kind")
                                  ? fmt::format("{} is not", levels::excerpt(piece["kind"]))
                                  : "missing; expected";
        throw LevelError(
            fmt::format("{}: piece {}: field \"kind\": {} {}", label, index, problem, levels::listOf(names)));
    }
    FieldReader f(piece, within(label, fmt::format("piece {} ({}): ", index, kind)));
    f.raw("kind");
    if (type->mode != levels::PieceMode::Both && runner != (type->mode == levels::PieceMode::Runner))
        f.fail("kind", runner ? "a shooting-run piece, but this is a runner level"
                              : "a runner piece, but \"runner\" is not true");
    float x =
        f.number("x", type->acrossTrack ? std::optional<float>(0) : std::nullopt, -kLaneLimit, kLaneLimit);
    float z = f.number("z", std::nullopt, 0, length);
    LevelPiece out{kind, type->read(f, {x, kTrackY, z})};
    f.checkUnknown(fmt::format("a {}", kind));
    return out;
}

LevelData readLevel(const json& root, std::string_view label) {
    if (!root.is_object())
        throw LevelError(fmt::format("{}: expected an object {{ ... }} at the top", label));
    FieldReader f(root, within(label, ""));
    LevelData level;
    level.file = std::string(label);
    level.name = f.text("name", std::nullopt);
    if (level.name.empty()) f.fail("name", "empty");
    level.infinite = f.boolean("infinite", false);
    level.runner = f.boolean("runner", false);
    if (level.runner && level.infinite) f.fail("runner", "a runner level is not the endless track");
    level.speed = f.number("speed", std::nullopt, 1, 40);
    level.length = f.number("length", std::nullopt, 40, kMaxLength);
    const json* look = f.raw("look");
    requireObject(look, f, "look");
    if (look) level.look = readLook(*look, label);
    const json* finale = f.raw("finale");
    requireObject(finale, f, "finale");
    if (finale)
        level.finale = readFinale(*finale, label, level.infinite, level.runner);
    else if (level.infinite)
        level.finale.kind = FinaleKind::InfiniteHexagon;
    else
        f.fail("finale", "missing");
    const json* pieces = f.raw("pieces");
    if (pieces && !pieces->is_array()) f.fail("pieces", "expected a list [ ... ]");
    if (pieces)
        for (size_t i = 0; i < pieces->size(); ++i)
            level.pieces.push_back(readPiece((*pieces)[i], i, label, level.length, level.runner));
    f.checkUnknown("a level");
    return level;
}

/// "levels/01-first-shots.json": the file with its folder, as a designer finds it.
std::string labelOf(const fs::path& path) {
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
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string_view> finaleKindNames() {
    std::vector<std::string_view> names;
    for (const FinaleName& f : kFinales) names.push_back(f.name);
    return names;
}

LevelLoad parseLevel(std::string_view text, std::string_view label) {
    if (auto at = tooDeepAt(text)) {
        auto [line, column] = lineAndColumn(text, *at);
        return {std::nullopt,
                fmt::format("{}: lists and objects nested more than {} deep at line {}, column {}", label,
                            kMaxNesting, line, column)};
    }
    json root;
    try {
        root = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        auto [line, column] = lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        return {std::nullopt, fmt::format("{}: not valid JSON at line {}, column {}", label, line, column)};
    } catch (const json::exception& e) {  // a number beyond a double (1e400), and the like
        return {std::nullopt, fmt::format("{}: not valid JSON: {}", label, e.what())};
    }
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
    for (; !ec && entries != end; entries.increment(ec)) {
        std::error_code entryError;
        const fs::directory_entry& entry = *entries;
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
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& file : files) {
        LevelLoad load = loadLevelFile(file.string());
        if (load && load.level->infinite && set.infinite)
            load = {std::nullopt, fmt::format("{}: a second endless track (the first is {})",
                                              load.level->file, set.infinite->file)};
        if (!load) {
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

const LevelSet& gameLevels() {
    static const LevelSet set = loadLevelFolder(levelFolder());
    return set;
}

std::string runnerLevelFolder() { return levelFolder() + "/runner"; }

const LevelSet& runnerLevels() {
    static const LevelSet set = [] {
        LevelSet all = loadLevelFolder(runnerLevelFolder());
        std::erase_if(all.levels, [&](const LevelData& level) {
            if (level.runner) return false;
            all.errors.push_back(fmt::format("{}: not a runner level (\"runner\" is not true)", level.file));
            engine::log::error("level skipped: {}", all.errors.back());
            return true;
        });
        return all;
    }();
    return set;
}

}  // namespace content
