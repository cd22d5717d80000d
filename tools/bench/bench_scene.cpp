/*
 * Draws a made-up stretch of a run and times it against an empty frame. Building the scene uploads
 * the scenery and three levels of digit meshes, then renders the bullet digits into one picture
 * that serves as a fourth level, so the digits have to be built before the picture. A run frame is
 * queued from a time in seconds and the `parts` mask; the caller ends the frame. The benchmark
 * draws one frame of each kind unmeasured, then takes the median time of many. The scene keeps a
 * reference to the renderer and releases its meshes through it, so the renderer has to outlive the
 * scene.
 */
#include "bench/bench_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/scenery.h"
#include "engine/render/color.h"
#include "engine/render/glyph/glyph_library.h"
#include "engine/render/primitives.h"

namespace bench {

using namespace engine::render;
namespace scenery = content::scenery;

namespace {

constexpr float kTrackY = -8.0f;  // world y of the track's surface
constexpr float kGlyphHeight = 1.38f;

// Scales about the mesh's own origin and then moves, so `p` is not affected by `s`.
glm::mat4 at(glm::vec3 p, glm::vec3 s = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), s);
}

// The colours run from y = 0, a digit's foot, to kGlyphHeight in the digit's own units, so a
// number drawn at scale 2.1 gets the same blend as one at 0.55.
Material gradient(const char* top, const char* bottom) {
    Material m;
    m.gradient = GradientSpace::Object;
    m.gradientTop = hexColor(top);
    m.gradientBottom = hexColor(bottom);
    m.gradientMinY = 0.0f;
    m.gradientMaxY = kGlyphHeight;
    m.uvShade = 1.0f;
    return m;
}

Material flat(const char* hex, float alpha = 1.0f) {
    Material m;
    m.color = hexColor(hex);
    m.color.a = alpha;
    return m;
}

// A stand-in digit: a slab of the digit's size cut into enough boxes to cost what a glyph costs.
MeshData standInDigit(int lod) {
    // Indexed by level of detail, so `lod` has to be 0, 1 or 2. The boxes are stacked from the
    // foot up: with 6 of them each is 1.38 / 6 = 0.23 high and their centres lie at 0.115, 0.345
    // and so on to 1.265.
    const int boxes[] = {100, 25, 6};  // 12 triangles each: about 1200, 300, 72
    MeshData m;
    int n = boxes[lod];
    for (int i = 0; i < n; ++i) {
        float y = kGlyphHeight * (float(i) + 0.5f) / float(n);
        primitives::append(m, primitives::cube({0.8f, kGlyphHeight / float(n), 0.38f}), at({0.4f, y, 0.19f}));
    }
    return m;
}

}  // namespace

// Stands 14 units above the track and 18 behind the player's number at z = 0, tipped 21 degrees
// down. The run frame also measures its detail distances from here, so the view and the choice of
// level go together.
CameraView BenchScene::chaseCamera() {
    CameraView cam;
    cam.position = {0.0f, kTrackY + 14.0f, -18.0f};
    cam.rotation = glm::angleAxis(glm::radians(21.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    cam.fovYDegrees = 56.0f;
    return cam;
}

BenchScene::BenchScene(Renderer& renderer, const GlyphLibrary* glyphs)
    : renderer_(renderer),
      glyphs_(glyphs),
      particleDrawer_(std::make_unique<ParticleDrawer>(renderer)),
      sparkles_(particle_presets::sparkles(), 7),
      confetti_(particle_presets::confetti(), 9) {
    buildScenery();
    buildDigits();
    buildBulletAtlas();
    sparkles_.play();
}

// owned_ also holds the digits and the atlas quads, so this one loop covers each mesh the build
// steps uploaded.
BenchScene::~BenchScene() {
    for (MeshId m : owned_) renderer_.release(m);
    renderer_.releaseTexture(atlas_);
}

void BenchScene::buildScenery() {
    // Uploads a mesh and notes its id for the destructor; a mesh uploaded without this has to be
    // added to owned_ by hand, as the digits are.
    auto own = [&](const MeshData& m) {
        MeshId id = renderer_.upload(m);
        owned_.push_back(id);
        return id;
    };
    trackSegment_ = own(primitives::cube({17.0f, 1.0f, 10.0f}));
    rail_ = own(primitives::cube({0.7f, 0.7f, 2.5f}));
    sea_ = own(scenery::sea({700.0f, 700.0f}, 20));
    post_ = own(primitives::cylinder(0.25f, 5.0f, 8));
    panel_ = own(primitives::cube({7.6f, 4.0f, 0.15f}));
    block_ = own(primitives::cube({2.4f, 2.4f, 2.4f}));
    for (uint32_t i = 0; i < 6; ++i) islands_.push_back(own(scenery::island(11 + i, 4.0f + float(i % 3))));
    for (uint32_t i = 0; i < 3; ++i) clouds_.push_back(own(scenery::cloud(5 + i)));
    // The places come from arithmetic on the index, so each run has the same scenery. Islands
    // alternate sides, 22 to 61 units from the middle: i = 1 gives x = 22 + 37 = 59 and z = 1.
    // They are sorted by mesh, i % 6, so that each mesh can be drawn with one instanced call.
    for (int i = 0; i < 28; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float x = side * (22.0f + float((i * 37) % 40));
        float z = -10.0f + float(i) * 11.0f;
        float s = 1.0f + 0.15f * float(i % 4);
        islandPlaces_[i % 6].push_back(at({x, kTrackY - 1.6f, z}, glm::vec3(s)));
    }
    for (int i = 0; i < 6; ++i)
        cloudPlaces_.push_back(at({(i % 2 ? 1.0f : -1.0f) * (30.0f + 12.0f * float(i)),
                                   22.0f + 3.0f * float(i % 3), 120.0f + 25.0f * float(i)},
                                  glm::vec3(2.2f)));
}

// Fills levels 0 to 2; level 3 is left to buildBulletAtlas. The order of `lods` is what the level
// numbers in queueNumber's calls stand on.
void BenchScene::buildDigits() {
    const GlyphLod lods[] = {GlyphLod::Player, GlyphLod::Track, GlyphLod::Bullet};
    for (int lod = 0; lod < 3; ++lod) {
        for (int d = 0; d < 10; ++d) {
            MeshData mesh;
            float advance = 0.92f;
            if (glyphs_) {
                const GlyphMesh& g = glyphs_->get(NumeralStyle::Latin, char32_t('0' + d), lods[lod]);
                mesh = g.mesh;
                advance = g.advance;
            }
            // Covers both a missing library and a glyph that has no triangles, so there is a mesh
            // to upload for each digit.
            if (mesh.indices.empty()) mesh = standInDigit(lod);
            digits_[lod][d] = renderer_.upload(mesh);
            owned_.push_back(digits_[lod][d]);
            advance_[lod][d] = advance;
        }
    }
}

// Far bullets are drawn as cut-outs: each bullet digit is drawn once, straight on, into one
// picture; a bullet past the near ones is then two triangles per digit instead of about eighty.
void BenchScene::buildBulletAtlas() {
    // The picture of a digit spans 1.6 units in height and 1.6 * 96 / 144 = 1.07 in width, 90
    // pixels per unit both ways. The glyph height of 1.38 leaves a margin of 0.11 above and below.
    const glm::ivec2 cell(96, 144);                                           // pixels per digit
    const float halfH = 0.8f, halfW = halfH * float(cell.x) / float(cell.y);  // digit units
    const float midY = kGlyphHeight * 0.5f;
    Image atlas;
    atlas.width = cell.x * 10;
    atlas.height = cell.y;
    atlas.rgba.assign(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
    Environment env;
    env.sky = false;
    env.fog = false;
    Material bullet = gradient("FFE14A", "FFA412");
    for (int d = 0; d < 10; ++d) {
        // Each digit is centred on its own bounds, as glyphs differ in width and in where they
        // start.
        auto [lo, hi] = renderer_.meshBounds(digits_[2][d]);
        float midX = (lo.x + hi.x) * 0.5f;
        CameraView cam;  // far and narrow: nearly a flat projection
        cam.fovYDegrees = 4.0f;
        // Half the 4 degree field of view is 2 degrees, so at 0.8 / tan(2) = 22.9 units the plane
        // z = 0 fills the picture's height exactly. The near and far planes at 1 and 60 take in
        // that distance.
        cam.position = {midX, midY, -halfH / std::tan(glm::radians(2.0f))};
        cam.nearPlane = 1.0f;
        cam.farPlane = 60.0f;
        // A whole frame is begun and ended for each digit, so the scene has to be built while no
        // other frame is open on the renderer.
        renderer_.beginFrame(cam, env, cell);
        renderer_.draw(digits_[2][d], glm::mat4(1.0f), bullet);
        Image img = renderer_.endFrameToImage(4);
        // Copies the cell row by row, since a row of the atlas is ten cells long. Digit 3 lands in
        // pixel columns 288 to 383.
        for (int y = 0; y < cell.y; ++y)
            std::copy_n(&img.rgba[size_t(y) * size_t(cell.x) * 4], cell.x * 4,
                        &atlas.rgba[(size_t(y) * size_t(atlas.width) + size_t(d * cell.x)) * 4]);
        MeshData quad;
        float u0 = float(d) / 10.0f, u1 = float(d + 1) / 10.0f;
        // The quad covers just the area the camera saw, in the mesh's own coordinates. Together
        // with the copied advance this lets queueNumber lay out level 3 like the mesh levels,
        // without a shift when a bullet changes over.
        quad.positions = {{midX - halfW, midY - halfH, 0},
                          {midX + halfW, midY - halfH, 0},
                          {midX + halfW, midY + halfH, 0},
                          {midX - halfW, midY + halfH, 0}};
        quad.normals.assign(4, {0, 0, -1});
        quad.uvs = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};  // the picture's top row is v = 0
        quad.indices = {0, 1, 2, 0, 2, 3};
        quad.computeBounds();
        digits_[3][d] = renderer_.upload(quad);
        owned_.push_back(digits_[3][d]);
        advance_[3][d] = advance_[2][d];
    }
    atlas_ = renderer_.uploadTexture(atlas);
    atlasMaterial_.texture = atlas_;
    // The picture already holds the colours as drawn, so it is shown unlit, and the cutoff drops
    // the empty part around the digit.
    atlasMaterial_.lit = false;
    atlasMaterial_.alphaCutoff = 0.5f;
}

// `text` may hold digits only, as each character indexes the tables directly. Level 3 has to come
// with atlasMaterial_, the others with a plain material.
void BenchScene::queueNumber(const std::string& text, glm::vec3 foot, float scale, int lod,
                             const Material& material, const DrawOptions& options) {
    float width = 0.0f;
    for (char c : text) width += advance_[lod][c - '0'];
    // Digits lean back by 14 degrees about their foot, which stands on the track.
    glm::mat4 base = glm::rotate(at(foot, glm::vec3(scale)), glm::radians(14.0f), glm::vec3(1, 0, 0));
    float pen = -width * 0.5f;
    for (char c : text) {
        int d = c - '0';
        renderer_.draw(digits_[lod][d], glm::translate(base, {pen, 0.0f, 0.0f}), material, options);
        pen += advance_[lod][d];
    }
}

// Has the same camera and environment as a run frame, so the two differ only in what is queued
// after beginFrame.
void BenchScene::queueEmptyFrame(glm::ivec2 viewportPx) {
    renderer_.beginFrame(chaseCamera(), Environment{}, viewportPx);
}

// Opens a frame and leaves it open: the caller has to end it. Apart from the particles, the
// picture depends only on `time` and `parts`.
void BenchScene::queueRunFrame(glm::ivec2 viewportPx, float time) {
    renderer_.beginFrame(chaseCamera(), Environment{}, viewportPx);
    // The stripes repeat after two segments of 10 units, so wrapping at 20 shows no jump in them.
    // At 2 s the track has run 24 units and the scroll is 4.
    float scroll = std::fmod(time * 12.0f, 20.0f);  // the track runs toward the camera at 12 u/s

    // Track: alternating stripes, rails of orange and white, the sea and islands around.
    std::vector<glm::mat4> light, dark, orange, white;
    for (int i = 0; i < 32; ++i) {
        // The segment is 1 unit thick, so its centre lies half a unit below the surface.
        glm::mat4 m = at({0.0f, kTrackY - 0.5f, -20.0f + float(i) * 10.0f - scroll});
        (i % 2 ? dark : light).push_back(m);
    }
    // i / 2 is the row and i % 2 the side: i = 5 is row 2 at x = 8.85, in white.
    for (int i = 0; i < 120; ++i) {
        float z = -20.0f + float(i / 2) * 5.0f - std::fmod(scroll, 5.0f);
        float x = i % 2 ? 8.85f : -8.85f;
        ((i / 2) % 2 ? orange : white).push_back(at({x, kTrackY + 0.35f, z}));
    }
    if (parts & Track) {
        renderer_.drawInstanced(trackSegment_, light, flat("F5F8FF"));
        renderer_.drawInstanced(trackSegment_, dark, flat("E2E9FC"));
        renderer_.drawInstanced(rail_, orange, flat("FF8A2B"));
        renderer_.drawInstanced(rail_, white, flat("FFFFFF"));
    }
    if (parts & Scenery) {
        Material seaMaterial;
        seaMaterial.lit = false;
        renderer_.draw(sea_, at({0.0f, kTrackY - 2.0f, 200.0f}), seaMaterial);
        Material vertexColored;
        for (int i = 0; i < 6; ++i)
            renderer_.drawInstanced(islands_[size_t(i)], islandPlaces_[i], vertexColored);
        Material cloudMaterial;
        cloudMaterial.emission = glm::vec3(0.12f);
        for (size_t i = 0; i < cloudPlaces_.size(); ++i)
            renderer_.draw(clouds_[i % clouds_.size()], cloudPlaces_[i], cloudMaterial);
    }

    // Two gates, a row of blocks and a saw-blade stand-in.
    Material good = gradient("4FD2FF", "1683FF"), bad = gradient("FF6B6B", "EE1F45");
    DrawOptions goodOpt, badOpt;
    if (parts & Pieces) {
        Material post = flat("FFFFFF");
        for (float x : {-7.6f, 0.0f, 7.6f})
            renderer_.draw(post_, at({x, kTrackY + 2.5f, 46.0f - scroll}), post);
        DrawOptions outlined;
        outlined.outline = true;
        outlined.outlineWidth = 0.08f;
        outlined.outlineColor = hexColor("1B2559");
        renderer_.draw(panel_, at({-3.8f, kTrackY + 2.6f, 46.0f - scroll}), flat("22D65F", 0.55f));
        renderer_.draw(panel_, at({3.8f, kTrackY + 2.6f, 46.0f - scroll}), flat("FF3B5C", 0.55f));
        // Each set of options starts as a copy of the one before: the blocks add a shadow to the
        // outline, and the numbers keep both and change the outline's colour and width.
        DrawOptions shadowed = outlined;
        shadowed.shadow = true;
        for (float x : {-5.0f, 0.0f, 5.0f})
            renderer_.draw(block_, at({x, kTrackY + 1.2f, 75.0f - scroll}), flat("FFB81F"), shadowed);

        // Twenty numbers on the track, good and dangerous.
        goodOpt = shadowed;
        badOpt = shadowed;
        goodOpt.outlineColor = hexColor("0B2A78");
        badOpt.outlineColor = hexColor("7A0C2A");
        goodOpt.outlineWidth = badOpt.outlineWidth = 0.1f;
        for (int i = 0; i < 20; ++i) {
            // Gives values from 8 to 97, the same in each frame: i = 0 shows 8, i = 1 shows 45.
            // They stand three to a row, and i % 4 == 1 makes five of the twenty dangerous.
            std::string text = std::to_string(8 + (i * 37) % 90);
            float x = -5.0f + float(i % 3) * 5.0f;
            float z = 22.0f + float(i / 3) * 15.0f - scroll;
            bool danger = i % 4 == 1;
            // Far numbers take the bullet level of detail: past 60 units a digit is a few pixels tall.
            glm::vec3 foot(x, kTrackY, z);
            bool far = glm::distance(foot, chaseCamera().position) > 60.0f;
            queueNumber(text, foot, 1.4f, far ? 2 : 1, danger ? bad : good, danger ? badOpt : goodOpt);
        }
    }

    // The player's number, and 100 bullets flying ahead of it in three files.
    DrawOptions playerOpt;
    playerOpt.outline = playerOpt.shadow = true;
    playerOpt.outlineColor = hexColor("0B2A78");
    playerOpt.outlineWidth = 0.16f;
    if (parts & Player) queueNumber("128", {0.0f, kTrackY, 0.0f}, 2.1f, 0, good, playerOpt);
    Material bullet = gradient("FFE14A", "FFA412");
    DrawOptions bulletOpt;
    for (int i = 0; i < ((parts & Bullets) ? 100 : 0); ++i) {
        // The 100 bullets are 0.66 apart and wrap at 66, so they stay evenly spread however far
        // time runs, with z between 4 and 70. At time 0 bullet 50 stands at 4 + 33 = 37.
        float z = 4.0f + std::fmod(float(i) * 0.66f + time * 30.0f, 66.0f);  // a range of 70
        float x = float(i % 3 - 1) * 1.6f;
        glm::vec3 foot(x, kTrackY + 0.6f, z);
        // The camera is 13.4 units above a bullet's foot, so in the middle file the change to
        // cut-outs comes at about z = 15.
        bool far = glm::distance(foot, chaseCamera().position) > 36.0f;
        queueNumber("128", foot, 0.55f, far ? 3 : 2, far ? atlasMaterial_ : bullet, bulletOpt);
    }

    // Sparkles around the player, confetti bursting now and then.
    float dt = std::clamp(time - lastTime_, 0.0f, 0.1f);
    // A time that goes back gives the particles a step of 0, and a long gap gives at most 0.1 s.
    lastTime_ = time;
    // The particles are updated even when `parts` leaves them out; clearing that bit saves only
    // their drawing.
    sparkles_.update(dt, at({0.0f, kTrackY + 2.0f, 0.0f}));
    if (!confetti_.alive()) confetti_.restart();
    confetti_.update(dt, at({0.0f, kTrackY + 1.0f, 12.0f}));
    if (parts & Particles) {
        particleDrawer_->draw(sparkles_);
        particleDrawer_->draw(confetti_);
    }
}

std::string DrawBenchResult::line() const {
    return fmt::format("draw: {:.1f} x empty frame ({:.2f} ms, {} triangles){}", ratio(), runMs, triangles,
                       glyphs ? "" : " [stand-in digits]");
}

namespace {

// Calls `frame` with 0, 1, 2 and so on, and times each call by the wall clock. `frames` has to be
// at least 1, or there is no element to return.
template <class F>
double medianMs(int frames, F&& frame) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame(i);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Only the middle element needs to be in its place, so a full sort is not needed. For an even
    // count this is the upper of the two middle times: the third smallest of 4.
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

DrawBenchResult benchmarkDraw(Window& window, Renderer& renderer, const GlyphLibrary* glyphs, int frames) {
    BenchScene scene(renderer, glyphs);
    glm::ivec2 size = window.drawableSize();
    DrawBenchResult r;
    r.glyphs = glyphs != nullptr;
    // Ending the frame, finishing and swapping all fall inside the measured time, for empty and
    // run frames alike.
    auto finishFrame = [&] {
        renderer.endFrame();
        renderer.finish();
        window.swap();
    };
    // One of each first: shader compiles and uploads are not part of a frame's cost.
    scene.queueEmptyFrame(size);
    finishFrame();
    scene.queueRunFrame(size, 0.0f);
    finishFrame();
    r.emptyMs = medianMs(frames, [&](int) {
        scene.queueEmptyFrame(size);
        finishFrame();
    });
    // Scene time comes from the frame's index, not from the clock, so a slow machine draws the
    // same pictures as a fast one.
    r.runMs = medianMs(frames, [&](int i) {
        scene.queueRunFrame(size, float(i) / 60.0f);
        finishFrame();
    });
    // Read after the run frames, so the count is not that of an empty frame.
    r.triangles = renderer.stats().triangles;
    return r;
}

}  // namespace bench
