#pragma once
// Pieces the panels share: pictures drawn by code (the turning rays behind a showcase) and the
// cash pill of the top bar. Screen units (1080 wide, y up); pictures in pixels, row 0 on top.

#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

/// The picture as a sprite of the world's interface; 0 (no sprite) in a world without one.
engine::ui::SpriteId panelSprite(engine::World& w, engine::render::Image picture);

/// Soft white rays from the centre, fading outwards, on clear: turned behind prizes and samples.
engine::render::Image raysPicture(int side = 512, int rays = 12);

/// A round stage seen from above: a white top on a gold rim, as ellipses.
engine::render::Image podiumPicture(int width = 760, int height = 260);

/// The navy cash pill with its banknote, centred `at` from the parent's top right corner;
/// returns its amount label.
engine::ui::Text& cashPill(engine::World& w, engine::Object& parent, glm::vec2 at);

/// Shows the same text as `source` each frame: a second cash pill over a panel's backdrop.
class MirrorLabel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> source;

protected:
    void onLateFrame() override;
};

/// The pill's size, screen units.
inline constexpr glm::vec2 kCashPillSize{340, 100};

}  // namespace content
