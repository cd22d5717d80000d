/*
 * Turns a pointer position into a value and paints that value back as track, fill and handle.
 * Presses and drags both run follow, which hands its result to setValue, where value_ is written
 * and listeners are called. follow and paint inset the handle's travel by the same half height,
 * and must change together or the handle leaves the finger.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene/object.h"

namespace engine::ui {

void Slider::setValue(float v) {
    // The limits may run backwards, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    // Backwards limits work too: from 10 to 0, a value of 7.5 gives 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(object());
}

void Slider::follow(const PointerEvent& e) {
    if (!isInteractable()) return;
    ElementFrame f = frameOf(object());
    glm::vec2 local = glm::vec2(glm::inverse(f.toScreen) * glm::vec4(e.position, 0, 1));
    // The handle's centre travels between the track's rounded ends.
    float r = f.size().y / 2;
    // A rect 300 by 40 has r 20 and span 260, so 150 from the left gives 0.5. The floor avoids a
    // division by zero when the rect is no wider than high.
    float span = std::max(f.size().x - 2 * r, 1e-3f);
    float t = std::clamp((local.x - f.rectMin.x - r) / span, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::paint(UiDrawer& d, const ElementFrame& f, const PaintState& s) const {
    FaceColors c = faceColors(isInteractable() ? color : ButtonColor::Grey);
    glm::vec2 size = f.size();
    float r = size.y / 2, trackHalf = size.y * 0.22f, mid = f.center().y;
    float handleX = f.rectMin.x + r + normalizedValue() * std::max(size.x - 2 * r, 0.0f);
    d.rect(f.toScreen, {f.rectMin.x + r * 0.5f, mid - trackHalf}, {f.rectMax.x - r * 0.5f, mid + trackHalf},
           {s.apply(trackColor), s.apply(trackColor), trackHalf, 0, s.grey, {}});
    d.rect(f.toScreen, {f.rectMin.x + r * 0.5f, mid - trackHalf}, {handleX, mid + trackHalf},
           {s.apply(c.top), s.apply(c.bottom), trackHalf, 0, s.grey, {}});
    paintFace(d, f.toScreen, {handleX - r, f.rectMin.y}, {handleX + r, f.rectMax.y}, glm::vec4(1.0f),
              glm::vec4(0.89f, 0.91f, 0.99f, 1.0f), c.lip, r, r * 0.2f, r * 0.25f, s);
}

}  // namespace engine::ui
