// Lane pieces that change how the player's number steers: the centre line it steps aside from
// and the zones that narrow the lane. Both are triggers lying on the track; what they do is the
// player's contact rules'.

#include <cmath>
#include <string>

#include "content/art/palette.h"
#include "content/track/run_objects.h"
#include "content/track/track.h"
#include "content/track/track_kit.h"
#include "engine/core/world.h"
#include "game/common/tags.h"
#include "game/stage/object_mover.h"

namespace content {

namespace r = engine::render;
using engine::Object;
using engine::World;
using namespace kit;

Object& buildCenterLine(World& w, const LaneStripSettings& s, Object* parent) {
    Object& line = w.createObject("CenterLine", parent);
    line.setTag(std::string(game::tags::CenterLine));
    line.transform().setLocalPosition(s.at);
    r::MeshData mesh;
    for (float z = -s.length * 0.5f + 0.5f; z < s.length * 0.5f; z += 1.6f)
        addBox(mesh, {0.35f, 0.03f, 1.0f}, {0, 0.02f, z}, palette::Blue.bottom);
    auto& paint = line.addComponent<r::MeshRenderer>();
    paint.mesh = share(std::move(mesh));
    box(line, {0.6f, 2.0f, s.length}, {0, 1.0f, 0}, true);
    return line;
}

Object& buildLimitZone(World& w, const LimitZoneSettings& s, Object* parent) {
    Object& zone = w.createObject("LimitZone", parent);
    zone.setTag(std::string(game::tags::LimitPlayer));
    zone.transform().setLocalPosition(s.at);
    auto& limits = zone.addComponent<game::PlayerLimitValue>();
    limits.Left = s.left;
    limits.Right = s.right;
    // Striped barriers from the rails in to the limits, set back a little so a number at the
    // limit still fits beside them.
    const float edge = kTrackWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        float inner = side < 0 ? s.left - s.at.x - 1.5f : s.right - s.at.x + 1.5f;
        float outer = side * edge - s.at.x;
        float width = std::abs(outer - inner);
        if (width < 0.2f) continue;
        stripedBase(w, zone, {width, s.length}, {(inner + outer) * 0.5f, 0.45f, 0});
    }
    box(zone, {kTrackWidth, 3.0f, s.length}, {-s.at.x, 1.5f, 0}, true);
    return zone;
}

}  // namespace content
