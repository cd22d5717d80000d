#pragma once
// The decorations a level file places beside its track: spinning windmills, glowing beacons,
// colour-cycling lamp posts and bobbing balloons. They have no colliders and no rules; their props
// components (game/props) move and light them. Data flows one way: settings in, objects out.
//
// A prop stands beyond the rail on the side of its x (right for x >= 0), `out` world units past
// the track's edge, on a buoy at the sea's height, at its z along the track.

#include <glm/vec3.hpp>
#include <span>
#include <string_view>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

enum class PropKind { Windmill, Beacon, Lamps, Balloon };

struct PropSettings {
    glm::vec3 at{0.0f};  ///< as a piece: lane x (its sign picks the side), the track's y, z
    PropKind prop = PropKind::Windmill;
    float out = 3;  ///< world units beyond the track's edge
};

/// The names a level file gives the props ("windmill", ...), in PropKind order.
std::span<const std::string_view> propNames();

engine::Object& buildTrackProp(engine::World& w, const PropSettings& s, engine::Object* parent = nullptr);

}  // namespace content
