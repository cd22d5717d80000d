// The frame's drawing, as a world service: in the draw phase it collects the active cameras,
// mesh renderers, particle systems and line renderers, and draws them through the Renderer with
// each object's render matrix, then the debug overlay. Owns the GPU copies of the meshes that
// components hold (uploaded on first sight, released when no component has held them for a while).
// It may be installed before the GL context exists (installDetached): scenes are then built while
// the window opens, and nothing is drawn until attach() hands it the renderer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/render/gl/window.h"
#include "engine/render/mesh_break.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace engine::render {

class MeshRenderer;

class RenderSystem : public Service {
public:
    /// Installs the service and its draw hook in `world`. `window` may be null: frames are then
    /// drawn offscreen into pictures only (see takePicture).
    static RenderSystem& install(World& world, Renderer& renderer, Window* window);
    /// Installs the service with no renderer yet: draws are skipped until attach().
    static RenderSystem& installDetached(World& world);
    /// Hands a detached system the renderer (and window, or null) it draws with from now on.
    void attach(Renderer& renderer, Window* window);
    bool attached() const { return renderer_ != nullptr; }
    ~RenderSystem() override;

    /// The level's sky, fog and light.
    Environment environment;
    /// Drawing stops (the last frame stays) while off; the world still runs.
    bool enabled = true;
    /// Swap the window after drawing (the app's loop can do it itself instead).
    bool swapAfterDraw = true;
    /// Multisampling for pictures; the live window never multisamples.
    int pictureSamples = 4;

    /// Draws the world now, as the draw phase does.
    void draw();
    /// Draws the world into a picture now (multisampled), without touching the window.
    Image takePicture(glm::ivec2 sizePx = {540, 960});
    /// Breaks `mesh` (as drawn with `world`) into flying pieces that the system moves on game
    /// time, draws with `material` and drops when they are gone.
    void breakMesh(const MeshData& mesh, const glm::mat4& world, glm::vec3 breakPoint,
                   const BreakSettings& settings, const Material& material);
    size_t activeBreaks() const { return breaks_.size(); }
    /// Writes a PNG of the next drawn frame.
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

    /// Only once attached.
    Renderer& renderer() { return *renderer_; }
    const FrameStats& lastStats() const { return renderer_->stats(); }

private:
    explicit RenderSystem(World& world);
    void queueWorld(glm::ivec2 sizePx);
    /// One mesh uploaded for the renderers that hold it.
    struct Upload {
        MeshId id = 0;  // 0 while the slot is free
        const MeshData* mesh = nullptr;
        std::weak_ptr<const MeshData> source;  // its owner, compared by address only
        size_t subMeshes = 0;                  // the mesh's, so that a frame need not read the mesh
        uint64_t lastFrame = 0;
    };
    /// The upload of the renderer's mesh, made on first sight; null for an empty mesh.
    const Upload* uploadFor(MeshRenderer& renderer);
    uint32_t slotFor(const std::shared_ptr<const MeshData>& mesh);
    void drawRenderer(MeshRenderer& renderer, const Upload& upload, bool showBounds);
    void releaseStale();

    World& world_;
    Renderer* renderer_ = nullptr;  // null while detached
    Window* window_ = nullptr;
    int hook_ = 0;
    ListenerId unloadListener_ = 0;
    std::unique_ptr<ParticleDrawer> particles_;
    // By slot: each renderer keeps the slot of its mesh, and a frame finds it there without a
    // lookup. The map finds a mesh's slot the first time a renderer shows it.
    std::vector<Upload> uploads_;
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<const MeshData*, uint32_t> slotOfMesh_;
    // The outline colour last parsed: nearly every renderer shares one.
    std::string outlineHex_;
    glm::vec4 outlineColor_{0.0f};
    uint64_t frame_ = 0;
    std::string screenshotPath_;
    struct Break {
        std::unique_ptr<MeshBreak> pieces;
        Material material;
    };
    std::vector<Break> breaks_;
    double lastTime_ = -1.0;  // game seconds at the last queued frame
};

}  // namespace engine::render
