#pragma once
// The interface's 2D batch drawer over OpenGL ES 3.0: rounded rectangles with a vertical gradient
// (signed distance in the fragment shader, soft for shadows), sprites made by our code, and
// signed-distance text and icons from the FontAtlas, each with a fill amount. Callers hand over
// quads in an element's local space and the matrix into the pass's space (the canvas for the
// overlay, the world for labels); the drawer batches them until the sprite changes or end().
// Owns its GL program, buffers, the atlas texture and the sprite textures; GL stays in the .cpp
// and runs on the renderer's GL queue (gpu_queue.h): the drawer only queues the passes' vertices.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/gl/program_cache.h"
#include "engine/render/image.h"
#include "engine/ui/font_atlas.h"

namespace engine::render {
class GpuQueue;
}

namespace engine::ui {

using SpriteId = uint32_t;  ///< 0 = none

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };

/// How much of a shape shows. Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
/// radial 0 top, 1 right, 2 bottom, 3 left.
struct Fill {
    FillMethod method = FillMethod::None;
    float amount = 1;  ///< 0..1
    int origin = 0;
    bool clockwise = true;
};

/// The look of one quad.
struct ShapeStyle {
    glm::vec4 top{1.0f}, bottom{1.0f};  ///< vertical gradient, colours 0..1
    float radius = 0;                   ///< corner radius, local units
    float softness = 0;                 ///< local units of blur either side of the edge (shadows)
    float grey = 0;                     ///< 0..1: how far colours turn grey
    Fill fill;
};

/// One text run's look.
struct TextStyle {
    float size = 48;  ///< em, in the units of the matrix it is drawn with
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.106f, 0.145f, 0.349f, 1.0f};  ///< ink 1B2559
    float outlineWidth = 0;                                ///< same units as size; at most a fifth of it
    float grey = 0;
};

class UiDrawer {
public:
    /// Needs a current GL ES 3.0 context on the queue's thread (with no queue, on the caller's: GL
    /// then runs at once). The queue must outlive the drawer. None (logged) when the program does
    /// not build.
    static std::unique_ptr<UiDrawer> create(FontAtlas& atlas, render::GpuQueue* queue = nullptr);
    /// As create, without waiting for the build: what is drawn is queued behind it, and draws
    /// nothing if it fails (logged). ready() waits for it and says whether it built.
    /// The program comes from `programs` when it holds it, and is kept there.
    static std::unique_ptr<UiDrawer> createQueued(FontAtlas& atlas, render::GpuQueue& queue,
                                                  render::ProgramCache programs = {});
    bool ready();
    ~UiDrawer();

    /// Starts a pass: `projection` maps the pass's space to clip space. Depth-tested passes draw
    /// labels into the 3D frame without writing depth.
    void begin(const glm::mat4& projection, bool depthTest);
    void rect(const glm::mat4& toPass, glm::vec2 min, glm::vec2 max, const ShapeStyle& style);
    void sprite(const glm::mat4& toPass, glm::vec2 min, glm::vec2 max, SpriteId sprite,
                const ShapeStyle& style);
    /// A laid-out text block drawn with its origin at `origin` (local units).
    void text(const glm::mat4& toPass, glm::vec2 origin, const TextLayout& layout, const TextStyle& style,
              const Fill& fill = {});
    void end();

    /// Uploads a picture made by our code; its id stays valid until releaseSprites().
    SpriteId addSprite(render::Image image);
    /// As above, from a picture others may share: its pixels are read on the GL thread.
    SpriteId addSprite(std::shared_ptr<const render::Image> image);
    /// New pixels, of the same size, for a sprite's texture.
    void replaceSprite(SpriteId sprite, render::Image image);
    /// Frees every sprite's texture; ids start again from 1.
    void releaseSprites();
    /// Frees the vertex lists kept for the next frames: each grows to the longest batch it has
    /// carried, so across scenes of different interfaces they would only ever grow.
    void releaseKeptLists();
    /// What the kept vertex lists hold, bytes.
    size_t keptListBytes() const;
    FontAtlas& atlas() { return atlas_; }
    int drawCalls() const { return drawCalls_; }  ///< since the last begin

    struct Gpu;

private:
    UiDrawer(FontAtlas& atlas, render::GpuQueue* queue);
    struct Vertex {
        glm::vec3 position;
        glm::vec4 local;  ///< xy from the shape's centre, zw its half size (local units)
        glm::vec4 colorA, colorB;
        glm::vec2 uv;
        glm::vec4 params;  ///< kind, radius or outline, softness or spread scale, grey
        glm::vec4 fill;    ///< method, amount, origin, clockwise
    };
    void quad(const glm::mat4& m, glm::vec2 min, glm::vec2 max, glm::vec2 center, glm::vec2 half,
              glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 a, glm::vec4 b, glm::vec4 params, const Fill& fill);
    /// Atlas rows that changed since the last upload, copied for the GL thread.
    struct AtlasRows {
        int first = 0;
        std::vector<uint8_t> pixels;  ///< whole rows, FontAtlas::kSize bytes each
    };
    void useSprite(SpriteId sprite);
    void flush();
    /// A drawn list back from the GL thread, emptied, or a new one with `room`.
    std::vector<Vertex> spareList(size_t room);

    FontAtlas& atlas_;
    std::unique_ptr<render::GpuQueue> ownQueue_;  // with none given: runs GL at once
    render::GpuQueue* queue_ = nullptr;
    std::unique_ptr<Gpu> gpu_;      // touched on the queue's thread only
    uint32_t sprites_ = 0;          // sprites added so far
    std::vector<Vertex> vertices_;  // four corners a quad; the GL side indexes them into triangles
    // Lists the GL thread has drawn come back here, so the next keep their room and are freed by
    // no other thread.
    mutable std::mutex spareMutex_;
    std::vector<std::vector<Vertex>> spare_;
    SpriteId boundSprite_ = 0;
    int drawCalls_ = 0;
    uint64_t buildTicket_ = 0;  // the queued build (0: built before create returned)
};

}  // namespace engine::ui
