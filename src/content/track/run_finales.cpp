// The finales that end a level past its finish line, one builder per kind. Each is tagged and
// wired for the player's contact rules (game/run/player/number_player_contacts.cpp), which complete the
// level; the looks are bright toys in the game's palette: orange bricks, a rainbow of valued
// walls, a candy-striped drum, a glass wall, a giant hexagon or block.
//
// Positions are local to the parent, whose origin is the level's: the track's surface lies at
// y = kTrackY and the finish line at z = FinaleSettings::z.

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/art/palette.h"
#include "content/track/run_objects.h"
#include "content/track/track.h"
#include "content/track/track_kit.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/primitives.h"
#include "game/common/compact_number.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/stage/destroy_mesh.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;
using namespace kit;

// Where each part stands past the finish line, world units along z.
constexpr float kEntryGap = 8;      // the entry gate that turns the camera
constexpr float kWallGap = 45;      // the brick wall of a bricks-wall finale
constexpr float kFirstValued = 25;  // the first valued wall
constexpr float kValuedStep = 15;   // between valued walls
constexpr float kCylinderGap = 40;
constexpr float kGlassGap = 20;        // the glass wall of a break-wall finale
constexpr float kTargetGap = 30;       // the giant hexagon or block
constexpr float kPastTarget = 6;       // the level's end behind the giant hexagon or block
constexpr float kWallHeight = 6;       // the triggers' height
constexpr float kValuedHeight = 4.5f;  // the valued walls' look: the view past them stays open

/// Faces that look at the camera look away from the sun; a glow of their own colour keeps them
/// as bright as the concept art.
glm::vec3 glowOf(glm::vec4 color) { return glm::vec3(color) * 0.35f; }

r::Material glowing(glm::vec4 color) {
    r::Material m = flat(color);
    m.emission = glowOf(m.color);
    return m;
}

Object& finaleRoot(World& w, const char* name, Object* parent) {
    Object& root = w.createObject(name, parent);
    root.transform().setLocalPosition({0, 0, 0});
    return root;
}

/// The last wall: rows of orange and amber bricks across the track in running bond, a trigger
/// tagged "BricksWall".
Object& bricksWall(World& w, Object& parent, float z) {
    Object& wall = w.createObject("FinaleWall", &parent);
    wall.setTag(std::string(game::tags::BricksWall));
    wall.transform().setLocalPosition({0, kTrackY, z});
    box(wall, {kTrackWidth, kWallHeight, 2}, {0, kWallHeight * 0.5f, 0}, true);
    constexpr int kRows = 4, kColumns = 8;
    const glm::vec3 brick{kTrackWidth / float(kColumns), 1.5f, 1.0f}, gap{0.1f, 0.1f, 0.0f};
    MeshPtr whole = boxMesh(brick - gap), half = boxMesh(glm::vec3(brick.x * 0.5f, brick.y, brick.z) - gap);
    const r::Material tones[] = {glowing(palette::Tangerine), glowing(palette::Amber)};
    int n = 0;
    for (int row = 0; row < kRows; ++row) {
        bool shifted = row % 2 == 1;  // half bricks at both ends
        float y = brick.y * (float(row) + 0.5f);
        for (int col = 0; col < kColumns + (shifted ? 1 : 0); ++col) {
            bool edge = shifted && (col == 0 || col == kColumns);
            float x = -kTrackWidth * 0.5f + brick.x * (float(col) + (shifted ? 0.0f : 0.5f));
            if (edge) x += col == 0 ? brick.x * 0.25f : -brick.x * 0.25f;
            Object& b = drawn(w, "Brick", edge ? half : whole, tones[n++ % 2], &wall, {x, y, 0});
            b.getComponent<r::MeshRenderer>()->outline = true;
        }
    }
    return wall;
}

/// Where a level ends whose giant hexagon or blocking block the bullets broke: a trigger across
/// the track tagged "BricksWall", which completes the level as the last brick wall does. A target
/// still standing stops the number before it gets there.
void finaleEnd(World& w, Object& parent, float z) {
    Object& end = w.createObject("FinaleEnd", &parent);
    end.setTag(std::string(game::tags::BricksWall));
    end.transform().setLocalPosition({0, kTrackY, z});
    box(end, {kTrackWidth, kWallHeight, 1}, {0, kWallHeight * 0.5f, 0}, true);
}

/// A golden arch over the track with a trigger tagged "CompleteWalls": the finale's camera turn.
Object& entryGate(World& w, Object& parent, float z) {
    Object& gate = w.createObject("FinaleEntry", &parent);
    gate.setTag(std::string(game::tags::CompleteWalls));
    gate.transform().setLocalPosition({0, kTrackY, z});
    box(gate, {kTrackWidth, 4, 1}, {0, 2, 0}, true);
    r::MeshData mesh;
    const float postX = kTrackWidth * 0.5f - 0.4f;
    for (float side : {-1.0f, 1.0f})
        addBox(mesh, {0.6f, 6.0f, 0.6f}, {side * postX, 3.0f, 0}, palette::Amber);
    addBox(mesh, {kTrackWidth, 0.8f, 0.6f}, {0, 6.2f, 0}, palette::Rose);
    for (int i = 0; i < 9; ++i)  // bulbs along the beam
        addBox(mesh, glm::vec3(0.35f), {-postX + float(i) * postX / 4.0f, 6.2f, -0.35f}, palette::Bulb);
    auto& arch =
        *drawn(w, "Arch", share(std::move(mesh)), r::Material{}, &gate).getComponent<r::MeshRenderer>();
    arch.outline = true;
    arch.material.emission = glm::vec3(0.2f);
    return gate;
}

/// One valued wall: the value on a navy plate (its first child, which the rule hides when the
/// wall breaks) in front of a slab of coloured blocks.
Object& valuedWall(World& w, Object& parent, float z, std::int32_t value, glm::vec4 color, bool last) {
    Object& wall = w.createObject("ValuedWall", &parent);
    wall.setTag(std::string(game::tags::CompleteObstacle));
    wall.transform().setLocalPosition({0, kTrackY, z});
    box(wall, {kTrackWidth, kWallHeight, 1.5f}, {0, kWallHeight * 0.5f, 0}, true);
    wall.addComponent<game::CompleteObstacleValue>().value = value;
    // The plate lies just behind its label, so the label is not hidden inside it.
    Object& plate = drawn(w, "Value", boxMesh({5.0f, 1.8f, 0.12f}, {0, 0, 0.08f}), flat(palette::Gunmetal),
                          &wall, {0, kValuedHeight * 0.5f, -0.75f});
    auto& label = plate.addComponent<engine::ui::WorldLabel>();
    label.text = game::CompactNumberFormat::text(value);
    label.size = 1.5f;
    label.billboard = false;
    r::MeshData slab;
    const glm::vec4 tone = color, light = glm::mix(tone, glm::vec4(1.0f), 0.3f);
    constexpr int kColumns = 6, kRows = 3;
    const glm::vec3 block{kTrackWidth / float(kColumns), kValuedHeight / float(kRows), 1.2f};
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            addBox(slab, block - glm::vec3(0.08f),
                   {-kTrackWidth * 0.5f + block.x * (float(col) + 0.5f), block.y * (float(row) + 0.5f), 0},
                   (row + col) % 2 ? tone : light);
    auto& slabLook =
        *drawn(w, "Slab", share(std::move(slab)), r::Material{}, &wall).getComponent<r::MeshRenderer>();
    slabLook.outline = true;
    slabLook.material.emission = glowOf(tone);
    auto& breakable = wall.addComponent<game::DestroyMesh>();
    breakable.IsCompleteObstacle = true;
    breakable.IsLast = last;
    return wall;
}

/// Shatters the glass wall as the player's number passes through it; the player's own rule
/// speeds the run up and turns the camera.
class ShatterOnPlayer : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override {
        if (shattered_ || !isPlayer(other.object())) return;
        shattered_ = true;
        game::DestroyMesh::Effect().radius = game::DestroyMesh::Effect().force = 50;
        game::DestroyMesh::Effect().fragments = 10;
        if (auto* breakable = getComponent<game::DestroyMesh>()) breakable->ExplodeMesh();
    }

private:
    static bool isPlayer(const Object& o) {
        return o.compareTag(game::tags::Player) || o.layer() == game::layers::PlayerNumber ||
               o.getComponentInParent<game::NumberPlayer>();
    }
    bool shattered_ = false;
};

/// Panes of sky-blue glass with white glints in a white frame, a trigger tagged
/// "CompleteBreakWall" that shatters as the player's number passes.
Object& glassWall(World& w, Object& parent, float z) {
    Object& wall = w.createObject("GlassWall", &parent);
    wall.setTag(std::string(game::tags::CompleteBreakWall));
    wall.transform().setLocalPosition({0, kTrackY, z});
    box(wall, {kTrackWidth, kWallHeight, 1}, {0, kWallHeight * 0.5f, 0}, true);
    constexpr int kPanes = 4;
    const float paneWidth = kTrackWidth / float(kPanes), height = 5.0f;
    r::MeshData frame;
    const glm::vec4 white = palette::White;
    for (int i = 0; i <= kPanes; ++i)
        addBox(frame, {0.4f, height, 0.6f}, {-kTrackWidth * 0.5f + float(i) * paneWidth, height * 0.5f, 0},
               white);
    for (float y : {0.2f, height}) addBox(frame, {kTrackWidth, 0.4f, 0.6f}, {0, y, 0}, white);
    // Two glints leaning across each pane, on its camera side.
    for (int i = 0; i < kPanes; ++i)
        for (float dx : {-0.6f, 0.3f}) {
            glm::mat4 m = glm::translate(
                glm::mat4(1.0f),
                {-kTrackWidth * 0.5f + (float(i) + 0.5f) * paneWidth + dx, height * 0.55f, -0.16f});
            m[1][0] = 0.5f;  // x leans with y
            r::primitives::append(frame, r::primitives::cube({dx < 0 ? 0.35f : 0.18f, height * 0.6f, 0.04f}),
                                  m, &white);
        }
    auto& frameLook =
        *drawn(w, "Frame", share(std::move(frame)), r::Material{}, &wall).getComponent<r::MeshRenderer>();
    frameLook.outline = true;
    frameLook.material.emission = glm::vec3(0.25f);
    MeshPtr pane = boxMesh({paneWidth - 0.4f, height - 0.4f, 0.2f});
    for (int i = 0; i < kPanes; ++i) {
        r::Material glass = flat(i % 2 ? palette::Glass : palette::Blue.top, 0.7f);
        glass.emission = glowOf(glass.color);
        drawn(w, "Pane", pane, glass, &wall,
              {-kTrackWidth * 0.5f + (float(i) + 0.5f) * paneWidth, height * 0.5f + 0.1f, 0});
    }
    wall.addComponent<game::DestroyMesh>();
    wall.addComponent<ShatterOnPlayer>();
    return wall;
}

/// A drum in candy stripes, pink, white and yellow, with a gold cap.
MeshPtr drumMesh(float radius, float height) {
    r::MeshData mesh;
    const glm::vec4 bands[] = {palette::Rose, palette::White, palette::HazardYellow, palette::White};
    constexpr int kBands = 8;
    const float band = height / float(kBands);
    for (int i = 0; i < kBands; ++i) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {0, band * (float(i) + 0.5f), 0});
        r::primitives::append(mesh, r::primitives::flatShaded(r::primitives::cylinder(radius, band, 24)), m,
                              &bands[i % 4]);
    }
    const glm::vec4 gold = palette::Amber;
    glm::mat4 cap = glm::translate(glm::mat4(1.0f), {0, height + 0.3f, 0});
    r::primitives::append(mesh, r::primitives::flatShaded(r::primitives::cylinder(radius + 0.3f, 0.6f, 24)),
                          cap, &gold);
    return share(std::move(mesh));
}

}  // namespace

Object& buildBricksWallFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "BricksWallFinale", parent);
    bricksWall(w, root, s.z + kWallGap);
    return root;
}

Object& buildValuedWallsFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "ValuedWallsFinale", parent);
    entryGate(w, root, s.z + kEntryGap);
    // The colours climb the palette with the values: green, yellow, orange, pink, violet, blue.
    const palette::Color colors[] = {palette::Go,   palette::HazardYellow,  palette::Tangerine,
                                     palette::Rose, palette::Purple.bottom, palette::Blue.bottom};
    float z = s.z + kFirstValued;
    for (size_t i = 0; i < s.values.size(); ++i, z += kValuedStep)
        valuedWall(w, root, z, s.values[i], colors[i % std::size(colors)], i + 1 == s.values.size());
    bricksWall(w, root, z);
    return root;
}

Object& buildCylinderFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "CylinderFinale", parent);
    entryGate(w, root, s.z + kEntryGap);
    constexpr float kRadius = 3.2f, kHeight = 7.0f;
    Object& drum = drawn(w, "FinalCylinder", drumMesh(kRadius, kHeight), r::Material{}, &root,
                         {0, kTrackY, s.z + kCylinderGap});
    drum.setTag(std::string(game::tags::CylinderFinal));
    auto& look = *drum.getComponent<r::MeshRenderer>();
    look.outline = true;
    look.castShadow = true;
    // Wide enough that the player meets it from anywhere in the lane.
    box(drum, {kTrackWidth, kHeight, kRadius * 2}, {0, kHeight * 0.5f, 0}, false);
    return root;
}

Object& buildBreakWallFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "BreakWallFinale", parent);
    glassWall(w, root, s.z + kGlassGap);
    bricksWall(w, root, s.z + kWallGap + kGlassGap);
    return root;
}

Object& buildHexagonFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "HexagonFinale", parent);
    entryGate(w, root, s.z + kEntryGap);  // its camera turn also brings the number to the middle
    Object& hexagon = buildMoneyHexagon(w, {.at = {0, kTrackY, s.z + kTargetGap}, .value = s.value}, &root);
    hexagon.transform().setLocalScale(glm::vec3(2.0f));
    finaleEnd(w, root, s.z + kTargetGap + kPastTarget);
    return root;
}

Object& buildBlockingNumberFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "BlockingNumberFinale", parent);
    entryGate(w, root, s.z + kEntryGap);
    stripedBase(w, root, {kTrackWidth, 3.0f}, {0, kTrackY + 0.45f, s.z + kTargetGap});
    buildNumberBlock(w,
                     {.at = {0, kTrackY + 0.45f, s.z + kTargetGap},
                      .value = s.value,
                      .kind = BlockKind::Blocking,
                      .scale = 2.6f},
                     &root);
    finaleEnd(w, root, s.z + kTargetGap + kPastTarget);
    return root;
}

Object& buildInfiniteHexagonFinale(World& w, const FinaleSettings& s, Object* parent) {
    Object& root = finaleRoot(w, "InfiniteHexagonFinale", parent);
    entryGate(w, root, s.z + kEntryGap);
    Object& hexagon =
        buildMoneyHexagon(w, {.at = {0, kTrackY, s.z + kTargetGap}, .value = 100, .infinity = true}, &root);
    hexagon.transform().setLocalScale(glm::vec3(2.0f));
    return root;
}

}  // namespace content
