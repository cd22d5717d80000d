// The number runner's crowd finales: the clash and the hole track, with the little man both
// crowds are made of. A man is a few low-poly parts (a body with its head and arms, two legs) on
// pivots an animator swings; every man of a side shares the parts' meshes and material, so the
// renderer draws a whole crowd in a handful of instanced batches.

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/art/palette.h"
#include "content/track/runner_objects.h"
#include "content/track/track.h"
#include "content/track/track_kit.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/particles.h"
#include "engine/render/primitives.h"
#include "game/common/tags.h"
#include "game/runner/crowds.h"

namespace content {
namespace {

namespace r = engine::render;
namespace anim = engine::animation;
using engine::Object;
using engine::World;
using namespace kit;

constexpr float kGoldenAngle = 2.39996323f;  // radians: the sunflower's even spread
constexpr float kSpacing = 0.62f;            // world units: the spiral's scale
constexpr float kManSpeed = 6.5f;            // world units per second
constexpr float kCrowdAhead = 8;             // the player's crowd past the finale volume
constexpr float kEnemyAhead = 34;            // the enemy crowd past the finale volume
constexpr float kHoleStart = kHoleTrackFloor;
constexpr float kRowDepth = 3.2f;  // world units along z
constexpr float kSlab = 0.5f;      // the holed floor's thickness
constexpr float kHover = 0.05f;    // an enemy's body above the floor

// --- The man ---

/// `part` placed by `m` in one colour, appended to `into`.
void append(r::MeshData& into, const r::MeshData& part, const glm::mat4& m, glm::vec4 color) {
    auto base = std::uint32_t(into.positions.size());
    glm::mat3 turn = glm::mat3(glm::transpose(glm::inverse(m)));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(m * glm::vec4(part.positions[i], 1)));
        into.normals.push_back(glm::normalize(turn * part.normals[i]));
        into.uvs.push_back(part.uvs.empty() ? glm::vec2(0) : part.uvs[i]);
        into.colors.push_back(color);
    }
    for (std::uint32_t index : part.indices) into.indices.push_back(base + index);
}

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1), p); }

/// The meshes of one man, shared by every man of both crowds (the side's colour is the
/// material's): the body with its head and arms, and a leg. Heights in world units from the feet;
/// he faces his local +z.
struct ManMeshes {
    MeshPtr body, leg;
};

const ManMeshes& manMeshes() {
    static const ManMeshes meshes = [] {
        namespace p = r::primitives;
        const glm::vec4 white{1.0f};
        r::MeshData body;
        append(body, p::capsule(0.27f, 0.95f, 10, 4), at({0, 1.02f, 0}), white);
        append(body, p::sphere(0.25f, 10, 6), at({0, 1.72f, 0}), white);
        // The arms are part of the body, held a little out from it; the legs swing.
        for (float side : {-1.0f, 1.0f}) {
            glm::mat4 arm = glm::rotate(at({side * 0.36f, 1.38f, 0}), glm::radians(side * 14.0f), {0, 0, 1});
            append(body, p::capsule(0.09f, 0.62f, 6, 2), glm::translate(arm, {0, -0.28f, 0}), white);
        }
        r::MeshData leg;  // hangs from its pivot at the hip
        append(leg, p::capsule(0.11f, 0.72f, 6, 2), at({0, -0.33f, 0}), white);
        for (r::MeshData* m : {&body, &leg}) m->computeBounds();
        return ManMeshes{share(std::move(body)), share(std::move(leg))};
    }();
    return meshes;
}

/// The run (legs swinging, a bounce and a lean) and the winners' cheer (a sway).
void addManAnimator(Object& man) {
    auto& a = man.addComponent<anim::Animator>();
    const float run = 0.5f;
    auto swing = [](float amount) {
        return std::vector<anim::Key<glm::vec3>>{
            {0, {amount, 0, 0}}, {0.25f, {-amount, 0, 0}}, {0.5f, {amount, 0, 0}}};
    };
    a.addState("Run", anim::Clip::build(run)
                          .looping()
                          .euler("Model/Body", {{0, {8, 0, 0}}})
                          .euler("Model/LegL", swing(40))
                          .euler("Model/LegR", swing(-40))
                          .position("Model", {{0, {0, 0, 0}},
                                              {0.125f, {0, 0.12f, 0}},
                                              {0.25f, {0, 0, 0}},
                                              {0.375f, {0, 0.12f, 0}},
                                              {0.5f, {0, 0, 0}}}));
    a.addState("Bob", anim::Clip::build(0.6f)
                          .looping()
                          .position("Model", {{0, glm::vec3(0)}})
                          .euler("Model/Body", {{0, {0, 0, -8}}, {0.3f, {0, 0, 8}}, {0.6f, {0, 0, -8}}})
                          .euler("Model/LegL", {{0, glm::vec3(0)}})
                          .euler("Model/LegR", {{0, glm::vec3(0)}}));
    a.setEnabled(false);  // the crowd plays it when it spreads
}

/// A hidden template of one man in `color`, facing world +z once a crowd turns him to 0, 180, 0
/// (`facingPlayer`: an enemy, facing -z).
Object& manTemplate(World& w, Object& holder, glm::vec4 color, std::string_view tag, bool facingPlayer) {
    const ManMeshes& meshes = manMeshes();
    Object& man = w.createObject(facingPlayer ? "Enemy" : "Man", &holder);
    man.setTag(std::string(tag));
    man.setLayer(facingPlayer ? game::layers::CrowdEnemy : game::layers::CrowdMan);
    Object& model = w.createObject("Model", &man);
    model.transform().setLocalEulerAngles({0, facingPlayer ? 0.0f : 180.0f, 0});
    r::Material look = flat(color);
    look.gloss = 0.25f;
    // The body carries the outline that draws a man's silhouette; the thin legs go without, which
    // keeps a crowd's outline hulls to one per man.
    auto part = [&](const char* name, const MeshPtr& mesh, glm::vec3 pivot) {
        return &drawn(w, name, mesh, look, &model, pivot);
    };
    part("Body", meshes.body, {0, 0, 0})->getComponent<r::MeshRenderer>()->outline = true;
    part("LegL", meshes.leg, {-0.14f, 0.72f, 0});
    part("LegR", meshes.leg, {0.14f, 0.72f, 0});
    addManAnimator(man);
    auto& capsule = man.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.95f;
    capsule.center = {0, 0.98f, 0};
    auto& body = man.addComponent<engine::Rigidbody>();
    body.constraints = engine::FreezeRotation;
    body.mass = 1;
    body.linearDamping = 0.5f;
    return man;
}

/// A side's figures pass through one another and through the stopped runner: only a man and an
/// enemy meet (and both meet the floor). A crowd spreads from one point, so this also keeps its
/// first moments from being one heap of overlaps.
void crowdLayers(World& w) {
    engine::Physics& physics = engine::Physics::of(w);
    for (int side : {game::layers::CrowdMan, game::layers::CrowdEnemy}) {
        physics.setLayerCollision(side, side, false);
        physics.setLayerCollision(side, game::layers::PlayerNumber, false);
    }
}

/// A crowd's effect: a looping spray of bits in the side's colour, shown by a rule.
Object& effect(World& w, Object& parent, const char* name, glm::vec3 at, glm::vec4 color, bool loop) {
    Object& o = w.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    r::ParticleSettings settings =
        loop ? r::particle_presets::sparkles() : r::particle_presets::hitBurst(color);
    settings.colors = {color, glm::mix(color, glm::vec4(1.0f), 0.5f)};
    settings.emitRadius = loop ? 3.0f : 2.0f;
    settings.loop = loop;
    auto& p = o.addComponent<r::ParticleSystem>();
    p.settings = settings;
    p.playOnAwake = true;
    o.setActive(false);
    return o;
}

/// The player's crowd root at `z` (local to the finale), with its template of one man.
game::PlayerCrowd& playerCrowd(World& w, Object& finale, Object& templates, float z, bool holeTrack) {
    Object& root = w.createObject("PlayerCharacters", &finale);
    root.setTag(std::string(game::tags::PlayerBase));
    root.transform().setLocalPosition({0, kTrackY, z});
    Object& man = manTemplate(w, templates, palette::Blue.bottom, game::tags::PlayerNo, false);
    // In the clash the men are placed, never pushed (their runs are straight, and a man does not
    // react to a contact): a kinematic body still meets the enemies, whose bodies answer. On the
    // hole track they fall.
    man.getComponent<engine::Rigidbody>()->isKinematic = !holeTrack;
    auto& runner = man.addComponent<game::Player>();
    runner.speed = kManSpeed;
    auto& bob = man.addComponent<game::JumpController>();
    bob.jumpHeight = 0.8f;
    bob.jumpDuration = 0.35f;
    bob.delayBetweenJumps = 0.25f;
    if (holeTrack) man.addComponent<game::HoleSplitPlayer>();
    auto& crowd = root.addComponent<game::PlayerCrowd>();
    crowd.Distance = kSpacing;
    crowd.Radius = kGoldenAngle;
    crowd.shooterPrefab = man;
    crowd.IsHoleTrack = holeTrack;
    root.addComponent<game::HoleTrackPlayerControl>().setEnabled(false);
    return crowd;
}

/// The finale's volume, tagged `tag`, across the track at the finale's start.
game::ClashComplete& finaleVolume(Object& finale, World& w, std::string_view tag) {
    Object& volume = w.createObject(std::string(tag), &finale);
    volume.setTag(std::string(tag));
    volume.transform().setLocalPosition({0, kTrackY, 0});
    box(volume, {kTrackWidth, 4, 1}, {0, 2, 0}, true);
    return volume.addComponent<game::ClashComplete>();
}

/// A banner over the enemy crowd on a pole, waving once the clash starts.
Object& banner(World& w, Object& parent, glm::vec4 cloth) {
    Object& pole = w.createObject("Banner", &parent);
    pole.transform().setLocalPosition({0, 0, 6});
    drawn(w, "Pole", boxMesh({0.2f, 7, 0.2f}, {0, 3.5f, 0}), flat(palette::Steel), &pole);
    Object& flag =
        drawn(w, "Flag", boxMesh({2.6f, 1.6f, 0.1f}, {1.3f, 0, 0}), flat(cloth), &pole, {0.1f, 6.1f, 0});
    flag.getComponent<r::MeshRenderer>()->outline = true;
    auto& wave = pole.addComponent<anim::Animator>();
    wave.addState("Wave", anim::Clip::build(1.2f).looping().euler(
                              "Flag", {{0, {0, -20, 0}}, {0.6f, {0, 20, 0}}, {1.2f, {0, -20, 0}}}));
    wave.setEnabled(false);  // the runner's arrival starts it
    pole.setActive(false);   // the crowd shows the one it picks
    return pole;
}

}  // namespace

namespace {

/// A crowd finale's root at its place on the track, and under it the hidden templates its men
/// are cloned from.
struct FinaleRoot {
    Object& finale;
    Object& templates;
};
FinaleRoot crowdFinaleRoot(World& w, const char* name, const RunnerFinaleSettings& s, Object* parent) {
    crowdLayers(w);
    Object& finale = w.createObject(name, parent);
    finale.transform().setLocalPosition({0, 0, s.z});
    Object& templates = w.createObject("Templates", &finale);
    templates.setActive(false);
    return {finale, templates};
}

}  // namespace

Object& buildCrowdClashFinale(World& w, const RunnerFinaleSettings& s, Object* parent) {
    auto [finale, templates] = crowdFinaleRoot(w, "CrowdClashFinale", s, parent);
    auto& volume = finaleVolume(finale, w, game::tags::Clash);
    game::PlayerCrowd& crowd = playerCrowd(w, finale, templates, kCrowdAhead, false);

    Object& enemies = w.createObject("EnemyCharacters", &finale);
    enemies.setTag(std::string(game::tags::EnemyBase));
    enemies.transform().setLocalPosition({0, kTrackY, kEnemyAhead});
    Object& enemy = manTemplate(w, templates, palette::Red.bottom, game::tags::EnemyNo, true);
    enemy.addComponent<game::Enemy>().speed = kManSpeed;
    // An enemy's body answers the men and runs across the track, clear of it by a hair: no weight
    // on the floor, so the floor holds no contact per enemy.
    enemy.getComponent<engine::Rigidbody>()->useGravity = false;
    enemy.getComponent<engine::CapsuleCollider>()->center.y += kHover;
    auto& creator = enemies.addComponent<game::EnemyCreator>();
    creator.Distance = kSpacing;
    creator.Radius = kGoldenAngle;
    creator.shooterPrefab = enemy;
    creator.numbers = {banner(w, enemies, palette::Red.top), banner(w, enemies, palette::Gold.top)};
    // Where the crowds meet: each side's bits, shown from the first contact.
    float meet = (kEnemyAhead - kCrowdAhead) * 0.5f;
    creator.BlueParticles = effect(w, crowd.object(), "BlueParticles", {0, 1, meet}, palette::Blue.top, true);
    creator.RedParticles = effect(w, enemies, "RedParticles", {0, 1, -meet}, palette::Red.top, true);

    volume.PlayerCharacters = crowd.object();
    volume.EnemyCharacters = enemies;
    volume.PlayerParticle = effect(w, crowd.object(), "PlayerParticle", {0, 1, 0}, palette::Blue.top, false);
    volume.EnemyParticle = effect(w, enemies, "EnemyParticle", {0, 1, 0}, palette::Red.top, false);
    return finale;
}

namespace {

/// The holed floor, row by row from the first holes on: '#' floor, '.' a hole, across the track
/// in six cells. Every man drops by the pit at the end, past which there is no floor.
constexpr std::array<std::string_view, 18> kHoleRows = {
    "##.###", "######", "#.##.#", "######", ".####.", "###.##", "######", "#.#.#.", "######",
    ".##.##", "##.##.", "######", "#.##.#", ".#..#.", "#....#", "......", "......", "......",
};

}  // namespace

Object& buildHoleTrackFinale(World& w, const RunnerFinaleSettings& s, Object* parent) {
    auto [finale, templates] = crowdFinaleRoot(w, "HoleTrackFinale", s, parent);
    auto& volume = finaleVolume(finale, w, game::tags::HoleTrack);
    volume.IsHoleTrack = true;
    game::PlayerCrowd& crowd = playerCrowd(w, finale, templates, kCrowdAhead, true);
    crowd.getComponent<game::HoleTrackPlayerControl>()->moveSpeed = 5;
    volume.PlayerCharacters = crowd.object();
    volume.PlayerParticle = effect(w, crowd.object(), "PlayerParticle", {0, 1, 0}, palette::Blue.top, false);

    // The floor: one drawn mesh, one solid per run of floor cells in a row.
    Object& floor = w.createObject("HoleFloor", &finale);
    floor.setTag(std::string(game::tags::Ground));
    floor.transform().setLocalPosition({0, kTrackY, kHoleStart});
    r::MeshData slabs, pits;
    const float cell = kTrackWidth / 6;
    for (size_t row = 0; row < kHoleRows.size(); ++row) {
        std::string_view cells = kHoleRows[row];
        float z = kRowDepth * (float(row) + 0.5f);
        for (size_t c = 0; c < cells.size();) {
            size_t end = c;
            while (end < cells.size() && cells[end] == cells[c]) ++end;
            float width = cell * float(end - c),
                  x = -kTrackWidth * 0.5f + cell * (float(c) + float(end)) * 0.5f;
            if (cells[c] == '#') {
                glm::vec4 tone = (row + c) % 2 ? palette::Snow : palette::Frost;
                addBox(slabs, {width - 0.04f, kSlab, kRowDepth - 0.04f}, {x, -kSlab * 0.5f, z}, tone);
                box(floor, {width, kSlab, kRowDepth}, {x, -kSlab * 0.5f, z}, false);
            } else {
                addBox(pits, {width, 0.1f, kRowDepth}, {x, -4.0f, z}, palette::NavyDeep);
            }
            c = end;
        }
    }
    drawn(w, "Slabs", share(std::move(slabs)), r::Material{}, &floor)
        .getComponent<r::MeshRenderer>()
        ->outline = true;
    drawn(w, "Pits", share(std::move(pits)), flat(glm::vec4(1), 1), &floor);
    // Under every hole, and past the floor's end: a man that falls through is out.
    float depth = kRowDepth * float(kHoleRows.size()) + 200;
    Object& down = w.createObject("HoleDown", &floor);
    down.setTag(std::string(game::tags::HoleDown));
    box(down, {kTrackWidth + 20, 1.5f, depth}, {0, -kSlab - 1.4f, depth * 0.5f}, true);
    return finale;
}

}  // namespace content
