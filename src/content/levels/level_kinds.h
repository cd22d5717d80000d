#pragma once
// Internal to content/levels: the table of piece kinds a level file may name (each with its
// fields, how they are read and which builder makes it), and the field reader the loader uses.
// A reader reports the first bad field by throwing LevelError, which loadLevelFile catches: the
// exception never leaves the loader.
//
// Every field a file may give is one row of a Field table: its type, range, default, unit and
// what the game does with it beyond that. The readers take ranges and defaults from these rows
// and may ask for no field outside them, and assets/levels/REFERENCE.md is these tables written
// out (a test holds the page to them).

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/level_file.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content::levels {

/// The message is complete: file, piece and field.
struct LevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class FieldType { Number, Integer, Boolean, Text, Choice, Object, List };

/// One field of a level file, as the reader takes it and the reference page shows it.
struct Field {
    std::string_view name;
    FieldType type;
    double lo = 0, hi = 0;      ///< a number's or integer's accepted range
    std::string_view fallback;  ///< the default as a file writes it, or in words; empty: required
    std::string_view unit;      ///< "world units", "seconds", ...; empty for counts and choices
    std::string_view note;      ///< rules beyond type and range, and what the game rewrites
    std::span<const std::string_view> (*choices)() = nullptr;  ///< a choice's values
};

/// The fields of the level itself, of its "look", of every piece ("kind", "x", "z"), and of each
/// finale kind (kFinales in level_file.cpp).
std::span<const Field> levelFields();
std::span<const Field> lookFields();
std::span<const Field> pieceFields();
struct FinaleKindInfo {
    std::string_view name;
    FinaleKind kind;
    std::span<const Field> fields;  ///< besides "kind"
    std::string_view about;
};
std::span<const FinaleKindInfo> finaleKinds();

/// Reads the fields of one JSON object, naming `where` ("levels/a.json: piece 3 (block): ") in
/// every error. Each read marks its key as known; checkUnknown() rejects the rest.
class FieldReader {
public:
    /// `tables`: the rows of the fields this object may hold; a read of a key in none of them is
    /// the loader's own mistake, reported as an error of the file too (never silently passed).
    FieldReader(const nlohmann::json& object, std::string where, std::vector<std::span<const Field>> tables);

    /// The row of `key`.
    const Field& field(std::string_view key) const;
    /// Table-driven reads: the range and the default of the field's row.
    float number(std::string_view key);
    std::int32_t integer(std::string_view key);
    bool boolean(std::string_view key);
    std::string choice(std::string_view key);

    bool has(std::string_view key) const;
    /// A number in [lo, hi]; `fallback` when the field is absent, an error when there is none.
    float number(std::string_view key, std::optional<float> fallback, float lo, float hi);
    /// An integer in [lo, hi].
    std::int32_t integer(std::string_view key, std::optional<std::int32_t> fallback, std::int64_t lo,
                         std::int64_t hi);
    bool boolean(std::string_view key, bool fallback);
    std::string text(std::string_view key, std::optional<std::string> fallback);
    /// One of `choices`.
    std::string choice(std::string_view key, std::optional<std::string_view> fallback,
                       std::span<const std::string_view> choices);
    /// The raw value of a present field (marked known); null when absent.
    const nlohmann::json* raw(std::string_view key);
    /// An error about `key`.
    [[noreturn]] void fail(std::string_view key, std::string_view what) const;
    /// An error for the first field no read asked for, listing the known ones.
    void checkUnknown(std::string_view owner) const;

private:
    const nlohmann::json* present(std::string_view key, bool required);
    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::span<const Field>> tables_;
    std::vector<std::string> known_;
};

/// Which run's levels may place a kind.
enum class PieceMode { Shooting, Runner, Both };

struct PieceKind {
    std::string_view name;
    std::span<const Field> fields;  ///< the kind's own, besides pieceFields()
    /// Reads the kind's own fields (x and z are read already and given as `at`).
    PieceSettings (*read)(FieldReader& fields, glm::vec3 at);
    engine::Object& (*build)(engine::World& w, const PieceSettings& settings, engine::Object* parent);
    PieceMode mode = PieceMode::Shooting;
    bool acrossTrack = false;  ///< spans the track: "x" may be left out (0)
    /// Half the footprint across the track at rest (base or body), world units; a kind with a
    /// width checks its own extent, and a kind that spans the track or stands beside it has none.
    float halfWidth = 0;
    std::string_view about;  ///< one line for the reference page
};

/// Refuses a piece whose footprint, `half` to either side of `x`, passes the track's edge
/// (half of kTrackWidth), naming `key`.
void requireOnTrack(FieldReader& f, float x, float half, std::string_view key);

/// A builder of the settings alternative T, as the kind tables store it.
template <class T, engine::Object& (*Build)(engine::World&, const T&, engine::Object*)>
engine::Object& buildAs(engine::World& w, const PieceSettings& settings, engine::Object* parent) {
    return Build(w, std::get<T>(settings), parent);
}

std::span<const PieceKind> pieceKinds();
/// The number runner's kinds (level_kinds_runner.cpp).
std::span<const PieceKind> runnerPieceKinds();
const PieceKind* findPieceKind(std::string_view name);

/// A short quote of `value` for messages: its compact JSON, cut to 24 characters with "..."
/// however long or deeply nested the value is.
std::string excerpt(const nlohmann::json& value);

/// "a, b or c", for messages.
std::string listOf(std::span<const std::string_view> names);

}  // namespace content::levels
