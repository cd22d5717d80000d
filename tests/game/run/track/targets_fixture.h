#pragma once
// A small world for the run's targets, hazards, hearts and level end: an in-memory preference
// store, a bullet pool with bare bullets (layer 8, a trigger box, a ShooterNumberMaker and no
// glyphs), and, on request, the player's number, a hub and a scene that can be reloaded.
//
// Contacts are handed to the components' handlers directly: a bullet collider for triggers, a
// Collision naming the other object for hazards.

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences_service.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/bullet_pool_manager.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/shooting/shooter_number_maker.h"
#include "game/shell/game_manager.h"

namespace game::test::targets {

struct TargetWorld {
    engine::World world;
    engine::Preferences& prefs = engine::preferences(world);
    BulletPoolManager* pool = nullptr;

    TargetWorld() {
        engine::Object& prefab = world.createObject("Bullet");
        prefab.setActive(false);
        prefab.setLayer(8);
        prefab.addComponent<engine::BoxCollider>().isTrigger = true;
        prefab.addComponent<ShooterNumberMaker>();
        engine::Object& poolObject = world.createObject("Pool");
        poolObject.setActive(false);  // wired before its creation step runs
        pool = &poolObject.addComponent<BulletPoolManager>();
        pool->bulletPrefab = prefab;
        pool->poolSize = 4;
        poolObject.setActive(true);
    }

    /// A bullet out of the pool worth `value`: its collider, as a target's trigger hears it.
    engine::Collider& fire(std::int32_t value = 1) {
        engine::Object* bullet = pool->GetBullet();
        bullet->getComponent<ShooterNumberMaker>()->number = value;
        return *bullet->getComponent<engine::BoxCollider>();
    }
    /// The player's number (layer 11) after its first frame, showing `value`.
    NumberPlayer& player(std::int32_t value) {
        engine::Object& o = world.createObject("PlayerNumber");
        o.setLayer(11);
        o.setTag("Player");
        o.addComponent<engine::BoxCollider>();
        NumberPlayer& p = o.addComponent<NumberPlayer>();
        frames(1);
        p.number = value;
        return p;
    }
    /// A component on an object that is wired while inactive, then shown (so its creation step
    /// sees the wiring).
    template <class T>
    T& wired(const std::string& name, const std::function<void(T&)>& wire = {}) {
        engine::Object& o = world.createObject(name);
        o.setActive(false);
        T& c = o.addComponent<T>();
        if (wire) wire(c);
        o.setActive(true);
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.0f);
    }
    /// Frames until `seconds` of unscaled time have passed.
    void run(float seconds) { frames(int(seconds * 60.0f + 0.5f)); }
    int idleBullets() const { return int(pool->bullets.size()); }
};

}  // namespace game::test::targets
