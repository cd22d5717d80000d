/*
 * Turns shapes, icons and text into UiDrawer calls. Image::paint picks the call by shape, and an
 * icon takes the same road as text, as a layout of one character. Colours travel raw down to the
 * step that hands them to the drawer, where PaintState::apply is run on them once; paintFace and
 * paintText do that themselves. Image and Text share their kept layout between prepare and paint,
 * so both must ask for it with the same string and alignment.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void paintFace(UiDrawer& d, const glm::mat4& m, glm::vec2 min, glm::vec2 max, glm::vec4 top, glm::vec4 bottom,
               glm::vec4 lip, float radius, float lipHeight, float shadow, const PaintState& s) {
    if (shadow > 0) {
        // Drops below the lip, blurred either side of its edge.
        ShapeStyle st{s.apply({0.10f, 0.12f, 0.30f, 0.30f}),
                      s.apply({0.10f, 0.12f, 0.30f, 0.30f}),
                      radius,
                      shadow / 2,
                      s.grey,
                      {}};
        // With shadow 20 and lip 10 the rect's bottom lies 9 below min and its top 19 below max,
        // blurred by 10.
        d.rect(m, min - glm::vec2(0, shadow * 0.45f), max - glm::vec2(0, shadow * 0.45f + lipHeight), st);
    }
    glm::vec2 faceMin{min.x, min.y + lipHeight};
    // As tall as the face but lipHeight lower, so the face, drawn after it, leaves just a strip
    // showing: in a box 100 high with a lip of 10, the lip spans 0 to 90 and the face 10 to 100.
    if (lipHeight > 0)
        d.rect(m, min, {max.x, max.y - lipHeight}, {s.apply(lip), s.apply(lip), radius, 0, s.grey, {}});
    d.rect(m, faceMin, max, {s.apply(top), s.apply(bottom), radius, 0, s.grey, {}});
    if (lipHeight > 0) {
        // A soft gloss over the top of the face reads as a rounded, lit surface.
        float h = (max.y - faceMin.y) * 0.42f, inset = std::min(radius * 0.45f, (max.x - min.x) * 0.1f);
        // Takes the alpha alone, not apply, so the gloss stays white when shade darkens the face.
        glm::vec4 gloss{1, 1, 1, 0.22f * s.alpha};
        d.rect(m, {min.x + inset, max.y - h - inset * 0.5f}, {max.x - inset, max.y - inset * 0.5f},
               {gloss, {1, 1, 1, 0.04f * s.alpha}, std::max(radius - inset, 0.0f), 0, s.grey, {}});
    }
}

void paintText(UiDrawer& d, const glm::mat4& m, glm::vec2 min, glm::vec2 max, const std::string& text,
               TextStyle style, TextAlign align, VerticalAlign vertical, const PaintState& s,
               const Fill& fill) {
    if (text.empty()) return;
    // The atlas may drop this layout at its next layoutText call, so it is used up at once and not
    // stored.
    paintText(d, m, min, max, d.atlas().layoutText(text, align), style, align, vertical, s, fill);
}

void paintText(UiDrawer& d, const glm::mat4& m, glm::vec2 min, glm::vec2 max, const TextLayout& layout,
               TextStyle style, TextAlign align, VerticalAlign vertical, const PaintState& s,
               const Fill& fill) {
    if (layout.glyphs.empty()) return;
    // The layout is in em; style.size brings it to local units. A block 4 em wide at size 20 has
    // half.x 40, so aligned left in a box starting at 0 its centre lands at x = 40.
    glm::vec2 half = layout.size * style.size * 0.5f, center = (min + max) * 0.5f;
    glm::vec2 origin = center;
    if (align == TextAlign::Left) origin.x = min.x + half.x;
    if (align == TextAlign::Right) origin.x = max.x - half.x;
    if (vertical == VerticalAlign::Top) origin.y = max.y - half.y;
    if (vertical == VerticalAlign::Bottom) origin.y = min.y + half.y;
    style.color = s.apply(style.color);
    style.outlineColor = s.apply(style.outlineColor);
    // The stronger grey wins; adding them could pass 1.
    style.grey = std::max(style.grey, s.grey);
    d.text(m, origin, layout, style, fill);
}

void Image::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    FAIL_NULL(rt);
    if (shape == ShapeKind::Sprite) {
        auto* ui = UiSystem::of(world());
        FAIL_NULL(ui);
        // A sprite without a known size leaves the rect as it was.
        if (auto size = ui->spriteNativeSize(sprite)) rt->sizeDelta = *size;
    } else if (shape == ShapeKind::Icon) {
        float side = std::max(rt->sizeDelta.x, rt->sizeDelta.y);
        rt->sizeDelta = {side, side};
    }
}

void Image::paint(UiDrawer& d, const ElementFrame& f, const PaintState& s) const {
    glm::vec4 top = color, bottom = colorBottom.value_or(color);
    const glm::mat4& m = f.toScreen;
    switch (shape) {
        case ShapeKind::Rect:
            d.rect(m, f.rectMin, f.rectMax, {s.apply(top), s.apply(bottom), 0, 0, s.grey, fill});
            break;
        case ShapeKind::Rounded:
            // The colours go in raw here, as paintFace applies the state; applying it twice would
            // turn an alpha of 0.5 into 0.25.
            if (lipHeight > 0 || shadow > 0)
                paintFace(d, m, f.rectMin, f.rectMax, top, bottom, lipColor, cornerRadius, lipHeight, shadow,
                          s);
            else
                d.rect(m, f.rectMin, f.rectMax,
                       {s.apply(top), s.apply(bottom), cornerRadius, 0, s.grey, fill});
            break;
        case ShapeKind::Circle:
            d.rect(m, f.rectMin, f.rectMax, {s.apply(top), s.apply(bottom), 1e6f, 0, s.grey, fill});
            break;
        case ShapeKind::Icon: {
            // The shorter side becomes the font size: a rect of 80 by 50 draws the icon at 50 per
            // em. Icons take the top colour alone.
            float side = std::min(f.size().x, f.size().y);
            TextStyle st{side, top, top, 0, 0};
            const TextLayout& layout = iconLayout_.get(d.atlas(), encodeUtf8(icon), TextAlign::Center);
            paintText(d, m, f.rectMin, f.rectMax, layout, st, TextAlign::Center, VerticalAlign::Middle, s,
                      fill);
            break;
        }
        case ShapeKind::Sprite:
            d.sprite(m, f.rectMin, f.rectMax, sprite, {s.apply(top), s.apply(bottom), 0, 0, s.grey, fill});
            break;
    }
}

void Image::prepare(FontAtlas& atlas) const {
    if (shape == ShapeKind::Icon) iconLayout_.get(atlas, encodeUtf8(icon), TextAlign::Center);
}

void Text::prepare(FontAtlas& atlas) const {
    if (!text.empty()) layout_.get(atlas, text, alignment);
}

void Text::paint(UiDrawer& d, const ElementFrame& f, const PaintState& s) const {
    if (text.empty()) return;
    TextStyle st{fontSize, color, outlineColor, outlineWidth, 0};
    // The alignment serves twice: in the layout it sets the lines against each other, in paintText
    // it sets the block against the rect.
    paintText(d, f.toScreen, f.rectMin, f.rectMax, layout_.get(d.atlas(), text, alignment), st, alignment,
              verticalAlignment, s, fill);
}

}  // namespace engine::ui
