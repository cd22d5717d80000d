/*
 * Registers the game's debug switches and draws the player's lane limits into the overlay while
 * their switch is on.
 */
#include "content/debug/game_switches.h"

#include "engine/core/debug/debug_switches.h"
#include "engine/core/world.h"
#include "engine/render/debug_draw.h"
#include "game/stage/object_mover.h"

namespace content::switches {
namespace {

constexpr float kBehind = 5.0f, kAhead = 60.0f;           // world units along z from the player
constexpr glm::vec4 kLaneColor{1.0f, 0.85f, 0.1f, 1.0f};  // yellow: apart from the physics' lines

}  // namespace

void declare() {
    engine::debug::declare(Lanes, "draw the lane limits of the player");
    engine::debug::declare(Adverts, "show the advert network's state in a corner");
    engine::debug::declare(Offline, "the device reports no internet");
}

void drawLaneLimits(const engine::World& world, engine::render::DebugDraw& overlay) {
    if (!engine::debug::on(Lanes)) return;
    const game::ObjectMover* mover = game::ObjectMover::Instance.get();
    // Instance is a single static pointer, so the mover it holds may live in another world;
    // nothing is drawn then.
    if (!mover || &mover->world() != &world) return;
    const glm::vec3 p = mover->transform().position();
    // With the player at z 100, each line runs from z 95 to z 160.
    for (float x : {mover->SwapLeftLimit, mover->SwapRightLimit})
        overlay.line({x, p.y, p.z - kBehind}, {x, p.y, p.z + kAhead}, kLaneColor);
}

}  // namespace content::switches
