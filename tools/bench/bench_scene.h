// A run-like frame for the drawing benchmark, and the empty frame it is measured against.
// The run frame holds what a busy moment of a run draws: the striped track and its rails, the
// sea, islands and clouds, 20 numbers on the track, gates and blocks, the player's number, 100
// bullets in flight as glyph rows, and particles. Digits come from GlyphLibrary when given one,
// else from stand-in boxes of about the same triangle counts. Levels of detail by distance: far
// track numbers take the bullet meshes, far bullets flat cut-outs from an atlas that the scene
// draws of its own bullet digits at start. The scene owns its GPU meshes and the atlas.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/window.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace engine::render {
class GlyphLibrary;
}

namespace bench {

using engine::render::CameraView;
using engine::render::DrawOptions;
using engine::render::GlyphLibrary;
using engine::render::Material;
using engine::render::MeshId;
using engine::render::Renderer;
using engine::render::TextureId;
using engine::render::Window;

class BenchScene {
public:
    /// `glyphs` may be null (stand-in boxes); it is only read here.
    BenchScene(Renderer& renderer, const GlyphLibrary* glyphs);
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    /// Queues the run frame at `time` seconds into the run (moves bullets and particles);
    /// the caller ends the frame.
    void queueRunFrame(glm::ivec2 viewportPx, float time);
    /// Queues the empty frame: a clear and the full-screen sky gradient.
    void queueEmptyFrame(glm::ivec2 viewportPx);
    bool usesGlyphs() const { return glyphs_ != nullptr; }

    /// Which parts the run frame holds, to see what each costs (all by default).
    enum Part : unsigned {
        Track = 1,
        Scenery = 2,
        Pieces = 4,
        Player = 8,
        Bullets = 16,
        Particles = 32,
        All = 63
    };
    unsigned parts = All;
    static CameraView chaseCamera();

private:
    struct Number;
    void buildScenery();
    void buildDigits();
    void buildBulletAtlas();
    void queueNumber(const std::string& text, glm::vec3 footCentre, float scale, int lod,
                     const Material& material, const DrawOptions& options);

    Renderer& renderer_;
    const GlyphLibrary* glyphs_;
    std::vector<MeshId> owned_;
    MeshId trackSegment_ = 0, rail_ = 0, sea_ = 0, post_ = 0, panel_ = 0, block_ = 0;
    std::vector<MeshId> islands_, clouds_;
    // [level of detail][digit]; level 3 is a flat cut-out from the atlas of bullet digits.
    MeshId digits_[4][10] = {};
    float advance_[4][10] = {};  // digit units
    TextureId atlas_ = 0;
    Material atlasMaterial_;
    std::vector<glm::mat4> islandPlaces_[6];
    std::vector<glm::mat4> cloudPlaces_;
    std::unique_ptr<engine::render::ParticleDrawer> particleDrawer_;
    engine::render::ParticleEmitter sparkles_, confetti_;
    float lastTime_ = 0.0f;
};

struct DrawBenchResult {
    double emptyMs = 0.0;   // median of one empty frame
    double runMs = 0.0;     // median of one run frame
    int64_t triangles = 0;  // of one run frame
    bool glyphs = false;    // real glyph meshes, not stand-ins
    double ratio() const { return emptyMs > 0.0 ? runMs / emptyMs : 0.0; }
    /// "draw: <ratio> x empty frame (<ms> ms, <triangles> triangles)"
    std::string line() const;
};

/// Draws `frames` empty and `frames` run frames into the window (swapping each) and times them.
DrawBenchResult benchmarkDraw(Window& window, Renderer& renderer, const GlyphLibrary* glyphs,
                              int frames = 60);

}  // namespace bench
