#pragma once
// State that lasts as long as the world: a reward tag, flags that advert callbacks leave for each
// other, a shared effect's settings. In the game the world lives for the whole process, so these
// values survive scene reloads; each new world (each test) starts with their defaults.
//
// The owner of such values declares a plain struct that derives from engine::Service and reaches
// it through worldState<T>(), which installs it in the current world on first use. The owner then
// offers accessors under the game's old names (Constants::WatchVideo(), AdConstants::sawRewarded()).

#include <cassert>
#include <memory>

#include "engine/core/world.h"

namespace game {

/// The current world's T, made with its defaults on first use. There must be a world.
template <class T>
T& worldState() {
    engine::World* world = engine::World::current();
    assert(world && "world state asked for with no world");
    if (T* state = world->service<T>()) return *state;
    return world->addService(std::make_unique<T>());
}

}  // namespace game
