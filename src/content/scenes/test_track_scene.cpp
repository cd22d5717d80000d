// The scene "Test Track": one straight level that places every piece of the shooting run once,
// rows about 15 apart down the track, with the player's object at the start (tag "Player", layer
// 11, its hearts), the chase camera, the hub with its cash and level labels, the sounds, and the
// run's panels. It is the place to look at the pieces and to check their wiring; the player does
// not move until something enables its mover.

#include <string>

#include "content/art/digits.h"
#include "content/panels/run_panels.h"
#include "content/panels/ui_build.h"
#include "content/scenes/sound_objects.h"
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
    return level;
}

/// The player's object: a kinematic body with a box, its hearts and the heart sound, a mover
/// that stays off, and the number 128 in digits.
Object& buildPlayer(World& w) {
    Object& player = w.createObject("Player");
    player.setTag(std::string(game::tags::Player));
    player.setLayer(game::layers::PlayerNumber);
    player.transform().setPosition({0, kTrackY, 0});
    auto& body = player.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& box = player.addComponent<engine::BoxCollider>();
    box.center = {0, 1.4f, 0};
    box.size = {3.6f, 2.8f, 1.0f};
    auto& mover = player.addComponent<game::ObjectMover>();
    mover.moveSpeed = 10;
    mover.SwapLeftLimit = -kLaneLimit + 1.2f;
    mover.SwapRightLimit = kLaneLimit - 1.2f;
    mover.setEnabled(false);
    Object& digits = makeDigitRow(w, U"128", r::glyphSkins()[0], {.scale = 2.1f});
    digits.setName("AllNumber");
    digits.setParent(&player, false);
    digits.transform().setLocalEulerAngles({14, 0, 0});  // leaning back reads better from above
    auto& health = player.addComponent<game::PlayerHealth>();
    health.heartAudioSource = &player.addComponent<engine::AudioSource>();
    health.heartHitClip = engine::AudioService::clip(w, "heartaudio");
    return player;
}

/// One burst per heart over the player's head, played when that heart is lost.
void addHeartBursts(World& w, Object& player, game::PlayerHealth& health) {
    for (std::size_t i = 0; i < health.hearts.size(); ++i) {
        Object& o = w.createObject("HeartBurst", &player);
        o.transform().setLocalPosition({(float(i) - 1.0f) * 1.2f, 4.0f, 0});
        auto& p = o.addComponent<r::ParticleSystem>();
        p.settings = r::particle_presets::hitBurst(r::hexColor("FF3B5C"));
        health.heartParticles.emplace_back(&p);
    }
}

Object& buildCamera(World& w) {
    Object& cam = w.createObject("Main Camera");
    cam.addComponent<r::Camera>().fovYDegrees = 56;
    cam.transform().setPosition({0, kTrackY + 14, -18});
    cam.transform().setEulerAngles({21, 0, 0});
    return cam;
}


void buildTestTrack(World& w) {
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    hub.IsTest = true;  // show the test level, whatever level is stored
    hub.Levels.push_back(&buildLevel(w));
    Object& player = buildPlayer(w);
    hub.MainPlayer = player.getComponent<game::ObjectMover>();
    hub.MainCamera = &buildCamera(w);
    buildSoundManager(w, hub);

    Object& canvas = ui::canvas(w);
    hub.LevelNoText = &ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -60}, {360, 110}, "TEST TRACK", 64);
    auto& health = *player.getComponent<game::PlayerHealth>();
    buildHeartsHud(w, canvas, health);
    addHeartBursts(w, player, health);
    buildCashCounter(w, canvas, hub);
    buildNeedlePanel(w, canvas, hub);
    buildRestartPanel(w, canvas, health);
}

}  // namespace

void registerTestTrackScene(World& world) { world.registerScene("Test Track", buildTestTrack); }

}  // namespace content
