#pragma once
// Three utilities of the props: a two-ray ground probe, a mesh splitter that turns every triangle
// into an object of its own, and a pool of copies of one template.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace game {

/// Each frame: grounded when rays down from both probes hit groundLayer within the distance.
class GroundCheck : public engine::Component {
public:
    static inline bool isGrounded = false;  ///< the last probe of any GroundCheck
    float groundCheckDistance = 0.1f;       ///< units
    uint32_t groundLayer = ~0u;             ///< bit per layer
    engine::Ref<engine::Object> rayobj1, rayobj2;

protected:
    void onFrame() override;
};

/// Splits its renderer's mesh into one object per triangle ("MeshPiece0", "MeshPiece3", ...).
class MeshBreaker : public engine::Component {
public:
    void Breaker() { BreakMesh(); }
    void BreakMesh();
};

class ObjectPoolManager : public engine::Component {
public:
    static inline engine::Ref<ObjectPoolManager> Instance;  ///< first created wins
    engine::Ref<engine::Object> prefabToPool;
    int poolSize = 10;
    std::vector<engine::Ref<engine::Object>> objectPool;

    /// The first pooled object that is not shown (it stays hidden); when all are, a new shown copy.
    engine::Object* GetPooledObject();
    void ReturnPooledObject(engine::Object& obj) { obj.setActive(false); }

protected:
    void onCreate() override {
        if (!Instance) Instance = this;
    }
    void onFirstFrame() override;
};

}  // namespace game
