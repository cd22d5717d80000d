#pragma once
// Levels as data: the shooting levels are JSON files under assets/levels/ (the number runner's
// under assets/levels/runner/, marked "runner": true), one per level, read
// here into plain settings structs (the designer values of content/track/run_objects.h). Nothing
// is built here: level_builder.h turns a LevelData into its level object.
//
// Data flows one way: file -> LevelData -> objects. A file that cannot be read, a field of the
// wrong type, an unknown kind or field, a key given twice, a piece past the track's edge, spike
// rows the player cannot pass, or a value that would break play makes the whole file an
// error whose text names the file, the piece (its index in "pieces", from 0, and its kind) and the
// field, e.g. `levels/03-harbour.json: piece 7 (hexagon): field "value": expected an integer`.
// Every kind and field is written out in assets/levels/REFERENCE.md.
// Loading never throws. Coordinates are world units: x across the lane (-7.6 to 7.6), z along
// the track from the start (0 to `length`); pieces stand on the track's surface (y = -8).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/track/run_objects.h"
#include "content/track/runner_objects.h"
#include "content/track/track_props.h"

namespace content {

/// One piece's designer values; `at` is on the track's surface, in the level's space.
using PieceSettings =
    std::variant<BlockSettings, SkillGateSettings, MultiplyGateSettings, BulletGateSettings,
                 FireRatePickupSettings, HexagonSettings, WallSettings, HazardSettings, SpikeRowSettings,
                 CutterSettings, LaneStripSettings, LimitZoneSettings, PropSettings, RunnerGateSettings,
                 FactorGateSettings, TrackNumberSettings, MinusBlockSettings, BladeSettings, ZoneSettings,
                 JumpPadSettings, GapSettings, LandingGuideSettings>;

struct LevelPiece {
    std::string kind;  ///< as in the file: "block", "hammer", ... (hazards share their settings)
    PieceSettings settings;
};

enum class FinaleKind {
    BricksWall,
    ValuedWalls,
    Cylinder,
    BreakWall,
    Hexagon,
    BlockingNumber,
    InfiniteHexagon,
    // The number runner's: the finish line, then what ends the run past it.
    RunnerWalls,    ///< a row of numbered walls: those the number reaches burst, the next stops it
    GreaterNumber,  ///< one of a few big numbers: a greater runner breaks it, a smaller one fails
    Stairs,         ///< numbered steps climbed while the number exceeds each
    CrowdClash,     ///< the runner's crowd of men meets an enemy crowd; they cancel one for one
    HoleTrack,      ///< the runner's crowd of men walks over holes until every man has dropped
};

/// A runner level's finale (and only a runner level's).
constexpr bool isRunnerFinale(FinaleKind kind) {
    return kind == FinaleKind::RunnerWalls || kind == FinaleKind::GreaterNumber ||
           kind == FinaleKind::Stairs || kind == FinaleKind::CrowdClash || kind == FinaleKind::HoleTrack;
}

struct LevelFinale {
    FinaleKind kind = FinaleKind::BricksWall;
    std::vector<std::int32_t>
        values{};            ///< valued and runner walls: 2 to 6, ascending; stair steps: 3 to 16, ascending
    std::int32_t value = 0;  ///< hexagon hits, or the blocking number
    std::vector<float> targets{};  ///< greater numbers: 1 to 4 candidates
};

struct LevelLookChoice {
    std::string sky = "day";  ///< one of lookNames() (content/track/track.h)
    std::uint32_t seed = 1;   ///< places the islands and clouds
    int islands = -1;         ///< 0 to 40; -1 keeps the named look's own count
};

struct LevelData {
    std::string file;  ///< where it came from, as errors name it ("levels/01-first-shots.json")
    std::string name;
    float speed = 10;       ///< the player's forward speed, world units per second
    float length = 300;     ///< z of the finish line, where the finale starts
    bool infinite = false;  ///< the endless track
    bool runner = false;    ///< a number runner level: runner pieces and a runner finale
    LevelLookChoice look;
    LevelFinale finale;
    std::vector<LevelPiece> pieces;  ///< in file order
};

/// A parsed level, or the reason there is none.
struct LevelLoad {
    std::optional<LevelData> level;
    std::string error;  ///< empty when `level` is set
    explicit operator bool() const { return level.has_value(); }
};

/// The shipped levels in play order (file-name order) and the endless track apart.
struct LevelSet {
    std::vector<LevelData> levels;
    std::optional<LevelData> infinite;
    std::vector<std::string> errors;  ///< one per skipped file (each also logged)
};

/// Reads one level file; errors name it by its folder and file name ("levels/01-first-shots.json").
LevelLoad loadLevelFile(const std::string& path);
/// Parses level JSON held in memory (comments allowed), naming it `label` in errors.
LevelLoad parseLevel(std::string_view json, std::string_view label);
/// Every top-level *.json of `dir` (sub-folders are not shipped levels), in file-name order. A bad
/// file is logged as an error and skipped; a second endless track is an error too.
LevelSet loadLevelFolder(const std::string& dir);
/// Where the game's levels lie: the build's data folder, "levels".
std::string levelFolder();
/// Where the number runner's levels lie: "levels/runner" (a test track under "test" beside them).
std::string runnerLevelFolder();
/// The runner levels of runnerLevelFolder() in play order, read on the first call only; a file
/// there that is not a runner level is logged and skipped.
const LevelSet& runnerLevels();
/// loadLevelFolder(levelFolder()), read on the first call only: the scene is rebuilt after every
/// run, the files do not change meanwhile.
const LevelSet& gameLevels();

/// The kinds a level file may name, for errors and for the level designer.
std::vector<std::string_view> pieceKindNames();
std::vector<std::string_view> finaleKindNames();

}  // namespace content
