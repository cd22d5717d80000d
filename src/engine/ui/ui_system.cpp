#include "engine/ui/ui_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <span>

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/world_label.h"

namespace engine::ui {

namespace {

// Walks one canvas tree in painting order, parents first, with each element's frame and state.
// `graphics` is scratch shared down the walk: each element adds its own and drops them after, so
// a frame's walks allocate nothing.
template <class Visit>
void walkTree(Object& o, const ElementFrame& parent, PaintState state, bool blocks,
              std::vector<Graphic*>& graphics, Visit&& visit) {
    if (!o.activeInHierarchy()) return;
    // The children and components are asked for at once, so that their misses overlap.
    for (Object* child : o.children()) prefetch(*child);
    for (const auto& owned : o.components()) prefetch(*owned);
    const size_t first = graphics.size();
    const Canvas* canvas = nullptr;
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (c->destroying()) continue;
        if (!canvas) canvas = dynamic_cast<const Canvas*>(c);
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && g->enabled()) {
            state.alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->isActiveAndEnabled()) graphics.push_back(g);
    }
    ElementFrame frame = canvas ? canvasFrame(canvas->size()) : childFrame(parent, o);
    std::span<Graphic* const> own(graphics.data() + first, graphics.size() - first);
    for (Graphic* g : own) g->adjust(frame, state);
    visit(o, frame, state, blocks, own);
    for (Object* child : o.children()) walkTree(*child, frame, state, blocks, graphics, visit);
    graphics.resize(first);
}

void prepareTree(const Object& o, FontAtlas& atlas) {
    for (const auto& owned : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(owned.get()); g && !g->destroying()) g->prepare(atlas);
    for (const Object* child : o.children()) prepareTree(*child, atlas);
}

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

UiSystem& UiSystem::install(World& world, const UiSettings& settings) {
    if (auto* existing = of(world)) return *existing;
    auto& ui = world.addService(std::unique_ptr<UiSystem>(new UiSystem(world, settings)));
    ui.hooks_.push_back(world.addHook(Phase::Pointer, [&ui] { ui.routePointer(); }));
    ui.hooks_.push_back(world.addHook(Phase::Layout, [&ui] { ui.applyLayout(); }));
    if (settings.draw) ui.hooks_.push_back(world.addHook(Phase::Draw, [&ui] { ui.draw(); }));
    ui.sceneListener_ = world.onSceneUnloading.subscribe([&ui] { ui.releaseScene(); });
    return ui;
}

UiSystem::UiSystem(World& world, const UiSettings& settings) : world_(world), settings_(settings) {}
// The world owns its hooks and outlives nothing it calls: the service goes with the world.
UiSystem::~UiSystem() { world_.onSceneUnloading.unsubscribe(sceneListener_); }

void UiSystem::releaseScene() {
    spriteSizes_.clear();
    sharedSprites_.clear();
    toUpload_.clear();
    if (!drawer_) return;
    drawer_->releaseSprites();
    drawer_->releaseKeptLists();
}

FontAtlas* UiSystem::atlas() {
    if (!atlasTried_) {
        atlasTried_ = true;
        atlas_ = FontAtlas::load(settings_.fontDir);
    }
    return atlas_.get();
}

SpriteId UiSystem::addSprite(render::Image image, float pixelsPerUnit) {
    FAIL_IF(image.empty(), "an empty sprite", 0);
    FAIL_IF(!(pixelsPerUnit > 0), "a sprite of no pixels per unit", 0);
    spriteSizes_.push_back({{image.width, image.height}, pixelsPerUnit});
    toUpload_.push_back(std::make_shared<const render::Image>(std::move(image)));
    return SpriteId(spriteSizes_.size());
}

SpriteId UiSystem::addSprite(std::shared_ptr<const render::Image> image, float pixelsPerUnit) {
    FAIL_IF(!image || image->empty(), "an empty sprite", 0);
    FAIL_IF(!(pixelsPerUnit > 0), "a sprite of no pixels per unit", 0);
    // A picture that is gone cannot be this one, even at the same address.
    std::erase_if(sharedSprites_, [](const auto& entry) { return entry.first.expired(); });
    for (const auto& [picture, id] : sharedSprites_)
        if (picture.lock() == image && spriteSizes_[id - 1].pixelsPerUnit == pixelsPerUnit) return id;
    spriteSizes_.push_back({{image->width, image->height}, pixelsPerUnit});
    const auto id = SpriteId(spriteSizes_.size());
    sharedSprites_.emplace_back(image, id);
    toUpload_.push_back(std::move(image));
    return id;
}

bool UiSystem::replaceSprite(SpriteId sprite, render::Image image) {
    FAIL_IF(sprite == 0 || sprite > spriteSizes_.size(), "no such sprite to replace", false);
    FAIL_IF(glm::ivec2(image.width, image.height) != spriteSizes_[sprite - 1].pixels ||
                image.rgba.size() != size_t(image.width) * size_t(image.height) * 4,
            "a sprite's new pixels are of another size", false);
    // Not uploaded yet: the new pixels go up in its place. Else the drawer's texture takes them.
    size_t firstWaiting = spriteSizes_.size() - toUpload_.size() + 1;
    if (sprite >= firstWaiting) {
        toUpload_[sprite - firstWaiting] = std::make_shared<const render::Image>(std::move(image));
        return true;
    }
    if (drawer_) drawer_->replaceSprite(sprite, std::move(image));
    return true;
}

std::optional<glm::vec2> UiSystem::spriteSize(SpriteId sprite) const {
    if (sprite == 0 || sprite > spriteSizes_.size()) return std::nullopt;
    return glm::vec2(spriteSizes_[sprite - 1].pixels);
}

std::optional<glm::vec2> UiSystem::spriteNativeSize(SpriteId sprite) const {
    if (sprite == 0 || sprite > spriteSizes_.size()) return std::nullopt;
    const SpriteSize& size = spriteSizes_[sprite - 1];
    return glm::vec2(size.pixels) / size.pixelsPerUnit;
}

std::vector<Object*> UiSystem::rootCanvases() const {
    std::vector<Object*> out;
    std::vector<Canvas*> canvases = world_.findObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        bool nested = c->object().parent() && c->object().parent()->getComponentInParent<Canvas>();
        if (!nested) out.push_back(&c->object());
    }
    return out;
}

std::vector<UiSystem::Hit> UiSystem::collectTargets() const {
    std::vector<Hit> hits;
    std::vector<Graphic*> scratch;
    for (Object* root : rootCanvases())
        walkTree(*root, {}, {}, true, scratch,
                 [&](Object& o, const ElementFrame& f, const PaintState&, bool blocks,
                     std::span<Graphic* const> graphics) {
                     if (blocks && std::any_of(graphics.begin(), graphics.end(),
                                               [](Graphic* g) { return g->raycastTarget; }))
                         hits.push_back({&o, f});
                 });
    return hits;
}

Object* UiSystem::raycast(glm::vec2 p) const {
    auto hits = collectTargets();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->frame.contains(p)) return it->object.get();
    return nullptr;
}

bool UiSystem::isPointerOverUi() const { return raycast(world_.input().mousePosition()) != nullptr; }

bool isPointerOverUi(const World& world) {
    auto* ui = UiSystem::of(world);
    return ui && ui->isPointerOverUi();
}

Object* handlerObject(Object* hit) {
    for (Object* o = hit; o; o = o->parent()) {
        for (auto& c : o->components())
            if (!c->destroying() && dynamic_cast<PointerHandler*>(c.get())) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiSystem::send(Object* target, void (PointerHandler::*moment)(const PointerEvent&),
                    const PointerEvent& e) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    PointerEvent event = e;
    event.target = target;
    for (auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            (dynamic_cast<PointerHandler*>(c)->*moment)(event);
}

void UiSystem::routePointer() {
    const Input& in = world_.input();
    // Only a press on an element cares what lies under the finger between its press and release
    // (a button's pressed look): a finger that pressed on the world, or none at all, spares the
    // walk every frame it steers.
    if (!in.mouseButtonDown(0) && !in.mouseButtonUp(0) && !pressed_) return;
    glm::vec2 p = in.mousePosition();
    Object* hit = raycast(p);
    Object* target = handlerObject(hit);
    PointerEvent e{p, in.mouseDelta(), pressPosition_, nullptr};
    if (hovered_.get() != target) {
        send(hovered_.get(), &PointerHandler::onPointerExit, e);
        hovered_ = target;
        send(target, &PointerHandler::onPointerEnter, e);
    }
    if (in.mouseButtonDown(0)) {
        // A press on an element selects it; a press on nothing clears the selection.
        pressPosition_ = e.pressPosition = p;
        selected_ = target ? target : hit;
        pressed_ = target;
        send(target, &PointerHandler::onPointerDown, e);
    } else if (pressed_ && in.mouseButton(0) && in.mouseDelta() != glm::vec2(0)) {
        send(pressed_.get(), &PointerHandler::onPointerDrag, e);
    }
    if (in.mouseButtonUp(0) && pressed_) {
        Object* was = pressed_.get();
        pressed_ = nullptr;
        send(was, &PointerHandler::onPointerUp, e);
        if (target == was) send(was, &PointerHandler::onPointerClick, e);
    }
}

void UiSystem::applyLayout() {
    // Outer groups first, so inner ones see their final rects. Each depth is walked once, not at
    // every comparison of the sort.
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (LayoutGroup* g : world_.findObjectsOfType<LayoutGroup>())
        groups.emplace_back(depthOf(g->object()), g);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : groups) g->apply();
}

void UiSystem::prepare(const Object& root) {
    if (FontAtlas* a = atlas()) prepareTree(root, *a);
}

bool UiSystem::ensureDrawer() {
    if (!drawerTried_) {
        drawerTried_ = true;
        render::Renderer* r = renderer();  // the interface draws on the renderer's GL queue
        // On the renderer's queue the build is queued like the renderer's own: the first frame's
        // interface is laid out here while the GL thread still builds and draws the world.
        if (FontAtlas* a = atlas())
            drawer_ =
                r ? UiDrawer::createQueued(*a, r->queue(), r->programs()) : UiDrawer::create(*a, nullptr);
    }
    if (!drawer_) return false;
    // In id order, so the drawer's ids match ours. Its texture is the picture from now on.
    for (std::shared_ptr<const render::Image>& picture : toUpload_) drawer_->addSprite(std::move(picture));
    toUpload_ = {};
    return true;
}

render::Renderer* UiSystem::renderer() const {
    if (settings_.renderer) return settings_.renderer;
    auto* drawing = world_.service<render::RenderSystem>();
    return drawing && drawing->attached() ? &drawing->renderer() : nullptr;  // none before the window
}

void UiSystem::drawLabels() {
    render::Renderer* r = renderer();
    if (!r) return;
    auto labels = world_.findObjectsOfType<WorldLabel>();
    if (labels.empty()) return;
    drawer_->begin(r->viewProjection(), true);
    glm::quat facing = r->camera().rotation;
    for (WorldLabel* label : labels) {
        prefetch(*label);
        prefetch(label->object());
    }
    for (WorldLabel* label : labels) label->paint(*drawer_, facing);
    drawer_->end();
}

void UiSystem::draw() {
    if (!ensureDrawer()) return;
    drawLabels();
    glm::vec2 size{Input::kScreenWidth, world_.input().screenHeight()};
    drawer_->begin(glm::ortho(0.0f, size.x, 0.0f, size.y, -1000.0f, 1000.0f), false);
    std::vector<Graphic*> scratch;
    for (Object* root : rootCanvases())
        walkTree(*root, {}, {}, true, scratch,
                 [&](Object&, const ElementFrame& f, const PaintState& s, bool,
                     std::span<Graphic* const> graphics) {
                     for (Graphic* g : graphics) g->paint(*drawer_, f, s);
                 });
    drawer_->end();
    lastDrawCalls_ = drawer_->drawCalls();
}

}  // namespace engine::ui
