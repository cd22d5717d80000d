/*
 * Breaking an object passes each enabled renderer that has a mesh to the render system, with one
 * centre and the world's shared settings, then deactivates the object.
 */
#include "game/stage/destroy_mesh.h"

#include "engine/core/log.h"
#include "engine/render/components.h"
#include "engine/render/render_system.h"
#include "game/common/world_state.h"

namespace game {
namespace {

struct SharedBreakSettings : engine::Service {
    engine::render::BreakSettings settings;
};

}  // namespace

engine::render::BreakSettings& DestroyMesh::Effect() { return worldState<SharedBreakSettings>().settings; }

void DestroyMesh::ExplodeMesh() {
    // The first break deactivates the object, so a second call ends here and throws no more
    // fragments.
    if (!object().activeInHierarchy()) return;
    auto* effect = world().service<engine::render::RenderSystem>();
    FAIL_IF(!effect, fmt::format("DestroyMesh: no mesh-breaking effect in the world; '{}' does not break",
                                 object().name()));
    // Child meshes use this object's position too, so all the pieces fly apart from one point.
    glm::vec3 centre = transform().position();
    for (auto* renderer : object().getComponentsInChildren<engine::render::MeshRenderer>()) {
        if (!renderer->mesh || !renderer->enabled()) continue;
        effect->breakMesh(*renderer->mesh, renderer->transform().localToWorld(), centre, Effect(),
                          renderer->material);
    }
    object().setActive(false);
}

void breakObject(engine::Object& object) {
    DestroyMesh* breakable = object.getComponent<DestroyMesh>();
    if (!breakable) breakable = &object.addComponent<DestroyMesh>();
    breakable->ExplodeMesh();
}

}  // namespace game
