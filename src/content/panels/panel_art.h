#pragma once
// Pieces the panels share: pictures drawn by code (the turning rays behind a showcase) and the
// cash pill of the top bar. Screen units (1080 wide, y up); pictures in pixels, row 0 on top.
//
// Pictures are drawn for a screen 1080 pixels wide, and painted at the pixels they cover on this
// one (pictureScale): a window 540 wide gets a quarter of the pixels, a phone 1080 wide all of
// them. Every painter takes its size in pixels, or the scale; the layouts stay in screen units.
//
// A panel that starts hidden paints its pictures on a worker thread while the scene builds, and
// hands them to the interface when it is first shown (spriteWhenShown): the scene's first frame
// then neither waits for that painting nor uploads those pictures.

#include <functional>
#include <future>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/glyph/glyph_skins.h"
#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

/// The pixels per screen unit that pictures painted by code are painted at on this screen: the
/// window's, never above 1.
float pictureScale(engine::World& w);
/// `pixels` of a picture drawn for a 1080-wide screen, at `scale`; at least 1.
int scaledPixels(float pixels, float scale);
/// Where pixel `pixel` of a picture painted at `scale` falls on the picture as drawn for a
/// 1080-wide screen, in its pixels (the same pixel at scale 1): for painters that work there.
inline float unscaledPixel(int pixel, float scale) { return (float(pixel) + 0.5f) / scale - 0.5f; }

/// The picture as a sprite of the world's interface; 0 (no sprite) in a world without one.
engine::ui::SpriteId panelSprite(engine::World& w, engine::render::Image picture);
engine::ui::SpriteId panelSprite(engine::World& w, std::shared_ptr<const engine::render::Image> picture);

/// A picture being painted on a worker thread, for one image to take.
using PictureJob = std::future<engine::render::Image>;
/// Starts `paint` on a worker thread. It must not touch the world or the interface.
PictureJob paintOnWorker(std::function<engine::render::Image()> paint);
/// As paintOnWorker, for a panel that starts hidden: the workers take it only when no other
/// job waits, so it never holds up the scene's build or first frame.
PictureJob paintWhenIdle(std::function<engine::render::Image()> paint);
/// A picture painted once for every panel that shows it (each scene load builds its panels
/// again): the panels share its pixels, which go to the interface without a copy.
using SharedPicture = std::shared_future<std::shared_ptr<const engine::render::Image>>;
/// Gives `image` the picture as its sprite once its object is first shown, before that frame is
/// drawn, and waits for the painting then if it is not done yet. The picture is painted at
/// pictureScale (its native size is the screen units it was painted for).
void spriteWhenShown(engine::ui::Image& image, PictureJob picture);
void spriteWhenShown(engine::ui::Image& image, SharedPicture picture);
/// As spriteWhenShown, for a picture that is not painted ahead with the scene: its painting
/// (`start`) begins when `startWith` (the panel that holds the image) is first shown, or the
/// image itself, whichever comes first. For pictures of a hidden panel that only some of its
/// openings show (one sample of many).
void spriteWhenShown(engine::ui::Image& image, std::function<SharedPicture()> start,
                     engine::Object& startWith);
/// As paintWhenIdle, for a picture that panels share.
SharedPicture sharedWhenIdle(std::function<engine::render::Image()> paint);
/// As sharedWhenIdle, painted once per process for each `key` (which names the picture and its
/// pixel size): every later load of a scene shares it.
SharedPicture paintedOnce(const std::string& key, std::function<engine::render::Image()> paint);

/// Soft white rays from the centre, fading outwards, on clear: turned behind prizes and samples.
engine::render::Image raysPicture(int side = 512, int rays = 12);
/// The rays as the panels show them at `scale` (pictureScale), painted once per process for all
/// of them (when the workers are idle).
SharedPicture panelRays(float scale);

/// A round stage seen from above: a white top on a gold rim, as ellipses.
engine::render::Image podiumPicture(int width = 760, int height = 260);
/// The podium as the panels show it, `size` screen units at `scale` (pictureScale), painted once
/// per process for each size (when the workers are idle).
SharedPicture panelPodium(glm::vec2 size, float scale);

/// The start hint's double-headed arrow: a white shaft and heads with rounded corners, a pale
/// foot and a thick navy outline, on clear.
engine::render::Image swipeArrowPicture(int width = 640, int height = 120);

/// A prize star: five rounded points in the bullets' gold, a light top, a thick amber outline,
/// on clear. Unlit, the same star in pale slate: the empty place of a rating star.
engine::render::Image starPicture(int side = 256, bool lit = true);

/// `text` in 3D digits of `skin` (content/art/digit_picture.h) to cover `size` screen units at
/// `scale` (pictureScale), painted on a worker when the workers are idle, once per process; a clear
/// picture when the digit font is missing.
SharedPicture digitSampleJob(const std::string& text, const engine::render::GlyphSkin& skin, glm::vec2 size,
                             float scale);

/// The navy cash pill with its banknote, centred `at` from the parent's top right corner;
/// returns its amount label.
engine::ui::Text& cashPill(engine::World& w, engine::Object& parent, glm::vec2 at);

/// Shows the same text as `source` each frame: a second cash pill over a panel's backdrop.
class MirrorLabel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> source;

protected:
    void onLateFrame() override;
};

/// The pill's size, screen units.
inline constexpr glm::vec2 kCashPillSize{340, 100};

}  // namespace content
