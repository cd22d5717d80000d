/*
 * Works out what drawing needs from an object's render matrix: the camera's view, a mesh's world
 * box and the emitter's pose. The particle calls go through ensure, which makes the emitter on
 * first use; until then onFrame does nothing.
 */
#include "engine/render/components.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene/object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/world.h"

namespace engine::render {

CameraView Camera::view() const {
    glm::mat4 m = transform().renderMatrix();
    CameraView v;
    v.position = glm::vec3(m[3]);
    // The axes are normalized because quat_cast needs a pure rotation, and the object's scale
    // would skew it.
    glm::mat3 r(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                glm::normalize(glm::vec3(m[2])));
    v.rotation = glm::quat_cast(r);
    v.fovYDegrees = fovYDegrees;
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    return v;
}

std::pair<glm::vec3, glm::vec3> MeshRenderer::worldBounds() const {
    if (!mesh) return {glm::vec3(0.0f), glm::vec3(0.0f)};
    glm::mat4 m = transform().renderMatrix();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 takes max x, min y, max z. All eight are needed, as
        // rotation can make any of them the extreme.
        glm::vec3 c(i & 1 ? mesh->boundsMax.x : mesh->boundsMin.x,
                    i & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                    i & 4 ? mesh->boundsMax.z : mesh->boundsMin.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo, hi};
}

ParticleEmitter& ParticleSystem::ensure() {
    // A copied component shares the pointer but has another address, so it builds its own emitter
    // here instead of driving the original's.
    if (!emitter_ || owner_ != this) {
        emitter_ = std::make_shared<ParticleEmitter>(settings, seed);
        owner_ = this;
    }
    emitter_->scale = scale;
    return *emitter_;
}

void ParticleSystem::play() { ensure().play(); }
void ParticleSystem::stop(bool clearToo) { ensure().stop(clearToo); }
void ParticleSystem::clear() { ensure().clear(); }
void ParticleSystem::restart() { ensure().restart(); }
void ParticleSystem::burst(int count) { ensure().emit(count, transform().renderMatrix()); }

void ParticleSystem::onFirstFrame() {
    if (playOnAwake) play();
}

void ParticleSystem::onFrame() {
    if (!emitter_ || owner_ != this) return;
    emitter_->scale = scale;
    emitter_->update(world().time().deltaTime(), transform().renderMatrix());
}

}  // namespace engine::render
