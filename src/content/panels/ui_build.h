#pragma once
// Small builders for interface content: a canvas, elements pinned to a point of their parent or
// stretched over it, buttons, labels and tap-swallowing backdrops, in screen units (1080 wide,
// y up), and the FitToWidth component that keeps a label's text inside its rect (our text never
// wraps).

#include <glm/vec2.hpp>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content::ui {

/// The screen's canvas.
engine::Object& canvas(engine::World& world, const std::string& name = "Canvas");
/// An element pinned to `anchor` of its parent (anchor and pivot there), `at` from that point.
engine::Object& element(engine::World& world, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 size, glm::vec2 at = {0, 0});
/// A button centred at `at` from `anchor` of its parent.
engine::ui::Button& button(engine::World& world, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 at, glm::vec2 size, engine::ui::ButtonColor color,
                           const std::string& label);
/// White outlined text, the game's usual label.
engine::ui::Text& label(engine::World& world, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 at, glm::vec2 size, const std::string& text,
                        float fontSize);
/// An empty element stretched over its parent: a panel that covers the screen.
engine::Object& fullScreen(engine::World& world, const std::string& name, engine::Object& parent);
/// A full-screen dim image that swallows taps behind a panel.
engine::ui::Image& backdrop(engine::World& world, const std::string& name, engine::Object& parent);
/// A green bar in a dark rounded track that fills from the left; returns the fill image.
engine::ui::Image& progressBar(engine::World& world, const std::string& name, engine::Object& parent,
                               glm::vec2 anchor, glm::vec2 size, glm::vec2 at, float amount);
/// Keeps a label's text within its rect's width: the font shrinks from `maxSize` when a longer
/// text (a large amount of cash) comes, and grows back to it for a short one. Text never wraps.
class FitToWidth : public engine::Component {
public:
    float maxSize = 56;  ///< screen units per em
    /// The font size that fits `text` in `width` screen units, at most `maxSize`; `maxSize`
    /// without an atlas to measure with.
    static float fittedSize(engine::World& world, const std::string& text, float width, float maxSize);

protected:
    void onLateFrame() override;

private:
    std::string fitted_;
    bool measured_ = false;
};
/// Adds FitToWidth to a label, its present size as the largest.
engine::ui::Text& fitWidth(engine::ui::Text& label);

/// A rounded white card with a lip, the body of a panel.
engine::ui::Image& card(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 size,
                        glm::vec2 at = {0, 0});

}  // namespace content::ui
