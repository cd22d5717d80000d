/*
 * Turns an object by rotationSpeed times frame time, applying a separate rotation for each flag
 * that is set.
 */
#include "game/props/spinners.h"

namespace game {

void Rotate::onFrame() {
    float a = rotationSpeed * world().time().deltaTime();
    engine::Transform& t = transform();
    if (x) t.rotate({0, a, 0});
    if (y) t.rotate({0, -a, 0});
    if (z) t.rotate({0, 0, -a});
    if (IsCutter) t.rotate({0, 0, a});
    if (IsIsDriller) t.rotate({0, a, 0});
}

}  // namespace game
