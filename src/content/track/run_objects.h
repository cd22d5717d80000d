#pragma once
// The pieces of the shooting run, built and wired to their rules: skill gates, multiply and
// bullet-count gates, the fire-rate pickup, money hexagons, valued brick walls and every hazard
// with its striped base, numbered blocks, and the finales that end a level. Each builder takes the
// world, a small settings struct of designer values and a parent, and returns the piece's root
// object, which carries the piece's rule component.
//
// Positions are local to the parent (world when there is none), in world units, with `at` on the
// track's surface (y = -8 in a level) at the piece's centre. A gate stands at most 5 tall; a
// piece spans at most the lane (x = -7.6 to 7.6). Data flows one way: settings in, objects out.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "game/run/track/gate_controller_shooting.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

// --- Gates ---

struct SkillGateSettings {
    glm::vec3 at{0.0f};
    game::GateControllerShooting::SkillTypes skill = game::GateControllerShooting::SkillTypes::FireRate;
    float amount = 1;        ///< as designed: the rule normalises it at creation unless balancing
    bool balancing = false;  ///< keep `amount` exactly
    float width = 7.2f;      ///< world units between the poles' outer faces
};
/// A skill gate: a see-through panel showing the amount, poles and a banner naming the skill.
/// Tag "Gate", a trigger; the panel and poles turn green or red with the amount.
engine::Object& buildSkillGate(engine::World& w, const SkillGateSettings& s,
                               engine::Object* parent = nullptr);

struct MultiplyGateSettings {
    glm::vec3 at{0.0f};
    float value = 2;  ///< the factor
    float width = 7.2f;
};
/// A multiply gate ("x2.0"), tag "MultiplyGate", a trigger; bullets raise its factor.
engine::Object& buildMultiplyGate(engine::World& w, const MultiplyGateSettings& s,
                                  engine::Object* parent = nullptr);

struct BulletGateSettings {
    glm::vec3 at{0.0f};
    int volley = 3;  ///< bullets per volley it gives: 1, 3 or 5
    float width = 7.2f;
};
/// A bullet-count gate: a multiply gate with IsBullet set, showing the volley size. Tag "Gate":
/// bullets are absorbed as by a skill gate, and the player's multiply rule leaves it alone.
engine::Object& buildBulletGate(engine::World& w, const BulletGateSettings& s,
                                engine::Object* parent = nullptr);

struct FireRatePickupSettings {
    glm::vec3 at{0.0f};
    float fireRate = 0.2f;  ///< seconds between volleys a free pickup gives
    bool free = true;       ///< otherwise the player's rule offers an advert (a video mark shows)
};
/// The fire-rate pickup, tag "RangeGateRew": a lightning pad that absorbs bullets.
engine::Object& buildFireRatePickup(engine::World& w, const FireRatePickupSettings& s,
                                    engine::Object* parent = nullptr);

// --- Numbered blocks ---

enum class BlockKind {
    Plain,     ///< good numbers add to the player; a negative value is a dangerous block
    Blocking,  ///< stops the run where the player meets it (IsCompNum)
    Rewarded,  ///< offers its number for an advert: a video mark shows over it (IsRewarded)
};

struct BlockSettings {
    glm::vec3 at{0.0f};
    std::int32_t value = 1;  ///< below 0: a dangerous block (plain kind only)
    BlockKind kind = BlockKind::Plain;
    float scale = 1.3f;  ///< of the whole block; a digit is 1.38 tall at 1
};
/// A numbered block, tag "NonPlayerNum": digit glyphs in the kind's skin (blue, red for a negative
/// value, purple blocking, green rewarded) over a trigger box, with its hit burst.
engine::Object& buildNumberBlock(engine::World& w, const BlockSettings& s, engine::Object* parent = nullptr);

// --- Targets ---

struct HexagonSettings {
    glm::vec3 at{0.0f};
    int value = 20;         ///< hits it takes
    bool infinity = false;  ///< the endless track's hexagon: never counts
};
/// A money hexagon, tag "HexaGone": an amber hexagon with its count, a cracked look shown from
/// half the hits, and a dollar (layer 18) inside that drops out when it breaks. The dollar is
/// left under `parent` (the level) when the hexagon breaks.
engine::Object& buildMoneyHexagon(engine::World& w, const HexagonSettings& s,
                                  engine::Object* parent = nullptr);

struct WallSettings {
    glm::vec3 at{0.0f};
    int value = 100;  ///< what the bullets must wear down
    int columns = 7, rows = 4;
    float width = 10.0f;  ///< world units
};
/// A valued brick wall: a trigger over bricks that are bodies, its value on a label.
engine::Object& buildBrickWall(engine::World& w, const WallSettings& s, engine::Object* parent = nullptr);

// --- Hazards: each costs a heart on contact (ObstacleController) ---

struct HazardSettings {
    glm::vec3 at{0.0f};
    float phase = 0;  ///< radians (pendulums) or seconds of delay (punches, rising blocks)
};
/// A hammer swinging side to side over its base (PendulumRotation).
engine::Object& buildHammer(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);
/// A hammer spinning flat about its post (Rotator).
engine::Object& buildSpinningHammer(engine::World& w, const HazardSettings& s,
                                    engine::Object* parent = nullptr);
/// A spiked roller turning across the lane (SpikeRotatorX).
engine::Object& buildSpikeRoller(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);
/// A fan of blades turning face-on to the player (spinner).
engine::Object& buildSpinner(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);
/// A saw sliding across its striped base while it spins (SawTrap).
engine::Object& buildSaw(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);
/// A glove on a box punching sideways, again and again (PunchMover).
engine::Object& buildPunch(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);
/// A glove that punches once towards the player when the run starts (PunchMove, autoPunch).
engine::Object& buildSinglePunch(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);
/// A block that rises from its base and comes down again (MoveUpDownWithDelay).
engine::Object& buildRisingBlock(engine::World& w, const HazardSettings& s, engine::Object* parent = nullptr);

struct SpikeRowSettings {
    glm::vec3 at{0.0f};
    int rows = 4;  ///< four or more: fewer rows restart before their fall ends and climb
    int spikesPerRow = 8;
    float width = 8.0f;  ///< world units across the lane; the player must fit beside the rows
    int pushBack = 4;    ///< world units the player is pushed back (SpikesSet)
};
/// Rows of spikes across the lane that rise one row after another (SpikeRowMovement, SpikesSet).
engine::Object& buildSpikeRows(engine::World& w, const SpikeRowSettings& s, engine::Object* parent = nullptr);

// --- Lane pieces the player's number reacts to ---

struct CutterSettings {
    glm::vec3 at{0.0f};
    int pushBack = 5;  ///< world units the player is pushed back
};
/// A spinning saw blade on a post, tag "Cutter": a solid the player's number is pushed back from
/// (the third hit fails the run) and bullets break on.
engine::Object& buildCutter(engine::World& w, const CutterSettings& s, engine::Object* parent = nullptr);

struct LaneStripSettings {
    glm::vec3 at{0.0f};  ///< the middle of the strip
    float length = 8;    ///< world units along z
};
/// The centre line, tag "CenterLine": a dashed strip down the middle of the lane; the player's
/// number steps aside from it once per run.
engine::Object& buildCenterLine(engine::World& w, const LaneStripSettings& s,
                                engine::Object* parent = nullptr);

struct LimitZoneSettings {
    glm::vec3 at{0.0f};
    float length = 10;                 ///< world units along z
    float left = -4.5f, right = 4.5f;  ///< lane limits inside the zone, x local to the parent
};
/// A lane-limit zone, tag "LimitPlayer" with PlayerLimitValue: striped barriers narrow the lane
/// to [left, right] while the player is inside.
engine::Object& buildLimitZone(engine::World& w, const LimitZoneSettings& s,
                               engine::Object* parent = nullptr);

// --- Finales: what ends a level past its finish line ---

struct FinaleSettings {
    float z = 0;                       ///< the finish line, where the finale starts (local z)
    std::vector<std::int32_t> values;  ///< valued walls, ascending
    std::int32_t value = 0;            ///< the hexagon's hits or the blocking number
};
/// World units of track a finale needs past its finish line.
inline constexpr float kFinaleDepth = 140.0f;

/// The brick wall across the track, tag "BricksWall" (a trigger): reaching it completes.
engine::Object& buildBricksWallFinale(engine::World& w, const FinaleSettings& s,
                                      engine::Object* parent = nullptr);
/// An entry gate ("CompleteWalls"), then a row of valued walls, tag "CompleteObstacle" with
/// CompleteObstacleValue: a number below a wall's value stops there and completes, a number at or
/// above it breaks through. A brick wall ends the row for a number that breaks through them all.
engine::Object& buildValuedWallsFinale(engine::World& w, const FinaleSettings& s,
                                       engine::Object* parent = nullptr);
/// An entry gate, then a big striped cylinder, tag "CylinderFinal", a solid met by collision.
engine::Object& buildCylinderFinale(engine::World& w, const FinaleSettings& s,
                                    engine::Object* parent = nullptr);
/// A glass wall, tag "CompleteBreakWall" (a trigger that shatters as the player passes), then the
/// brick wall.
engine::Object& buildBreakWallFinale(engine::World& w, const FinaleSettings& s,
                                     engine::Object* parent = nullptr);
// The three finales below stand behind an entry gate, whose finale turn brings the player's number
// to the middle of the lane, where it cannot pass them by.
// Broken by the bullets, the giant hexagon or block lets the number through to a trigger tagged
// "BricksWall" just behind it, which completes the level.
/// A big money hexagon of `value` hits, tag "HexaGone": the player's contact is a blocking stop.
engine::Object& buildHexagonFinale(engine::World& w, const FinaleSettings& s,
                                   engine::Object* parent = nullptr);
/// A big blocking block showing `value`: the player's contact is a blocking stop.
engine::Object& buildBlockingNumberFinale(engine::World& w, const FinaleSettings& s,
                                          engine::Object* parent = nullptr);
/// The endless track's hexagon (IsInfinity): its contact ends that track.
engine::Object& buildInfiniteHexagonFinale(engine::World& w, const FinaleSettings& s,
                                           engine::Object* parent = nullptr);

}  // namespace content
