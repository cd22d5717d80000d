/*
 * Components here rewrite positions frame by frame to hold an object at a height, inside a box or
 * on the ground, and worldBox supplies the axis-aligned box that the child clamp uses.
 */
#include "game/props/clamps.h"

#include <glm/common.hpp>

#include "engine/physics/physics.h"

namespace game {

void FreezeYPosition::onFrame() {
    glm::vec3 p = transform().position();
    transform().setPosition({p.x, initialPosition.y, p.z});
}

void setlocalpos::onFrame() {
    glm::vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, 0, p.z});
}

engine::Bounds worldBox(const engine::BoxCollider& box) {
    const glm::mat4& m = box.transform().localToWorld();
    glm::vec3 h = glm::abs(box.size) * 0.5f;
    engine::Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
    // The bits of i pick the corner's signs: i = 5 gives +x, -y, +z. Each corner is transformed
    // because rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = box.center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

void ScaleDependentCollider::onLateFrame() {
    if (!parentCollider) return;
    engine::Bounds box = worldBox(*parentCollider);
    for (engine::Object* child : object().children()) {
        // Only the child's position is tested, so its shape may still stick out.
        glm::vec3 p = child->transform().position();
        if (!box.contains(p)) child->transform().setPosition(glm::clamp(p, box.min, box.max));
    }
}

void KeepObjectOnGround::onFrame() {
    glm::vec3 from = transform().position();
    auto hit = engine::Physics::of(world()).raycast(from, {0, -1, 0}, raycastDistance, groundLayer);
    if (hit && rb) rb->movePosition(hit->point + glm::vec3(0, offsetFromGround, 0));
}

}  // namespace game
