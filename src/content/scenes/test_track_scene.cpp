// The scene "Test Track": one straight level that places every piece of the shooting run once,
// rows about 15 apart down the track, with the game's own run rig (the player with its number,
// shooter and hearts, the bullets, the chase camera, the sounds and the run's panels) and the hub
// with its cash and level labels. A free tap starts the run, as in the game; it is the place to
// look at the pieces and to play them one after another.

#include <string>

#include "content/art/digits.h"
#include "content/panels/run_panels.h"
#include "content/panels/ui_build.h"
#include "content/scenes/run_rig.h"
#include "content/track/run_objects.h"
#include "content/track/track.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/color.h"
#include "engine/render/components.h"
#include "engine/render/glyph/glyph_skins.h"
#include "engine/render/particles.h"
#include "game/common/tags.h"
#include "game/run/player_health.h"
#include "game/run/run_tags.h"
#include "game/run/target_hits.h"
#include "game/services/analytics_manager.h"
#include "game/shell/game_manager.h"
#include "game/shell/object_mover.h"
#include "game/shell/sound_manager.h"

namespace content {

void registerTestTrackScene(engine::World& world);

namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;
using Skill = game::GateControllerShooting::SkillTypes;

constexpr float kFinishZ = 208.0f;  // world units from the start

/// Every piece once, in rows down the track (local to the level, whose origin is on the track).
void placePieces(World& w, Object& level) {
    buildSkillGate(w, {.at = {-3.8f, 0, 22}, .skill = Skill::FireRate, .amount = 3}, &level);
    buildSkillGate(w, {.at = {3.8f, 0, 22}, .skill = Skill::Range, .amount = -5}, &level);
    buildMultiplyGate(w, {.at = {-3.8f, 0, 40}, .value = 2}, &level);
    buildBulletGate(w, {.at = {3.8f, 0, 40}, .volley = 3}, &level);
    buildFireRatePickup(w, {.at = {-4.2f, 0, 56}}, &level);
    buildSaw(w, {.at = {3.6f, 0, 56}}, &level);
    buildHammer(w, {.at = {0, 0, 71}}, &level);
    buildPunch(w, {.at = {-6.3f, 0, 86}}, &level);
    buildRisingBlock(w, {.at = {4.2f, 0, 86}}, &level);
    buildSpikeRoller(w, {.at = {-3.6f, 0, 101}}, &level);
    buildSpinningHammer(w, {.at = {3.4f, 0, 101}}, &level);
    buildSpinner(w, {.at = {-3.8f, 0, 116}}, &level);
    buildSinglePunch(w, {.at = {4.6f, 0, 116}}, &level);
    buildSpikeRows(w, {.at = {0, 0, 131}}, &level);
    buildBrickWall(w, {.at = {0, 0, 148}, .value = 100}, &level);
    for (int i = 0; i < 3; ++i)
        buildMoneyHexagon(w, {.at = {float(i - 1) * 5.0f, 0, 165}, .value = 10 * (i + 1)}, &level);
    buildLimitZone(w, {.at = {0, 0, 181}, .length = 10}, &level);
    buildCutter(w, {.at = {-2.5f, 0, 181}}, &level);
    buildCenterLine(w, {.at = {0, 0, 196}, .length = 10}, &level);
}

Object& buildLevel(World& w) {
    Object& level = w.createObject("Test Level");
    level.transform().setPosition({0, kTrackY, 0});
    LevelLook look = dayLook();
    buildTrack(w, look, -40, kFinishZ + 40, &level);
    buildScenery(w, look, kFinishZ + 20, &level);
    // Dollars land on the surface: the falling dollar stops pushing once it meets "Track".
    for (Object* child : level.children())
        if (child->name() == "Track") child->setTag(std::string(game::tags::Track));
    buildFinishLine(w, kFinishZ, &level);
    placePieces(w, level);
    auto& manager = level.addComponent<game::LevelManagerShooter>();
    manager.Playerspeed = 10;
    manager.newSkyboxMaterial = look.environment;
    return level;
}

void buildTestTrack(World& w) {
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    w.createObject("DruvAnalysisManager").addComponent<game::DruvAnalysisManager>();
    hub.IsTest = true;  // show the test level, whatever level is stored
    Object& level = buildLevel(w);
    hub.Levels.push_back(&level);

    Object& canvas = ui::canvas(w);
    hub.LevelNoText = &ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -60}, {360, 110}, "TEST TRACK", 64);
    buildCashCounter(w, canvas, hub);
    buildRunRig(w, hub, canvas);
}

}  // namespace

void registerTestTrackScene(World& world) { world.registerScene("Test Track", buildTestTrack); }

}  // namespace content
