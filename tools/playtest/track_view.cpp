/*
 * Turns the scene's track components into plain boxes with a kind, for a caller that steers by
 * them. rescan() collects references to the pieces, and piecesBetween() later reads their live
 * state, so a piece that changes sign or is switched off is reported as it is now. Hazards also
 * need watchHazards() called as the run goes on, since their boxes come from the collected
 * history. References can outlive their objects, so each reader tests for null and for being
 * active before using one.
 */
#include "playtest/track_view.h"

#include <algorithm>
#include <limits>

#include "engine/physics/collider.h"
#include "game/common/tags.h"
#include "game/run/track/gate_controller_shooting.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/non_player_num.h"
#include "game/run/track/obstacle_controller.h"
#include "game/stage/object_mover.h"

namespace playtest {
namespace {

/// A piece without a collider of its own is taken as this wide and deep, world units.
constexpr float kBareHalfSize = 1.0f;

// References are stored instead of raw pointers, so a piece destroyed during the run reads as
// null.
template <class T>
std::vector<engine::Ref<T>> refsOf(engine::World& world) {
    std::vector<engine::Ref<T>> out;
    for (T* t : world.findObjectsOfType<T>()) out.emplace_back(t);
    return out;
}

/// The world box of the object's collider, or a small box at its position.
engine::Bounds boundsOf(const engine::Object& object) {
    // A collider that is not in the world is passed over, and the box around the position is used
    // instead.
    if (auto* collider = object.getComponent<engine::Collider>(); collider && collider->inWorld())
        return collider->bounds();
    // A bare piece at x 3, z 10 covers x 2 to 4 and z 9 to 11.
    glm::vec3 p = object.transform().position();
    return {p - glm::vec3(kBareHalfSize), p + glm::vec3(kBareHalfSize)};
}

// Overlap is enough and touching edges count: a box from z 9 to 11 is within 11 to 20. A piece the
// player is still passing is therefore kept.
bool within(const engine::Bounds& b, float fromZ, float toZ) { return b.max.z >= fromZ && b.min.z <= toZ; }

void add(std::vector<Piece>& out, PieceKind kind, const engine::Bounds& b) {
    out.push_back({kind, b.min.x, b.max.x, b.min.z, b.max.z});
}

}  // namespace

// Must run again after another level is shown. It rebuilds the hazard watches, which drops their
// history and invalidates the hazard pointers in pieces handed out earlier.
void TrackView::rescan() {
    blocks_ = refsOf<game::NonPlayerNum>(world_);
    multiplyGates_ = refsOf<game::GateMultiplier>(world_);
    skillGates_ = refsOf<game::GateControllerShooting>(world_);
    pickups_ = refsOf<game::RangeRew>(world_);
    hazards_.clear();
    for (game::ObstacleController* hazard : world_.findObjectsOfType<game::ObstacleController>())
        hazards_.emplace_back(*hazard);
    hexagons_ = refsOf<game::MoneyHexagonListiner>(world_);
    limitZones_ = refsOf<game::PlayerLimitValue>(world_);
    cutters_.clear();
    // Without an active finish line this stays at the largest float, so no piece counts as lying
    // past the line. With several, the nearest one in z is taken.
    finishZ_ = std::numeric_limits<float>::max();
    for (engine::Object* line : world_.findObjectsWithTag(game::tags::FinishLine))
        if (line->activeInHierarchy()) finishZ_ = std::min(finishZ_, line->transform().position().z);
    for (engine::Object* o : world_.findObjectsWithTag(game::tags::Cutter)) cutters_.emplace_back(o);
}

// Pieces come grouped by type, not sorted by distance. A hazard piece points into hazards_, so it
// may be used only until the next rescan() and while this view exists.
std::vector<Piece> TrackView::piecesBetween(float fromZ, float toZ) {
    std::vector<Piece> out;
    addBlocks(out, fromZ, toZ);
    addGates(out, fromZ, toZ);
    addHazards(out, fromZ, toZ);
    addCutters(out, fromZ, toZ);
    return out;
}

void TrackView::addBlocks(std::vector<Piece>& out, float fromZ, float toZ) const {
    for (const auto& ref : blocks_) {
        game::NonPlayerNum* block = ref.get();
        if (!block || !block->object().activeInHierarchy()) continue;
        // A rewarded block only asks for an advert: not worth steering for, nor away from.
        if (block->IsRewarded) continue;
        // The collider around the whole number is preferred to the object's own box when the block
        // has one.
        engine::Bounds b =
            block->AllNumberCollider ? block->AllNumberCollider->bounds() : boundsOf(block->object());
        if (!within(b, fromZ, toZ)) continue;
        // The player's rule tests a blocking block before the sign, as here.
        bool finale = b.min.z > finishZ_;
        add(out,
            block->IsCompNum       ? (finale ? PieceKind::Finale : PieceKind::StopBlock)
            : block->IsNegativeNum ? PieceKind::BadBlock
                                   : PieceKind::GoodBlock,
            b);
    }
    for (const auto& ref : hexagons_) {
        game::MoneyHexagonListiner* hexagon = ref.get();
        if (!hexagon || hexagon->broken() || !hexagon->object().activeInHierarchy()) continue;
        engine::Bounds b = boundsOf(hexagon->object());
        if (within(b, fromZ, toZ)) {
            add(out, b.min.z > finishZ_ ? PieceKind::Finale : PieceKind::Hexagon, b);
            // Changes the piece just added, so it must stay inside the same condition. Hexagons
            // past the finish line get their count too.
            out.back().hitsLeft = hexagon->counter;
        }
    }
}

void TrackView::addGates(std::vector<Piece>& out, float fromZ, float toZ) const {
    for (const auto& ref : multiplyGates_) {
        game::GateMultiplier* gate = ref.get();
        if (!gate || !gate->object().activeInHierarchy()) continue;
        engine::Bounds b = boundsOf(gate->object());
        // A bullet gate is good whatever its value. Otherwise 1.0 is still good and 0.5 is bad.
        bool good = gate->IsBullet || gate->Value >= 1.0f;
        if (!within(b, fromZ, toZ)) continue;
        add(out, good ? PieceKind::GoodGate : PieceKind::BadGate, b);
        // Relies on the range test above having skipped gates that added no piece. A bullet gate
        // keeps factor 0, so its value is not mistaken for a multiplier.
        if (!gate->IsBullet) out.back().factor = gate->Value;
    }
    for (const auto& ref : skillGates_) {
        game::GateControllerShooting* gate = ref.get();
        if (!gate || !gate->object().activeInHierarchy()) continue;
        engine::Bounds b = boundsOf(gate->object());
        // The amount is read at this moment, so a gate at -1 is bad and turns good once it reaches
        // 0.
        if (within(b, fromZ, toZ))
            add(out, gate->_skillAmount >= 0 ? PieceKind::GoodGate : PieceKind::BadGate, b);
    }
    for (const auto& ref : pickups_) {
        game::RangeRew* pickup = ref.get();
        // A pickup that is not free only offers an advert.
        if (!pickup || !pickup->IsFree || !pickup->object().activeInHierarchy()) continue;
        engine::Bounds b = boundsOf(pickup->object());
        if (within(b, fromZ, toZ)) add(out, PieceKind::GoodGate, b);
    }
}

// Meant to be called once per frame, since each call adds one sample per hazard in range. The
// hazard's position decides here, not its box.
void TrackView::watchHazards(float fromZ, float toZ) {
    for (HazardWatch& watch : hazards_) {
        game::ObstacleController* hazard = watch.hazard();
        if (!hazard || !hazard->object().activeInHierarchy()) continue;
        float z = hazard->object().transform().position().z;
        if (z >= fromZ && z <= toZ) watch.sample();
    }
}

void TrackView::addHazards(std::vector<Piece>& out, float fromZ, float toZ) const {
    for (const HazardWatch& watch : hazards_) {
        game::ObstacleController* hazard = watch.hazard();
        if (!hazard || !hazard->object().activeInHierarchy()) continue;
        // The range is tested against the whole sweep, so a hazard that is outside the range at
        // this moment is still reported if its path reaches in.
        engine::Bounds b = watch.sweep();
        if (within(b, fromZ, toZ))
            out.push_back({PieceKind::Hazard, b.min.x, b.max.x, b.min.z, b.max.z, &watch});
    }
}

void TrackView::addCutters(std::vector<Piece>& out, float fromZ, float toZ) const {
    for (const auto& ref : cutters_) {
        // Cutters are found by tag and may have no collider, in which case boundsOf() supplies the
        // small box.
        engine::Object* cutter = ref.get();
        if (!cutter || !cutter->activeInHierarchy()) continue;
        engine::Bounds b = boundsOf(*cutter);
        if (within(b, fromZ, toZ)) add(out, PieceKind::Cutter, b);
    }
}

// The box only decides whether the zone covers z, with both ends included; the limits come from
// the zone's own fields. Where zones overlap, the first one in scan order wins.
std::optional<Lane> TrackView::zoneAt(float z) const {
    for (const auto& ref : limitZones_) {
        game::PlayerLimitValue* zone = ref.get();
        if (!zone || !zone->object().activeInHierarchy()) continue;
        engine::Bounds b = boundsOf(zone->object());
        if (z >= b.min.z && z <= b.max.z) return Lane{zone->Left, zone->Right};
    }
    return std::nullopt;
}

}  // namespace playtest
