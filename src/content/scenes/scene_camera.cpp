/*
 * Builds two stock scene objects, a coloured mesh that casts a shadow and a camera, and hands each
 * back by reference so the caller can go on adjusting the object the world holds.
 */
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/render/components.h"

namespace content {

engine::Object& shadedShape(engine::World& w, const char* name, MeshPtr mesh, glm::vec3 at, glm::vec3 size,
                            glm::vec4 color, engine::Object* parent) {
    engine::Object& o = w.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto& mr = o.addComponent<engine::render::MeshRenderer>();
    // The mesh pointer came in by value, so it can be moved into the renderer instead of copied
    // once more.
    mr.mesh = std::move(mesh);
    mr.material.color = color;
    mr.castShadow = true;
    return o;
}

engine::Object& fixedCamera(engine::World& w, glm::vec3 position, glm::vec3 eulerDegrees, float fovYDegrees) {
    engine::Object& camera = w.createObject("Main Camera");
    camera.addComponent<engine::render::Camera>().fovYDegrees = fovYDegrees;
    camera.transform().setPosition(position);
    camera.transform().setEulerAngles(eulerDegrees);
    return camera;
}

}  // namespace content
