#pragma once
// The pieces of the number runner's track, built and wired to their rules (game/runner): +/-
// gates, doubling and factor gates, track numbers, "-N" blocks, cutter blades, boosters, jump
// pads over gaps with their landing guides, slide zones, the magnet pickup, rewarded gates,
// camera, lane and side-view zones, floor buttons, the finish line, and the runner's finales (the
// numbered walls, the greater number, the staircase, the crowd clash and the hole track). Each builder takes
// the world, a settings struct of designer values and the level's contents object, and returns the piece's
// root, which carries the piece's rule component and the tag the trigger hub answers.
//
// Positions are local to the parent, in world units, with `at` on the track's surface (y = -8 in
// a level). The track numbers register with the level's LevelManager, found above the parent.
// Data flows one way: settings in, objects out.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

inline constexpr float kRunnerGateWidth = 7.2f;  ///< world units between the poles' outer faces

struct RunnerGateSettings {
    glm::vec3 at{0.0f};
    std::int32_t value = 1;  ///< above 0 adds, below 0 subtracts
    float width = kRunnerGateWidth;
};
/// A +/- gate (tag "Gate", GateController): green "ADD" or red "SUBTRACT" panel with its amount.
engine::Object& buildRunnerGate(engine::World& w, const RunnerGateSettings& s, engine::Object* parent);

enum class FactorKind { Double, Factor, RewardedAdd, RewardedMultiply, RewardedFive };
struct FactorGateSettings {
    glm::vec3 at{0.0f};
    FactorKind kind = FactorKind::Double;
    float factor = 2;          ///< "2X" gates
    std::int32_t amount = 10;  ///< rewarded gates: the amount added or the factor
    float width = kRunnerGateWidth;
};
/// The gates that multiply or pay after an advert: "Multiply" (x2), "2X" (a float factor),
/// "RewardedAddityion" (+amount or x amount) and "RewardMultiplier" (x5). Rewarded ones show the
/// video mark.
engine::Object& buildFactorGate(engine::World& w, const FactorGateSettings& s, engine::Object* parent);

struct TrackNumberSettings {
    glm::vec3 at{0.0f};
    std::int32_t value = 1;
};
/// A track number (tag "Collectable", NumberValue): collected while not above the runner's value,
/// a solid obstacle otherwise.
engine::Object& buildTrackNumber(engine::World& w, const TrackNumberSettings& s, engine::Object* parent);

struct MinusBlockSettings {
    glm::vec3 at{0.0f};
    std::int32_t value = 5;
    float width = 4.0f;
};
/// A "-N" block (tag "ReduceAble", ReduceAbleObject): a solid slab the runner wears down.
engine::Object& buildMinusBlock(engine::World& w, const MinusBlockSettings& s, engine::Object* parent);

struct BladeSettings {
    glm::vec3 at{0.0f};
    float travel = 5;  ///< world units the blade slides along x, out and back
    bool longCutter = false;
    float seconds = 1.5f;  ///< each way, for a long cutter
};
/// A cutter blade (tag "Cutter", CutterAnim): a solid disc sliding across the lane.
engine::Object& buildBlade(engine::World& w, const BladeSettings& s, engine::Object* parent);

enum class ZoneKind { Booster, Slide, Magnet, CameraBounds, LaneLimit, SideView, FloorButton };
struct ZoneSettings {
    glm::vec3 at{0.0f};
    ZoneKind kind = ZoneKind::Booster;
    float length = 4;                  ///< world units along z
    float width = 4;                   ///< world units along x
    float left = -4.5f, right = 4.5f;  ///< camera bounds and lane limits
    bool leftSide = false;             ///< side views: the left view
};
/// A volume on the track: the booster strip ("SpeedBooster"), the slide zone ("SpeedIncrease"),
/// the magnet pickup ("Magnet"), camera bounds ("CameraValues"), a lane limit ("Limt"), a side
/// view (ChangeNumberPos) or a floor button (DiskButton).
engine::Object& buildRunnerZone(engine::World& w, const ZoneSettings& s, engine::Object* parent);

struct JumpPadSettings {
    glm::vec3 at{0.0f};
    bool longJump = false;  ///< carries JumpValue: the jump rises 20
    float width = 5;
};
/// A jump pad (tag "Jump") on its ramp, whose animator the hub enables.
engine::Object& buildJumpPad(engine::World& w, const JumpPadSettings& s, engine::Object* parent);

struct GapSettings {
    float z = 0;        ///< where the gap starts (local z)
    float length = 12;  ///< world units along z
};
/// The "Fail" volume under a gap of the track (the level builds the track around the gap).
engine::Object& buildGapFail(engine::World& w, const GapSettings& s, engine::Object* parent);

struct LandingGuideSettings {
    glm::vec3 at{0.0f};
    glm::vec3 landing{0.0f};  ///< where the runner is carried (local)
    float length = 6;
};
/// A landing guide (ObjectJumpPostioning) carrying the runner to `landing` for 1.5 s.
engine::Object& buildLandingGuide(engine::World& w, const LandingGuideSettings& s, engine::Object* parent);

/// The finish line of a runner level (tag "Complete") across the track at `z`.
engine::Object& buildRunnerFinish(engine::World& w, float z, engine::Object* parent);

}  // namespace content

namespace content {

// --- Runner finales: past the finish line at `z` ---

struct RunnerFinaleSettings {
    float z = 0;                         ///< where the finale starts (local z)
    std::vector<std::int32_t> values{};  ///< wall values or step values, ascending
    std::vector<float> targets{};        ///< greater numbers: the candidates
    float stairSpeed = 5;                ///< the staircase's slide, world units per second
};

/// The finish line ("Complete"), then a row of numbered walls ("CompleteObstacle" with
/// CompleteObstacleValue and DestroyMesh; the value on the wall's first child) and a closing
/// wall no number breaks.
engine::Object& buildRunnerWallsFinale(engine::World& w, const RunnerFinaleSettings& s,
                                       engine::Object* parent);
/// The run-up ("GreaterNumber"), then the big number (GreaterNumberFinish, solid "NumberFinish")
/// showing one of `targets`, its digits the pieces that burst.
engine::Object& buildGreaterNumberFinale(engine::World& w, const RunnerFinaleSettings& s,
                                         engine::Object* parent);
/// The stair's start ("FinishLineStair"), then a staircase (MoveIt) of numbered steps (Colliding).
engine::Object& buildStairFinale(engine::World& w, const RunnerFinaleSettings& s, engine::Object* parent);

/// The crowd clash: the volume ("Clash", ClashComplete) the runner stops at, the player's crowd
/// of blue men (PlayerCrowd, "PlayerBase") just past it and the enemy crowd of red men
/// (EnemyCreator, "EnemyBase") further on, under one of two banners.
engine::Object& buildCrowdClashFinale(engine::World& w, const RunnerFinaleSettings& s,
                                      engine::Object* parent);
/// The hole track: the volume ("HoleTrack", ClashComplete) the runner stops at, the player's crowd
/// (PlayerCrowd, walking with HoleTrackPlayerControl) and, from kHoleTrackFloor past the volume,
/// a floor with holes over a "HoleDown" volume; the floor ends in a pit.
engine::Object& buildHoleTrackFinale(engine::World& w, const RunnerFinaleSettings& s, engine::Object* parent);
/// World units past the hole track's volume where the level's own track gives way to its floor.
inline constexpr float kHoleTrackFloor = 18;

}  // namespace content
