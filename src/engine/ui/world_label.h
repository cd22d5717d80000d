#pragma once
// Text placed in the 3D world (a gate's "+2", a floating score), drawn from the interface's glyph
// atlas into the 3D frame after the renderer's passes: depth-tested against what the renderer
// drew, writing no depth. Digits can be shown in English, Eastern Arabic or Devanagari numerals.
// Space: the label's object's world position; size and outline in world units.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/render/glyph/glyph_library.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/kept_layout.h"

namespace engine::ui {

class UiDrawer;

class WorldLabel : public Component {
public:
    std::string text;   ///< UTF-8; ASCII digits follow `numerals`
    float size = 1.0f;  ///< world units per em (digits stand 0.73 em)
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.106f, 0.145f, 0.349f, 1.0f};  ///< ink 1B2559
    float outlineWidth = 0.1f;                             ///< world units
    /// Faces the camera; otherwise it lies in the object's x-y plane, read from its -z side.
    bool billboard = true;
    render::NumeralStyle numerals = render::NumeralStyle::Latin;
    TextAlign alignment = TextAlign::Center;

    /// Called by the UiSystem while drawing; `cameraRotation` is the 3D camera's (world).
    void paint(UiDrawer& drawer, glm::quat cameraRotation) const;

private:
    mutable KeptLayout layout_;
};

/// The text with its ASCII digits turned into a numeral style's own.
std::string localizeDigits(std::string_view text, render::NumeralStyle style);

}  // namespace engine::ui
