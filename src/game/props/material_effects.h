#pragma once
// Props that change how their meshes look: colour-cycling lamps, scrolling stripes, a glow that
// swells and fades, and a line drawn to a target. They write the materials of renderers (each
// MeshRenderer owns its material); nothing reads them back.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/components.h"

namespace game {

/// Every 0.3 s paints up to four renderers from `colors`, neighbours never alike.
class ColorEffectChange : public engine::Component {
public:
    static constexpr size_t kPainted = 4;  ///< renderers painted per call, at most
    std::vector<engine::Ref<engine::render::MeshRenderer>> Mat;
    std::vector<glm::vec4> colors;
    int randonnum = 0;
    int previousnum = 0;

    /// One call of the cycle. One colour paints every renderer with it; none paints nothing.
    void ChangeMaterials();

protected:
    void onFirstFrame() override { invokeRepeating(METHOD(ChangeMaterials), 0.0f, 0.3f); }

private:
    int drawOtherThanPrevious();
};

/// Slides the material's texture along u by scrollSpeed every frame (not scaled by time).
class MaterialScrolling : public engine::Component {
public:
    float scrollSpeed = 0.1f;  ///< texture widths per frame
    engine::Ref<engine::render::MeshRenderer> material;
    float offsetX = 0;

protected:
    void onFrame() override;
};

/// Swells the renderer's glow from nothing to its own colour and back, once every 2 / shineSpeed s.
class ShiningEffect : public engine::Component {
public:
    float shineSpeed = 1;
    engine::Ref<engine::render::MeshRenderer> material;  ///< its own renderer, found at the first frame
    glm::vec3 initialEmissionColor{0};

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Draws its line from itself to `target`, the line's texture creeping along at offsetXSpeed.
class TargetLineRenderer : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float offsetXSpeed = 0.5f;  ///< texture widths per second
    engine::Ref<engine::render::LineRenderer> lineRenderer;
    glm::vec2 textureOffset{0};

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace game
