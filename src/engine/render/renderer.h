// The drawing layer over OpenGL ES 3.0. Owns GPU meshes, textures, shaders and the frame's draw
// queue. Data flows one way: callers submit draws between beginFrame and endFrame, which cull by
// distance and view and gather them into instanced batches (same mesh, sub-mesh and material ->
// one draw call); endFrame hands the frame to the GL queue (gpu_queue.h), which draws sky, opaque
// meshes, outline hulls, blob shadows, lines and see-through meshes, in that order. Every GL call
// runs on the queue's thread; the game's thread only queues. Everything is per-vertex lit: on a
// software renderer triangles and pixels both cost, and per-vertex keeps the pixel work flat.
// Space: left-handed world (x right, y up, z forward), units of the game world.
#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/program_cache.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

class GpuQueue;
class Window;

struct CameraView {
    glm::vec3 position{0.0f, 6.0f, -18.0f};      // world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world; the camera looks along its local +z
    float fovYDegrees = 56.0f;                   // vertical field of view, degrees
    float nearPlane = 0.3f;                      // world units
    float farPlane = 400.0f;                     // world units

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;  // aspect = width / height
    /// Points the camera at `target` (world), up = +y.
    void lookAt(const glm::vec3& target);
};

/// The look of one level: sky, fog and light.
struct Environment {
    glm::vec4 skyTop{0.176f, 0.608f, 1.0f, 1.0f};      // 2D9BFF
    glm::vec4 skyHorizon{0.824f, 0.957f, 1.0f, 1.0f};  // D2F4FF, also the fog colour
    float fogStart = 75.0f;                            // world units from the camera
    float fogEnd = 290.0f;                             // world units from the camera
    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));  // light travels along it
    glm::vec3 lightColor{0.45f};
    glm::vec3 ambientTop{0.6f};                         // ambient light on faces pointing up
    glm::vec3 ambientBottom{0.5f};                      // ambient light on faces pointing down
    glm::vec3 rim{0.18f, 0.2f, 0.24f};                  // added at grazing angles, falling off as the cube
    float shadowHeight = -8.0f;                         // world y of the ground blob shadows lie on
    glm::vec4 shadowColor{0.29f, 0.33f, 0.66f, 0.45f};  // 4A54A8 at 45%
    float cullDistance = 300.0f;  // world units; past the fog's end nothing is seen anyway
    bool sky = true;              // false: clear to transparent black (pictures for atlases)
    bool fog = true;
};

using MeshId = uint32_t;     // 0 = none
using TextureId = uint32_t;  // 0 = none

enum class GradientSpace : uint8_t { None, Object, World };

struct Material {
    glm::vec4 color{1.0f};  // multiplies vertex colours; alpha < 1 draws see-through
    // Vertical gradient: bottom colour at gradientMinY, top at gradientMaxY (object or world y).
    GradientSpace gradient = GradientSpace::None;
    glm::vec4 gradientTop{1.0f};
    glm::vec4 gradientBottom{1.0f};
    float gradientMinY = 0.0f;
    float gradientMaxY = 1.0f;
    TextureId texture = 0;
    glm::vec2 textureOffset{0.0f};  // added to uvs (scrolling stripes)
    glm::vec2 textureScale{1.0f};
    glm::vec3 emission{0.0f};  // added after lighting
    float uvShade = 0.0f;      // 0..1: how much uv.y darkens the colour (glyph flanks carry it there)
    float gloss = 0.0f;        // 0..1: lifts the shading towards the plain colour and adds a highlight
    bool lit = true;
    bool depthWrite = true;
    bool doubleSided = false;  // open shells (fragments, quads seen from both sides)
    float alphaCutoff = 0.0f;  // pixels less opaque than this are dropped (atlas cut-outs)

    bool operator==(const Material&) const = default;
};

struct DrawOptions {
    int subMesh = -1;                                      // -1 = every sub-mesh
    bool outline = false;                                  // back-face hull drawn around the mesh
    glm::vec4 outlineColor{0.106f, 0.145f, 0.349f, 1.0f};  // 1B2559
    float outlineWidth = 0.06f;                            // world units, along the normals
    bool shadow = false;                                   // blob shadow on the ground under the object
    float shadowScale = 1.0f;   // multiplies the blob's radius (from the mesh bounds)
    glm::vec4 tint{1.0f};       // per-instance colour multiplier (kept out of batching keys)
    float cullDistance = 0.0f;  // world units; 0 = the environment's
};

struct LineVertex {
    glm::vec3 position;  // world
    glm::vec4 color;
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int64_t triangles = 0;  // submitted to GL this frame (outline hulls and shadows included)
    int culled = 0;         // draws dropped by distance or view
};

class Renderer {
public:
    /// Needs a current GL ES 3.0 context on the queue's thread (the caller's, with no queue: GL
    /// then runs at once, on the calling thread). The queue must outlive the renderer. None on
    /// shader failure. The programs come from `programs` when it holds them, and are kept there.
    static std::unique_ptr<Renderer> create(GpuQueue* queue = nullptr, ProgramCache programs = {});
    /// Builds on the queue's thread behind what is queued there already (the task that opens the
    /// window and brings the context), and returns at once: uploads and frames queue while it
    /// builds and run after it. `ready` waits for the build and tells whether it worked; a
    /// renderer that did not build draws nothing.
    static std::unique_ptr<Renderer> createQueued(GpuQueue* queue, ProgramCache programs = {});
    bool ready();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Copies `data` for the GL thread, which uploads it in turn.
    MeshId upload(const MeshData& data);
    /// As above, with no copy: the GL thread reads the shared mesh itself.
    MeshId upload(std::shared_ptr<const MeshData> data);
    void release(MeshId mesh);
    /// Object-space bounds of an uploaded mesh (zero box for an unknown id).
    std::pair<glm::vec3, glm::vec3> meshBounds(MeshId mesh) const;
    uint32_t meshTriangles(MeshId mesh) const;
    /// RGBA8 texture, top row first; repeats, linear filtering with mipmaps.
    TextureId uploadTexture(const Image& image);
    void releaseTexture(TextureId texture);

    /// Starts a frame for a viewport of the given size in pixels.
    void beginFrame(const CameraView& camera, const Environment& env, glm::ivec2 viewportPx);
    void draw(MeshId mesh, const glm::mat4& world, const Material& material, const DrawOptions& options = {});
    void drawInstanced(MeshId mesh, std::span<const glm::mat4> worlds, const Material& material,
                       const DrawOptions& options = {});
    /// Like drawInstanced with one tint per instance (confetti, coloured glyph rows).
    void drawInstanced(MeshId mesh, std::span<const glm::mat4> worlds, std::span<const glm::vec4> tints,
                       const Material& material, const DrawOptions& options = {});
    /// Pairs of vertices, one-pixel lines, depth-tested.
    void drawLines(std::span<const LineVertex> lines, bool depthTest = true);
    /// Triangles facing the camera (ribbon lines made by the caller), unlit.
    void drawTriangles(std::span<const LineVertex> triangles);

    /// Draws the queued frame into the current framebuffer (the window), on the GL queue.
    void endFrame();
    /// Shows what was drawn: the window's swap, queued after the frame. Waits until the frame
    /// before has been shown, so that the game runs at most one frame ahead of the screen.
    void present(Window& window);
    /// Draws the queued frame into an offscreen picture, multisampled when samples > 1.
    Image endFrameToImage(int samples = 4);
    /// Reads back what the window's framebuffer holds once the queued frames are drawn.
    Image readWindow() const;
    /// Waits until GL has finished every queued command (for timing).
    void finish() const;

    const FrameStats& stats() const { return stats_; }
    const CameraView& camera() const { return camera_; }
    const Environment& environment() const { return env_; }
    /// World view-projection of the current frame.
    const glm::mat4& viewProjection() const { return viewProj_; }

    GpuQueue& queue() { return *queue_; }
    /// Where this renderer's programs are kept; the interface's drawer keeps its own there too.
    const ProgramCache& programs() const;

    struct Gpu;    // GL objects, in renderer.cpp
    struct Frame;  // one queued frame

private:
    explicit Renderer(GpuQueue* queue);
    /// Counts the frame and hands it over; the next frame queues into one already drawn when
    /// one has come back, so its lists keep their room and the frees stay on this thread.
    std::shared_ptr<Frame> takeFrame();
    /// From the GL thread, once the frame is drawn and its released meshes freed.
    void giveBack(std::shared_ptr<Frame> drawn);

    /// What the game's thread knows of an uploaded mesh: enough to cull, batch and count.
    struct MeshFacts {
        MeshId id = 0;  // names no mesh while the slot is free (see factsOf)
        uint32_t indexCount = 0;
        std::vector<MeshData::SubMesh> subMeshes;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        // The mesh's latest batch in the frame being queued, the head of a chain through
        // Batch::sameMeshBefore; it belongs to the frame numbered `batchesOfFrame`.
        uint64_t batchesOfFrame = 0;
        size_t lastBatch = 0;
        uint32_t trianglesOf(int subMesh) const;
    };
    std::unique_ptr<GpuQueue> ownQueue_;  // with none given: runs GL at once
    GpuQueue* queue_ = nullptr;
    std::unique_ptr<Gpu> gpu_;  // touched on the queue's thread only
    std::shared_ptr<Frame> frame_;
    std::mutex drawnMutex_;
    std::vector<std::shared_ptr<Frame>> drawn_;  // back from the GL thread, to queue again
    /// The facts of the mesh named `mesh`, or null once it is released.
    MeshFacts* factsOf(MeshId mesh);
    const MeshFacts* factsOf(MeshId mesh) const;

    // By slot, which a mesh's id carries (see factsOf): a draw finds its mesh without a lookup.
    std::vector<MeshFacts> meshes_;
    std::deque<uint32_t> freeSlots_;  // oldest first, so a slot's ids come round slowly
    std::unordered_set<TextureId> textures_;
    TextureId nextTexture_ = 1;
    uint64_t lastPresent_ = 0;  // the queue's ticket of the last swap
    uint64_t buildTicket_ = 0;
    uint64_t framesBegun_ = 0;
    CameraView camera_;
    Environment env_;
    glm::ivec2 viewport_{1};
    glm::mat4 viewProj_{1.0f};
    FrameStats stats_;
};

}  // namespace engine::render
