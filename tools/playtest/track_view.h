#pragma once
// What the playtest bot sees of the track: the pieces ahead of the player, each reduced to a box
// on the track (world x and z) and a kind that says whether a player wants to meet it, and the
// lane limits that apply at a given distance. It reads the scene's own components and tags, the
// same ones the rules compare, and changes nothing.
//
// The pieces are gathered once per run (rescan() after the scene is up) and read fresh each frame
// from the live components: a negative block shot past zero turns good, a gate shot green turns
// good. Hazards move: each is watched (hazard_watch.h) to tell where it will be when the player
// gets there.

#include <optional>
#include <vector>

#include "engine/core/scene/handle.h"
#include "engine/core/world.h"
#include "playtest/hazard_watch.h"

namespace game {
class NonPlayerNum;
class GateMultiplier;
class RangeRew;
class ObstacleController;
class MoneyHexagonListiner;
class PlayerLimitValue;
class GateControllerShooting;
}  // namespace game

namespace engine {
class Collider;
}

namespace playtest {

enum class PieceKind {
    GoodBlock,  ///< a plain numbered block: adds to the number
    BadBlock,   ///< a negative block: the run ends on it
    StopBlock,  ///< a blocking block: the level ends early on it, with what the number is then
    GoodGate,   ///< a multiply gate, a bullet-count gate, a skill gate at 0 or more, a free pickup
    BadGate,    ///< a skill gate below 0, a multiply gate below x1
    Hazard,     ///< costs a heart on contact
    Cutter,     ///< pushes the player back; the third one ends the run
    Hexagon,    ///< a money hexagon still standing: the level ends early on it
    Finale,     ///< a blocking block or a hexagon past the finish line: the level's end
};

/// One piece as a box on the track, world units. A hazard's box is its whole sweep; `hazard`
/// knows where it will be when.
struct Piece {
    PieceKind kind;
    float xMin, xMax, zMin, zMax;
    const HazardWatch* hazard = nullptr;
    int hitsLeft = 0;  ///< a hexagon's bullets still needed to break it
    float factor = 0;  ///< a multiply gate's factor; 0 on every other piece
};

/// Lane limits in world x.
struct Lane {
    float left, right;
};

class TrackView {
public:
    explicit TrackView(engine::World& world) : world_(world) {}

    /// Finds the pieces of the level that is shown now.
    void rescan();
    /// One frame of watching: the hazards between `fromZ` and `toZ` add their box to their history.
    void watchHazards(float fromZ, float toZ);
    /// The active pieces whose far edge lies beyond `fromZ` and near edge before `toZ`.
    std::vector<Piece> piecesBetween(float fromZ, float toZ);
    /// The lane limits of the limit zone that covers `z`, if one does.
    std::optional<Lane> zoneAt(float z) const;

private:
    void addBlocks(std::vector<Piece>& out, float fromZ, float toZ) const;
    void addGates(std::vector<Piece>& out, float fromZ, float toZ) const;
    void addHazards(std::vector<Piece>& out, float fromZ, float toZ) const;
    void addCutters(std::vector<Piece>& out, float fromZ, float toZ) const;

    engine::World& world_;
    std::vector<engine::Ref<game::NonPlayerNum>> blocks_;
    std::vector<engine::Ref<game::GateMultiplier>> multiplyGates_;
    std::vector<engine::Ref<game::GateControllerShooting>> skillGates_;
    std::vector<engine::Ref<game::RangeRew>> pickups_;
    std::vector<HazardWatch> hazards_;
    std::vector<engine::Ref<game::MoneyHexagonListiner>> hexagons_;
    std::vector<engine::Ref<game::PlayerLimitValue>> limitZones_;
    std::vector<engine::Ref<engine::Object>> cutters_;
    float finishZ_ =
        0;  ///< world z of the shown level's finish line; what stops the run past it ends the level
};

}  // namespace playtest
