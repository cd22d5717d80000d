#pragma once
// What an interface element shows: the Graphic base (anything the canvas paints and the pointer
// can hit), Image (shapes, icons and sprites made by our code, with a fill amount) and Text
// (outlined, aligned, one font size).
//
// The canvas walks its tree in order, parents first, and each Graphic paints itself into the
// frame its RectTransform gives it. A Graphic may change the frame and state its own subtree is
// painted with (a pressed button dips, a locked one greys).

#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/ui/kept_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {

/// What passes down the tree while painting.
struct PaintState {
    float alpha = 1;  ///< CanvasGroups' product
    float grey = 0;   ///< 0..1
    float shade = 1;  ///< multiplies colours' red, green and blue (a pressed button darkens)
    glm::vec4 apply(glm::vec4 color) const { return {glm::vec3(color) * shade, color.a * alpha}; }
};

class Graphic : public Component {
public:
    /// Takes pointer presses (and hides what lies under it from them).
    bool raycastTarget = true;

    /// Changes the frame and state this object and its children are painted with.
    virtual void adjust(ElementFrame& frame, PaintState& state) const {}
    virtual void paint(UiDrawer& drawer, const ElementFrame& frame, const PaintState& state) const = 0;
    /// Lays out now the texts its first paint would lay out, so that the paint finds them done
    /// (UiSystem::prepare; it may still be hidden).
    virtual void prepare(FontAtlas& atlas) const {}
};

enum class ShapeKind : uint8_t {
    Rect,     ///< plain rectangle
    Rounded,  ///< rounded corners (cornerRadius)
    Circle,   ///< ellipse filling the rect
    Icon,     ///< a Material Icons glyph (icon), fitted into the rect
    Sprite,   ///< a picture made by our code (sprite), stretched over the rect
};

class Image : public Graphic {
public:
    ShapeKind shape = ShapeKind::Rounded;
    glm::vec4 color{1.0f};                 ///< top colour, or the only one
    std::optional<glm::vec4> colorBottom;  ///< a vertical gradient down to this colour
    float cornerRadius = 24;               ///< screen units
    /// A darker band under the face, screen units high, as on buttons and panels; 0 for none.
    float lipHeight = 0;
    glm::vec4 lipColor{0.0f, 0.0f, 0.0f, 0.25f};
    float shadow = 0;  ///< screen units of soft shadow below; 0 for none
    char32_t icon = 0;
    SpriteId sprite = 0;
    Fill fill;

    /// The rect's size to the size the sprite was painted for (UiSystem::spriteNativeSize) or the
    /// icon's square; needs the UiSystem for sprites.
    void setNativeSize();
    void paint(UiDrawer& drawer, const ElementFrame& frame, const PaintState& state) const override;
    void prepare(FontAtlas& atlas) const override;

private:
    mutable KeptLayout iconLayout_;
};

enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;     ///< UTF-8; '\n' breaks lines; icons may appear in it
    float fontSize = 56;  ///< screen units per em (digits stand 0.73 em)
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.106f, 0.145f, 0.349f, 1.0f};  ///< ink 1B2559
    float outlineWidth = 0;                                ///< screen units, at most a fifth of the font size
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    Fill fill;

    void paint(UiDrawer& drawer, const ElementFrame& frame, const PaintState& state) const override;
    void prepare(FontAtlas& atlas) const override;

private:
    mutable KeptLayout layout_;
};

/// Paints a face the way buttons and panels are painted: soft shadow, lip, gradient face.
void paintFace(UiDrawer& drawer, const glm::mat4& m, glm::vec2 min, glm::vec2 max, glm::vec4 top,
               glm::vec4 bottom, glm::vec4 lip, float radius, float lipHeight, float shadow,
               const PaintState& s);
/// Paints text centred in a box with an alignment; `size` em in local units.
void paintText(UiDrawer& drawer, const glm::mat4& m, glm::vec2 min, glm::vec2 max, const std::string& text,
               TextStyle style, TextAlign align, VerticalAlign vertical, const PaintState& s,
               const Fill& fill = {});
/// The same with the text laid out already (as `align` lays it out).
void paintText(UiDrawer& drawer, const glm::mat4& m, glm::vec2 min, glm::vec2 max, const TextLayout& layout,
               TextStyle style, TextAlign align, VerticalAlign vertical, const PaintState& s,
               const Fill& fill = {});

}  // namespace engine::ui
