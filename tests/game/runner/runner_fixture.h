#pragma once
// A gameplay scene for the number runner's rules: the hub with its complete panel, the main
// camera with the chase camera and its shake, the shipped runner rig (content/scenes/runner_rig.h)
// and a level object with its LevelManager. The scene is registered as "Ardentfall", so a reload
// rebuilds it and `builds` counts the loads. Pieces are the shipped builders'
// (content/track/runner_objects.h); contacts are handed to the runner's hub directly, as the
// physics would.

#include <string>
#include <vector>

#include "../run/run_fixture.h"
#include "../shell/shell_fixture.h"
#include "content/panels/ui_build.h"
#include "content/scenes/runner_rig.h"
#include "content/track/runner_objects.h"
#include "engine/ui/ui_system.h"
#include "game/common/pref_keys.h"
#include "game/runner/jumps_and_props.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/services/analytics_manager.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

namespace game::test {

struct RunnerScene : RunWorld {
    shelltest::ScratchDir dir;
    engine::render::RenderSystem* effect = installBreakEffect();
    int builds = 0;

    GameManager* hub = nullptr;
    CameraFollow* camera = nullptr;
    LevelManager* level = nullptr;
    engine::Object* levelObject = nullptr;
    engine::Object* runner = nullptr;

    /// `base` is the stored base number the runner starts on; `seeded` false leaves the store as
    /// a first run finds it (`base` unused).
    explicit RunnerScene(std::int32_t base = 10, bool seeded = true) {
        world.device().setHeadless(true);
        engine::ui::UiSystem::install(world,
                                      engine::ui::UiSettings{.draw = false});  // lays the digit row out
        AnalyticsRecorder::install(world, dir.path());
        if (seeded) {
            prefs.setInt(prefs::RunnerSeeded, 1);
            prefs.setInt(prefs::PlayerNumValue, base);
        }
        world.registerScene("Ardentfall", [this](engine::World& w) { build(w); });
        world.loadSceneNow("Ardentfall");
        frames(2);
    }

    void build(engine::World& w) {
        ++builds;
        w.createObject("Analytics").addComponent<DruvAnalysisManager>();
        shelltest::addAnalyticsPeers(w);  // the analytics gate sends only while an advert controller lives
        hub = &w.createObject("GameManager").addComponent<GameManager>();
        hub->TotalCash = &w.createObject("TotalCash").addComponent<Label>();
        hub->LevelNoText = &w.createObject("LevelNoText").addComponent<Label>();
        engine::Object& cam = w.createObject("Main Camera");
        camera = &cam.addComponent<CameraFollow>();
        cam.addComponent<StressReceiver>();
        engine::Object& canvas = content::ui::canvas(w);
        content::RunnerRig rig = content::buildRunnerRig(w, canvas, cam);
        runner = rig.runner;
        runner->getComponent<engine::Rigidbody>()->useGravity = false;  // no track under it here
        hub->CompletePannel = rig.completePanel;
        hub->MainPlayer = runner->getComponent<ObjectMover>();
        camera->followPlayerDefault = false;
        camera->target = runner;
        levelObject = &w.createObject("Level");
        level = &levelObject->addComponent<LevelManager>();
        level->Playerspeed = 13;
    }

    /// A piece made by a shipped builder under a hidden holder, then shown whole (as a level is),
    /// so its rules are created with their fields set. Returns the piece's root.
    template <class Settings>
    engine::Object& piece(engine::Object& (*build)(engine::World&, const Settings&, engine::Object*),
                          Settings settings) {
        engine::Object& holder = world.createObject("Pieces", levelObject);
        holder.setActive(false);
        engine::Object& root = build(world, settings, &holder);
        holder.setActive(true);
        return root;
    }

    TriggerController& trigger() { return *TriggerController::Instance; }
    Number& number() { return *Number::Instance; }
    NumberValue& value() { return *NumberValue::Instacne; }
    ObjectMover& mover() { return *runner->getComponent<ObjectMover>(); }
    /// The shown and the logical value at once.
    void setValues(std::int32_t v) {
        value().Value = v;
        number().AddNum(v);
    }
    /// The first collider of a piece (its trigger or solid).
    static engine::Collider& colliderOf(engine::Object& piece) {
        auto* c = piece.getComponentInChildren<engine::Collider>(true);
        return *c;
    }
    void touch(engine::Object& piece) { trigger().onTriggerEnter(colliderOf(piece)); }
    engine::Collision contact(engine::Object& piece) {
        engine::Collision c;
        c.collider = &colliderOf(piece);
        c.object = &c.collider->object();
        return c;
    }
    std::vector<std::string> events() const { return shelltest::cloudEvents(dir.path()); }
    int sent(std::string_view name) const {
        int n = 0;
        for (auto& e : events()) n += e == name;
        return n;
    }
};

}  // namespace game::test
