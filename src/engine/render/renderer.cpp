#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl/gpu_queue.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/gl/window.h"

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Camera

glm::mat4 CameraView::view() const {
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 CameraView::projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

void CameraView::lookAt(const glm::vec3& target) {
    glm::vec3 dir = target - position;
    if (glm::length(dir) < 1e-6f) return;
    rotation = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0.0f, 1.0f, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// GL objects

namespace {

struct Instance {
    glm::mat4 world;
    glm::vec4 tint;
};

// The GL side of an uploaded mesh.
struct GpuMesh {
    GLuint vao = 0;
    std::array<GLuint, 6> buffers{};  // positions, normals, uvs, colours, indices, hull normals
    uint32_t indexCount = 0;
    std::vector<MeshData::SubMesh> subMeshes;
};

struct Batch {
    static constexpr size_t kNoBatch = SIZE_MAX;
    MeshId mesh = 0;
    int subMesh = -1;
    Material material;
    bool outline = false;
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    uint32_t count = 0;                // instances, in the frame's one list (Frame::instances)
    float sortDistance = 0.0f;         // nearest instance, for see-through ordering
    uint32_t trianglesEach = 0;        // per instance and pass
    size_t sameMeshBefore = kNoBatch;  // the frame's previous batch of the same mesh
};

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
    GLint at(const char* name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name);
        uniforms.emplace(name, loc);
        return loc;
    }
};

std::optional<Program> linkProgram(const ProgramCache& programs, const char* vs, const char* fs) {
    GlProgram built = programs.build(vs, fs);
    if (!built) {
        log::error("renderer: {}", built.error);
        return std::nullopt;
    }
    Program p;
    p.id = built.id;
    return p;
}

template <class T>
GLuint arrayBuffer(const std::vector<T>& data) {
    GLuint b = 0;
    glGenBuffers(1, &b);
    glBindBuffer(GL_ARRAY_BUFFER, b);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    return b;
}

void vertexArray(GLuint location, GLuint buffer, int components) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

// Per vertex, the mean of the normals of all vertices at its place: hard-edged meshes keep split
// normals for lighting, and the hull pushed out along these stays closed at the edges. The places
// go in a flat table with room for twice the vertices (a probe or two each, nothing allocated per
// place); each sum adds its normals in vertex order.
std::vector<glm::vec3> hullNormals(const MeshData& data) {
    auto key = [](glm::vec3 p) {
        glm::ivec3 q(glm::round(p * 4096.0f));
        return (uint64_t(uint32_t(q.x) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(q.y) & 0x1FFFFF) << 21) |
               uint64_t(uint32_t(q.z) & 0x1FFFFF);
    };
    struct Place {
        uint64_t key = 0;
        glm::vec3 sum{0.0f};
        bool used = false;
    };
    const size_t count = data.positions.size();
    const size_t mask = std::bit_ceil(std::max<size_t>(2 * count, 16)) - 1;
    std::vector<Place> places(mask + 1);
    std::vector<uint32_t> placeOf(count);
    for (size_t i = 0; i < count; ++i) {
        uint64_t k = key(data.positions[i]);
        size_t at = size_t((k * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (places[at].used && places[at].key != k) at = (at + 1) & mask;
        places[at].used = true;
        places[at].key = k;
        places[at].sum += data.normals[i];
        placeOf[i] = uint32_t(at);
    }
    std::vector<glm::vec3> out(count);
    for (size_t i = 0; i < count; ++i) {
        glm::vec3 s = places[placeOf[i]].sum;
        float len = glm::length(s);
        out[i] = len > 1e-6f ? s / len : data.normals[i];
    }
    return out;
}

// Points the instance attributes (4..8) at `first` in the shared instance buffer.
void bindInstances(GLuint buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = GLsizei(sizeof(Instance));
    for (GLuint i = 0; i < 5; ++i) {
        auto offset = reinterpret_cast<const void*>(first * sizeof(Instance) + i * sizeof(glm::vec4));
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, offset);
        glVertexAttribDivisor(4 + i, 1);
    }
}

// Sphere-in-frustum test on planes taken from the view-projection (Gribb and Hartmann).
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& vp) {
        glm::mat4 t = glm::transpose(vp);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool sees(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// The sky: a screen-wide strip in clip space just inside the far plane, drawn with an identity
// view. Its vertex colours carry the blend from the horizon colour (at the bottom third and below)
// to the top colour, eased in; drawSky turns that into colours. Rows close enough that the eased
// blend shows no bands.
MeshData skyMesh() {
    std::vector<float> rows = {0.0f, 0.3f};
    for (int k = 1; k <= 8; ++k) rows.push_back(0.3f + 0.7f * float(k) / 8.0f);
    MeshData m;
    for (float y : rows) {
        float t = glm::smoothstep(0.3f, 1.0f, y);
        for (float x : {-1.0f, 1.0f}) {
            m.positions.push_back({x, y * 2.0f - 1.0f, 0.99999f});
            m.colors.push_back({t, t, t, 1.0f});
        }
    }
    m.normals.assign(m.positions.size(), {0, 0, -1});
    m.uvs.assign(m.positions.size(), {0, 0});
    for (uint32_t r = 0; r + 1 < uint32_t(rows.size()); ++r) {
        uint32_t a = r * 2, b = a + 1, c = a + 3, d = a + 2;  // bottom left, right, top right, left
        m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
    m.computeBounds();
    return m;
}

// A blob shadow: a square of side 2 on the ground plane, its picture (shadowBlobImage) over it.
MeshData shadowQuadMesh() {
    MeshData m;
    m.positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    m.normals.assign(4, {0, 1, 0});
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.indices = {0, 1, 2, 0, 2, 3};
    m.computeBounds();
    return m;
}

// White, opaque to a third of the radius and easing out to nothing at the rim of the inscribed
// circle.
Image shadowBlobImage() {
    constexpr int kSide = 64;
    Image image{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide * 4, 255)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float r = glm::length((glm::vec2(x, y) + 0.5f) / (kSide * 0.5f) - 1.0f);
            float alpha = 1.0f - glm::smoothstep(0.35f, 1.0f, r);
            image.rgba[(size_t(y) * kSide + x) * 4 + 3] = uint8_t(std::lround(alpha * 255.0f));
        }
    return image;
}

}  // namespace

// The frame being queued on the game's thread, handed whole to the GL thread at its end.
struct Renderer::Frame {
    CameraView camera;
    Environment env;
    glm::ivec2 viewport{1};
    glm::mat4 viewProj{1.0f};
    Frustum frustum{glm::mat4(1.0f)};  // of viewProj, for culling while queueing
    std::vector<Batch> batches;
    // Every batch's instances in the order drawn, each with the index of its batch: one list
    // written straight through, which the GL thread sorts into the batches' runs.
    std::vector<Instance> instances;
    std::vector<uint32_t> instanceBatches;
    std::vector<Instance> shadows;
    std::vector<LineVertex> lines, overlayLines, triangles;
    // Released while this frame was queued: freed once it is drawn, so its draws still find them.
    std::vector<MeshId> releasedMeshes;
    std::vector<TextureId> releasedTextures;

    uint64_t number = 0;  // counts the frames begun, for MeshFacts::batchesOfFrame

    Batch& batchFor(MeshId meshId, MeshFacts& facts, const Material& m, const DrawOptions& o);
    /// Empties what was queued, keeping the room of every list.
    void clearDraws();
};

void Renderer::Frame::clearDraws() {
    batches.clear();
    instances.clear();
    instanceBatches.clear();
    shadows.clear();
    lines.clear();
    overlayLines.clear();
    triangles.clear();
}

Batch& Renderer::Frame::batchFor(MeshId meshId, MeshFacts& facts, const Material& m, const DrawOptions& o) {
    if (facts.batchesOfFrame != number) {
        facts.batchesOfFrame = number;
        facts.lastBatch = Batch::kNoBatch;
    }
    for (size_t i = facts.lastBatch; i != Batch::kNoBatch; i = batches[i].sameMeshBefore) {
        Batch& b = batches[i];
        if (b.subMesh == o.subMesh && b.outline == o.outline && b.material == m &&
            (!o.outline || (b.outlineColor == o.outlineColor && b.outlineWidth == o.outlineWidth)))
            return b;
    }
    Batch& b = batches.emplace_back();
    b.mesh = meshId;
    b.subMesh = o.subMesh;
    b.material = m;
    b.outline = o.outline;
    b.outlineColor = o.outlineColor;
    b.outlineWidth = o.outlineWidth;
    b.sortDistance = 1e30f;
    b.trianglesEach = facts.trianglesOf(o.subMesh);
    b.sameMeshBefore = facts.lastBatch;
    facts.lastBatch = batches.size() - 1;
    return b;
}

// Everything that touches GL; its functions run on the GL queue's thread only.
struct Renderer::Gpu {
    std::unordered_map<MeshId, GpuMesh> meshes;
    std::unordered_map<TextureId, GLuint> textures;
    ProgramCache programs;
    Program mesh;
    GLuint instanceBuffer = 0;
    GLuint lineVao = 0, lineBuffer = 0;
    MeshId sky = 0, shadowQuad = 0;   // the renderer's own meshes (skyMesh, shadowQuadMesh)
    GLuint shadowBlob = 0;            // shadowBlobImage
    std::vector<Instance> instances;  // the frame's, reused
    bool built = false;               // nothing is uploaded or drawn without the programs
    bool software = false;            // the context is a software rasteriser's

    // Offscreen targets for pictures, made on demand and kept while the size holds.
    GLuint msFbo = 0, msColor = 0, msDepth = 0, resolveFbo = 0, resolveColor = 0;
    glm::ivec2 targetSize{0};
    int targetSamples = 0;

    bool build();
    void destroy();
    void upload(MeshId id, const MeshData& data);
    void release(MeshId id);
    void uploadTexture(TextureId id, const Image& image);
    void releaseTexture(TextureId id);
    void flush(const Frame& f);
    void freeReleased(const Frame& f);
    Image drawToImage(const Frame& f, int samples);
    void releaseTargets();
    void makeTargets(glm::ivec2 size, int samples);
};

bool Renderer::Gpu::build() {
    if (!glGetString(GL_VERSION)) return false;  // no context: the window did not open, and says so
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = rendererName && isSoftwareRenderer(rendererName);
    // A software rasteriser's first drawing waits for its threads to start and for their fresh
    // memory, some milliseconds on the way to the first frame: a clear sent now runs on them while
    // the programs link. Nothing is shown before the first frame, which clears again.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    auto meshProgram = linkProgram(programs, shaders::meshVertex, shaders::meshFragment);
    FAIL_IF(!meshProgram, "renderer: shaders did not build", false);
    mesh = *meshProgram;
    // Smooth enough to need no mipmaps: a shadow far away samples it sparsely and still reads soft.
    Image blob = shadowBlobImage();
    glGenTextures(1, &shadowBlob);
    glBindTexture(GL_TEXTURE_2D, shadowBlob);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, blob.width, blob.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 blob.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenBuffers(1, &instanceBuffer);
    // Lines give positions and colours only: the rest of the mesh program's inputs are the
    // constants that drawVertices sets.
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineBuffer);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    return true;
}

void Renderer::Gpu::destroy() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(GLsizei(m.buffers.size()), m.buffers.data());
    }
    meshes.clear();
    for (auto& [id, t] : textures) glDeleteTextures(1, &t);
    textures.clear();
    glDeleteProgram(mesh.id);
    glDeleteTextures(1, &shadowBlob);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &lineBuffer);
    glDeleteVertexArrays(1, &lineVao);
    releaseTargets();
}

void Renderer::Gpu::upload(MeshId id, const MeshData& data) {
    if (!built) return;
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    m.buffers[0] = arrayBuffer(data.positions);
    vertexArray(0, m.buffers[0], 3);
    m.buffers[1] = arrayBuffer(data.normals);
    vertexArray(1, m.buffers[1], 3);
    if (data.uvs.size() == data.positions.size()) {
        m.buffers[2] = arrayBuffer(data.uvs);
        vertexArray(2, m.buffers[2], 2);
    }
    if (data.colors.size() == data.positions.size()) {
        m.buffers[3] = arrayBuffer(data.colors);
        vertexArray(3, m.buffers[3], 4);
    }
    m.buffers[5] = arrayBuffer(hullNormals(data));
    vertexArray(9, m.buffers[5], 3);
    glGenBuffers(1, &m.buffers[4]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = uint32_t(data.indices.size());
    m.subMeshes = data.subMeshes;
    meshes.emplace(id, std::move(m));
}

void Renderer::Gpu::release(MeshId id) {
    auto it = meshes.find(id);
    if (it == meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(GLsizei(it->second.buffers.size()), it->second.buffers.data());
    meshes.erase(it);
}

void Renderer::Gpu::uploadTexture(TextureId id, const Image& image) {
    if (!built) return;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures.emplace(id, t);
}

void Renderer::Gpu::releaseTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    glDeleteTextures(1, &it->second);
    textures.erase(it);
}

void Renderer::Gpu::freeReleased(const Frame& f) {
    for (MeshId id : f.releasedMeshes) release(id);
    for (TextureId id : f.releasedTextures) releaseTexture(id);
}

void Renderer::Gpu::releaseTargets() {
    GLuint fbos[] = {msFbo, resolveFbo};
    GLuint rbs[] = {msColor, msDepth, resolveColor};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    msFbo = msColor = msDepth = resolveFbo = resolveColor = 0;
    targetSize = glm::ivec2(0);
}

void Renderer::Gpu::makeTargets(glm::ivec2 size, int samples) {
    if (size == targetSize && samples == targetSamples && resolveFbo) return;
    releaseTargets();
    auto renderbuffer = [&](GLenum format, int s) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, size.x, size.y);
        return rb;
    };
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    msColor = renderbuffer(GL_RGBA8, samples);
    msDepth = renderbuffer(GL_DEPTH_COMPONENT24, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    resolveColor = renderbuffer(GL_RGBA8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    targetSize = size;
    targetSamples = samples;
}

// ---------------------------------------------------------------------------------------------
// Renderer

namespace {

// A mesh's id is its slot in the facts (plus one, so that no id is 0) in the low bits, and a count
// of the slot's uses above them: an id outlives its mesh without ever naming the next in its slot.
constexpr uint32_t kSlotBits = 18;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

uint32_t slotOf(MeshId id) { return (id & kSlotMask) - 1; }

}  // namespace

Renderer::MeshFacts* Renderer::factsOf(MeshId mesh) {
    return const_cast<MeshFacts*>(std::as_const(*this).factsOf(mesh));
}

const Renderer::MeshFacts* Renderer::factsOf(MeshId mesh) const {
    uint32_t slot = slotOf(mesh);
    if (mesh == 0 || slot >= meshes_.size() || meshes_[slot].id != mesh) return nullptr;
    return &meshes_[slot];
}

uint32_t Renderer::MeshFacts::trianglesOf(int subMesh) const {
    if (subMesh >= 0 && size_t(subMesh) < subMeshes.size()) return subMeshes[size_t(subMesh)].count / 3;
    return indexCount / 3;
}

Renderer::Renderer(GpuQueue* queue) : gpu_(std::make_unique<Gpu>()), frame_(std::make_shared<Frame>()) {
    if (!queue) {
        ownQueue_ = std::make_unique<GpuQueue>();
        queue = ownQueue_.get();
    }
    queue_ = queue;
}

Renderer::~Renderer() {
    queue_->call([g = gpu_.get()] { g->destroy(); });
}

std::unique_ptr<Renderer> Renderer::create(GpuQueue* queue, ProgramCache programs) {
    std::unique_ptr<Renderer> r = createQueued(queue, std::move(programs));
    // On failure the renderer's destructor frees what was built.
    return r->ready() ? std::move(r) : nullptr;
}

std::unique_ptr<Renderer> Renderer::createQueued(GpuQueue* queue, ProgramCache programs) {
    std::unique_ptr<Renderer> r(new Renderer(queue));
    r->gpu_->programs = std::move(programs);  // set once, before the GL thread reads it
    r->buildTicket_ = r->queue_->post([g = r->gpu_.get()] { g->built = g->build(); });
    // Before any frame is queued.
    r->gpu_->sky = r->upload(skyMesh());
    r->gpu_->shadowQuad = r->upload(shadowQuadMesh());
    return r;
}

const ProgramCache& Renderer::programs() const { return gpu_->programs; }

bool Renderer::ready() {
    queue_->waitFor(buildTicket_);
    return gpu_->built;
}

MeshId Renderer::upload(const MeshData& data) { return upload(std::make_shared<const MeshData>(data)); }

MeshId Renderer::upload(std::shared_ptr<const MeshData> shared) {
    FAIL_IF(!shared, "upload: no mesh", 0);
    const MeshData& data = *shared;
    FAIL_IF(data.positions.empty() || data.indices.empty(), "upload: empty mesh", 0);
    FAIL_IF(data.normals.size() != data.positions.size(), "upload: normals do not match", 0);
    MeshFacts info;
    info.indexCount = uint32_t(data.indices.size());
    info.subMeshes = data.subMeshes;
    info.boundsMin = data.boundsMin;
    info.boundsMax = data.boundsMax;
    if (info.boundsMin == info.boundsMax) {
        MeshData copy;
        copy.positions = data.positions;
        copy.computeBounds();
        info.boundsMin = copy.boundsMin;
        info.boundsMax = copy.boundsMax;
    }
    uint32_t slot = 0, uses = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.front();
        freeSlots_.pop_front();
        uses = (meshes_[slot].id >> kSlotBits) + 1;  // the last id it had is kept while free
    } else {
        FAIL_IF(meshes_.size() >= kSlotMask, "upload: too many meshes at once", 0);
        slot = uint32_t(meshes_.size());
        meshes_.emplace_back();
    }
    MeshId id = (uses << kSlotBits) | (slot + 1);
    info.id = id;
    meshes_[slot] = std::move(info);
    queue_->post([g = gpu_.get(), id, data = std::move(shared)] { g->upload(id, *data); });
    return id;
}

void Renderer::release(MeshId mesh) {
    MeshFacts* facts = factsOf(mesh);
    if (!facts) return;
    // The id stays in the free slot: the next upload there counts on from it.
    *facts = {};
    facts->id = mesh & ~kSlotMask;
    freeSlots_.push_back(slotOf(mesh));
    frame_->releasedMeshes.push_back(mesh);
}

std::pair<glm::vec3, glm::vec3> Renderer::meshBounds(MeshId mesh) const {
    const MeshFacts* facts = factsOf(mesh);
    if (!facts) return {glm::vec3(0.0f), glm::vec3(0.0f)};
    return {facts->boundsMin, facts->boundsMax};
}

uint32_t Renderer::meshTriangles(MeshId mesh) const {
    const MeshFacts* facts = factsOf(mesh);
    return facts ? facts->indexCount / 3 : 0;
}

TextureId Renderer::uploadTexture(const Image& image) {
    FAIL_IF(image.empty(), "uploadTexture: empty image", 0);
    TextureId id = nextTexture_++;
    textures_.insert(id);
    queue_->post(
        [g = gpu_.get(), id, image = std::make_shared<const Image>(image)] { g->uploadTexture(id, *image); });
    return id;
}

void Renderer::releaseTexture(TextureId texture) {
    if (textures_.erase(texture)) frame_->releasedTextures.push_back(texture);
}

void Renderer::beginFrame(const CameraView& camera, const Environment& env, glm::ivec2 viewportPx) {
    camera_ = camera;
    env_ = env;
    viewport_ = glm::max(viewportPx, glm::ivec2(1));
    viewProj_ = camera.projection(float(viewport_.x) / float(viewport_.y)) * camera.view();
    stats_ = {};
    frame_->frustum = Frustum(viewProj_);
    frame_->clearDraws();
    frame_->number = ++framesBegun_;
}

void Renderer::draw(MeshId mesh, const glm::mat4& world, const Material& material,
                    const DrawOptions& options) {
    drawInstanced(mesh, std::span<const glm::mat4>(&world, 1), material, options);
}

void Renderer::drawInstanced(MeshId mesh, std::span<const glm::mat4> worlds, const Material& material,
                             const DrawOptions& options) {
    drawInstanced(mesh, worlds, {}, material, options);
}

void Renderer::drawInstanced(MeshId mesh, std::span<const glm::mat4> worlds, std::span<const glm::vec4> tints,
                             const Material& material, const DrawOptions& options) {
    MeshFacts* facts = factsOf(mesh);
    if (!facts || worlds.empty()) return;
    MeshFacts& m = *facts;
    const Frustum& frustum = frame_->frustum;
    glm::vec3 center = (m.boundsMin + m.boundsMax) * 0.5f;
    glm::vec3 half = (m.boundsMax - m.boundsMin) * 0.5f;
    float reach = options.cullDistance > 0.0f ? options.cullDistance : env_.cullDistance;
    Batch* batch = nullptr;
    for (size_t i = 0; i < worlds.size(); ++i) {
        const glm::mat4& w = worlds[i];
        float scale = std::max(
            {glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])), glm::length(glm::vec3(w[2]))});
        glm::vec3 c = glm::vec3(w * glm::vec4(center, 1.0f));
        float r = glm::length(half) * scale + (options.outline ? options.outlineWidth : 0.0f);
        float d = glm::distance(c, camera_.position);
        if (d - r > reach || !frustum.sees(c, r)) {
            ++stats_.culled;
            continue;
        }
        if (!batch) batch = &frame_->batchFor(mesh, m, material, options);
        frame_->instances.push_back({w, i < tints.size() ? tints[i] * options.tint : options.tint});
        frame_->instanceBatches.push_back(uint32_t(batch - frame_->batches.data()));
        ++batch->count;
        batch->sortDistance = std::min(batch->sortDistance, d);
        if (options.shadow) {
            float sr =
                std::max(half.x * glm::length(glm::vec3(w[0])), half.z * glm::length(glm::vec3(w[2]))) *
                1.15f * options.shadowScale;
            glm::mat4 s = glm::translate(glm::mat4(1.0f), {c.x, env_.shadowHeight + 0.02f, c.z});
            frame_->shadows.push_back({glm::scale(s, {sr, 1.0f, sr}), glm::vec4(1.0f)});
        }
    }
}

void Renderer::drawLines(std::span<const LineVertex> lines, bool depthTest) {
    auto& dst = depthTest ? frame_->lines : frame_->overlayLines;
    dst.insert(dst.end(), lines.begin(), lines.end());
}

void Renderer::drawTriangles(std::span<const LineVertex> triangles) {
    frame_->triangles.insert(frame_->triangles.end(), triangles.begin(), triangles.end());
}

// ---------------------------------------------------------------------------------------------
// Drawing the queued frame (on the GL thread)

namespace {

void setFog(Program& p, const Environment& env, bool on) {
    if (on && env.fog)
        glUniform2f(p.at("uFog"), env.fogStart, env.fogEnd);
    else
        glUniform2f(p.at("uFog"), 1e9f, 2e9f);
}

void setFrameUniforms(Program& p, const glm::mat4& vp, const CameraView& cam, const Environment& env) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.at("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1f(p.at("uDepthBias"), 0.0f);
    glUniform3fv(p.at("uCameraPos"), 1, glm::value_ptr(cam.position));
    glm::vec3 toLight = -glm::normalize(env.lightDirection);
    glUniform3fv(p.at("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(p.at("uLightColor"), 1, glm::value_ptr(env.lightColor));
    glUniform3fv(p.at("uAmbTop"), 1, glm::value_ptr(env.ambientTop));
    glUniform3fv(p.at("uAmbBottom"), 1, glm::value_ptr(env.ambientBottom));
    glUniform3fv(p.at("uRim"), 1, glm::value_ptr(env.rim));
    setFog(p, env, true);
    glUniform3fv(p.at("uFogColor"), 1, glm::value_ptr(glm::vec3(env.skyHorizon)));
    glUniform1i(p.at("uTex"), 0);
}

void setMaterial(Program& p, const Material& m, const std::unordered_map<TextureId, GLuint>& textures) {
    glUniform4fv(p.at("uColor"), 1, glm::value_ptr(m.color));
    glUniform4fv(p.at("uGradTop"), 1, glm::value_ptr(m.gradientTop));
    glUniform4fv(p.at("uGradBottom"), 1, glm::value_ptr(m.gradientBottom));
    glUniform3f(p.at("uGrad"), m.gradientMinY, m.gradientMaxY, float(int(m.gradient)));
    glUniform1f(p.at("uLit"), m.lit ? 1.0f : 0.0f);
    glUniform1f(p.at("uOutline"), 0.0f);
    glUniform1f(p.at("uUvShade"), m.uvShade);
    glUniform1f(p.at("uGloss"), m.gloss);
    glUniform2fv(p.at("uUvOffset"), 1, glm::value_ptr(m.textureOffset));
    glUniform2fv(p.at("uUvScale"), 1, glm::value_ptr(m.textureScale));
    glUniform3fv(p.at("uEmission"), 1, glm::value_ptr(m.emission));
    glUniform1f(p.at("uAlphaCutoff"), m.alphaCutoff);
    auto it = textures.find(m.texture);
    glUniform1f(p.at("uUseTex"), it != textures.end() ? 1.0f : 0.0f);
    if (it != textures.end()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, it->second);
    }
}

// One colour times the vertex colours, unlit and untextured, plus `emission`.
void setFlat(Program& p, const glm::vec4& color, const glm::vec3& emission = glm::vec3(0.0f)) {
    glUniform4fv(p.at("uColor"), 1, glm::value_ptr(color));
    glUniform3f(p.at("uGrad"), 0.0f, 1.0f, 0.0f);
    glUniform1f(p.at("uLit"), 0.0f);
    glUniform1f(p.at("uOutline"), 0.0f);
    glUniform1f(p.at("uUvShade"), 0.0f);
    glUniform1f(p.at("uGloss"), 0.0f);
    glUniform1f(p.at("uAlphaCutoff"), 0.0f);
    glUniform1f(p.at("uUseTex"), 0.0f);
    glUniform3fv(p.at("uEmission"), 1, glm::value_ptr(emission));
}

void setOutline(Program& p, const Batch& b) {
    setFlat(p, b.outlineColor);
    glUniform1f(p.at("uOutline"), b.outlineWidth);
}

// How much nearer the eye the shadows are drawn, in clip-space depth: four steps of a 24-bit depth
// buffer. With their lift above the ground (drawInstanced) the two never fight over a pixel.
constexpr float kShadowDepthBias = 5e-7f;

// Draws one batch's instances (already in the instance buffer at `first`). Returns triangles.
int64_t drawBatch(const GpuMesh& m, int subMesh, GLuint instanceBuffer, size_t first, size_t count) {
    glBindVertexArray(m.vao);
    bindInstances(instanceBuffer, first);
    if (!m.buffers[3]) glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!m.buffers[2]) glVertexAttrib2f(2, 0.0f, 0.0f);
    uint32_t start = 0, indices = m.indexCount;
    if (subMesh >= 0 && size_t(subMesh) < m.subMeshes.size()) {
        start = m.subMeshes[size_t(subMesh)].first;
        indices = m.subMeshes[size_t(subMesh)].count;
    }
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(start) * sizeof(uint32_t)), GLsizei(count));
    return int64_t(indices / 3) * int64_t(count);
}

// Drawn after the opaque meshes, depth-tested: on a software renderer the pixels under the track
// and the sea are then never shaded twice. The sky mesh is in clip space already (an identity
// view, its one instance an identity matrix at `instance`); its vertex colours hold how far each
// row is from the horizon colour to the top colour.
void drawSky(Program& p, const GpuMesh& sky, GLuint instanceBuffer, size_t instance, const Environment& env,
             const glm::mat4& viewProj) {
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(p.at("uViewProj"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    setFog(p, env, false);
    setFlat(p, glm::vec4(glm::vec3(env.skyTop - env.skyHorizon), 1.0f), glm::vec3(env.skyHorizon));
    drawBatch(sky, -1, instanceBuffer, instance, 1);
    glUniformMatrix4fv(p.at("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    setFog(p, env, true);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Lines and ribbons in the world, unlit and unfogged, in their vertex colours. The mesh program's
// other inputs are constants here: an identity instance, no tint.
void drawVertices(Program& p, GLuint vao, GLuint buffer, const Environment& env,
                  const std::vector<LineVertex>& v, GLenum mode) {
    if (v.empty()) return;
    setFlat(p, glm::vec4(1.0f));
    setFog(p, env, false);
    glBindVertexArray(vao);
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    glVertexAttrib2f(2, 0.0f, 0.0f);
    for (GLuint column = 0; column < 4; ++column) {
        glm::vec4 c = glm::mat4(1.0f)[int(column)];
        glVertexAttrib4f(4 + column, c.x, c.y, c.z, c.w);
    }
    glVertexAttrib4f(8, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib3f(9, 0.0f, 0.0f, 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(LineVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, GLsizei(v.size()));
    setFog(p, env, true);
}

Image readPixels(glm::ivec2 size) {
    Image img;
    img.width = size.x;
    img.height = size.y;
    img.rgba.resize(size_t(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's rows start at the bottom; pictures start at the top.
    const size_t row = size_t(size.x) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = &img.rgba[size_t(y) * row];
        uint8_t* b = &img.rgba[size_t(size.y - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return img;
}

}  // namespace

void Renderer::Gpu::flush(const Frame& f) {
    if (!built) return;
    glViewport(0, 0, f.viewport.x, f.viewport.y);
    const Environment& env = f.env;
    if (env.sky)
        glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
    else
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    // Opaque first (grouped by mesh), then see-through from far to near.
    std::vector<size_t> order(f.batches.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto seeThrough = [&](size_t i) { return f.batches[i].material.color.a < 0.999f; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        bool ta = seeThrough(a), tb = seeThrough(b);
        if (ta != tb) return !ta;
        if (ta) return f.batches[a].sortDistance > f.batches[b].sortDistance;
        return f.batches[a].mesh < f.batches[b].mesh;
    });
    std::vector<size_t> firsts(f.batches.size());
    size_t shadowFirst = 0;
    for (size_t i : order) {
        firsts[i] = shadowFirst;
        shadowFirst += f.batches[i].count;
    }
    const size_t skyInstance = shadowFirst + f.shadows.size();
    instances.resize(skyInstance + 1);
    std::vector<size_t> next = firsts;
    for (size_t k = 0; k < f.instances.size(); ++k) instances[next[f.instanceBatches[k]]++] = f.instances[k];
    std::copy(f.shadows.begin(), f.shadows.end(), instances.begin() + std::ptrdiff_t(shadowFirst));
    instances[skyInstance] = {glm::mat4(1.0f), glm::vec4(1.0f)};
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);  // see mesh_data.h
    setFrameUniforms(mesh, f.viewProj, f.camera, env);
    auto drawPass = [&](bool transparent) {
        for (size_t i : order) {
            const Batch& b = f.batches[i];
            if (seeThrough(i) != transparent) continue;
            auto found = meshes.find(b.mesh);
            if (found == meshes.end()) continue;
            const GpuMesh& m = found->second;
            glUseProgram(mesh.id);
            setMaterial(mesh, b.material, textures);
            glDepthMask(b.material.depthWrite && !transparent ? GL_TRUE : GL_FALSE);
            glCullFace(GL_BACK);
            if (b.material.doubleSided) glDisable(GL_CULL_FACE);
            drawBatch(m, b.subMesh, instanceBuffer, firsts[i], b.count);
            glEnable(GL_CULL_FACE);
            if (!b.outline) continue;
            // The hull: the same mesh pushed out along its normals, only its back faces drawn.
            setOutline(mesh, b);
            glDepthMask(GL_TRUE);
            glCullFace(GL_FRONT);
            drawBatch(m, b.subMesh, instanceBuffer, firsts[i], b.count);
        }
        glCullFace(GL_BACK);
    };
    drawPass(false);
    if (env.sky) drawSky(mesh, meshes.at(sky), instanceBuffer, skyInstance, env, f.viewProj);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!f.shadows.empty()) {
        // A little in front of the ground they lie on, so that the two never fight over a pixel.
        // Their picture is bound for them alone: the untextured meshes are drawn with none bound,
        // a software driver's cheapest variant of the program.
        setFlat(mesh, env.shadowColor);
        glUniform1f(mesh.at("uUseTex"), 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowBlob);
        glUniform1f(mesh.at("uDepthBias"), kShadowDepthBias);
        drawBatch(meshes.at(shadowQuad), -1, instanceBuffer, shadowFirst, f.shadows.size());
        glUniform1f(mesh.at("uDepthBias"), 0.0f);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    drawVertices(mesh, lineVao, lineBuffer, env, f.triangles, GL_TRIANGLES);
    drawVertices(mesh, lineVao, lineBuffer, env, f.lines, GL_LINES);
    glEnable(GL_CULL_FACE);
    drawPass(true);
    glDisable(GL_DEPTH_TEST);
    drawVertices(mesh, lineVao, lineBuffer, env, f.overlayLines, GL_LINES);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

Image Renderer::Gpu::drawToImage(const Frame& f, int samples) {
    if (!built) return {};
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, int(maxSamples));
    if (samples == 1) samples = 0;
    makeTargets(f.viewport, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    flush(f);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, f.viewport.x, f.viewport.y, 0, 0, f.viewport.x, f.viewport.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    Image img = readPixels(f.viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return img;
}

std::shared_ptr<Renderer::Frame> Renderer::takeFrame() {
    Frame& f = *frame_;
    f.camera = camera_;
    f.env = env_;
    f.viewport = viewport_;
    f.viewProj = viewProj_;
    for (const Batch& b : f.batches) {
        int passes = b.outline ? 2 : 1;
        stats_.drawCalls += passes;
        stats_.instances += int(b.count);
        stats_.triangles += int64_t(b.trianglesEach) * int64_t(b.count) * passes;
    }
    if (!f.shadows.empty()) {
        ++stats_.drawCalls;
        stats_.triangles += 2 * int64_t(f.shadows.size());
    }
    stats_.triangles += int64_t(f.triangles.size() / 3);
    std::shared_ptr<Frame> taken = std::move(frame_);
    {
        std::lock_guard lock(drawnMutex_);
        if (!drawn_.empty()) {
            frame_ = std::move(drawn_.back());
            drawn_.pop_back();
        }
    }
    if (frame_) {
        frame_->clearDraws();
        frame_->releasedMeshes.clear();  // freed before it came back
        frame_->releasedTextures.clear();
    } else {
        frame_ = std::make_shared<Frame>();
    }
    return taken;
}

void Renderer::giveBack(std::shared_ptr<Frame> drawn) {
    std::lock_guard lock(drawnMutex_);
    drawn_.push_back(std::move(drawn));
}

void Renderer::endFrame() {
    queue_->post([this, f = takeFrame()]() mutable {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gpu_->flush(*f);
        // A software rasteriser starts on the world's pixels now, on its own threads, while this
        // one goes on with the interface (whose program makes its machine code at its first
        // draw). A GPU that draws in tiles would store the frame at a flush and load it again for
        // the interface, so there the frame goes as one.
        if (gpu_->software) glFlush();
        gpu_->freeReleased(*f);
        giveBack(std::move(f));
    });
    queue_->submit();  // the world is drawn while the game's thread queues the interface
}

Image Renderer::endFrameToImage(int samples) {
    return queue_->call([this, f = takeFrame(), samples]() mutable {
        Image img = gpu_->drawToImage(*f, samples);
        gpu_->freeReleased(*f);
        giveBack(std::move(f));
        return img;
    });
}

void Renderer::present(Window& window) {
    uint64_t ticket = queue_->post([&window] { window.swap(); });
    // On a GPU, one frame may wait behind the one being drawn; the game never runs further ahead.
    // A software rasteriser draws on the cores the game runs on: a frame made while it draws gains
    // the game nothing (the drawing takes the frame's time) and slows both, sharing their cores and
    // caches. There the game waits for the frame's pixels, and the next frame also shows input
    // given since this one.
    queue_->waitFor(window.softwareRenderer() ? ticket : lastPresent_);
    lastPresent_ = ticket;
}

void Renderer::finish() const {
    queue_->call([] { glFinish(); });
}

Image Renderer::readWindow() const {
    return queue_->call([size = viewport_] {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return readPixels(size);
    });
}

}  // namespace engine::render
