#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/render/components.h"

namespace content {

engine::Object& fixedCamera(engine::World& w, glm::vec3 position, glm::vec3 eulerDegrees, float fovYDegrees) {
    engine::Object& camera = w.createObject("Main Camera");
    camera.addComponent<engine::render::Camera>().fovYDegrees = fovYDegrees;
    camera.transform().setPosition(position);
    camera.transform().setEulerAngles(eulerDegrees);
    return camera;
}

}  // namespace content
