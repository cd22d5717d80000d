// The gallery's strip of the interface motions: one row per motion, six frames of it side by side,
// from its start (left) to its end (right). Each frame is its own copy of the motion, set to last
// so long that the one picture, taken a second after the page opens, catches it at that share of
// its way: the copy in column k runs for kPictureAt × 5 / k seconds. A second page holds the
// panels' own motions: the slide of a panel tween, the win panel's bounce and float, and the
// home buttons' swing-in.

#include <fmt/format.h>

#include <functional>
#include <glm/gtc/constants.hpp>
#include <span>

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/ui/graphic.h"
#include "gallery.h"
#include "game/shell/motion/attention_animations.h"
#include "game/shell/motion/panel_tweens.h"
#include "game/shell/motion/transitions.h"
#include "game/shell/motion/win_panel_elements_animator.h"

namespace gallery {

namespace eui = engine::ui;
namespace cui = content::ui;
namespace palette = content::palette;
using engine::Object;
using engine::World;

namespace {

constexpr int kPageFrames = 59;     ///< the picture follows one more frame
constexpr float kPictureAt = 1.0f;  ///< seconds after the page opens
constexpr int kColumns = 6;         ///< shares 0, 0.2, ... 1 of the way
constexpr float kRowHeight = 160, kTop = 160, kFirstColumn = 283, kColumnStep = 143;

/// Seconds a copy lasts so that the picture shows it at share `k / (kColumns - 1)` of its way.
float lengthFor(int k) { return k == 0 ? 1e6f : kPictureAt * float(kColumns - 1) / float(k); }

/// Puts one copy of a motion on `tile`, a tile inside `cell`, lasting `seconds`.
using Motion = std::function<void(World&, Object& cell, Object& tile, float seconds)>;

struct Row {
    const char* name;
    Motion motion;
};

eui::Image& tile(World& w, Object& cell) {
    auto& face = cui::element(w, "Tile", cell, {0.5f, 0.5f}, {88, 88}).addComponent<eui::Image>();
    face.object().getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    face.color = palette::Blue.top;
    face.colorBottom = palette::Blue.bottom;
    face.lipHeight = 10;
    face.lipColor = palette::Blue.lip;
    face.cornerRadius = 26;
    cui::label(w, "Seven", face.object(), {0.5f, 0.5f}, {0, 4}, {88, 88}, "7", 66).outlineWidth = 6;
    return face;
}

template <class T>
T& once(Object& o, float seconds) {
    auto& t = o.addComponent<T>();
    t.duration = seconds;
    t.oneTime = false;
    return t;
}

const Row kRows[] = {
    {"ALPHA",
     [](World& w, Object& cell, Object& t, float s) {
         // The whole tile fades through a group of its own.
         Object& fade = cui::element(w, "Fade", cell, {0.5f, 0.5f}, {88, 88});
         fade.addComponent<eui::CanvasGroup>();
         t.setParent(&fade, false);
         once<game::TransitionAlpha>(fade, s);
     }},
    {"COLOR",
     [](World&, Object&, Object& t, float s) {
         t.getComponent<eui::Image>()->colorBottom.reset();
         auto& c = once<game::TransitionColor>(t, s);
         c.from = palette::Blue.top;
         c.to = palette::Pink.top;
     }},
    {"JELLY",
     [](World&, Object&, Object& t, float s) {
         auto& j = once<game::TransitionJelly>(t, s);
         j.from = glm::vec3(0.3f);
         j.easing = game::EaseType::OutElastic;
     }},
    {"MOVE",
     [](World&, Object&, Object& t, float s) {
         auto& m = once<game::TransitionMove>(t, s);
         m.from = {0, 40};
         m.to = {0, -40};
         m.easing = game::EaseType::OutBounce;
     }},
    {"MARKERS",
     [](World& w, Object& cell, Object& t, float s) {
         auto& m = t.addComponent<game::TransitionMoveCUSTOM>();
         m._from = &cui::element(w, "From", cell, {0.5f, 0.5f}, {2, 2}, {-30, -40});
         m._to = &cui::element(w, "To", cell, {0.5f, 0.5f}, {2, 2}, {30, 40});
         m.duration = s;
         m.easing = game::EaseType::InOutQuad;
         m.oneTime = false;
     }},
    {"ROTATE",
     [](World&, Object&, Object& t, float s) {
         auto& r = once<game::TransitionRotate>(t, s);
         r.to = -180;
         r.easing = game::EaseType::InOutBack;
     }},
    {"SCALE",
     [](World&, Object&, Object& t, float s) {
         auto& c = once<game::TransitionScale>(t, s);
         c.from = glm::vec3(0.0f);
         c.easing = game::EaseType::OutBack;
     }},
    {"POP",
     [](World&, Object&, Object& t, float s) {
         auto& p = t.addComponent<game::TweenScaling>();
         p._fromSize = glm::vec3(0.7f);
         p.speed = s;
         p.openEasingType = engine::tween::Ease::OutBack;
         t.transform().setLocalScale(p._fromSize);
     }},
    {"PUNCH",
     [](World&, Object&, Object& t, float s) {
         auto& p = t.addComponent<game::TweenRotation>();
         p._toRotation = {0, 0, 50};
         p.speed = s;
         p.vibrato = 3;
         p.elasticity = 0.6f;
     }},
    {"SHAKE",
     [](World&, Object&, Object& t, float s) {
         auto& k = t.addComponent<game::IconShakeAnimation>();
         k.animationTime = s / 3;  // a wobble is three legs
         k.shakeAngle = 20;
     }},
    {"PULSE",
     [](World&, Object& cell, Object& t, float s) {
         auto& p = cell.addComponent<game::TweenAnimation>();
         p.playBtn = &t;
         p.scaleAmount = 1.3f;
         p.pulseTime = s;
     }},
};

/// Adds T to `o` while it is hidden, so that `setUp` has filled its fields when it first acts.
template <class T>
void addHidden(Object& o, const std::function<void(T&)>& setUp) {
    o.setActive(false);
    setUp(o.addComponent<T>());
    o.setActive(true);
}

/// Runs `call` a few frames into the page, once the cells stand where the layout puts them.
struct AfterLayout : engine::Component {
    static constexpr int kFrames = 2;
    std::function<void()> call;
    int frames = 0;
    void onFrame() override {
        if (++frames != kFrames || !call) return;
        call();
        call = nullptr;
    }
};

const Row kPanelRows[] = {
    {"SLIDE",
     [](World& w, Object& cell, Object& t, float s) {
         // A panel tween slides to the centre of the object named "Canvas": for this copy, the
         // cell. It starts once the cell is laid out, and is as much shorter as it starts later.
         const float late = float(AfterLayout::kFrames) / 60.0f;
         cell.addComponent<AfterLayout>().call = [&w, &cell, &t,
                                                  length = s * (kPictureAt - late) / kPictureAt] {
             Object* page = w.find("Canvas");
             if (page) page->setName("Page");
             cell.setName("Canvas");
             addHidden<game::TweenPosition>(t, [length](game::TweenPosition& p) {
                 p.speed = length;
                 p.openEasingType = engine::tween::Ease::OutCubic;
                 p.transitionInType = game::TweenPosition::TransitionType::SlideFromLeft;
             });
             cell.setName("Cell");
             if (page) page->setName("Canvas");
         };
     }},
    {"BOUNCE",
     [](World&, Object& cell, Object& t, float s) {
         // The win panel's title: it grows past its size, then settles in 0.2 s.
         addHidden<game::WinPanelElementsAnimator>(cell, [&t, s](game::WinPanelElementsAnimator& a) {
             a.levelCompletedText = t.getComponent<eui::RectTransform>();
             a.bounceDuration = std::max(s - 0.2f, 0.01f);
         });
     }},
    {"FLOAT",
     [](World&, Object& cell, Object& t, float s) {
         // The win panel's buttons: one wave up and down over the copy's length.
         addHidden<game::WinPanelElementsAnimator>(cell, [&t, s](game::WinPanelElementsAnimator& a) {
             a.yellowButton = t.getComponent<eui::RectTransform>();
             a.floatAmplitude = 30;
             a.floatSpeed = glm::two_pi<float>() / s;
         });
     }},
    {"SWING",
     [](World&, Object&, Object& t, float s) {
         // A home button swings in from edge-on; its turn has a fixed length, so the copy waits
         // until the picture falls at its share of the way.
         const float share = kPictureAt / s;
         addHidden<game::rotationEnable>(t, [share](game::rotationEnable& r) {
             r.startdelay =
                 kPictureAt - share * game::rotationEnable::kTurnSeconds + (share < 0.01f ? 0.05f : 0);
         });
     }},
};

/// Places by the centre: the labels and cells of the strip line up on their columns and rows.
void centred(Object& o) { o.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f}; }
void centred(eui::Text& label) { centred(label.object()); }

void strip(World& w, std::span<const Row> rows) {
    w.createObject("Camera").addComponent<engine::render::Camera>();
    Object& canvas = cui::canvas(w);
    cui::backdrop(w, "Backdrop", canvas).color = palette::Navy;
    for (int k = 0; k < kColumns; ++k)
        centred(cui::label(w, "Share", canvas, {0, 1}, {kFirstColumn + kColumnStep * float(k), -70},
                           {140, 60}, fmt::format("{}%", k * 100 / (kColumns - 1)), 36));
    float y = -kTop;
    for (const Row& row : rows) {
        centred(cui::label(w, row.name, canvas, {0, 1}, {105, y}, {200, 60}, row.name, 34));
        for (int k = 0; k < kColumns; ++k) {
            Object& cell = cui::element(w, "Cell", canvas, {0, 1}, {130, 130},
                                        {kFirstColumn + kColumnStep * float(k), y});
            centred(cell);
            auto& frame = cell.addComponent<eui::Image>();
            frame.color = palette::Frost.withAlpha(0.12f);
            frame.cornerRadius = 20;
            row.motion(w, cell, tile(w, cell).object(), lengthFor(k));
        }
        y -= kRowHeight;
    }
}

}  // namespace

const std::vector<Page>& motionPages() {
    static const std::vector<Page> list = {
        {"motion_strip", [](World& w) { strip(w, kRows); }, kPageFrames},
        {"motion_strip_panels", [](World& w) { strip(w, kPanelRows); }, kPageFrames}};
    return list;
}

}  // namespace gallery
