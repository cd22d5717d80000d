// Targets the bullets wear down: money hexagons, with their cracked look and the dollar inside,
// and valued brick walls whose bricks are bodies held kinematic until the wall breaks.

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/art/palette.h"
#include "content/track/run_objects.h"
#include "content/track/track_kit.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitives.h"
#include "game/common/compact_number.h"
#include "game/common/tags.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/wall.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;
using namespace kit;

constexpr float kHexRadius = 1.7f;  // world units, centre to corner
constexpr float kHexDepth = 0.9f;   // world units
constexpr float kHexCentre = 2.3f;  // height of its centre above the track

/// A hexagonal prism facing the camera (its axis along z), in its data.
r::MeshData hexPrism(float radius, float depth, glm::vec4 color) {
    r::MeshData mesh;
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0});
    m = glm::rotate(m, glm::radians(30.0f), {0, 1, 0});  // a flat top and bottom
    r::primitives::append(mesh, r::primitives::flatShaded(r::primitives::cylinder(radius, depth, 6)), m,
                          &color);
    return mesh;
}

/// The cracked look: the same hexagon a shade darker with dark cracks across its face.
MeshPtr crackedMesh() {
    r::MeshData mesh = hexPrism(kHexRadius, kHexDepth, palette::BulletGold.bottom);
    const glm::vec4 crack = palette::Wood;
    struct Line {
        glm::vec2 at;
        float length, degrees;
    };
    const Line lines[] = {{{-0.5f, 0.55f}, 1.3f, 35},
                          {{0.45f, 0.35f}, 1.1f, -50},
                          {{-0.2f, -0.6f}, 1.4f, 80},
                          {{0.6f, -0.5f}, 0.9f, 20}};
    for (const Line& l : lines) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {l.at, -kHexDepth * 0.5f - 0.02f});
        m = glm::rotate(m, glm::radians(l.degrees), {0, 0, 1});
        r::primitives::append(mesh, r::primitives::cube({l.length, 0.1f, 0.06f}), m, &crack);
    }
    return share(std::move(mesh));
}

/// The dollar in the hexagon's top: a green note standing up, a body without gravity on layer 18
/// whose fall script waits for the break.
Object& dollar(World& w, Object& root) {
    Object& note = drawn(w, "Dollar", boxMesh({1.3f, 0.8f, 0.2f}), flat(palette::Green.bottom), &root,
                         {0, kHexCentre + 1.7f, 0.1f});
    note.setLayer(game::layers::Dollar);
    note.getComponent<r::MeshRenderer>()->outline = true;
    faceLabel(w, "Sign", note, {0, 0, -0.12f}, "$", 0.75f);
    auto& body = note.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    box(note, {1.3f, 0.8f, 0.2f}, glm::vec3(0.0f), false);
    note.addComponent<game::tstScrpt>().setEnabled(false);
    return note;
}

}  // namespace

Object& buildMoneyHexagon(World& w, const HexagonSettings& s, Object* parent) {
    Object& root = w.createObject("MoneyHexagon", parent);
    root.setTag(std::string(game::tags::HexaGone));
    root.transform().setLocalPosition(s.at);
    box(root, {kHexRadius * 2, kHexRadius * 2, kHexDepth + 0.6f}, {0, kHexCentre, 0}, true);
    // The whole look at scale 1: the hit pulse returns it to exactly 1.
    Object& hexagon = drawn(w, "Hexagon", share(hexPrism(kHexRadius, kHexDepth, palette::Amber)),
                            r::Material{}, &root, {0, kHexCentre, 0});
    auto& look = *hexagon.getComponent<r::MeshRenderer>();
    look.material.emission = {0.3f, 0.2f, 0.0f};  // its face looks at the camera, away from the sun
    look.outline = true;
    look.castShadow = true;
    Object& cracked = drawn(w, "Cracked", crackedMesh(), look.material, &hexagon);
    cracked.getComponent<r::MeshRenderer>()->outline = true;
    cracked.setActive(false);
    auto& count =
        faceLabel(w, "Count", hexagon, {0, 0, -kHexDepth * 0.5f - 0.1f}, std::to_string(s.value), 1.5f);
    Object& note = dollar(w, root);
    auto& sparks = burst(w, "HitBurst", root, {0, kHexCentre, -0.8f}, r::particle_presets::coins());
    auto& rule = root.addComponent<game::MoneyHexagonListiner>();
    rule.parent = parent;
    rule.hexagon = &hexagon;
    rule.breakedHexagon = &cracked;
    rule.numberText = &count;
    rule.hexagonValue = s.value;
    rule.dollaryRb = note.getComponent<engine::Rigidbody>();
    rule.particle = &sparks;
    rule.IsInfinity = s.infinity;
    return root;
}

namespace {

/// Rows in running bond under `wall`: every other row shifted half a brick, its ends trimmed to
/// the width. Each brick is a kinematic body with a solid box until the wall breaks.
void layBricks(World& w, Object& wall, const WallSettings& s, glm::vec3 brick) {
    const glm::vec3 gap(0.06f);
    const glm::vec3 halfBrick{brick.x * 0.5f - gap.x, brick.y - gap.y, brick.z - gap.z};
    MeshPtr whole = boxMesh(brick - gap), half = boxMesh(halfBrick);
    const r::Material tones[] = {flat(palette::BrickTones[0]), flat(palette::BrickTones[1]),
                                 flat(palette::BrickTones[2])};
    int n = 0;
    for (int row = 0; row < s.rows; ++row) {
        bool shifted = row % 2 == 1;
        for (int col = 0; col < s.columns + (shifted ? 1 : 0); ++col) {
            bool edge = shifted && (col == 0 || col == s.columns);
            float x = -s.width * 0.5f + brick.x * (float(col) + (shifted ? 0.0f : 0.5f));
            if (edge) x += col == 0 ? brick.x * 0.25f : -brick.x * 0.25f;
            Object& b = drawn(w, "Brick", edge ? half : whole, tones[n++ % 3], &wall,
                              {x, brick.y * (float(row) + 0.5f), 0});
            b.getComponent<r::MeshRenderer>()->outline = true;
            auto& body = b.addComponent<engine::Rigidbody>();
            body.isKinematic = true;  // the wall frees its bricks when it breaks
            // Heavy enough that the scatter's impulses tumble the bricks over the track rather
            // than throw them into the sea.
            body.mass = 3;
            body.linearDamping = 0.2f;
            box(b, edge ? halfBrick : brick - gap, glm::vec3(0.0f), false);
        }
    }
}

}  // namespace

Object& buildBrickWall(World& w, const WallSettings& s, Object* parent) {
    Object& wall = w.createObject("BrickWall", parent);
    wall.transform().setLocalPosition(s.at);
    const glm::vec3 brick{s.width / float(s.columns), 0.8f, 1.0f};
    const float height = brick.y * float(s.rows);
    box(wall, {s.width, height + 0.4f, brick.z + 0.6f}, {0, height * 0.5f, 0}, true);
    layBricks(w, wall, s, brick);
    // The label sits on its navy plate, one object, so the break hides both.
    Object& plate = drawn(w, "Label", boxMesh({3.6f, 1.5f, 0.1f}, {0, 0, 0.08f}), flat(palette::Gunmetal),
                          &wall, {0, height * 0.5f, -brick.z * 0.5f - 0.16f});
    auto& value = plate.addComponent<engine::ui::WorldLabel>();
    value.text = game::CompactNumberFormat::text(s.value);
    value.size = 1.2f;
    value.outlineWidth = 0.1f;
    value.billboard = false;
    auto& rule = wall.addComponent<game::WallsData>();
    rule.Value = s.value;
    rule.ValueText = &value;
    return wall;
}

}  // namespace content
