// Gates of the shooting run: the skill gate, the multiply gate, the bullet-count gate and the
// fire-rate pickup. The gate object itself carries the panel's renderer, the trigger and the
// rule, at scale 1, so the hit pulse and the animator can write its scale freely.

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/palette.h"
#include "content/track/run_objects.h"
#include "content/track/track_kit.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/primitives.h"
#include "game/common/tags.h"
#include "game/run/track/gate_controller_shooting.h"
#include "game/run/track/gate_multiplier.h"

namespace content {
namespace {

namespace r = engine::render;
namespace anim = engine::animation;
using engine::Object;
using engine::World;
using namespace kit;

constexpr float kGateHeight = 5.0f;  // world units, banner included
constexpr float kPole = 0.4f;        // pole side
constexpr float kBanner = 1.1f;      // banner height

/// The see-through panel between the poles: its vertices carry the see-through share, so one
/// material (the rule's Red or Green) can dress panel and frame alike.
MeshPtr panelMesh(float width) {
    r::MeshData mesh;
    addBox(mesh, {width - 2 * kPole, kGateHeight - kBanner - 0.3f, 0.16f},
           {0, (kGateHeight - kBanner + 0.3f) * 0.5f, 0}, {1, 1, 1, 0.55f});
    return share(std::move(mesh));
}

/// Two poles with white caps and the banner across their tops, one mesh.
MeshPtr frameMesh(float width) {
    r::MeshData mesh;
    const glm::vec4 shade{0.78f, 0.78f, 0.78f, 1.0f}, white{1.6f, 1.6f, 1.6f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (width * 0.5f - kPole * 0.5f);
        addBox(mesh, {kPole, kGateHeight, kPole}, {x, kGateHeight * 0.5f, 0}, shade);
        addBox(mesh, {kPole * 1.5f, 0.3f, kPole * 1.5f}, {x, 0.15f, 0}, shade);  // foot
        r::primitives::append(mesh, r::primitives::sphere(kPole * 0.75f, 10, 6),
                              glm::translate(glm::mat4(1.0f), {x, kGateHeight + 0.1f, 0}), &white);
    }
    addBox(mesh, {width - 2 * kPole, kBanner, 0.3f}, {0, kGateHeight - kBanner * 0.5f, 0}, glm::vec4(1.0f));
    return share(std::move(mesh));
}

/// The hit pulses the skill gate's rule plays: a swell, and a squash across.
anim::Animator& gateAnimator(Object& gate) {
    using anim::Clip;
    const glm::vec3 one{1.0f};
    auto& a = gate.addComponent<anim::Animator>();
    a.addState("Idle", Clip::build(0.1f).scale("", {{0, one}}));
    a.addState("Pop",
               Clip::build(0.24f).scale(
                   "", {{0, one}, {0.1f, glm::vec3(1.1f), engine::tween::Ease::OutQuad}, {0.24f, one}}));
    a.addState("GatePopinX",
               Clip::build(0.24f).scale(
                   "", {{0, one}, {0.1f, {1.14f, 0.94f, 1}, engine::tween::Ease::OutQuad}, {0.24f, one}}));
    return a;
}

/// Panel, frame and banner text of a gate; returns the frame's renderer.
r::MeshRenderer& gateBody(World& w, Object& gate, float width, const r::Material& look,
                          const std::string& banner) {
    auto& panel = gate.addComponent<r::MeshRenderer>();
    panel.mesh = panelMesh(width);
    panel.material = look;
    Object& frame = drawn(w, "Frame", frameMesh(width), look, &gate);
    frame.getComponent<r::MeshRenderer>()->castShadow = true;
    faceLabel(w, "Banner", gate, {0, kGateHeight - kBanner * 0.5f - 0.05f, -0.2f}, banner, 0.95f);
    box(gate, {width, kGateHeight, 1.0f}, {0, kGateHeight * 0.5f, 0}, true);
    return *frame.getComponent<r::MeshRenderer>();
}

r::Material gateLook(glm::vec4 color) { return flat(color, 0.97f); }

/// A lightning bolt facing the camera: two slanted slabs joined by a short bar.
MeshPtr boltMesh() {
    r::MeshData mesh;
    const glm::vec4 gold = palette::Gold.top;
    for (float side : {1.0f, -1.0f}) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {side * 0.06f, side * 0.62f, 0});
        m[1][0] = 0.5f;  // x leans with y
        r::primitives::append(mesh, r::primitives::cube({0.55f, 1.35f, 0.35f}), m, &gold);
    }
    addBox(mesh, {0.95f, 0.32f, 0.35f}, glm::vec3(0.0f), gold);  // the jog between them
    return share(std::move(mesh));
}

}  // namespace

Object& buildSkillGate(World& w, const SkillGateSettings& s, Object* parent) {
    using Skill = game::GateControllerShooting::SkillTypes;
    Object& gate = w.createObject(s.skill == Skill::FireRate ? "FireRateGate" : "RangeGate", parent);
    gate.setTag(std::string(game::tags::Gate));
    gate.transform().setLocalPosition(s.at);
    const r::Material green = gateLook(palette::Go), red = gateLook(palette::Danger);
    r::MeshRenderer& frame = gateBody(w, gate, s.width, s.amount >= 0 ? green : red,
                                      s.skill == Skill::FireRate ? "FIRE RATE" : "RANGE");
    auto& amount = faceLabel(w, "Amount", gate, {0, 2.0f, -0.3f}, "", 2.3f);
    auto& burstFx =
        burst(w, "HitBurst", gate, {0, 2.0f, -0.4f}, r::particle_presets::hitBurst(palette::White));
    auto& animator = gateAnimator(gate);
    auto& rule = gate.addComponent<game::GateControllerShooting>();
    rule._skillType = s.skill;
    rule._skillAmount = s.amount;
    rule.IsBalancing = s.balancing;
    rule._gateText = &amount;
    rule._poleRenderer = &frame;
    rule.Green = green;
    rule.Red = red;
    rule.Anim = &animator;
    rule.shootparticle = &burstFx;
    return gate;
}

namespace {

/// A multiply or bullet-count gate: panel, frame and label, with its rule unset.
game::GateMultiplier& multiplierGate(World& w, const char* name, std::string_view tag, glm::vec3 at,
                                     float width, glm::vec4 color, const std::string& banner,
                                     const std::string& text, Object* parent) {
    Object& gate = w.createObject(name, parent);
    gate.setTag(std::string(tag));
    gate.transform().setLocalPosition(at);
    gateBody(w, gate, width, gateLook(color), banner);
    auto& label = faceLabel(w, "Factor", gate, {0, 2.0f, -0.3f}, text, 2.1f);
    auto& burstFx =
        burst(w, "HitBurst", gate, {0, 2.0f, -0.4f}, r::particle_presets::hitBurst(palette::White));
    auto& rule = gate.addComponent<game::GateMultiplier>();
    rule.Textvalue = &label;
    rule.ShootParticle = &burstFx;
    rule.currentScale = glm::vec3(1.0f);
    return rule;
}

}  // namespace

Object& buildMultiplyGate(World& w, const MultiplyGateSettings& s, Object* parent) {
    auto& rule = multiplierGate(w, "MultiplyGate", game::tags::MultiplyGate, s.at, s.width,
                                palette::Blue.bottom, "MULTIPLY", fmt::format("x{:.1f}", s.value), parent);
    rule.Value = s.value;
    return rule.object();
}

Object& buildBulletGate(World& w, const BulletGateSettings& s, Object* parent) {
    // Not "MultiplyGate": the gate's own rule pays the pass, and the player's multiply rule must
    // not run on it as well.
    auto& rule = multiplierGate(w, "BulletGate", game::tags::Gate, s.at, s.width, palette::BulletGold.bottom,
                                "BULLETS", fmt::format("x{}", s.volley), parent);
    rule.IsBullet = true;
    rule.BulletSpawnValue = s.volley;
    return rule.object();
}

Object& buildFireRatePickup(World& w, const FireRatePickupSettings& s, Object* parent) {
    Object& pickup = w.createObject("FireRatePickup", parent);
    pickup.setTag(std::string(game::tags::RangeGateRew));
    pickup.transform().setLocalPosition(s.at);
    // A round pad with a lightning bolt standing on it, leaning back to the camera.
    auto& pad = pickup.addComponent<r::MeshRenderer>();
    pad.mesh = share(r::primitives::cylinder(1.4f, 0.35f, 24));
    pad.material = flat(palette::Purple.bottom);
    pad.castShadow = true;
    Object& icon = drawn(w, "Bolt", boltMesh(), r::Material{}, &pickup, {0, 2.2f, 0});
    icon.getComponent<r::MeshRenderer>()->outline = true;
    faceLabel(w, "Label", pickup, {0, 4.0f, -0.3f}, s.free ? "FIRE RATE" : "FIRE RATE  AD", 0.9f);
    box(pickup, {3.4f, 4.0f, 1.5f}, {0, 2.0f, 0}, true);
    auto& blast =
        burst(w, "Blast", pickup, {0, 2.0f, -0.5f}, r::particle_presets::hitBurst(palette::Yellow.top));
    auto& rule = pickup.addComponent<game::RangeRew>();
    rule.BlastParticle = &blast;
    rule.FireRate = s.fireRate;
    rule.IsFree = s.free;
    return pickup;
}

}  // namespace content
