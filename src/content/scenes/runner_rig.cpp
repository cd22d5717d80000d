// The number runner's rig: the runner with its number, hub, value, jump and mover, its bursts and
// sounds, the runner camera, and the runner's complete panel.

#include "content/scenes/runner_rig.h"

#include "content/art/art.h"
#include "content/art/glyph_templates.h"
#include "content/art/palette.h"
#include "content/panels/panel_kit.h"
#include "content/panels/runner_level_end.h"
#include "content/panels/ui_build.h"
#include "content/sound/clip_names.h"
#include "content/track/track.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/particles.h"
#include "engine/ui/layout_group.h"
#include "game/common/glyph_looks.h"
#include "game/common/tags.h"
#include "game/run/player/player_skins.h"
#include "game/runner/jumps_and_props.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"

namespace content {
namespace {

namespace r = engine::render;
namespace anim = engine::animation;
using engine::Object;
using engine::World;

constexpr float kDigitHeight = 1.38f, kDigitAdvance = 0.92f;  // digit units

/// Ten hidden digit templates in a row that lays out its shown children in the order they came;
/// each template's first child draws the digit (the clones' meshes break from there).
game::Data buildDigitRow(World& w, Object& model) {
    Object& row = w.createObject("Digits", &model);
    auto& grid = row.addComponent<engine::ui::GridLayoutGroup>();
    grid.cellSize = {kDigitAdvance, kDigitHeight};
    grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.childAlignment = engine::ui::ChildAlignment::MiddleCenter;
    game::Data data;
    for (int d = 0; d < 10; ++d) {
        Object& t = w.createObject(std::string(1, char('0' + d)), &row);
        t.setActive(false);
        Object& mesh = w.createObject("Mesh", &t);
        auto& look = mesh.addComponent<r::MeshRenderer>();
        look.outline = true;
        look.castShadow = true;
        data.AllDigits[std::size_t(d)] = t;
    }
    return data;
}

/// The ten digits of a numeral style, shared with every other digit drawn at that detail.
game::DigitMeshes numeralDigits(r::NumeralStyle style, r::GlyphLod lod) {
    game::DigitMeshes out;
    for (int d = 0; d < 10; ++d) out.push_back(Art::get().glyph(style, char32_t(U'0' + d), lod));
    return out;
}

/// Every skin's dress on the runner's digits (the same digit meshes in each skin's look), and the
/// three numeral styles' digits for the runner and the track.
void dressRunnerSkins(game::Number& number) {
    const auto& glyphs = Art::get().glyphs();
    if (!glyphs) return;  // a world without fonts: the digits stay bare
    game::DigitMeshes meshes = game::digitMeshes(glyphs, r::NumeralStyle::Latin, r::GlyphLod::Player);
    for (const game::PlayerSkin& skin : game::kPlayerSkins)
        number.skinDresses[std::size_t(skin.index)] = {meshes, game::glyphMaterial(skin.look)};
    number.DestroyMat = game::glyphMaterial(game::looks::Midnight);
    number.OrignalMaterial = game::glyphMaterial(game::kDefaultPlayerSkin.look);
    number.OrignalMesh = numeralDigits(r::NumeralStyle::Latin, r::GlyphLod::Player);
    number.ArabicNumber = numeralDigits(r::NumeralStyle::EasternArabic, r::GlyphLod::Player);
    number.HindiNumber = numeralDigits(r::NumeralStyle::Devanagari, r::GlyphLod::Player);
    const r::NumeralStyle styles[] = {r::NumeralStyle::Latin, r::NumeralStyle::EasternArabic,
                                      r::NumeralStyle::Devanagari};
    for (std::size_t i = 0; i < 3; ++i)
        number.TrackNumeralMeshes[i] = numeralDigits(styles[i], r::GlyphLod::Track);
}

r::ParticleSystem& burst(World& w, const char* name, Object& parent, const r::ParticleSettings& settings) {
    Object& o = w.createObject(name, &parent);
    o.transform().setLocalPosition({0, 1.0f, 0});
    auto& p = o.addComponent<r::ParticleSystem>();
    p.settings = settings;
    return p;
}

/// The model's animators: "Pop" on gains, and the finish pose the bool "Complete" leads to. A pop
/// ends by rebuilding the digits (DisAbleAnim) and clearing the "Jump" pose (PopAnimation).
void addModelAnimators(Object& model, game::TriggerController& hub, game::Number& number) {
    const glm::vec3 one{1.0f};
    auto& a = model.addComponent<anim::Animator>();
    a.addState("Idle", anim::Clip::build(0.1f).scale("", {{0, one}}));
    a.addState("Pop",
               anim::Clip::build(0.25f)
                   .scale("", {{0, one}, {0.1f, glm::vec3(1.2f), engine::tween::Ease::OutQuad}, {0.25f, one}})
                   .event(0.25f, "DisablenumAnim")
                   .event(0.25f, "FalseJump"));
    a.addState("Complete", anim::Clip::build(0.6f).scale("", {{0, one}, {0.6f, glm::vec3(1.25f)}}));
    a.addTransition(anim::Transition::fromAny().toState("Complete").whenBool("Complete", true));
    a.addBool("Jump");
    a.bindEvent(METHOD_OF(game::DisAbleAnim, DisablenumAnim));
    a.bindEvent(METHOD_OF(game::PopAnimation, FalseJump));
    model.addComponent<game::DisAbleAnim>().IsPlayer = true;
    auto& pop = model.addComponent<game::PopAnimation>();
    pop.IsPlayer = true;
    pop.NumberParent = model.parent();
    hub.NumberAnim = &a;
    hub.ChildAnim = &a;
    number.ChildAnim = &a;
}

/// A probe at each side of the runner, clear of its widest body box, that looks for the ground.
void addEdgeProbes(World& w, Object& runner) {
    for (int side : {-1, 1}) {
        Object& probe = w.createObject(side < 0 ? "OutterBoundsLeft" : "OutterBoundsRight", &runner);
        probe.transform().setLocalPosition({float(side) * 2.4f, 0.7f, 0});
        auto& bounds = probe.addComponent<game::SetOutterBounds>();
        bounds.positive = side;
        bounds.numberObject = &runner;
    }
}

void addSounds(World& w, Object& runner, game::TriggerController& hub) {
    auto clip = [&w](std::string_view name) { return engine::AudioService::clip(w, name); };
    hub.audio = &runner.addComponent<engine::AudioSource>();
    hub.NumAddsound = clip(clips::NumAddsound);
    hub.bricksound = clip(clips::BrickSound);
    hub.spin = clip(clips::Spike);
    hub.JumpSound = clip(clips::NumberCollect);
    hub.WinSound = clip(clips::WinSound);
    hub.BoostSound = clip(clips::FinishSound);
    hub.DiskBtnAud = clip(clips::ButtonClick);
    hub.WinCheerSound = clip(clips::WinCheer);
    hub.PunchSound = clip(clips::Punch);
    Object& wear = w.createObject("DecreaseNumAudio", &runner);
    auto& loop = wear.addComponent<engine::AudioSource>();
    loop.clip = clip(clips::Spike);
    loop.loop = true;
    loop.playOnEnable = true;
    wear.setActive(false);
    hub.DecreaseNumAudio = &loop;
}

void addBursts(World& w, Object& runner, game::TriggerController& hub, game::Number& number) {
    Object& pops = w.createObject("PopParticlesParent", &runner);
    hub.PopParticlesParent = &pops;
    hub.popparticles = &burst(w, "Pop", pops, r::particle_presets::sparkles());
    hub.popparticles->playOnAwake = false;
    hub.SplatParticles = &burst(w, "Splat", runner, r::particle_presets::hitBurst(palette::Red.top));
    hub.SplatParticlesRed = &burst(w, "SplatRed", runner, r::particle_presets::hitBurst(palette::Danger));
    number.playersmokeparticle = &burst(w, "Smoke", runner, r::particle_presets::hitBurst(palette::White));
    Object& trail = w.createObject("BoosterParticles", &runner);
    burst(w, "Trail", trail, r::particle_presets::sparkles());
    trail.setActive(false);
    hub.BoosterParticles = &trail;
}

Object& buildRunner(World& w, Object& camera) {
    Object& runner = w.createObject("Runner");
    runner.setTag(std::string(game::tags::PlayerNo));
    runner.setLayer(game::layers::PlayerNumber);
    runner.transform().setPosition({0, kTrackY + 0.05f, 0});
    // Gravity pulls it and solids hold it back; sideways only the finger moves it, so a blade's
    // push never carries it off the lane.
    auto& body = runner.addComponent<engine::Rigidbody>();
    body.constraints = engine::FreezeRotation | engine::FreezePositionX;
    body.neverSleep = true;
    auto& box = runner.addComponent<engine::BoxCollider>();
    box.center = {0, kDigitHeight * 0.5f, 0};
    box.size = {1.0f, kDigitHeight, 0.8f};
    auto& value = runner.addComponent<game::NumberValue>();
    value.IsPlayer = true;
    auto& number = runner.addComponent<game::Number>();
    auto& hub = runner.addComponent<game::TriggerController>();
    auto& jump = runner.addComponent<game::JumpAnimation>();
    auto& mover = runner.addComponent<game::ObjectMover>();
    mover.moveSpeed = 13;
    mover.speed = 0.012f;
    mover.SwapLeftLimit = -kLaneLimit + 1.2f;
    mover.SwapRightLimit = kLaneLimit - 1.2f;
    mover.setEnabled(false);  // the start tap enables it

    // The digits lean back, which reads better from above, and stand a little larger than the
    // body box, so a near miss looks like one.
    Object& model = w.createObject("AllNumber", &runner);
    model.transform().setLocalEulerAngles({14, 0, 0});
    model.transform().setLocalScale(glm::vec3(1.35f));
    number.NumbersList = {buildDigitRow(w, model)};
    hub.NumParent = model.find("Digits");
    hub.popAnimation = &model;  // a crowd finale shows its men instead
    number.digitPrefabs.assign(number.NumbersList[0].AllDigits.begin(),
                               number.NumbersList[0].AllDigits.end());
    number.AllNumber = &model;
    number.AllNumberCollider = &box;
    number.MainCamera = hub.MainCamera = &camera;
    Object& finishView = w.createObject("CompleteCameraAngle", &runner);
    finishView.transform().setEulerAngles({30, 0, 0});
    number.CompleteCameraAngle = hub.CompleteCameraAngle = &finishView;
    dressRunnerSkins(number);
    jump.NumbersParent = &model;
    jump.speedrot = 0.6f;
    addModelAnimators(model, hub, number);
    addSounds(w, runner, hub);
    addBursts(w, runner, hub, number);
    addEdgeProbes(w, runner);
    return runner;
}

/// The runner camera on the main camera, disabled until the run mode switch picks the runner.
void addRunnerCamera(Object& camera, Object& runner) {
    auto& forward = camera.addComponent<game::CameraFollowForward>();
    forward.target = forward.targetnew = forward.TargetNew = &runner;
    forward.offsetnew = {0, 0, -18};
    forward.OrignalRot = camera.transform().rotation();
    forward.sideposleft = -4;
    forward.sideposright = 4;
    forward.setEnabled(false);
}

}  // namespace

RunnerRig buildRunnerRig(World& w, Object& canvas, Object& camera) {
    Object& runner = buildRunner(w, camera);
    addRunnerCamera(camera, runner);
    return {&runner, &buildRunnerLevelEnd(w, canvas, *runner.getComponent<game::TriggerController>())};
}

}  // namespace content
