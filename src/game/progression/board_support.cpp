/*
 * Turns a pointer position into a world ray, keeps a dragged point at a constant view depth along
 * that ray, and tests what the ray strikes first. The last two functions reach the hub and the
 * player number through their Instance references, which can be empty.
 */
#include "game/progression/board_support.h"

#include "game/common/hub.h"
#include "game/run/player/number_player.h"

namespace game::progression {

engine::Ray pointerRay(engine::World& world, const engine::render::Camera& camera, glm::vec2 screenPoint) {
    const engine::Transform& eye = camera.transform();
    float height = world.input().screenHeight();
    // The y coordinate is mirrored in the screen height: at height 1920, a pointer at y 1500 is
    // passed on as 420.
    return engine::Physics::screenRay(eye.position(), eye.rotation(), camera.fovYDegrees,
                                      {screenPoint.x, height - screenPoint.y},
                                      {engine::Input::kScreenWidth, height});
}

glm::vec3 pointAtDepthOf(const engine::Ray& ray, const engine::render::Camera& camera, glm::vec3 at) {
    const engine::Transform& eye = camera.transform();
    glm::vec3 forward = eye.forward();
    float depth = glm::dot(at - eye.position(), forward);
    float along = glm::dot(ray.direction, forward);
    if (along <= 0) return at;
    // Only the view component of the direction closes the depth gap. With the origin at the eye,
    // depth 10 and along 0.8 give t = 12.5, as 12.5 * 0.8 = 10.
    float t = (depth - glm::dot(ray.origin - eye.position(), forward)) / along;
    return ray.at(t);
}

bool rayHits(engine::World& world, const engine::Ray& ray, const engine::Object& object) {
    auto hit = engine::Physics::of(world).raycast(ray);
    if (!hit || !hit->collider) return false;
    engine::Object& struck = hit->collider->object();
    return &struck == &object || struck.isChildOf(object);
}

void closeMergePanel() {
    if (Hub* hub = Hub::Instance.get())
        hub->IsMergePanel = false;
    else
        engine::log::warn("merge board: no game manager to close the merge panel on");
}

void showOnPlayer(std::int32_t value) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (!player) {
        engine::log::warn("merge board: no player number to show {} on", value);
        return;
    }
    player->AddNum(value);
}

}  // namespace game::progression
