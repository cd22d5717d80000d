#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug/debug_switches.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/render/color.h"
#include "engine/render/components.h"
#include "engine/render/debug_draw.h"

namespace engine::render {
namespace {

constexpr uint64_t kStaleFrames = 120;  // frames a mesh stays uploaded after its last use
constexpr uint64_t kSweepFrames = 16;   // frames between looks for meshes to release

// Owners compare by address, without reading their records.
bool sameOwner(const std::weak_ptr<const MeshData>& a, const std::shared_ptr<const MeshData>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// A camera-facing ribbon through the points: two triangles per segment.
void appendRibbon(const LineRenderer& line, const glm::mat4& world, const glm::vec3& eye,
                  std::vector<LineVertex>& out) {
    size_t n = line.points.size();
    if (n < 2) return;
    std::vector<glm::vec3> p;
    for (const glm::vec3& q : line.points)
        p.push_back(line.worldSpace ? q : glm::vec3(world * glm::vec4(q, 1.0f)));
    if (line.loop) p.push_back(p.front());
    float start = 0;  // world units of line before this segment
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        glm::vec3 along = p[i + 1] - p[i];
        glm::vec3 side = glm::cross(along, eye - p[i]);
        float len = glm::length(side);
        if (len < 1e-6f) continue;
        side *= line.width * 0.5f / len;
        float t0 = float(i) / float(p.size() - 1), t1 = float(i + 1) / float(p.size() - 1);
        glm::vec4 c0 = glm::mix(line.color, line.endColor, t0), c1 = glm::mix(line.color, line.endColor, t1);
        auto quad = [&](float from, float to) {  // the part of the segment between those shares
            glm::vec3 s = p[i] + along * from, e = p[i] + along * to;
            glm::vec4 cs = glm::mix(c0, c1, from), ce = glm::mix(c0, c1, to);
            LineVertex a{s - side, cs}, b{s + side, cs}, c{e + side, ce}, d{e - side, ce};
            out.insert(out.end(), {a, b, c, a, c, d});
        };
        if (line.dashLength <= 0) {
            quad(0, 1);
            continue;
        }
        // Dashes start every two dash lengths, shifted by the offset, counted from the line's start.
        float length = glm::length(along), period = line.dashLength * 2;
        float first = line.textureOffset.x * period - start;
        first -= period * std::ceil(first / period);  // the last dash start at or before this segment
        for (float d = first; d < length; d += period) {
            float a = std::max(d, 0.0f), b = std::min(d + line.dashLength, length);
            if (b > a) quad(a / length, b / length);
        }
        start += length;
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

RenderSystem::RenderSystem(World& world)
    : world_(world), outlineHex_("1B2559"), outlineColor_(hexColor(outlineHex_)) {}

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
    for (const Upload& u : uploads_)
        if (u.id) renderer_->release(u.id);
}

const RenderSystem::Upload* RenderSystem::uploadFor(MeshRenderer& r) {
    // Most frames the renderer's slot still holds its mesh: neither the mesh nor a map is read.
    if (r.uploadSlot_ >= uploads_.size() || uploads_[r.uploadSlot_].mesh != r.mesh.get() ||
        !sameOwner(uploads_[r.uploadSlot_].source, r.mesh)) {
        if (r.mesh->indices.empty()) return nullptr;
        r.uploadSlot_ = slotFor(r.mesh);
    }
    Upload& u = uploads_[r.uploadSlot_];
    u.lastFrame = frame_;
    return &u;
}

uint32_t RenderSystem::slotFor(const std::shared_ptr<const MeshData>& mesh) {
    auto [at, added] = slotOfMesh_.try_emplace(mesh.get(), 0);
    if (!added) {
        Upload& u = uploads_[at->second];
        if (sameOwner(u.source, mesh)) return at->second;
        // The same address came back for a new mesh once the old one was gone: the old owner's
        // record lives on while `source` watches it, so owners tell the two apart.
        renderer_->release(u.id);
    } else if (!freeSlots_.empty()) {
        at->second = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        at->second = uint32_t(uploads_.size());
        uploads_.emplace_back();
    }
    uploads_[at->second] = {renderer_->upload(mesh), mesh.get(), mesh, mesh->subMeshes.size(), frame_};
    return at->second;
}

void RenderSystem::releaseStale() {
    // A gone mesh may wait a few frames: the sweep reads every owner's record, so it runs seldom.
    if (frame_ % kSweepFrames != 0) return;
    for (uint32_t slot = 0; slot < uploads_.size(); ++slot) {
        Upload& u = uploads_[slot];
        if (!u.mesh || (frame_ - u.lastFrame <= kStaleFrames && !u.source.expired())) continue;
        renderer_->release(u.id);
        slotOfMesh_.erase(u.mesh);
        u = {};
        freeSlots_.push_back(slot);
    }
}

void RenderSystem::drawRenderer(MeshRenderer& r, const Upload& upload, bool showBounds) {
    DrawOptions o;
    o.outline = r.outline;
    if (r.outline && r.outlineColor != outlineHex_) {
        outlineHex_ = r.outlineColor;
        outlineColor_ = hexColor(outlineHex_);
    }
    o.outlineColor = outlineColor_;
    o.outlineWidth = r.outlineWidth;
    o.shadow = r.castShadow;
    o.shadowScale = r.shadowScale;
    o.tint = r.tint;
    o.cullDistance = r.cullDistance;
    glm::mat4 world = r.transform().renderMatrix();
    if (showBounds) {
        auto [lo, hi] = r.worldBounds();
        debugDraw().box((lo + hi) * 0.5f, (hi - lo) * 0.5f, glm::quat(1, 0, 0, 0), {1, 0, 1, 1});
    }
    if (r.subMaterials.empty() || upload.subMeshes == 0) {
        renderer_->draw(upload.id, world, r.material, o);
        return;
    }
    for (size_t i = 0; i < upload.subMeshes; ++i) {
        o.subMesh = int(i);
        renderer_->draw(upload.id, world, r.subMaterials[std::min(i, r.subMaterials.size() - 1)], o);
        o.shadow = false;  // one blob per object
    }
}

void RenderSystem::queueWorld(glm::ivec2 sizePx) {
    ++frame_;
    Camera* camera = world_.findObjectOfType<Camera>();
    CameraView view = camera ? camera->view() : CameraView{};
    renderer_->beginFrame(view, environment, sizePx);
    const bool showBounds = debug::on(debug::Bounds);
    const std::vector<MeshRenderer*> renderers = world_.findObjectsOfType<MeshRenderer>();
    // A renderer and its object are asked for a few renderers ahead; its parent, which the render
    // matrix reads too, once the object has come.
    constexpr size_t kAhead = 4, kParentAhead = 2;
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (i + kAhead < renderers.size()) {
            prefetch(*renderers[i + kAhead]);
            prefetch(renderers[i + kAhead]->object());
        }
        if (i + kParentAhead < renderers.size())
            if (const Object* parent = renderers[i + kParentAhead]->object().parent()) prefetch(*parent);
        MeshRenderer& r = *renderers[i];
        if (!r.mesh) continue;
        if (const Upload* upload = uploadFor(r)) drawRenderer(r, *upload, showBounds);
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
