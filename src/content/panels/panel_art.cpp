#include "content/panels/panel_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>
#include <vector>

#include "content/art/art.h"
#include "content/art/digit_picture.h"
#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/core/workers.h"
#include "engine/core/world.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/ui_system.h"

namespace content {

namespace eui = engine::ui;

float pictureScale(engine::World& w) { return std::min(1.0f, w.input().pixelsPerUnit()); }

int scaledPixels(float pixels, float scale) { return std::max(1, int(std::lround(pixels * scale))); }

eui::SpriteId panelSprite(engine::World& w, engine::render::Image picture) {
    auto* ui = eui::UiSystem::of(w);
    return ui ? ui->addSprite(std::move(picture)) : 0;
}

eui::SpriteId panelSprite(engine::World& w, std::shared_ptr<const engine::render::Image> picture) {
    auto* ui = eui::UiSystem::of(w);
    return ui && picture ? ui->addSprite(std::move(picture)) : 0;
}

namespace {

/// A picture whose painting starts when first asked for (see spriteWhenShown with a start).
struct PaintedWhenAsked {
    std::function<SharedPicture()> start;
    SharedPicture job;
    const SharedPicture& get() {
        if (!job.valid() && start) job = start();
        start = nullptr;
        return job;
    }
};

/// Starts the paintings of its pictures when its object is first shown.
class PaintWhenShown : public engine::Component {
public:
    std::vector<std::shared_ptr<PaintedWhenAsked>> pictures;

protected:
    void onCreate() override {
        for (auto& p : pictures) p->get();
        pictures.clear();
    }
};

/// Hands its picture to the interface at its object's first showing (see spriteWhenShown).
class SpriteWhenShown : public engine::Component {
public:
    engine::Ref<eui::Image> image;
    PictureJob picture;
    SharedPicture shared;
    std::shared_ptr<PaintedWhenAsked> asked;  ///< started now if its panel has not started it
    float scale = 1;                          ///< the picture's pixels per screen unit

protected:
    void onCreate() override {
        if (asked) shared = asked->get();
        asked = nullptr;
        // Moved or shared, not copied: a picture is a megabyte or more, and this is the frame that
        // shows it. The interface holds it from now on: this lets go of it.
        auto* ui = eui::UiSystem::of(world());
        // Shown before start-up's first frame, the picture may still be held back.
        if (!painted(picture) || !painted(shared)) engine::Workers::shared().releaseIdleWork();
        if (ui && image && picture.valid()) image->sprite = addTo(*ui, picture.get());
        if (ui && image && shared.valid()) image->sprite = addTo(*ui, shared.get());
        picture = {};
        shared = {};
    }

private:
    template <class Future>
    static bool painted(const Future& job) {
        return !job.valid() || job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    eui::SpriteId addTo(eui::UiSystem& ui, engine::render::Image painted) {
        return painted.empty() ? 0 : ui.addSprite(std::move(painted), scale);
    }
    eui::SpriteId addTo(eui::UiSystem& ui, std::shared_ptr<const engine::render::Image> painted) {
        return painted && !painted->empty() ? ui.addSprite(std::move(painted), scale) : 0;
    }
};

}  // namespace

PictureJob paintOnWorker(std::function<engine::render::Image()> paint) {
    return engine::Workers::shared().run(std::move(paint));
}

PictureJob paintWhenIdle(std::function<engine::render::Image()> paint) {
    return engine::Workers::shared().runWhenIdle(std::move(paint));
}

void spriteWhenShown(eui::Image& image, PictureJob picture) {
    auto& handOver = image.object().addComponent<SpriteWhenShown>();
    handOver.image = &image;
    handOver.picture = std::move(picture);
    handOver.scale = pictureScale(image.world());
}

void spriteWhenShown(eui::Image& image, SharedPicture picture) {
    auto& handOver = image.object().addComponent<SpriteWhenShown>();
    handOver.image = &image;
    handOver.shared = std::move(picture);
    handOver.scale = pictureScale(image.world());
}

void spriteWhenShown(eui::Image& image, std::function<SharedPicture()> start, engine::Object& startWith) {
    auto asked = std::make_shared<PaintedWhenAsked>();
    asked->start = std::move(start);
    auto* starter = startWith.getComponent<PaintWhenShown>();
    if (!starter) starter = &startWith.addComponent<PaintWhenShown>();
    starter->pictures.push_back(asked);
    auto& handOver = image.object().addComponent<SpriteWhenShown>();
    handOver.image = &image;
    handOver.asked = std::move(asked);
    handOver.scale = pictureScale(image.world());
}

SharedPicture sharedWhenIdle(std::function<engine::render::Image()> paint) {
    return engine::Workers::shared()
        .runWhenIdle(
            [paint = std::move(paint)] { return std::make_shared<const engine::render::Image>(paint()); })
        .share();
}

engine::render::Image raysPicture(int side, int rays) {
    engine::render::Image img{side, side, std::vector<uint8_t>(std::size_t(side * side * 4), 0)};
    const float half = float(side) * 0.5f;
    auto put = [&](int x, int y, uint8_t alpha) {
        uint8_t* p = &img.rgba[std::size_t(y * side + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = alpha;
    };
    // The rays are mirror-symmetric top to bottom, and left to right when their count is even:
    // only the top half (its left quarter) is worked out, and copied into the rest.
    const bool mirrorX = rays % 2 == 0;
    const int rows = (side + 1) / 2, cols = mirrorX ? rows : side;
    for (int y = 0; y < rows; ++y) {
        const float dy = float(y) + 0.5f - half;
        for (int x = 0; x < cols; ++x) {
            float dx = float(x) + 0.5f - half;
            float r = std::sqrt(dx * dx + dy * dy) / half;
            if (r > 1.0f) continue;
            // Every other wedge lit, with a soft edge a pixel or two wide.
            float turns = (std::atan2(dy, dx) / glm::two_pi<float>() + 0.5f) * float(rays);
            float edge = std::abs(std::fmod(turns, 1.0f) - 0.5f) * 2.0f;  // 0 mid-wedge .. 1 at borders
            float lit = std::clamp((0.5f - edge) * 12.0f + 0.5f, 0.0f, 1.0f);
            float fade = std::clamp((1.0f - r) * 2.5f, 0.0f, 1.0f) * std::clamp(r * 6.0f, 0.0f, 1.0f);
            auto alpha = uint8_t(lit * fade * 0.22f * 255.0f);
            put(x, y, alpha);
            put(x, side - 1 - y, alpha);
            if (mirrorX) {
                put(side - 1 - x, y, alpha);
                put(side - 1 - x, side - 1 - y, alpha);
            }
        }
    }
    return img;
}

namespace {

/// The picture of `key`, started by `start` (called under the cache's lock) if it is not known yet.
SharedPicture cached(const std::string& key, const std::function<SharedPicture()>& start) {
    // Never destroyed, and each job paints from what its own closure holds: a job still running as
    // the process ends touches nothing that the exit tears down.
    static auto* guard = new std::mutex;
    static auto* painted = new std::map<std::string, SharedPicture>;
    std::lock_guard lock(*guard);
    auto found = painted->find(key);
    if (found == painted->end()) found = painted->emplace(key, start()).first;
    return found->second;
}

}  // namespace

SharedPicture paintedOnce(const std::string& key, std::function<engine::render::Image()> paint) {
    return cached(key, [&paint] { return sharedWhenIdle(std::move(paint)); });
}

SharedPicture panelRays(float scale) {
    const int side = scaledPixels(512, scale);
    return paintedOnce(fmt::format("rays|{}", side), [side] { return raysPicture(side); });
}

SharedPicture panelPodium(glm::vec2 size, float scale) {
    const int width = scaledPixels(size.x, scale), height = scaledPixels(size.y, scale);
    return paintedOnce(fmt::format("podium|{}x{}", width, height),
                       [width, height] { return podiumPicture(width, height); });
}

SharedPicture digitSampleJob(const std::string& text, const engine::render::GlyphSkin& skin, glm::vec2 size,
                             float scale) {
    const int width = scaledPixels(size.x, scale), height = scaledPixels(size.y, scale);
    const std::string key = fmt::format("digits|{}|{}|{}x{}", text, skin.name, width, height);
    // The job paints from its own copy of the meshes, made only for a picture not painted yet.
    return cached(key, [&] {
        const auto& glyphs = Art::get().glyphs();
        std::vector<engine::render::GlyphMesh> row;
        if (glyphs) row = digitRow(*glyphs, std::u32string(text.begin(), text.end()));
        return sharedWhenIdle(
            [row = std::move(row), skin, width, height] { return digitPicture(row, skin, width, height); });
    });
}

namespace {

/// Inside an ellipse centred at (cx, cy) with half axes (rx, ry): <= 1.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

}  // namespace

engine::render::Image podiumPicture(int width, int height) {
    engine::render::Image img{width, height, std::vector<uint8_t>(std::size_t(width * height * 4), 0)};
    const float w = float(width), h = float(height), rx = w * 0.5f - 2, ry = h * 0.3f;
    const glm::vec4 goldTop = palette::Gold.top, goldFoot = palette::Gold.bottom, whiteTop = palette::White,
                    whiteFoot = palette::PodiumTopFoot, rim = palette::Gold.lip;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            float x = float(px) + 0.5f, y = float(py) + 0.5f, t = y / h;
            glm::vec4 c(0);
            // The gold drum: the lower ellipse and the band up to the top one.
            bool drum = ellipse(x, y, w * 0.5f, h - ry - 2, rx, ry) <= 1 ||
                        (y > ry + 2 && y < h - ry - 2 && std::abs(x - w * 0.5f) < rx);
            if (drum) c = glm::mix(goldTop, goldFoot, t);
            if (ellipse(x, y, w * 0.5f, h - ry - 2, rx, ry) > 0.97f && drum && y > h * 0.6f) c = rim;
            if (ellipse(x, y, w * 0.5f, ry + 2, rx * 0.95f, ry * 0.92f) <= 1)
                c = glm::mix(whiteTop, whiteFoot, std::clamp((y - 2) / (2 * ry), 0.0f, 1.0f));
            uint8_t* p = &img.rgba[std::size_t(py * width + px) * 4];
            for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return img;
}

namespace {

/// Distance from p to the segment a-b.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

/// Signed distance to a closed polygon: negative inside (even-odd rule).
float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& corners) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        glm::vec2 a = corners[j], b = corners[i];
        d = std::min(d, segmentDistance(p, a, b));
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

engine::render::Image swipeArrowPicture(int width, int height) {
    engine::render::Image img{width, height, std::vector<uint8_t>(std::size_t(width * height * 4), 0)};
    const float w = float(width), h = float(height);
    const float outline = h * 0.09f, round = h * 0.05f, inset = outline + round + 1;
    // Half the length, the heads' length and half height, the shaft's half thickness (pixels).
    const float l = w * 0.5f - inset, head = h * 0.42f, a = h * 0.5f - inset, t = h * 0.11f;
    const std::vector<glm::vec2> corners{{-l, 0},         {-l + head, a}, {-l + head, t}, {l - head, t},
                                         {l - head, a},   {l, 0},         {l - head, -a}, {l - head, -t},
                                         {-l + head, -t}, {-l + head, -a}};
    const glm::vec4 top = palette::White, foot = palette::Frost, ink = palette::Navy;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            glm::vec2 p(float(px) + 0.5f - w * 0.5f, h * 0.5f - (float(py) + 0.5f));
            float d = polygonDistance(p, corners) - round;
            float face = std::clamp(0.5f - d, 0.0f, 1.0f);               // 1 inside the white
            float cover = std::clamp(0.5f - (d - outline), 0.0f, 1.0f);  // 1 inside the outline
            if (cover <= 0) continue;
            // The face darkens towards its foot; a light band along the shaft's top.
            float down = std::clamp((a - p.y) / (2 * a), 0.0f, 1.0f);
            glm::vec4 fill = glm::mix(top, foot, down * down);
            glm::vec4 c = glm::mix(ink, fill, face);
            uint8_t* q = &img.rgba[std::size_t(py * width + px) * 4];
            for (int k = 0; k < 3; ++k) q[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            q[3] = uint8_t(cover * 255.0f + 0.5f);
        }
    return img;
}

engine::render::Image starPicture(int side, bool lit) {
    engine::render::Image img{side, side, std::vector<uint8_t>(std::size_t(side * side * 4), 0)};
    const float half = float(side) * 0.5f, outline = half * 0.11f, round = half * 0.06f;
    const float outer = half - outline - round - 1, inner = outer * 0.5f;
    std::vector<glm::vec2> corners;
    for (int k = 0; k < 10; ++k) {
        float a = glm::half_pi<float>() + float(k) * glm::pi<float>() / 5.0f;
        float r = k % 2 == 0 ? outer : inner;
        corners.push_back({std::cos(a) * r, std::sin(a) * r - half * 0.04f});
    }
    const palette::Face gold = lit ? palette::BulletGold : palette::StarSlate;
    const glm::vec4 rim = lit ? palette::Gold.lip : palette::StarSlate.lip, shine = palette::White;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            glm::vec2 p(float(px) + 0.5f - half, half - (float(py) + 0.5f));
            float d = polygonDistance(p, corners) - round;
            float cover = std::clamp(0.5f - (d - outline), 0.0f, 1.0f);
            if (cover <= 0) continue;
            float face = std::clamp(0.5f - d, 0.0f, 1.0f);
            float down = std::clamp((outer - p.y) / (2 * outer), 0.0f, 1.0f);
            glm::vec4 fill = glm::mix(glm::vec4(gold.top), glm::vec4(gold.bottom), down);
            // A soft light on the upper left point side, and a darker inner edge.
            float light =
                std::clamp(1.0f - glm::length(p - glm::vec2(-outer * 0.25f, outer * 0.3f)) / (outer * 0.45f),
                           0.0f, 1.0f);
            fill = glm::mix(fill, shine, light * 0.45f);
            fill = glm::mix(fill, glm::vec4(gold.bottom),
                            std::clamp(1.0f + d / (outline * 0.8f), 0.0f, 1.0f) * 0.6f);
            glm::vec4 c = glm::mix(rim, fill, face);
            uint8_t* q = &img.rgba[std::size_t(py * side + px) * 4];
            for (int k = 0; k < 3; ++k) q[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            q[3] = uint8_t(cover * 255.0f + 0.5f);
        }
    return img;
}

void MirrorLabel::onLateFrame() {
    auto* label = getComponent<eui::Text>();
    if (label && source && label->text != source->text) label->text = source->text;
}

eui::Text& cashPill(engine::World& w, engine::Object& parent, glm::vec2 at) {
    engine::Object& pill = ui::element(w, "CashPill", parent, {1, 1}, kCashPillSize, at);
    pill.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& face = pill.addComponent<eui::Image>();
    face.color = palette::CashPill.top;
    face.colorBottom = palette::CashPill.bottom;
    face.cornerRadius = kCashPillSize.y * 0.5f;
    face.lipHeight = 6;
    face.lipColor = palette::CashPill.lip;
    face.raycastTarget = false;
    auto& note = ui::label(w, "CashIcon", pill, {0, 0.5f}, {20, 4}, {110, 110},
                           eui::encodeUtf8(eui::icons::Payments), 104);
    note.color = palette::Green.top;
    note.outlineWidth = 8;
    note.object().transform().setLocalEulerAngles({0, 0, 12});
    // Right of the banknote, the amount shrinks to fit as the cash grows.
    return ui::fitWidth(ui::label(w, "TotalCash", pill, {1, 0.5f}, {-20, 2}, {200, 90}, "0", 62));
}

}  // namespace content
