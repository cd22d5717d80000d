#pragma once
// Props that hold a coordinate: a fixed height, a zero local height, children kept inside a box,
// and a body kept on the ground below it. World units.

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

/// Keeps the world y it had at its first frame; x and z move freely.
class FreezeYPosition : public engine::Component {
public:
    glm::vec3 initialPosition{0};

protected:
    void onFirstFrame() override { initialPosition = transform().position(); }
    void onFrame() override;
};

/// Keeps its local y at 0.
class setlocalpos : public engine::Component {
protected:
    void onFrame() override;
};

/// After each frame, pulls every direct child that strayed outside parentCollider back into it.
class ScaleDependentCollider : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> parentCollider;

protected:
    void onLateFrame() override;
};

/// Each frame, when ground lies within raycastDistance below, sets its body on it.
class KeepObjectOnGround : public engine::Component {
public:
    uint32_t groundLayer = ~0u;  ///< bit per layer
    float raycastDistance = 1;   ///< units
    float offsetFromGround = 0.1f;
    engine::Ref<engine::Rigidbody> rb;

protected:
    void onFirstFrame() override { rb = getComponent<engine::Rigidbody>(); }
    void onFrame() override;
};

/// The world box around a box collider as it stands now, whether or not physics holds it yet.
engine::Bounds worldBox(const engine::BoxCollider& box);

}  // namespace game
