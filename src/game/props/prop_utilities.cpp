/*
 * The ground probe casts two rays a frame and leaves its answer in a static flag that every
 * instance shares. The mesh splitter copies each triangle into a mesh and object of its own, then
 * switches the source renderer off. The pool clones hidden copies at its first frame, lends them
 * out by their hidden state and grows when all are shown.
 */
#include "game/props/prop_utilities.h"

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"

namespace game {

void GroundCheck::onFrame() {
    // With a probe missing, isGrounded keeps its last value.
    if (!rayobj1 || !rayobj2) return;
    auto& physics = engine::Physics::of(world());
    auto down = [&](engine::Object& from) {
        return physics.raycast(from.transform().position(), {0, -1, 0}, groundCheckDistance, groundLayer)
            .has_value();
    };
    isGrounded = down(*rayobj1) && down(*rayobj2);
    engine::log::debug("{}", isGrounded ? "Object is grounded." : "Object is not grounded.");
}

void MeshBreaker::BreakMesh() {
    auto* renderer = getComponent<engine::render::MeshRenderer>();
    if (!renderer || !renderer->mesh) {
        engine::log::error("MeshFilter component not found!");
        return;
    }
    const engine::render::MeshData& mesh = *renderer->mesh;
    // Three indices make a triangle; one or two left over at the end are ignored.
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        auto piece = std::make_shared<engine::render::MeshData>();
        for (size_t v = 0; v < 3; ++v) {
            uint32_t i = mesh.indices[k + v];
            piece->positions.push_back(mesh.positions[i]);
            if (i < mesh.uvs.size()) piece->uvs.push_back(mesh.uvs[i]);
            if (i < mesh.colors.size()) piece->colors.push_back(mesh.colors[i]);
        }
        // A piece keeps uvs or colours only if all three of its corners had them.
        if (piece->uvs.size() != 3) piece->uvs.clear();
        if (piece->colors.size() != 3) piece->colors.clear();
        piece->indices = {0, 1, 2};
        // Outward in this space: cross(c - a, b - a) (see mesh_data.h).
        const auto& p = piece->positions;
        glm::vec3 n = glm::cross(p[2] - p[0], p[1] - p[0]);
        float len = glm::length(n);
        // One flat normal for all corners; a triangle without area has no direction, so it gets
        // straight up instead of a division by zero.
        piece->normals.assign(3, len > 0 ? n / len : glm::vec3(0, 1, 0));
        piece->computeBounds();
        engine::Object& o = world().createObject("MeshPiece" + std::to_string(k));
        auto& drawn = o.addComponent<engine::render::MeshRenderer>();
        drawn.mesh = std::move(piece);
        drawn.material = renderer->material;
    }
    renderer->setEnabled(false);
}

void ObjectPoolManager::onFirstFrame() {
    FAIL_NULL(prefabToPool);
    for (int i = 0; i < poolSize; ++i) {
        engine::Object& copy = world().clone(*prefabToPool, &object());
        copy.setActive(false);
        objectPool.push_back(copy);
    }
}

engine::Object* ObjectPoolManager::GetPooledObject() {
    // Being hidden is what marks a copy as free, so the caller must show the one it gets: until
    // then another call returns the same object.
    for (auto& pooled : objectPool)
        if (pooled && !pooled->activeInHierarchy()) return pooled.get();
    FAIL_NULL(prefabToPool, nullptr);
    engine::Object& extra = world().clone(*prefabToPool);
    extra.setActive(true);
    // The extra copy joins the pool, so it can be lent again once it has been returned.
    objectPool.push_back(extra);
    return &extra;
}

}  // namespace game
