#include "engine/ui/ui_draw.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/gl/gpu_queue.h"

namespace engine::ui {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aLocal;
layout(location = 2) in vec4 aColA;
layout(location = 3) in vec4 aColB;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aFill;
uniform mat4 uProj;
out vec4 vLocal;
out vec4 vColA;
out vec4 vColB;
out vec2 vUv;
flat out vec4 vParams;
flat out vec4 vFill;
void main() {
    gl_Position = uProj * vec4(aPos, 1.0);
    vLocal = aLocal; vColA = aColA; vColB = aColB; vUv = aUv; vParams = aParams; vFill = aFill;
}
)";

// Kinds: 0 rounded rectangle, 1 distance-field glyph, 2 sprite.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec4 vLocal;
in vec4 vColA;
in vec4 vColB;
in vec2 vUv;
flat in vec4 vParams;
flat in vec4 vFill;
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
uniform float uSpread;
out vec4 oColor;
float roundedBox(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
bool shown(vec2 uv) {
    float amount = vFill.y;
    if (vFill.x < 0.5) return true;
    if (vFill.x < 1.5) return vFill.z < 0.5 ? uv.x <= amount : uv.x >= 1.0 - amount;
    if (vFill.x < 2.5) return vFill.z < 0.5 ? uv.y <= amount : uv.y >= 1.0 - amount;
    vec2 d = uv - 0.5;
    float a = atan(d.x, d.y) / 6.2831853;  // 0 at the top, growing clockwise
    a = fract(a - vFill.z * 0.25 + 1.0);
    if (vFill.w < 0.5) a = 1.0 - a;
    return a <= amount;
}
void main() {
    vec2 hs = max(vLocal.zw, vec2(1e-4));
    if (!shown(vLocal.xy / (2.0 * hs) + 0.5)) discard;
    vec4 grad = mix(vColB, vColA, clamp(vLocal.y / hs.y * 0.5 + 0.5, 0.0, 1.0));
    vec4 c;
    if (vParams.x < 0.5) {
        float d = roundedBox(vLocal.xy, hs, vParams.y);
        float soft = vParams.z;
        float a = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d)
                             : clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
        c = vec4(grad.rgb, grad.a * a);
    } else if (vParams.x < 1.5) {
        float dist = (texture(uAtlas, vUv).r - 0.5) * 2.0 * uSpread;  // atlas pixels, + inside
        float aa = max(fwidth(dist), 1e-3);
        float body = clamp(dist / aa + 0.5, 0.0, 1.0);
        float ow = vParams.y;
        if (ow > 0.0) {
            float all = clamp((dist + ow) / aa + 0.5, 0.0, 1.0);
            vec4 inner = mix(vColB, vColA, body);
            c = vec4(inner.rgb, inner.a * all);
        } else {
            c = vec4(vColA.rgb, vColA.a * body);
        }
    } else {
        c = texture(uSprite, vUv) * grad;
    }
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(l * 0.9 + 0.08), vParams.w);
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

}  // namespace

// Everything that touches GL; its functions run on the GL queue's thread only.
struct UiDrawer::Gpu {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, atlasTexture = 0;
    // On the sprite unit while no sprite is: a texture of the sprites' kind, so that the driver
    // draws spriteless quads with the same shader variant as the sprites' (a software driver
    // compiles one per kind of texture bound, each costing milliseconds on its first use). Black,
    // as an unbound unit reads.
    GLuint noSprite = 0;
    // Glyphs that arrive after the atlas texture was drawn with go to a copy of it made on the GPU
    // (copyFbo reads the old one): written in place, the driver would first wait for every draw
    // queued with the old one (a software driver finishes the frame so far; a phone's, stalls).
    GLuint copyFbo = 0;
    bool atlasDrawn = false;  // the texture is in draws that may not have finished
    GLint proj = -1;
    std::vector<GLuint> sprites;
    size_t iboQuads = 0;  // quads the index buffer covers
    bool built = false;   // nothing is uploaded or drawn without the program

    void coverQuads(size_t quads);
    void makeAtlasTexture(const uint8_t* pixels);
    void copyAtlasTexture();

    /// `pixels`: the glyph atlas, FontAtlas::kSize rows of FontAtlas::kSize bytes.
    bool build(const uint8_t* pixels, const render::ProgramCache& programs);
    void releaseSprites() {
        if (!sprites.empty()) glDeleteTextures(GLsizei(sprites.size()), sprites.data());
        sprites.clear();
    }
    void destroy();
    void addSprite(const render::Image& image);
    void replaceSprite(SpriteId sprite, const render::Image& image);
    void begin(const glm::mat4& projection, bool depthTest);
    void draw(const AtlasRows& rows, const std::vector<Vertex>& vertices);
    void bindSprite(SpriteId sprite);
    void end();
};

namespace {

// How the bound texture is sampled: a sprite's and the glyph atlas's.
void sampleLinearClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// A new atlas texture holding `pixels` (none: undefined), bound on unit 0, where the passes sample it.
void UiDrawer::Gpu::makeAtlasTexture(const uint8_t* pixels) {
    glGenTextures(1, &atlasTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels);
    sampleLinearClamped();
    atlasDrawn = false;
}

// The atlas texture replaced by a copy of itself: reading the old one waits for nothing, as the
// queued draws only read it too. The old one goes once they are done.
void UiDrawer::Gpu::copyAtlasTexture() {
    const GLuint old = atlasTexture;
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    if (!copyFbo) glGenFramebuffers(1, &copyFbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
    makeAtlasTexture(nullptr);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    glDeleteTextures(1, &old);
}

bool UiDrawer::Gpu::build(const uint8_t* pixels, const render::ProgramCache& programs) {
    render::GlProgram built = programs.build(kVertex, kFragment);
    FAIL_IF(!built, "the interface's " + built.error, false);
    program = built.id;
    proj = glGetUniformLocation(program, "uProj");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(program, "uSprite"), 1);
    glUniform1f(glGetUniformLocation(program, "uSpread"), FontAtlas::kSpread);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    struct Attribute {
        int size;
        size_t offset;
    };
    const Attribute attributes[] = {{3, offsetof(Vertex, position)}, {4, offsetof(Vertex, local)},
                                    {4, offsetof(Vertex, colorA)},   {4, offsetof(Vertex, colorB)},
                                    {2, offsetof(Vertex, uv)},       {4, offsetof(Vertex, params)},
                                    {4, offsetof(Vertex, fill)}};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);  // the vertex array keeps it
    glBindVertexArray(0);

    makeAtlasTexture(pixels);
    // Not a power of two on either side, like nearly every picture the game paints.
    std::vector<uint8_t> black(3 * 3 * 4, 0);
    for (size_t a = 3; a < black.size(); a += 4) black[a] = 255;
    glGenTextures(1, &noSprite);
    glBindTexture(GL_TEXTURE_2D, noSprite);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
    sampleLinearClamped();
    return true;
}

void UiDrawer::Gpu::destroy() {
    releaseSprites();
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    if (copyFbo) glDeleteFramebuffers(1, &copyFbo);
    if (noSprite) glDeleteTextures(1, &noSprite);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
    *this = {};
}

void UiDrawer::Gpu::addSprite(const render::Image& image) {
    if (!built) return;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    sampleLinearClamped();
    sprites.push_back(t);
}

void UiDrawer::Gpu::replaceSprite(SpriteId sprite, const render::Image& image) {
    if (!built) return;
    if (sprite == 0 || sprite > sprites.size()) return;  // released meanwhile
    // On a unit no pass samples, so a pass under way keeps its textures.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, sprites[sprite - 1]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void UiDrawer::Gpu::begin(const glm::mat4& projection, bool depthTest) {
    if (!built) return;
    glUseProgram(program);
    glUniformMatrix4fv(proj, 1, GL_FALSE, &projection[0][0]);
    glBindVertexArray(vao);
    glDisable(GL_CULL_FACE);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noSprite);
    glActiveTexture(GL_TEXTURE0);
}

void UiDrawer::Gpu::draw(const AtlasRows& rows, const std::vector<Vertex>& vertices) {
    if (!built) return;
    // New glyphs reach the texture before the quads that use them.
    if (!rows.pixels.empty()) {
        if (atlasDrawn) copyAtlasTexture();
        glActiveTexture(GL_TEXTURE0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, FontAtlas::kSize,
                        GLsizei(rows.pixels.size() / FontAtlas::kSize), GL_RED, GL_UNSIGNED_BYTE,
                        rows.pixels.data());
    }
    const size_t quads = vertices.size() / 4;
    coverQuads(quads);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    atlasDrawn = true;
}

// Every quad's corners come as bottom-left, top-left, top-right, bottom-right: the indices are the
// same for each frame, so they are made once for as many quads as a pass has needed.
void UiDrawer::Gpu::coverQuads(size_t quads) {
    if (quads <= iboQuads) return;
    iboQuads = std::max(quads, iboQuads * 2);
    std::vector<uint32_t> indices;
    indices.reserve(iboQuads * 6);
    for (uint32_t q = 0; q < uint32_t(iboQuads); ++q)
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);  // into the bound vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void UiDrawer::Gpu::bindSprite(SpriteId sprite) {
    if (!built) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprite && sprite <= sprites.size() ? sprites[sprite - 1] : noSprite);
    glActiveTexture(GL_TEXTURE0);
}

void UiDrawer::Gpu::end() {
    if (!built) return;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // The 3D frame after this finds its unit as it left it, not holding the glyph atlas: the
    // software driver would compile its untextured meshes' variants anew for the atlas's kind.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiDrawer::UiDrawer(FontAtlas& atlas, render::GpuQueue* queue) : atlas_(atlas), gpu_(std::make_unique<Gpu>()) {
    if (!queue) {
        ownQueue_ = std::make_unique<render::GpuQueue>();
        queue = ownQueue_.get();
    }
    queue_ = queue;
}

UiDrawer::~UiDrawer() {
    queue_->call([g = gpu_.get()] { g->destroy(); });
}

std::unique_ptr<UiDrawer> UiDrawer::create(FontAtlas& atlas, render::GpuQueue* queue) {
    std::unique_ptr<UiDrawer> d(new UiDrawer(atlas, queue));
    // The atlas is read on the GL thread while this one waits.
    if (!d->queue_->call(
            [g = d->gpu_.get(), &atlas] { return g->built = g->build(atlas.pixels().data(), {}); }))
        return nullptr;
    atlas.takeDirtyRows();
    return d;
}

std::unique_ptr<UiDrawer> UiDrawer::createQueued(FontAtlas& atlas, render::GpuQueue& queue,
                                                 render::ProgramCache programs) {
    std::unique_ptr<UiDrawer> d(new UiDrawer(atlas, &queue));
    // The build reads the atlas as it is now, on the GL thread, while this thread goes on (and may
    // add glyphs): it gets a copy, and the rows that change after it reach the texture with the
    // first pass drawn after them.
    auto pixels = std::make_shared<const std::vector<uint8_t>>(atlas.pixels());
    atlas.takeDirtyRows();
    d->buildTicket_ = queue.post([g = d->gpu_.get(), pixels, programs = std::move(programs)] {
        g->built = g->build(pixels->data(), programs);
    });
    return d;
}

bool UiDrawer::ready() {
    queue_->waitFor(buildTicket_);
    return gpu_->built;
}

SpriteId UiDrawer::addSprite(render::Image image) {
    FAIL_IF(image.empty(), "an empty sprite", 0);
    return addSprite(std::make_shared<const render::Image>(std::move(image)));
}

SpriteId UiDrawer::addSprite(std::shared_ptr<const render::Image> image) {
    FAIL_IF(!image || image->empty(), "an empty sprite", 0);
    // The pixels go to the GL thread and are let go of once the texture holds them.
    queue_->post([g = gpu_.get(), image = std::move(image)] { g->addSprite(*image); });
    return SpriteId(++sprites_);
}

void UiDrawer::replaceSprite(SpriteId sprite, render::Image image) {
    FAIL_IF(image.empty() || sprite == 0 || sprite > sprites_, "no such sprite to replace");
    queue_->post([g = gpu_.get(), sprite, image = std::make_shared<const render::Image>(std::move(image))] {
        g->replaceSprite(sprite, *image);
    });
}

void UiDrawer::releaseSprites() {
    // Queued after every draw that may still use them.
    queue_->post([g = gpu_.get()] { g->releaseSprites(); });
    sprites_ = 0;
    boundSprite_ = 0;
}

void UiDrawer::releaseKeptLists() {
    // Lists still on their way through the GL thread come back after this; one frame's worth.
    std::vector<std::vector<Vertex>> kept;
    {
        std::lock_guard lock(spareMutex_);
        kept.swap(spare_);
    }
    std::vector<Vertex>().swap(vertices_);  // `= {}` would keep its room
}

size_t UiDrawer::keptListBytes() const {
    size_t bytes = vertices_.capacity() * sizeof(Vertex);
    std::lock_guard lock(spareMutex_);
    for (const auto& list : spare_) bytes += list.capacity() * sizeof(Vertex);
    return bytes;
}

void UiDrawer::begin(const glm::mat4& projection, bool depthTest) {
    drawCalls_ = 0;
    vertices_.clear();
    queue_->post([g = gpu_.get(), projection, depthTest] { g->begin(projection, depthTest); });
    boundSprite_ = 0;
}

void UiDrawer::end() {
    flush();
    queue_->post([g = gpu_.get()] { g->end(); });
}

void UiDrawer::flush() {
    if (vertices_.empty()) return;
    AtlasRows rows;
    auto [first, last] = atlas_.takeDirtyRows();
    if (last > first) {
        rows.first = first;
        const uint8_t* from = atlas_.pixels().data() + size_t(first) * FontAtlas::kSize;
        rows.pixels.assign(from, from + size_t(last - first) * FontAtlas::kSize);
    }
    const size_t count = vertices_.size();
    queue_->post([this, rows = std::move(rows), vertices = std::move(vertices_)]() mutable {
        gpu_->draw(rows, vertices);
        std::lock_guard lock(spareMutex_);
        spare_.push_back(std::move(vertices));
    });
    // The next list is about as long: it starts with that room instead of growing into it.
    vertices_ = spareList(count);
    ++drawCalls_;
}

std::vector<UiDrawer::Vertex> UiDrawer::spareList(size_t room) {
    std::vector<Vertex> list;
    {
        std::lock_guard lock(spareMutex_);
        if (!spare_.empty()) {
            list = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    list.clear();
    list.reserve(room);
    return list;
}

void UiDrawer::useSprite(SpriteId sprite) {
    if (sprite == boundSprite_) return;
    flush();
    queue_->post([g = gpu_.get(), sprite] { g->bindSprite(sprite); });
    boundSprite_ = sprite;
}

void UiDrawer::quad(const glm::mat4& m, glm::vec2 min, glm::vec2 max, glm::vec2 center, glm::vec2 half,
                    glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 a, glm::vec4 b, glm::vec4 params,
                    const Fill& fill) {
    const glm::vec4 f{float(fill.method), fill.amount, float(fill.origin), fill.clockwise ? 1.0f : 0.0f};
    // Built in place in the list: a vertex made aside and copied in costs more than its maths.
    auto corner = [&](float x, float y, float u, float v) {
        Vertex& out = vertices_.emplace_back();
        out.position = glm::vec3(m * glm::vec4(x, y, 0, 1));
        out.local = glm::vec4(x - center.x, y - center.y, half.x, half.y);
        out.colorA = a;
        out.colorB = b;
        out.uv = glm::vec2(u, v);
        out.params = params;
        out.fill = f;
    };
    // In the order the index buffer expects (see Gpu::coverQuads).
    corner(min.x, min.y, uvMin.x, uvMin.y);
    corner(min.x, max.y, uvMin.x, uvMax.y);
    corner(max.x, max.y, uvMax.x, uvMax.y);
    corner(max.x, min.y, uvMax.x, uvMin.y);
}

void UiDrawer::rect(const glm::mat4& m, glm::vec2 min, glm::vec2 max, const ShapeStyle& s) {
    glm::vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f, grow{s.softness};
    quad(m, min - grow, max + grow, center, half, {0, 0}, {1, 1}, s.top, s.bottom,
         {0, s.radius, s.softness, s.grey}, s.fill);
}

void UiDrawer::sprite(const glm::mat4& m, glm::vec2 min, glm::vec2 max, SpriteId id, const ShapeStyle& s) {
    useSprite(id);
    // Sprites are stored top row first: v = 0 is the top.
    quad(m, min, max, (min + max) * 0.5f, (max - min) * 0.5f, {0, 1}, {1, 0}, s.top, s.bottom,
         {2, 0, 0, s.grey}, s.fill);
}

void UiDrawer::text(const glm::mat4& m, glm::vec2 origin, const TextLayout& layout, const TextStyle& s,
                    const Fill& fill) {
    // Outline width, from the style's units into atlas pixels.
    float outline =
        std::min(s.outlineWidth / std::max(s.size, 1e-4f) * FontAtlas::kEmPixels, FontAtlas::kSpread - 1);
    glm::vec2 blockHalf = layout.size * s.size * 0.5f;
    for (const PlacedGlyph& g : layout.glyphs) {
        glm::vec2 lo = origin + g.quadMin * s.size, hi = origin + g.quadMax * s.size;
        // Fills run over the whole block, so a half-filled label shows half its width.
        quad(m, lo, hi, origin, blockHalf, g.uvMin, g.uvMax, s.color, s.outlineColor, {1, outline, 0, s.grey},
             fill);
    }
}

}  // namespace engine::ui
