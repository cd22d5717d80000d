#include "engine/render/render_system.h"

#include "engine/core/log.h"
#include "engine/render/color.h"
#include "engine/render/components.h"
#include "engine/render/debug_draw.h"

namespace engine::render {
namespace {

constexpr uint64_t kStaleFrames = 120;  // frames a mesh stays uploaded after its last use

// A camera-facing ribbon through the points: two triangles per segment.
void appendRibbon(const LineRenderer& line, const glm::mat4& world, const glm::vec3& eye,
                  std::vector<LineVertex>& out) {
    size_t n = line.points.size();
    if (n < 2) return;
    std::vector<glm::vec3> p;
    for (const glm::vec3& q : line.points)
        p.push_back(line.worldSpace ? q : glm::vec3(world * glm::vec4(q, 1.0f)));
    if (line.loop) p.push_back(p.front());
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        glm::vec3 along = p[i + 1] - p[i];
        glm::vec3 side = glm::cross(along, eye - p[i]);
        float len = glm::length(side);
        if (len < 1e-6f) continue;
        side *= line.width * 0.5f / len;
        float t0 = float(i) / float(p.size() - 1), t1 = float(i + 1) / float(p.size() - 1);
        glm::vec4 c0 = glm::mix(line.color, line.endColor, t0), c1 = glm::mix(line.color, line.endColor, t1);
        LineVertex a{p[i] - side, c0}, b{p[i] + side, c0}, c{p[i + 1] + side, c1}, d{p[i + 1] - side, c1};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace

RenderSystem& RenderSystem::install(World& world, Renderer& renderer, Window* window) {
    RenderSystem& system = installDetached(world);
    system.attach(renderer, window);
    return system;
}

RenderSystem& RenderSystem::installDetached(World& world) {
    auto& system = world.addService(std::unique_ptr<RenderSystem>(new RenderSystem(world)));
    system.hook_ = world.addHook(Phase::Draw, [&system] { system.draw(); });
    // Flying pieces belong to the scene that broke them.
    system.unloadListener_ = world.onSceneUnloading.subscribe([&system] { system.breaks_.clear(); });
    return system;
}

RenderSystem::RenderSystem(World& world) : world_(world) {}

void RenderSystem::attach(Renderer& renderer, Window* window) {
    FAIL_IF(renderer_, "the drawing already has its renderer");
    renderer_ = &renderer;
    window_ = window;
    particles_ = std::make_unique<ParticleDrawer>(renderer);
}

RenderSystem::~RenderSystem() {
    world_.removeHook(hook_);
    world_.onSceneUnloading.unsubscribe(unloadListener_);
    breaks_.clear();  // their GPU pieces go before the renderer's other meshes
    particles_.reset();
    if (!renderer_) return;
    for (auto& [key, cached] : meshes_) renderer_->release(cached.id);
}

MeshId RenderSystem::meshFor(const std::shared_ptr<const MeshData>& mesh) {
    Cached& c = meshes_[mesh.get()];
    // The same address may come back for a new mesh once the old one is gone; it then has another
    // owner (the old owner's record lives on while `source` watches it). Owners compare by address,
    // without reading the record each frame.
    bool sameMesh = !c.source.owner_before(mesh) && !mesh.owner_before(c.source);
    if (c.id && !sameMesh) {
        renderer_->release(c.id);
        c.id = 0;
    }
    if (!c.id) {
        c.id = renderer_->upload(*mesh);
        c.source = mesh;
    }
    c.lastFrame = frame_;
    return c.id;
}

void RenderSystem::releaseStale() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastFrame > kStaleFrames || it->second.source.expired()) {
            renderer_->release(it->second.id);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderSystem::queueWorld(glm::ivec2 sizePx) {
    ++frame_;
    Camera* camera = world_.findObjectOfType<Camera>();
    CameraView view = camera ? camera->view() : CameraView{};
    renderer_->beginFrame(view, environment, sizePx);
    // Outline colours are text; nearly every renderer shares one, so it is read once per change.
    std::string outlineHex = "1B2559";
    glm::vec4 outlineColor = hexColor(outlineHex);
    const bool showBounds = debugOn("bounds");
    for (MeshRenderer* r : world_.findObjectsOfType<MeshRenderer>()) {
        if (!r->mesh || r->mesh->indices.empty()) continue;
        MeshId id = meshFor(r->mesh);
        DrawOptions o;
        o.outline = r->outline;
        if (r->outline && r->outlineColor != outlineHex) {
            outlineHex = r->outlineColor;
            outlineColor = hexColor(outlineHex);
        }
        o.outlineColor = outlineColor;
        o.outlineWidth = r->outlineWidth;
        o.shadow = r->castShadow;
        o.shadowScale = r->shadowScale;
        o.tint = r->tint;
        o.cullDistance = r->cullDistance;
        glm::mat4 world = r->transform().renderMatrix();
        if (showBounds) {
            auto [lo, hi] = r->worldBounds();
            debugDraw().box((lo + hi) * 0.5f, (hi - lo) * 0.5f, glm::quat(1, 0, 0, 0), {1, 0, 1, 1});
        }
        if (r->subMaterials.empty() || r->mesh->subMeshes.empty()) {
            renderer_->draw(id, world, r->material, o);
            continue;
        }
        for (size_t i = 0; i < r->mesh->subMeshes.size(); ++i) {
            o.subMesh = int(i);
            renderer_->draw(id, world, r->subMaterials[std::min(i, r->subMaterials.size() - 1)], o);
            o.shadow = false;  // one blob per object
        }
    }
    double now = world_.time().timeAsDouble();
    float dt = lastTime_ < 0.0 ? 0.0f : float(now - lastTime_);
    lastTime_ = now;
    for (Break& b : breaks_) {
        b.pieces->update(dt);
        b.pieces->draw(*renderer_, b.material);
    }
    std::erase_if(breaks_, [](const Break& b) { return b.pieces->done(); });
    for (ParticleSystem* p : world_.findObjectsOfType<ParticleSystem>())
        if (p->emitter()) particles_->draw(*p->emitter());
    std::vector<LineVertex> ribbons;
    for (LineRenderer* l : world_.findObjectsOfType<LineRenderer>())
        appendRibbon(*l, l->transform().renderMatrix(), view.position, ribbons);
    renderer_->drawTriangles(ribbons);
    debugDraw().submit(*renderer_);
    releaseStale();
}

void RenderSystem::draw() {
    if (!enabled || !renderer_) return;  // detached: no GL context yet
    glm::ivec2 size = window_ ? window_->drawableSize() : glm::ivec2(540, 960);
    queueWorld(size);
    if (!screenshotPath_.empty()) {
        writePng(renderer_->endFrameToImage(pictureSamples), screenshotPath_);
        screenshotPath_.clear();
    }
    if (!window_) return;
    renderer_->endFrame();
    if (swapAfterDraw) renderer_->present(*window_);
}

void RenderSystem::breakMesh(const MeshData& mesh, const glm::mat4& world, glm::vec3 breakPoint,
                             const BreakSettings& settings, const Material& material) {
    breaks_.push_back({std::make_unique<MeshBreak>(mesh, world, breakPoint, settings), material});
}

Image RenderSystem::takePicture(glm::ivec2 sizePx) {
    FAIL_NULL(renderer_, {});
    queueWorld(sizePx);
    return renderer_->endFrameToImage(pictureSamples);
}

}  // namespace engine::render
