#pragma once
// The interface's service: walks the canvases, routes the pointer, keeps the selection, applies
// layout groups and draws. Install it once per world, after the renderer's draw hook, so the
// canvas is drawn over the 3D frame:
//   Phase::Pointer  raycast the pointer, send down/up/click/drag/enter/exit, update the selection
//   Phase::Layout   layout groups place their children (rects and 3D objects alike)
//   Phase::Draw     world labels into the 3D frame (depth-tested), then the canvases on top
// Without a renderer (headless tests) everything but drawing runs the same.
// The service owns the glyph atlas, the drawer and the sprites; components hold sprite ids.
// A sprite's pixels stay here only until the drawer has its texture; after that only its size is
// kept, since the picture is never read again.

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/handle.h"
#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine::render {
class Renderer;
}

namespace engine::ui {

struct UiSettings {
    bool draw = true;  ///< false: no GL (headless tests)
    /// The 3D frame's camera, for world labels; none: the world's RenderSystem's renderer.
    render::Renderer* renderer = nullptr;
    std::string fontDir = FontAtlas::defaultFontDir();
};

class UiSystem : public Service {
public:
    /// The world's service, made and installed if it has none yet.
    static UiSystem& install(World& world, const UiSettings& settings = {});
    static UiSystem* of(const World& world) { return world.service<UiSystem>(); }
    ~UiSystem() override;

    /// The element a press selected last; none after a press on nothing.
    Object* selected() const { return selected_.get(); }
    void setSelected(Object* object) { selected_ = object; }
    /// True when the pointer is over a raycast target of a canvas.
    bool isPointerOverUi() const;
    /// The top-most raycast target under a screen point, or null.
    Object* raycast(glm::vec2 screenPoint) const;

    /// Places every active layout group's children now (also done each frame in Phase::Layout).
    void applyLayout();
    /// The canvases, painted now with the current projection (called by the Draw hook).
    void draw();
    /// Lays out the texts of `root` and everything under it, shown or hidden, as their first paint
    /// would: a panel built hidden and prepared at a quiet moment opens without that work.
    void prepare(const Object& root);

    /// Loaded on first use; null when the text font is missing.
    FontAtlas* atlas();
    /// Keeps a picture made by our code for Image::sprite; uploaded when drawing starts, and its
    /// pixels let go of then. Sprites belong to the scene: when it unloads they are freed, and
    /// the next scene's ids start again from 1 (else every reload would keep its pictures).
    /// `pixelsPerUnit`: the picture's pixels per screen unit, as it was painted (a picture painted
    /// for a 540-wide window has 0.5); its native size is its pixels over that.
    SpriteId addSprite(render::Image image, float pixelsPerUnit = 1);
    /// As above, for a picture that others share (one painted once for many panels): it is
    /// uploaded from where it lies, without a copy, and let go of then. The same picture added
    /// again while the scene lasts is the same sprite: one texture however many show it.
    SpriteId addSprite(std::shared_ptr<const render::Image> image, float pixelsPerUnit = 1);
    /// Gives a sprite new pixels of the same size (the next frame of a video); false (logged) for
    /// an unknown sprite or another size.
    bool replaceSprite(SpriteId sprite, render::Image image);
    /// Pixels, also after the upload.
    std::optional<glm::vec2> spriteSize(SpriteId sprite) const;
    /// Screen units: the size the picture was painted to cover (Image::setNativeSize).
    std::optional<glm::vec2> spriteNativeSize(SpriteId sprite) const;
    void setRenderer(render::Renderer* renderer) { settings_.renderer = renderer; }
    /// The renderer whose camera world labels are drawn with, or null (no labels drawn).
    render::Renderer* renderer() const;
    /// The canvas drawer's last frame: GL draw calls.
    int lastDrawCalls() const { return lastDrawCalls_; }
    /// Bytes the drawer keeps between frames for its vertex lists (0 before the first draw).
    size_t keptVertexBytes() const { return drawer_ ? drawer_->keptListBytes() : 0; }

    /// The element the press went to; while held, it hears drags and the release.
    Object* pressed() const { return pressed_.get(); }

private:
    /// The unloading scene's sprites go with it, and the vertex lists sized for its batches.
    void releaseScene();
    UiSystem(World& world, const UiSettings& settings);
    struct Hit {
        Ref<Object> object;
        ElementFrame frame;
    };
    std::vector<Hit> collectTargets() const;
    std::vector<Object*> rootCanvases() const;
    void routePointer();
    void send(Object* target, void (PointerHandler::*moment)(const PointerEvent&), const PointerEvent& e);
    bool ensureDrawer();
    void drawLabels();

    World& world_;
    UiSettings settings_;
    std::vector<int> hooks_;
    std::unique_ptr<FontAtlas> atlas_;
    bool atlasTried_ = false, drawerTried_ = false;
    std::unique_ptr<UiDrawer> drawer_;
    struct SpriteSize {
        glm::ivec2 pixels;
        float pixelsPerUnit;
    };
    std::vector<SpriteSize> spriteSizes_;  // by sprite id - 1
    /// The shared pictures of this scene's sprites, to find one added again.
    std::vector<std::pair<std::weak_ptr<const render::Image>, SpriteId>> sharedSprites_;
    std::vector<std::shared_ptr<const render::Image>>
        toUpload_;  // the sprites added since the drawer last took them
    ListenerId sceneListener_{};
    Ref<Object> selected_, pressed_, hovered_;
    glm::vec2 pressPosition_{0};
    int lastDrawCalls_ = 0;
};

/// What the game asks before treating a tap as its own: is it on the interface?
bool isPointerOverUi(const World& world);
/// The object that handles pointer events for a hit: it or its nearest ancestor with a handler.
Object* handlerObject(Object* hit);

}  // namespace engine::ui
