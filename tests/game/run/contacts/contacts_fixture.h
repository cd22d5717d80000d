#pragma once
// A gameplay scene for the player number's contacts: the hub with its complete panel and home
// reward buttons, the mover, the chase camera, the player's number with its auto-shooter (silent:
// no volley size), the analytics recorder and what the analytics gate needs. The scene is registered, so a
// reload rebuilds it and `builds` counts the loads. Contacts are handed to the player directly, as the
// physics would.

#include <string>
#include <vector>

#include "../../shell/shell_fixture.h"
#include "../run_fixture.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/analytics_manager.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

namespace game::test {

/// The hub, counting the openings of its complete panel into the scene's counter (which outlives
/// reloads).
struct CountingHub : GameManager {
    int* openings = nullptr;
    void ShowCompletePannel() override {
        if (openings) ++*openings;
        GameManager::ShowCompletePannel();
    }
};

struct ContactScene : RunWorld {
    shelltest::ScratchDir dir;
    engine::render::RenderSystem* effect = installBreakEffect();
    int builds = 0;
    int openings = 0;

    GameManager* hub = nullptr;
    ObjectMover* mover = nullptr;
    CameraFollow* camera = nullptr;
    NumberPlayer* player = nullptr;
    PlayerShootController* shooter = nullptr;
    GlyphRowRig rig;

    explicit ContactScene(std::int32_t startNumber = 12) {
        world.device().setHeadless(true);
        AnalyticsRecorder::install(world, dir.path());
        prefs.setInt(prefs::SetnumFirst, 1);
        prefs.setInt(prefs::PlayerNumber, startNumber);
        world.registerScene("Ardentfall", [this](engine::World& w) { build(w); });
        world.loadSceneNow("Ardentfall");
        frames(1);
        hub->LevelNo = 0;  // event names carry level 1
    }

    void build(engine::World& w) {
        ++builds;
        w.createObject("Analytics").addComponent<DruvAnalysisManager>();
        shelltest::addAnalyticsPeers(w);
        auto& counting = w.createObject("GameManager").addComponent<CountingHub>();
        counting.openings = &openings;
        hub = &counting;
        hub->TotalCash = &w.createObject("TotalCash").addComponent<Label>();
        hub->LevelNoText = &w.createObject("LevelNoText").addComponent<Label>();
        hub->CompletePannel = w.createObject("CompletePannel");
        hub->CompletePannel->setActive(false);
        hub->FireRate_Rew_Btn = w.createObject("FireRate_Rew_Btn");
        hub->IncreaseNum_Rew_Btn = w.createObject("IncreaseNum_Rew_Btn");
        w.createObject("Level").addComponent<LevelManagerShooter>().Playerspeed = 5;
        mover = &w.createObject("Mover").addComponent<ObjectMover>();
        camera = &w.createObject("Camera").addComponent<CameraFollow>();
        engine::Object& p = w.createObject("Player");
        p.setLayer(layers::PlayerNumber);
        player = &withRow<NumberPlayer>(p, rig);
        giveMeshes(rig);
        shooter = &p.addComponent<PlayerShootController>();
        shooter->CurrentSpawnBullet = 0;  // no volleys: the contacts are under test, not the bullets
        player->shootController = shooter;
        player->AllNumber = w.createObject("AllNumber", &p);
        player->ChildAnim = &player->AllNumber->addComponent<engine::animation::Animator>();
        player->ChildAnim->addBool("Complete");
        camera->target = p;
    }

    /// A trigger or solid with a tag (or none) and a layer, and a box collider.
    engine::Collider& thing(std::string_view tag, int layer = 0, glm::vec3 at = glm::vec3(0)) {
        engine::Object& o = object(std::string(tag.empty() ? "Thing" : tag), at);
        if (!tag.empty()) o.setTag(std::string(tag));
        o.setLayer(layer);
        return o.addComponent<engine::BoxCollider>();
    }
    void touch(engine::Collider& other) { player->onTriggerEnter(other); }
    void collide(engine::Collider& other) {
        engine::Collision c;
        c.collider = &other;
        c.object = &other.object();
        player->onCollisionEnter(c);
    }
    std::vector<std::string> events() const { return shelltest::cloudEvents(dir.path()); }
    bool sent(std::string_view name) const {
        for (auto& e : events())
            if (e == name) return true;
        return false;
    }
    int level() { return prefs.getInt(prefs::CurrentLevel); }
    /// Openings of the complete panel (each also reports the level's end to the game analytics).
    int panelOpenings() const { return openings; }
};

}  // namespace game::test
