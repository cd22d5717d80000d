/*
 * Creates interface objects in the world and returns a reference to the new object or its drawing
 * component, so callers can restyle what they get. Each builder places a RectTransform first and
 * then adds the Button, Text or Image with the palette's usual look. FitToWidth works later, frame
 * by frame, on labels that were passed through fitWidth.
 */
#include "content/panels/ui_build.h"

#include "content/art/palette.h"
#include "engine/core/world.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/ui_system.h"

namespace content::ui {

namespace eui = engine::ui;

engine::Object& canvas(engine::World& world, const std::string& name) {
    engine::Object& o = world.createObject(name);
    o.addComponent<eui::Canvas>();
    o.addComponent<eui::RectTransform>();
    return o;
}

engine::Object& element(engine::World& world, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    engine::Object& o = world.createObject(name, &parent);
    o.addComponent<eui::RectTransform>().place(anchor, size, at);
    return o;
}

eui::Button& button(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                    glm::vec2 at, glm::vec2 size, eui::ButtonColor color, const std::string& text) {
    engine::Object& o = world.createObject(name, &parent);
    auto& rect = o.addComponent<eui::RectTransform>();
    rect.place(anchor, size, at);
    // Set after place(), which puts the pivot at the anchor. With the pivot in the middle, `at` is
    // the button's centre: 300 high at y 345 from the foot spans 195 to 495.
    rect.pivot = {0.5f, 0.5f};
    auto& b = o.addComponent<eui::Button>();
    b.color = color;
    b.label = text;
    // The label grows with the button up to 72: a height of 130 gives 54.6, and anything above
    // about 171 gets 72.
    b.labelSize = std::min(72.0f, size.y * 0.42f);
    return b;
}

eui::Text& label(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                 glm::vec2 at, glm::vec2 size, const std::string& text, float fontSize) {
    auto& t = element(world, name, parent, anchor, size, at).addComponent<eui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = palette::White;
    t.outlineColor = palette::Navy;
    // The outline is 12% of the font size but at least 4, so size 76 gets 9.12 and size 30 gets 4.
    // Callers wanting plain text set it to 0 afterwards.
    t.outlineWidth = std::max(4.0f, fontSize * 0.12f);
    return t;
}

engine::Object& fullScreen(engine::World& world, const std::string& name, engine::Object& parent) {
    engine::Object& o = element(world, name, parent, {0.5f, 0.5f}, {1080, 1920});
    o.getComponent<eui::RectTransform>()->stretch();
    return o;
}

eui::Image& backdrop(engine::World& world, const std::string& name, engine::Object& parent) {
    engine::Object& o = world.createObject(name, &parent);
    o.addComponent<eui::RectTransform>().stretch();
    auto& image = o.addComponent<eui::Image>();
    // raycastTarget keeps its default here, unlike on decorative images, because this one has to
    // catch taps.
    image.shape = eui::ShapeKind::Rect;
    image.color = {0.05f, 0.07f, 0.2f, 0.6f};
    return image;
}

eui::Image& progressBar(engine::World& world, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 size, glm::vec2 at, float amount) {
    engine::Object& bar = element(world, name, parent, anchor, size, at);
    auto& track = bar.addComponent<eui::Image>();
    track.color = palette::Navy;
    track.cornerRadius = size.y * 0.5f;
    // The margin round the fill. A bar 60 high has an inset of 10.2, so the fill is 39.6 high with
    // radius 19.8, and its ends stay half circles.
    float inset = size.y * 0.17f;
    auto& fill =
        element(world, "Fill", bar, {0.5f, 0.5f}, size - glm::vec2(2 * inset)).addComponent<eui::Image>();
    fill.color = palette::Green.top;
    fill.colorBottom = palette::Green.bottom;
    fill.cornerRadius = size.y * 0.5f - inset;
    fill.fill = {eui::FillMethod::Horizontal, amount, 0, true};
    return fill;
}

float FitToWidth::fittedSize(engine::World& world, const std::string& text, float width, float maxSize) {
    auto* system = eui::UiSystem::of(world);
    eui::FontAtlas* atlas = system ? system->atlas() : nullptr;
    if (!atlas || text.empty()) return maxSize;
    // The width in ems, so it scales with the font size: 5 em at 50 needs 250, and a width of 160
    // brings the size down to 32.
    float em = atlas->layoutText(text).size.x;
    return em * maxSize <= width ? maxSize : width / em;
}

void FitToWidth::onLateFrame() {
    auto* label = getComponent<eui::Text>();
    auto* rect = getComponent<eui::RectTransform>();
    // Only a changed text triggers a new fit. `measured_` makes the first fit happen even for an
    // empty text, which would equal the initial `fitted_`.
    if (!label || !rect || (measured_ && label->text == fitted_)) return;
    label->fontSize = fittedSize(world(), label->text, rect->size().x, maxSize);
    fitted_ = label->text;
    measured_ = true;
}

eui::Text& fitWidth(eui::Text& label) {
    auto* fit = label.getComponent<FitToWidth>();
    if (!fit) fit = &label.object().addComponent<FitToWidth>();
    // Takes the current font size as the ceiling, so set the size before calling this.
    fit->maxSize = label.fontSize;
    return label;
}

eui::Image& card(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 size,
                 glm::vec2 at) {
    auto& face = element(world, name, parent, {0.5f, 0.5f}, size, at).addComponent<eui::Image>();
    face.color = palette::Card.top;
    face.colorBottom = palette::Card.bottom;
    face.lipHeight = 18;
    face.lipColor = palette::Card.lip;
    face.shadow = 24;
    face.cornerRadius = 48;
    return face;
}

}  // namespace content::ui
