// Hazards of the shooting run: each stands on a yellow and navy striped base, and its moving part
// carries the solid collider and the ObstacleController together (the controller switches off
// the collider of its own object after a hit). Movers sit on the object they move: a pivot for
// swings and spins, the part itself for slides and punches.

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/art/palette.h"
#include "content/track/run_objects.h"
#include "content/track/track_kit.h"
#include "engine/core/world.h"
#include "engine/render/primitives.h"
#include "game/common/tags.h"
#include "game/run/track/hazard_movers.h"
#include "game/run/track/obstacle_controller.h"

namespace content {
namespace {

namespace r = engine::render;
namespace prim = r::primitives;
using engine::Object;
using engine::World;
using namespace kit;

// Moving parts and posts are placed from the root's origin on the track, so their heights are
// written as kBaseTop plus a height above the base. Changing it lifts bases and parts together.
constexpr float kBaseTop = 0.45f;  // the striped base's top above the track

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// glm::rotate multiplies on the right, so the turn acts on the points first and `m` afterwards.
// Thus turned(at(p), ...) spins a shape about its own centre and then moves it, while
// turned(identity, ...) * at(p) carries it round the origin.
glm::mat4 turned(glm::mat4 m, float degrees, glm::vec3 axis) {
    return glm::rotate(m, glm::radians(degrees), axis);
}

// `base` is the footprint as x and z. The root itself stays still, so a mover has to go on a
// child, or the striped base would travel with the part.
Object& hazardRoot(World& w, const char* name, glm::vec3 where, glm::vec2 base, Object* parent) {
    Object& root = w.createObject(name, parent);
    root.transform().setLocalPosition(where);
    stripedBase(w, root, base, {0, kBaseTop, 0});
    return root;
}

/// The part that hurts: a solid box and the controller on one object, with a burst to play.
game::ObstacleController& hurts(World& w, Object& part, const char* kind, glm::vec3 size, glm::vec3 centre,
                                glm::vec4 sparks) {
    // The final false makes the box solid and not a trigger. Size and centre are in the part's own
    // space, so the box follows the mover.
    box(part, size, centre, false);
    auto& rule = part.addComponent<game::ObstacleController>();
    rule.objTag = kind;
    // The controller keeps the burst's address, so the burst has to live as long as the controller
    // does.
    rule.hitParticles = &burst(w, "HitBurst", part, centre, r::particle_presets::hitBurst(sparks));
    return rule;
}

/// A hammer head: a drum along `axis` with light caps, in the mesh's own space.
r::MeshData hammerHead(float radius, float length, glm::mat4 place) {
    r::MeshData mesh;
    // append takes its colour by address, which is why the palette values are copied into named
    // locals.
    const glm::vec4 red = palette::Danger, cap = palette::Snow;
    prim::append(mesh, prim::cylinder(radius, length, 16), place, &red);
    // The cap's offset sits to the right of `place`, so it runs along the drum's own axis
    // whichever way the drum is turned. Each cap is centred on a drum end and half of it sticks
    // out: a length of 2.4 becomes 2.65 overall.
    prim::append(mesh, prim::cylinder(radius * 1.08f, 0.25f, 16), place * at({0, length * 0.5f, 0}), &cap);
    prim::append(mesh, prim::cylinder(radius * 1.08f, 0.25f, 16), place * at({0, -length * 0.5f, 0}), &cap);
    return mesh;
}

MeshPtr gallows(float halfWidth, float height) {
    r::MeshData mesh;
    const glm::vec4 navy = palette::Gunmetal, yellow = palette::HazardYellow;
    for (float side : {-1.0f, 1.0f})
        addBox(mesh, {0.5f, height, 0.5f}, {side * halfWidth, height * 0.5f, 0}, navy);
    // The extra 0.5 is one post's thickness, so the beam ends flush with the posts' outer faces:
    // 3.4 * 2 + 0.5 = 7.3.
    addBox(mesh, {halfWidth * 2 + 0.5f, 0.5f, 0.6f}, {0, height, 0}, yellow);
    return share(std::move(mesh));
}

}  // namespace

Object& buildHammer(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "Hammer", s.at, {7.0f, 1.6f}, parent);
    const float pivotY = 5.2f, arm = 3.8f;
    drawn(w, "Frame", gallows(3.4f, pivotY), r::Material{}, &root, {0, kBaseTop, 0});
    Object& pivot = w.createObject("Pivot", &root);
    // The pivot lies on the beam's centre line, as the frame is built to the same pivotY. Handle
    // and head hang below it at negative y, so turning this one object swings both.
    pivot.transform().setLocalPosition({0, kBaseTop + pivotY, 0});
    auto& swing = pivot.addComponent<game::PendulumRotation>();
    swing.maxRotation = 55;
    swing.speed = 2.2f;
    swing.phaseOffset = s.phase;
    drawn(w, "Handle", boxMesh({0.3f, arm, 0.3f}, {0, -arm * 0.5f, 0}), flat(palette::Wood), &pivot);
    // The quarter turn about x lays the drum along z, across the swing, so its round side leads.
    // The collider below follows that layout: 2.1 is twice the radius, and 2.4 is the length along
    // z.
    Object& head = drawn(w, "Head", share(hammerHead(1.05f, 2.4f, turned(glm::mat4(1.0f), 90, {1, 0, 0}))),
                         r::Material{}, &pivot, {0, -arm - 0.6f, 0});
    head.getComponent<r::MeshRenderer>()->castShadow = true;
    head.getComponent<r::MeshRenderer>()->outline = true;
    hurts(w, head, "hammer", {2.1f, 2.1f, 2.4f}, glm::vec3(0.0f), palette::HazardYellow);
    return root;
}

Object& buildSpinningHammer(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "SpinningHammer", s.at, {2.2f, 2.2f}, parent);
    drawn(w, "Post", share(prim::cylinder(0.35f, 1.6f, 12)), flat(palette::Gunmetal), &root,
          {0, kBaseTop + 0.8f, 0});
    Object& spin = w.createObject("Spin", &root);
    spin.transform().setLocalPosition({0, kBaseTop + 1.3f, 0});
    // Here the phase is a starting angle in radians, and 57.3 turns it into degrees: 1.57 starts
    // the arm at about 90.
    spin.transform().setLocalEulerAngles({0, s.phase * 57.3f, 0});
    spin.addComponent<game::Rotator>().rotationSpeed = 120;
    // Shifting the box by half its length puts one end on the spin axis, so the arm reaches from 0
    // to 3.4. The head, centred at 3.6 with radius 0.7, covers the arm's far end.
    drawn(w, "Arm", boxMesh({3.4f, 0.3f, 0.3f}, {1.7f, 0, 0}), flat(palette::Wood), &spin);
    Object& head =
        drawn(w, "Head", share(hammerHead(0.7f, 1.8f, glm::mat4(1.0f))), r::Material{}, &spin, {3.6f, 0, 0});
    head.getComponent<r::MeshRenderer>()->castShadow = true;
    head.getComponent<r::MeshRenderer>()->outline = true;
    // The drum is not turned here, so it stands upright and its 1.8 length is the box's y, unlike
    // the swinging hammer's. Arm and post are not passed to hurts, so touching them costs nothing
    // by this rule.
    hurts(w, head, "hammer", {1.4f, 1.8f, 1.4f}, glm::vec3(0.0f), palette::HazardYellow);
    return root;
}

Object& buildSpikeRoller(World& w, const HazardSettings& s, Object* parent) {
    const float length = 6.0f, radius = 0.7f;
    Object& root = hazardRoot(w, "SpikeRoller", s.at, {length + 1.4f, 1.6f}, parent);
    for (float side : {-1.0f, 1.0f})
        drawn(w, "Support", boxMesh({0.4f, 1.4f, 0.6f}, {0, 0.7f, 0}), flat(palette::Gunmetal), &root,
              {side * (length * 0.5f + 0.35f), kBaseTop, 0});
    r::MeshData mesh;
    const glm::vec4 drum = palette::Slate, steel = palette::Frost;
    // The cylinder is built along y; the quarter turn about z lays it along x, across the lane and
    // on the axis the roller turns about.
    prim::append(mesh, prim::cylinder(radius, length, 16), turned(glm::mat4(1.0f), 90, {0, 0, 1}), &drum);
    for (int ring = 0; ring < 6; ++ring)
        for (int k = 0; k < 6; ++k) {
            // The rings keep 0.5 clear of each drum end and share the rest evenly: with length 6
            // they stand at -2.5, -1.5 and so on to 2.5.
            float x = -length * 0.5f + 0.5f + float(ring) * (length - 1.0f) / 5.0f;
            // Six cones stand 60 degrees apart, and odd rings are turned by 30 more, so their
            // cones fall between those of the neighbouring rings.
            glm::mat4 m = turned(at({x, 0, 0}), float(k) * 60.0f + float(ring % 2) * 30.0f, {1, 0, 0});
            prim::append(mesh, prim::cone(0.22f, 0.6f, 6), m * at({0, radius + 0.25f, 0}), &steel);
        }
    Object& roller =
        drawn(w, "Roller", share(std::move(mesh)), r::Material{}, &root, {0, kBaseTop + 1.25f, 0});
    roller.getComponent<r::MeshRenderer>()->castShadow = true;
    roller.addComponent<game::SpikeRotatorX>().rotationSpeed = -180;  // rolls towards the player
    hurts(w, roller, "spike", {length, (radius + 0.5f) * 2, (radius + 0.5f) * 2}, glm::vec3(0.0f),
          palette::Frost);
    return root;
}

Object& buildSpinner(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "Spinner", s.at, {2.0f, 1.4f}, parent);
    // Half a blade is 2.7, so a bar pointing straight down passes about 0.3 above the base.
    // Lengthening the blade means raising the hub too.
    const float hubY = 3.0f, blade = 5.4f;
    // The post is set back to z = 0.25 and beyond, while the bars' colliders end at z = 0.2, so
    // the bars turn in front of it.
    drawn(w, "Post", boxMesh({0.5f, hubY, 0.5f}, {0, hubY * 0.5f, 0.5f}), flat(palette::Gunmetal), &root,
          {0, kBaseTop, 0});
    Object& hub = drawn(w, "Hub", share(prim::cylinder(0.5f, 0.5f, 16)), flat(palette::HazardYellow), &root,
                        {0, kBaseTop + hubY, 0});
    hub.transform().setLocalEulerAngles({90, 0, 0});
    // The spin object is the hub's sibling and not its child: the hub is tilted to face along z,
    // and a child would inherit that tilt.
    Object& spin = w.createObject("Spin", &root);
    spin.transform().setLocalPosition({0, kBaseTop + hubY, -0.1f});
    spin.transform().setLocalEulerAngles({0, 0, s.phase * 57.3f});
    spin.addComponent<game::spinner>().rotationSpeed = 90;
    // Two crossed bars, each its own part, so a hit switches off only the bar that struck.
    for (int bar = 0; bar < 2; ++bar) {
        r::MeshData mesh;
        addBox(mesh, {blade, 0.55f, 0.3f}, glm::vec3(0.0f), bar ? palette::Danger : palette::Snow);
        for (float end : {-1.0f, 1.0f})
            addBox(mesh, {0.6f, 0.75f, 0.34f}, {end * (blade * 0.5f - 0.3f), 0, 0}, palette::Gunmetal);
        Object& b = drawn(w, bar ? "BarB" : "BarA", share(std::move(mesh)), r::Material{}, &spin);
        // The second bar's 90 degrees is relative to the spin object, so the cross keeps its shape
        // as the parent turns.
        b.transform().setLocalEulerAngles({0, 0, bar * 90.0f});
        b.getComponent<r::MeshRenderer>()->outline = true;
        hurts(w, b, "hammer", {blade, 0.55f, 0.6f}, glm::vec3(0.0f), palette::HazardYellow);
    }
    return root;
}

Object& buildSaw(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "Saw", s.at, {6.8f, 1.4f}, parent);
    // The slot is just a drawing. The saw's travel comes from moveDistance below, so change the
    // two together.
    drawn(w, "Slot", boxMesh({5.4f, 0.05f, 0.25f}), flat(palette::Navy), &root, {0, kBaseTop + 0.02f, 0});
    r::MeshData mesh;
    const glm::vec4 steel = palette::Steel, red = palette::Danger, white = palette::White;
    const glm::mat4 face = turned(glm::mat4(1.0f), 90, {1, 0, 0});
    const float radius = 1.5f;
    prim::append(mesh, prim::cylinder(radius, 0.18f, 24), face, &steel);
    // The smaller the disc, the thicker it is (0.18, 0.3, 0.34), so each shows on both faces and
    // is not buried in the one around it.
    prim::append(mesh, prim::cylinder(0.45f, 0.3f, 16), face, &red);
    prim::append(mesh, prim::cylinder(0.18f, 0.34f, 12), face, &white);
    // Sixteen teeth at 22.5 degrees close the circle. Each is moved out to the rim first and then
    // turned about the centre, so it points outwards.
    for (int k = 0; k < 16; ++k)
        prim::append(mesh, prim::cone(0.2f, 0.4f, 4),
                     turned(glm::mat4(1.0f), float(k) * 22.5f, {0, 0, 1}) * at({0, radius + 0.15f, 0}),
                     &steel);
    // The centre is 0.9 above the base and the radius is 1.5, so the lowest 0.6 of the disc is
    // hidden and the blade seems to rise from its slot.
    Object& saw = drawn(w, "Blade", share(std::move(mesh)), r::Material{}, &root, {0, kBaseTop + 0.9f, 0});
    saw.getComponent<r::MeshRenderer>()->outline = true;
    auto& slide = saw.addComponent<game::SawTrap>();
    slide.moveDistance = 4;
    hurts(w, saw, "spike", {radius * 2, radius * 2, 0.5f}, glm::vec3(0.0f), palette::Yellow.top);
    return root;
}

namespace {

/// A red glove on a white cuff, pointing along +x in its own space.
MeshPtr gloveMesh() {
    r::MeshData mesh;
    const glm::vec4 red = palette::Danger, white = palette::Snow;
    prim::append(mesh, prim::sphere(0.8f, 14, 8), at({0.5f, 0, 0}), &red);
    prim::append(mesh, prim::sphere(0.35f, 10, 6), at({0.55f, 0.55f, -0.45f}), &red);  // thumb
    prim::append(mesh, prim::cylinder(0.5f, 0.6f, 12), turned(at({-0.3f, 0, 0}), 90, {0, 0, 1}), &white);
    return share(std::move(mesh));
}

/// A striped box the glove comes out of, its mouth facing +x.
Object& punchBox(World& w, Object& root) {
    r::MeshData mesh;
    addBox(mesh, {1.6f, 2.0f, 1.6f}, {0, 1.0f, 0}, palette::Gunmetal);
    // The stripes are 0.04 wider than the box, so they stand 0.02 proud on each side and their
    // faces do not flicker against it.
    for (int i = 0; i < 3; ++i)
        addBox(mesh, {1.64f, 0.3f, 1.64f}, {0, 0.35f + float(i) * 0.65f, 0}, palette::HazardYellow);
    return drawn(w, "Box", share(std::move(mesh)), r::Material{}, &root, {0, kBaseTop, 0});
}

}  // namespace

Object& buildPunch(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "Punch", s.at, {2.4f, 2.0f}, parent);
    punchBox(w, root);
    // The box's face is at x = 0.8 and the cuff reaches back to x = 0.4, so the resting glove sits
    // partly inside the box.
    Object& glove = drawn(w, "Glove", gloveMesh(), r::Material{}, &root, {1.0f, kBaseTop + 1.1f, 0});
    glove.getComponent<r::MeshRenderer>()->outline = true;
    glove.getComponent<r::MeshRenderer>()->castShadow = true;
    auto& mover = glove.addComponent<game::PunchMover>();
    mover.punchDistance = 4.5f;
    // The phase counts as extra seconds here: 0.5 gives a delay of 1.7, which sets neighbouring
    // gloves out of step.
    mover.punchDelay = 1.2f + s.phase;
    // The centre is shifted because the glove's mesh is not centred on its origin. The box runs
    // from the cuff's back at -0.6 to 1.2, just short of the knuckles at 1.3.
    hurts(w, glove, "punch", {1.8f, 1.6f, 1.6f}, {0.3f, 0, 0}, palette::Yellow.top);
    return root;
}

Object& buildSinglePunch(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "SinglePunch", s.at, {2.4f, 2.0f}, parent);
    // Turning the root about y takes +x to -z, so box, glove and base turn together and the
    // offsets stay the same as in buildPunch.
    root.transform().setLocalEulerAngles({0, 90, 0});  // the mouth faces the player (-z)
    punchBox(w, root);
    Object& glove = drawn(w, "Glove", gloveMesh(), r::Material{}, &root, {1.0f, kBaseTop + 1.1f, 0});
    glove.getComponent<r::MeshRenderer>()->outline = true;
    auto& punch = glove.addComponent<game::PunchMove>();
    punch.forwardDistance = 3;
    punch.autoPunch = true;
    hurts(w, glove, "punch", {1.8f, 1.6f, 1.6f}, {0.3f, 0, 0}, palette::Yellow.top);
    return root;
}

Object& buildRisingBlock(World& w, const HazardSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "RisingBlock", s.at, {4.4f, 2.2f}, parent);
    r::MeshData mesh;
    addBox(mesh, {3.6f, 1.8f, 1.6f}, glm::vec3(0.0f), palette::Danger);
    for (int i = 0; i < 4; ++i)
        addBox(mesh, {0.45f, 1.84f, 1.64f}, {-1.35f + float(i) * 0.9f, 0, 0}, palette::HazardYellow);
    // Starts sunk in its base and rises 2.4 above it.
    Object& block = drawn(w, "Block", share(std::move(mesh)), r::Material{}, &root, {0, kBaseTop - 0.95f, 0});
    block.getComponent<r::MeshRenderer>()->outline = true;
    block.getComponent<r::MeshRenderer>()->castShadow = true;
    auto& lift = block.addComponent<game::MoveUpDownWithDelay>();
    // The block's centre starts 0.95 below the base's top and its half height is 0.9, so it rests
    // hidden by 0.05. A change to the block's height needs a new starting depth as well.
    lift.moveDistance = 2.4f;
    lift.moveSpeed = 3;
    lift.delayTime = 0.6f + s.phase;
    hurts(w, block, "hammer", {3.6f, 1.8f, 1.6f}, glm::vec3(0.0f), palette::HazardYellow);
    return root;
}

Object& buildSpikeRows(World& w, const SpikeRowSettings& s, Object* parent) {
    const float pitch = 1.3f;  // world units between rows
    Object& root = hazardRoot(w, "SpikeRows", s.at, {s.width + 0.6f, pitch * float(s.rows) + 0.4f}, parent);
    // The tag goes on the root because the collider and SpikesSet are there too; the spikes
    // themselves carry neither.
    root.setTag(std::string(game::tags::Cutter));
    // The rows are the root's children after the base; the base has no children, so it makes
    // no row of its own.
    MeshPtr spikeMesh = share(prim::cone(0.42f, 1.4f, 6));
    // This reference is still used after more objects and components are made below, so it relies
    // on components keeping their address.
    auto& set = root.addComponent<game::SpikesSet>();
    set.value = s.pushBack;
    for (int row = 0; row < s.rows; ++row) {
        // This local hides the namespace alias of the same name, yet r::MeshRenderer below still
        // compiles, because a name before :: is looked up among namespaces and types and not
        // variables.
        Object& r = w.createObject("Row", &root);
        // Rows are centred on the root: four rows stand at z = -1.95, -0.65, 0.65 and 1.95.
        r.transform().setLocalPosition({0, 0, (float(row) - float(s.rows - 1) * 0.5f) * pitch});
        for (int k = 0; k < s.spikesPerRow; ++k) {
            // Each spike stands in the middle of an equal share of the width: 8 spikes over 8
            // units run from -3.5 to 3.5. With no spikes the loop does not run, so nothing is
            // divided by zero.
            float x = -s.width * 0.5f + s.width * (float(k) + 0.5f) / float(s.spikesPerRow);
            Object& spike = drawn(w, "Spike", spikeMesh, flat(palette::Frost), &r, {x, kBaseTop - 0.8f, 0});
            spike.getComponent<r::MeshRenderer>()->outline = true;
            set.mesh.emplace_back(spike.getComponent<r::MeshRenderer>());
        }
    }
    // Solid: the player's number meets cutters by collision, and is pushed back from them.
    box(root, {s.width, 1.6f, pitch * float(s.rows)}, {0, kBaseTop + 0.8f, 0}, false);
    auto& rows = root.addComponent<game::SpikeRowMovement>();
    rows.upDistance = 1.4f;
    return root;
}

Object& buildCutter(World& w, const CutterSettings& s, Object* parent) {
    Object& root = hazardRoot(w, "Cutter", s.at, {1.6f, 1.2f}, parent);
    drawn(w, "Post", boxMesh({0.5f, 1.6f, 0.5f}, {0, 0.8f, 0.45f}), flat(palette::Gunmetal), &root,
          {0, kBaseTop, 0});
    r::MeshData mesh;
    const glm::vec4 steel = palette::Steel, yellow = palette::HazardYellow;
    const glm::mat4 face = turned(glm::mat4(1.0f), 90, {1, 0, 0});
    prim::append(mesh, prim::cylinder(1.3f, 0.16f, 20), face, &steel);
    prim::append(mesh, prim::cylinder(0.4f, 0.28f, 12), face, &yellow);
    // Eight teeth, 45 degrees apart. The 0.2 sideways offset is applied before the turn, so each
    // tooth sits off its radius in the same sense and the blade looks raked.
    for (int k = 0; k < 8; ++k)
        prim::append(mesh, prim::cube({0.35f, 0.7f, 0.16f}),
                     turned(glm::mat4(1.0f), float(k) * 45.0f, {0, 0, 1}) * at({0.2f, 1.35f, 0}), &steel);
    Object& blade = drawn(w, "Blade", share(std::move(mesh)), r::Material{}, &root, {0, kBaseTop + 2.0f, 0});
    // Tag, collider and SpikesSet share the blade, so whatever touches it finds them on one
    // object. The box is added directly and not through hurts, so the cutter has no
    // ObstacleController and acts through its push back.
    blade.setTag(std::string(game::tags::Cutter));
    blade.getComponent<r::MeshRenderer>()->outline = true;
    blade.addComponent<game::spinner>().rotationSpeed = 300;
    box(blade, {3.0f, 3.0f, 0.5f}, glm::vec3(0.0f), false);
    blade.addComponent<game::SpikesSet>().value = s.pushBack;
    return root;
}

}  // namespace content
