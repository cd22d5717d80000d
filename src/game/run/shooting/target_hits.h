#pragma once
// What the run's targets (gates, money hexagons, walls, the fire-rate pickup) share when a contact
// reaches them: telling a pooled bullet and the player's number apart by layer, handing a bullet
// back to the pool, and the short grow-and-back pulse a target plays when it is hit.
//
// A bullet's own contact rule may already have returned it when a target hears the same contact
// (both sides hear every contact); the pool ignores a second hand-back, so targets always return.

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"

namespace game::run {

/// The other side of a contact is a pooled number bullet (layer 8).
bool isBullet(const engine::Collider& other);
/// The other side is the player's number (layer 11).
bool isPlayerNumber(const engine::Collider& other);
/// The pooled object a bullet's collider belongs to (the object carrying its ShooterNumberMaker).
engine::Object& bulletObject(engine::Collider& other);
/// The bullet's value, copied from the player when it was fired; 0 without a bullet component.
std::int32_t bulletNumber(engine::Collider& other);
/// Hands the bullet back to the scene's pool; logged when there is no pool.
void returnBullet(engine::Collider& other);

/// Kills `held` (without completing it), grows `object` to `rest` x 1.15 over 0.1 s of game time,
/// then shrinks it back to `rest` over 0.1 s. `held` keeps the grow half while it runs.
void pulseScale(engine::Object& object, glm::vec3 rest, engine::tween::Tween& held);

}  // namespace game::run
