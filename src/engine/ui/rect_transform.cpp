/*
 * Turns anchors, pivots and transforms into frames that map an element's local space to the
 * screen. frameOf climbs to the nearest Canvas, whose frame is the identity over the screen's
 * size, and childFrame adds one level at a time on the way back down. Sizes, corners and hit tests
 * start from that result, and each query walks the chain again.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"

namespace engine::ui {

glm::vec2 Canvas::size() const { return {Input::kScreenWidth, world().input().screenHeight()}; }

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    glm::vec3 lp = transform().localPosition();
    // z is kept because childFrame feeds it into the element's translation.
    transform().setLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    setAnchoredPosition(position);
}

// In a parent 1000 wide, left 30 and right 10 give a sizeDelta of -40 and an offset of 10: 960
// wide around 510, so from 30 to 990.
void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    setAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

glm::vec2 RectTransform::size() const { return frameOf(object()).size(); }

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    ElementFrame f = frameOf(object());
    auto at = [&](float x, float y) { return glm::vec2(f.toScreen * glm::vec4(x, y, 0, 1)); };
    return {at(f.rectMin.x, f.rectMin.y), at(f.rectMin.x, f.rectMax.y), at(f.rectMax.x, f.rectMax.y),
            at(f.rectMax.x, f.rectMin.y)};
}

std::pair<glm::vec2, glm::vec2> RectTransform::screenRect() const {
    auto c = worldCorners();
    glm::vec2 lo = c[0], hi = c[0];
    // Once the element is turned, any corner can be the lowest or the furthest right, so all four
    // are compared.
    for (glm::vec2 p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

bool RectTransform::containsScreenPoint(glm::vec2 p) const { return frameOf(object()).contains(p); }

glm::vec2 RectTransform::screenToLocal(glm::vec2 p) const {
    return glm::vec2(glm::inverse(frameOf(object()).toScreen) * glm::vec4(p, 0, 1));
}

bool ElementFrame::contains(glm::vec2 p) const {
    // The point is taken back into local space, so a turned or scaled element is tested against
    // its own rect, edges included.
    glm::vec2 local = glm::vec2(glm::inverse(toScreen) * glm::vec4(p, 0, 1));
    return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y && local.y <= rectMax.y;
}

ElementFrame canvasFrame(glm::vec2 canvasSize) { return {glm::mat4(1.0f), {0, 0}, canvasSize}; }

ElementFrame childFrame(const ElementFrame& parent, const Object& child) {
    const Transform& t = child.transform();
    glm::vec3 lp = t.localPosition();
    glm::mat4 turnAndScale = glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    ElementFrame f;
    if (auto* rt = child.getComponent<RectTransform>()) {
        glm::vec2 span = parent.size();
        glm::vec2 aMin = parent.rectMin + rt->anchorMin * span;
        glm::vec2 aMax = parent.rectMin + rt->anchorMax * span;
        glm::vec2 size = (aMax - aMin) + rt->sizeDelta;
        glm::vec2 pivotAt = aMin + (aMax - aMin) * rt->pivot + glm::vec2(lp);
        // Turn and scale act after the move to the pivot, so the element spins and grows around
        // it.
        f.toScreen = parent.toScreen * glm::translate(glm::mat4(1.0f), {pivotAt, lp.z}) * turnAndScale;
        // The pivot is the local origin: a width of 200 with pivot 0.25 runs from -50 to 150.
        f.rectMin = -rt->pivot * size;
        f.rectMax = (glm::vec2(1.0f) - rt->pivot) * size;
        return f;
    }
    f.toScreen = parent.toScreen * glm::translate(glm::mat4(1.0f), lp) * turnAndScale;
    // The origin moved by lp, so the rect moves back by it and still covers the parent's: 0..1080
    // with lp.x 40 becomes -40..1040.
    f.rectMin = parent.rectMin - glm::vec2(lp);
    f.rectMax = parent.rectMax - glm::vec2(lp);
    return f;
}

ElementFrame frameOf(const Object& object) {
    // Checked before the parent, so a canvas nested under other objects ignores their transforms.
    if (auto* canvas = object.getComponent<Canvas>()) return canvasFrame(canvas->size());
    if (!object.parent()) return {};
    return childFrame(frameOf(*object.parent()), object);
}

bool groupsAllowInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (auto* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine::ui
