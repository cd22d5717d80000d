/*
 * Builds one decoration per call: buildTrackProp creates a root beside the track, stands it on a
 * buoy and lets the builder for its kind hang parts under it. The visible pieces are shared Art
 * meshes sized by object scale, and the game components added here move and colour them
 * afterwards. Since the scale sits on the object, whatever is parented to a part is scaled with
 * it, which the builders either undo or count on.
 */
#include "content/track/track_props.h"

#include "content/art/art.h"
#include "content/art/palette.h"
#include "content/track/track.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/props/material_effects.h"
#include "game/props/spinners.h"
#include "game/props/travellers.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

// Indexed by PropKind's value, so the order must match the enum, and a new kind needs its name
// here at the same place as well as a case in buildTrackProp.
constexpr std::string_view kNames[] = {"windmill", "beacon", "lamps", "balloon"};

Object& part(World& w, const char* name, MeshPtr mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color,
             Object* parent) {
    Object& o = w.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto& mr = o.addComponent<r::MeshRenderer>();
    mr.mesh = std::move(mesh);
    mr.material.color = color;
    mr.outline = true;
    return o;
}

/// Four blades on a hub, facing down the track, turning about the hub's axis.
void windmill(World& w, Object& root) {
    Art& art = Art::get();
    part(w, "Mast", art.cylinder, {0, 3, 0}, {0.35f, 6, 0.35f}, palette::White, &root);
    Object& hub = part(w, "Hub", art.sphere, {0, 6.2f, -0.4f}, glm::vec3(0.7f), palette::Gold.bottom, &root);
    // Undoes the 0.7 scale from part before the arms are attached; otherwise a 2.6 long blade
    // would come out 1.82 long.
    hub.transform().setLocalScale(glm::vec3(1));
    auto& spin = hub.addComponent<game::Rotate>();
    spin.rotationSpeed = 120;
    spin.z = true;
    for (int i = 0; i < 4; ++i) {
        // The arm is an empty pivot at the hub's centre: turning it swings the blade, which sits
        // 1.5 out along the arm's own y. Colours alternate by index, so opposite blades match.
        Object& arm = w.createObject("Arm", &hub);
        arm.transform().setLocalEulerAngles({0, 0, 90.0f * float(i)});
        part(w, "Blade", art.cube, {0, 1.5f, 0}, {0.55f, 2.6f, 0.1f},
             i % 2 ? palette::Blue.top : palette::Pink.top, &arm);
    }
}

/// An orb on a post that glows up and fades, under a turning cap.
void beacon(World& w, Object& root) {
    Art& art = Art::get();
    part(w, "Post", art.cylinder, {0, 2, 0}, {0.5f, 4, 0.5f}, palette::Navy, &root);
    Object& orb = part(w, "Orb", art.sphere, {0, 4.6f, 0}, glm::vec3(1.3f), palette::Gold.top, &root);
    orb.getComponent<r::MeshRenderer>()->material.emission = {0.9f, 0.6f, 0.1f};
    orb.addComponent<game::ShiningEffect>().shineSpeed = 0.8f;
    Object& cap = part(w, "Cap", art.cube, {0, 5.5f, 0}, {1.1f, 0.2f, 1.1f}, palette::Navy, &root);
    auto& spin = cap.addComponent<game::Rotate>();
    spin.rotationSpeed = 90;
    spin.IsIsDriller = true;
}

/// A bar of four lamps that change colour every 0.3 s, neighbours never alike.
void lamps(World& w, Object& root) {
    Art& art = Art::get();
    part(w, "Pole", art.cylinder, {0, 2.5f, 0}, {0.3f, 5, 0.3f}, palette::White, &root);
    part(w, "Bar", art.cube, {0, 5, 0}, {0.25f, 0.25f, 4.6f}, palette::Navy, &root);
    auto& cycle = root.addComponent<game::ColorEffectChange>();
    cycle.colors = {palette::Pink.top, palette::Gold.top, palette::Green.top, palette::Blue.top,
                    palette::Purple.top};
    for (int i = 0; i < 4; ++i) {
        // The lamps sit at z -1.8, -0.6, 0.6 and 1.8, evenly spread under the 4.6 long bar.
        Object& lamp = part(w, "Lamp", art.sphere, {0, 4.55f, -1.8f + 1.2f * float(i)}, glm::vec3(0.7f),
                            palette::White, &root);
        // Renderers are listed in their order along the bar, so neighbours in the list are
        // neighbours on the post.
        cycle.Mat.push_back(*lamp.getComponent<r::MeshRenderer>());
    }
}

/// A balloon on its string that drifts up and down between two heights.
void balloon(World& w, Object& root) {
    Art& art = Art::get();
    // Both waypoints hang under the root, not the ball, so they stay put while the ball moves
    // between them.
    Object& low = w.createObject("Low", &root);
    low.transform().setLocalPosition({0, 3, 0});
    Object& high = w.createObject("High", &root);
    high.transform().setLocalPosition({0, 6, 0});
    Object& ball = part(w, "Balloon", art.sphere, {0, 3, 0}, {1.6f, 1.9f, 1.6f}, palette::Red.bottom, &root);
    // As the ball's child the string travels with it and takes its scale: the offset of 1.1
    // becomes 2.09 and the length factor 1.2 becomes 2.28.
    part(w, "String", art.cylinder, {0, -1.1f, 0}, {0.04f, 1.2f, 0.04f}, palette::Navy, &ball);
    auto& drift = ball.addComponent<game::WaypointFollower>();
    drift.moveSpeed = 0.8f;
    drift.waypoints = {low, high};
}

}  // namespace

std::span<const std::string_view> propNames() { return kNames; }

Object& buildTrackProp(World& w, const PropSettings& s, Object* parent) {
    Object& root = w.createObject(std::string(kNames[int(s.prop)]), parent);
    // Only the sign of x matters, and 0 counts as right: x = -2 with out = 3 lands at
    // -(kTrackWidth / 2 + 3). The height comes from kTrackY, not from s.at.y.
    float side = s.at.x >= 0 ? 1.0f : -1.0f;
    root.transform().setLocalPosition({side * (kTrackWidth / 2 + s.out), kTrackY - 3.0f, s.at.z});
    part(w, "Buoy", Art::get().cylinder, {0, 0, 0}, {1.6f, 0.6f, 1.6f}, palette::White, &root);
    switch (s.prop) {
        case PropKind::Windmill:
            windmill(w, root);
            break;
        case PropKind::Beacon:
            beacon(w, root);
            break;
        case PropKind::Lamps:
            lamps(w, root);
            break;
        case PropKind::Balloon:
            balloon(w, root);
            break;
    }
    return root;
}

}  // namespace content
