// What content puts on objects to have them drawn: Camera, MeshRenderer, ParticleSystem and
// LineRenderer. They are plain fields; RenderSystem (render_system.h) reads them once per frame in
// the world's draw phase and draws through the Renderer, each with its object's render matrix
// (the world matrix, or the pose between two physics steps for bodies).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/render/mesh_data.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace engine::render {

/// Looks along its object's +z. The render system draws with the first active one.
class Camera : public Component {
public:
    float fovYDegrees = 56.0f;  // vertical field of view, degrees
    float nearPlane = 0.3f;     // world units
    float farPlane = 400.0f;    // world units

    /// This camera's view for drawing, from its object's render matrix.
    CameraView view() const;
};

/// A mesh drawn with a material. Several objects may share one MeshData: it is uploaded once.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const MeshData> mesh;
    Material material;
    /// One per sub-mesh when the mesh has several looks (a glyph's face and flanks); when empty,
    /// `material` draws the whole mesh.
    std::vector<Material> subMaterials;
    bool outline = false;
    std::string outlineColor = "1B2559";  // hex text, as designers write it
    float outlineWidth = 0.06f;           // world units
    bool castShadow = false;              // a blob on the ground under the object
    float shadowScale = 1.0f;
    glm::vec4 tint{1.0f};       // multiplies the material (flashes, fades)
    float cullDistance = 0.0f;  // world units; 0 = the level's

    /// World-space box around the mesh as drawn now (zero box without a mesh).
    std::pair<glm::vec3, glm::vec3> worldBounds() const;

private:
    friend class RenderSystem;
    uint32_t uploadSlot_ = UINT32_MAX;  // where the drawing last found `mesh`; it checks each frame
};

/// A particle emitter that follows its object. Starts before its first frame when `playOnAwake`.
class ParticleSystem : public Component {
public:
    ParticleSettings settings;
    bool playOnAwake = false;
    float scale = 1.0f;  // multiplies sizes, speeds and the emit radius
    uint32_t seed = 1;

    void play();
    /// Stops emitting; live particles go on (or go at once with `clear`).
    void stop(bool clear = false);
    void clear();
    void restart();
    /// Emits `count` at once, from where the object is.
    void burst(int count);
    bool isPlaying() const { return emitter_ && emitter_->emitting(); }
    bool isAlive() const { return emitter_ && emitter_->alive(); }
    const ParticleEmitter* emitter() const { return emitter_.get(); }

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    ParticleEmitter& ensure();
    std::shared_ptr<ParticleEmitter> emitter_;  // shared: a clone starts its own on first use
    const void* owner_ = nullptr;
};

/// A line through points, drawn as a flat ribbon that faces the camera.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;  // local space of the object, or world when `worldSpace`
    bool worldSpace = false;
    bool loop = false;
    float width = 0.1f;  // world units
    glm::vec4 color{1.0f};
    glm::vec4 endColor{1.0f};  // colour at the last point; the line fades between
    // Dashes: 0 draws a solid line; else dashes and gaps of this length (world units) alternate.
    float dashLength = 0.0f;
    // Shifts the dashes along the line, in dash-and-gap periods (x; y is kept for the material's
    // sense of a texture offset and not drawn).
    glm::vec2 textureOffset{0.0f};
};

}  // namespace engine::render
