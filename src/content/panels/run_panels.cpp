#include "content/panels/run_panels.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/art/palette.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/revive_panel.h"
#include "content/panels/ui_build.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/ui_system.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/run/player/player_health.h"
#include "game/services/admob_ad_controller.h"
#include "game/shell/game_manager.h"
#include "game/shell/motion/panel_tweens.h"
#include "game/shell/motion/win_panel_elements_animator.h"

namespace content {
namespace {

namespace eui = engine::ui;
namespace anim = engine::animation;
using engine::Object;
using engine::Ref;
using engine::World;

// --- Pictures drawn by code ---

void put(engine::render::Image& img, int x, int y, glm::vec4 c) {
    auto* p = &img.rgba[size_t(y * img.width + x) * 4];
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Inside the classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, with y up.
bool inHeart(float x, float y) {
    float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

/// A chunky heart: a gradient face inside a dark rim, and a shine in the full one.
engine::render::Image heartPicture(bool full) {
    engine::render::Image img{128, 116, std::vector<uint8_t>(128 * 116 * 4, 0)};
    const palette::Face& look = full ? palette::FullHeart : palette::EmptyHeart;
    const glm::vec4 top = look.top, bottom = look.bottom, rim = look.lip;
    for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px) {
            float x = (float(px) - 64.0f) / 52.0f, y = (58.0f - float(py)) / 48.0f + 0.15f;
            if (!inHeart(x, y)) continue;
            float t = float(py) / float(img.height);
            glm::vec4 c = inHeart(x / 0.84f, (y - 0.03f) / 0.84f) ? glm::mix(top, bottom, t) : rim;
            float sx = x + 0.45f, sy = y - 0.45f;  // shine, top left
            if (full && sx * sx / 0.05f + sy * sy / 0.02f < 1.0f) c = glm::vec4(1, 1, 1, 1);
            put(img, px, py, c);
        }
    return img;
}

/// Zone of the gauge under a needle at `degrees` from upright (positive to the left): the same
/// borders the needle's clip reports its events at.
int zoneAt(float degrees) {
    float a = std::abs(degrees);
    return a < 16.0f ? 4 : a < 48.0f ? 3 : 2;
}

/// The half-disc gauge: x2 blue, x3 orange and x4 green zones on a ring, a navy centre; painted
/// at `scale` (pictureScale).
engine::render::Image gaugePicture(float scale) {
    const int w = scaledPixels(640, scale), h = scaledPixels(340, scale);
    const float cx = 320, cy = 325, outer = 300, inner = 140, rim = 10;
    engine::render::Image img{w, h, std::vector<uint8_t>(size_t(w * h * 4), 0)};
    struct Ramp {
        glm::vec4 dark, light;
    };
    const glm::vec4 navy = palette::Navy;
    const Ramp x2{palette::Blue.bottom, palette::Blue.top}, x3{palette::Gold.bottom, palette::Gold.top},
        x4{palette::Green.bottom, palette::Green.top};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float dx = unscaledPixel(px, scale) - cx, dy = cy - unscaledPixel(py, scale);
            float r = std::sqrt(dx * dx + dy * dy);
            if (dy < -12 || r > outer + rim) continue;
            float deg = glm::degrees(std::atan2(-dx, std::max(dy, 0.0f)));
            glm::vec4 c = navy;
            bool border = std::abs(std::abs(deg) - 16.0f) < 1.1f || std::abs(std::abs(deg) - 48.0f) < 1.0f;
            if (r > inner && r < outer && dy > 0 && !border) {
                int zone = zoneAt(deg);
                const Ramp& ramp = zone == 4 ? x4 : zone == 3 ? x3 : x2;
                c = glm::mix(ramp.dark, ramp.light, (r - inner) / (outer - inner));
            }
            put(img, px, py, c);
        }
    return img;
}

/// The gauge's needle, tip up: a white blade tapering from its foot, a grey flank for depth;
/// painted at `scale`.
engine::render::Image needlePicture(float scale) {
    const int w = scaledPixels(40, scale), h = scaledPixels(250, scale);
    const float width = 40, height = 250;
    engine::render::Image img{w, h, std::vector<uint8_t>(size_t(w * h * 4), 0)};
    const glm::vec4 edge = palette::Navy, flank = palette::Steel, face = palette::White;
    for (int py = 0; py < h; ++py) {
        float t =
            std::clamp(unscaledPixel(py, scale) / (height - 1), 0.0f, 1.0f);  // 0 at the tip, 1 at the foot
        float half = 3.0f + t * 15.0f;
        for (int px = 0; px < w; ++px) {
            float dx = unscaledPixel(px, scale) + 0.5f - width * 0.5f;
            if (std::abs(dx) > half) continue;
            bool rim = std::abs(dx) > half - 2.5f;
            put(img, px, py, rim ? edge : dx > 0 ? flank : face);
        }
    }
    return img;
}

eui::Image& spriteImage(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 at, eui::SpriteId id) {
    auto& image = ui::element(w, name, parent, anchor, size, at).addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Sprite;
    image.sprite = id;
    image.raycastTarget = false;
    return image;
}

eui::Text& iconLabel(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 at,
                     char32_t icon, float size, glm::vec4 color) {
    auto& t = ui::label(w, name, parent, anchor, at, {size * 1.2f, size * 1.2f}, eui::encodeUtf8(icon), size);
    t.color = color;
    return t;
}

/// Shows its object's subtree only while the run is on: the hearts share the home screen's top
/// left corner with the settings button. It fades rather than hides, so it keeps running.
struct RunOnlyHud : engine::Component {
    eui::CanvasGroup* group = nullptr;
    void onFrame() override {
        auto* hub = game::GameManager::Instance.get();
        bool running = hub && hub->IsPlayerRun;
        group->alpha = running ? 1.0f : 0.0f;
        group->blocksRaycasts = running;
    }
};

}  // namespace

Object& buildHeartsHud(World& w, Object& canvas, game::PlayerHealth& health, int count) {
    Object& hud = ui::element(w, "Hearts", canvas, {0, 1}, {float(count) * 104.0f, 110}, {24, -60});
    hud.getComponent<eui::RectTransform>()->pivot = {0, 1};
    auto& group = hud.addComponent<eui::CanvasGroup>();
    group.alpha = 0;
    hud.addComponent<RunOnlyHud>().group = &group;
    health.fullHeart = panelSprite(w, heartPicture(true));
    health.emptyHeart = panelSprite(w, heartPicture(false));
    health.hearts.clear();
    for (int i = 0; i < count; ++i) {
        auto& heart = spriteImage(w, "Heart", hud, {0, 0.5f}, {96, 88}, {52.0f + float(i) * 104.0f, 0},
                                  health.fullHeart);
        heart.object().getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
        health.hearts.emplace_back(&heart);
    }
    return hud;
}

Object& buildRestartPanel(World& w, Object& canvas, game::PlayerHealth& health) {
    Object& panel = ui::fullScreen(w, "RestartPanel", canvas);
    // Deeper than the usual dim: the bright hazard stripes that ended the run step back.
    auto& dim = ui::backdrop(w, "Backdrop", panel);
    dim.color = palette::Navy.withAlpha(0.8f);
    // It drops in from above and its slide ends at the screen's centre; the card rides 300 units
    // above that, so the medium rectangle under it leaves the restart button free.
    Object& slide = ui::element(w, "Slide", panel, {0.5f, 0.5f}, {860, 760});
    auto& card =
        ui::titledCard(w, slide,
                       {.at = {0, 300}, .ribbon = palette::Pink, .title = "OUT OF HEARTS", .titleFont = 88})
            .card;
    auto& drop = slide.addComponent<game::TweenPosition>();
    drop.speed = 0.45f;
    drop.close_Speed = 0.3f;
    drop.openEasingType = engine::tween::Ease::OutBack;
    drop.closeEasingType = engine::tween::Ease::InBack;
    drop.transitionInType = game::TweenPosition::TransitionType::SlideFromTop;
    drop.transitionOutType = game::TweenPosition::TransitionTypeOut::SlideOutToBottom;
    motion::exitBy(drop);  // the restart slides it out before the reload
    // The hearts as the run's row shows them when they are gone.
    eui::SpriteId empty = health.emptyHeart ? health.emptyHeart : panelSprite(w, heartPicture(false));
    for (int i = 0; i < 3; ++i)
        spriteImage(w, "EmptyHeart", card.object(), {0.5f, 0.5f}, {176, 160}, {float(i - 1) * 200.0f, 60},
                    empty)
            .object()
            .getComponent<eui::RectTransform>()
            ->pivot = {0.5f, 0.5f};
    auto& hint =
        ui::label(w, "Hint", card.object(), {0.5f, 0.5f}, {0, -90}, {760, 70}, "TRY THE LEVEL AGAIN", 50);
    hint.color = palette::Slate;
    hint.outlineWidth = 0;
    auto& button = ui::button(w, "RestartButton", card.object(), {0.5f, 0}, {0, 140}, {560, 170},
                              eui::ButtonColor::Green, "RESTART");
    button.icon = eui::icons::Refresh;
    auto& control = panel.addComponent<game::RestartPanelControl>();
    control.RestartPanel = &panel;
    control.RestartButton = &button;
    Ref<game::RestartPanelControl> self(control);
    button.onClick.bind([self] {
        if (self) self->OnRestartButtonClicked();
    });
    health.RestartPanel = &panel;
    health.restartButton = &button;
    // Out of hearts the player reads a moment before going on: the medium rectangle shows below.
    panel.addComponent<game::MrecAdsCaller>();
    panel.setActive(false);
    return panel;
}

Object& buildCashCounter(World& w, Object& canvas, game::GameManager& hub) {
    // The same pill as the home screen's, in the same corner.
    auto& amount = cashPill(w, canvas, {-200, -100});
    hub.TotalCash = &amount;
    return *amount.object().parent();
}

namespace {

/// Seconds into a sweep of `sweep` seconds (in-out quadratic) at which the needle has covered
/// `share` of its travel: the inverse of the easing, so the events fire where the zones meet.
float easedTime(float share, float sweep) {
    float u = share < 0.5f ? std::sqrt(share / 2.0f) : 1.0f - std::sqrt((1.0f - share) / 2.0f);
    return u * sweep;
}

/// The needle's swing from +80 (left) to -80 degrees and back, with the zone events where it
/// crosses into each zone: x2, x3, x4, x3, x2 and the same on the way back.
anim::Clip needleClip(const std::string& needlePath) {
    const float sweep = 1.2f, travel = 160.0f;
    anim::Clip clip = anim::Clip::build(2 * sweep).looping();
    using E = engine::tween::Ease;
    clip.euler(needlePath,
               {{0, {0, 0, 80}}, {sweep, {0, 0, -80}, E::InOutQuad}, {2 * sweep, {0, 0, 80}, E::InOutQuad}});
    const float borders[] = {48, 16, -16, -48};  // degrees where zones meet
    const char* into[] = {"ThreeX", "FiveX", "ThreeX", "TwoX"};
    clip.event(0, "TwoX");
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 4; ++i) {
            float b = pass == 0 ? borders[i] : -borders[i];
            float share = pass == 0 ? (80.0f - b) / travel : (b + 80.0f) / travel;
            clip.event(float(pass) * sweep + easedTime(share, sweep), into[i]);
        }
    return clip;
}

/// The gauge with its zone labels and the needle; returns the needle.
Object& buildGauge(World& w, Object& card) {
    auto& gauge = spriteImage(w, "Gauge", card, {0.5f, 0.5f}, {640, 340}, {0, -200}, 0);
    spriteWhenShown(gauge, paintWhenIdle([scale = pictureScale(w)] { return gaugePicture(scale); }));
    struct ZoneLabel {
        float degrees;
        const char* text;
    };
    for (ZoneLabel z : {ZoneLabel{69, "x2"}, {32, "x3"}, {0, "x4"}, {-32, "x3"}, {-69, "x2"}}) {
        float a = glm::radians(z.degrees);
        ui::label(w, "Zone", gauge.object(), {0.5f, 0}, {-std::sin(a) * 222.0f, 15.0f + std::cos(a) * 222.0f},
                  {140, 80}, z.text, 58);
    }
    Object& needle = ui::element(w, "Needle", gauge.object(), {0.5f, 0}, {40, 250}, {0, 15});
    needle.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.05f};
    auto& face = needle.addComponent<eui::Image>();
    face.shape = eui::ShapeKind::Sprite;
    face.raycastTarget = false;
    spriteWhenShown(face, paintWhenIdle([scale = pictureScale(w)] { return needlePicture(scale); }));
    auto& hub =
        ui::element(w, "Hub", gauge.object(), {0.5f, 0}, {80, 80}, {0, 15}).addComponent<eui::Image>();
    hub.shape = eui::ShapeKind::Circle;
    hub.color = palette::Gold.top;
    hub.colorBottom = palette::Gold.bottom;
    return needle;
}

/// Paper bits falling over a prize panel, swaying as they go and coming round again from the
/// top; the panel's own clock, so they fall while the game's time stands.
struct ConfettiFall : engine::Component {
    struct Bit {
        Ref<eui::RectTransform> rect;
        float fall, sway, phase, spin;
    };
    std::vector<Bit> bits;
    float clock = 0;
    void onFrame() override {
        float dt = world().time().unscaledDeltaTime();
        clock += dt;
        for (Bit& b : bits) {
            if (!b.rect) continue;
            glm::vec2 at = b.rect->anchoredPosition();
            at.y -= b.fall * dt;
            if (at.y < -1980) at.y += 2100;
            at.x += std::sin(clock * 2.0f + b.phase) * b.sway * dt;
            b.rect->setAnchoredPosition(at);
            glm::vec3 e = b.rect->object().transform().localEulerAngles();
            b.rect->object().transform().setLocalEulerAngles({0, 0, e.z + b.spin * dt});
        }
    }
};

/// Confetti over the whole of `parent`, from its top: bits of the button colours, placed by a
/// fixed pattern so every showing starts alike.
void buildConfetti(World& w, Object& parent) {
    Object& layer = ui::fullScreen(w, "Confetti", parent);
    layer.setSiblingIndex(2);  // over the backdrop and its rays, under the card
    auto& fall = layer.addComponent<ConfettiFall>();
    const palette::Color colors[] = {palette::Gold.top, palette::Pink.top,   palette::Green.top,
                                     palette::Blue.top, palette::Purple.top, palette::White};
    for (int i = 0; i < 36; ++i) {
        // A golden-ratio walk spreads the bits evenly without a random source.
        float u = std::fmod(float(i) * 0.618034f, 1.0f), v = std::fmod(float(i) * 0.381966f + 0.1f, 1.0f);
        glm::vec2 size = i % 3 == 0 ? glm::vec2(16, 16) : glm::vec2(14, 28);
        auto& bit =
            ui::element(w, "Bit", layer, {0, 1}, size, {40 + u * 1000, -v * 1900}).addComponent<eui::Image>();
        bit.color = colors[i % 6];
        bit.cornerRadius = i % 3 == 0 ? 8 : 3;
        bit.raycastTarget = false;
        bit.object().transform().setLocalEulerAngles({0, 0, float(i * 47 % 180)});
        fall.bits.push_back({bit.object().getComponent<eui::RectTransform>(), 90 + 60 * v, 40 + 30 * u,
                             float(i), (i % 2 ? 1 : -1) * (60 + 40 * u)});
    }
}

/// Three prize stars standing behind the top of the title ribbon, the middle one larger and higher.
void buildStars(World& w, Object& card, float above) {
    Object& row = ui::element(w, "Stars", card, {0.5f, 1}, {560, 220}, {0, above});
    row.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    row.setSiblingIndex(0);  // drawn before the ribbon, so it hides their feet
    SharedPicture picture =
        sharedWhenIdle([side = scaledPixels(256, pictureScale(w))] { return starPicture(side); });
    struct Place {
        float x, y, side, tilt;
    };
    int n = 0;
    for (Place p : {Place{-185, -20, 170, 14}, Place{0, 18, 230, 0}, Place{185, -20, 170, -14}}) {
        auto& star =
            spriteImage(w, "Star" + std::to_string(n++), row, {0.5f, 0.5f}, {p.side, p.side}, {p.x, p.y}, 0);
        star.object().transform().setLocalEulerAngles({0, 0, p.tilt});
        spriteWhenShown(star, picture);
    }
}

/// Coins that fly from the middle of the screen to the cash counter each time it is shown.
Object& buildCoinAnim(World& w, Object& canvas) {
    Object& coins = ui::fullScreen(w, "CoinAnim", canvas);
    anim::Clip fly = anim::Clip::build(1.0f);
    for (int i = 0; i < 8; ++i) {
        std::string name = "Coin" + std::to_string(i);
        auto& coin = iconLabel(w, name, coins, {0.5f, 0.5f}, {0, 0}, eui::icons::MonetizationOn, 90,
                               palette::Gold.top);
        coin.raycastTarget = false;
        float a = float(i) * glm::two_pi<float>() / 8.0f, start = 0.08f * float(i);
        glm::vec3 spread{std::cos(a) * 160.0f, std::sin(a) * 160.0f, 0}, target{330, 840, 0};
        fly.position(name, {{0, {0, 0, 0}},
                            {0.25f + start * 0.3f, spread, engine::tween::Ease::OutQuad},
                            {0.75f + start * 0.3f, target, engine::tween::Ease::InQuad}});
        fly.scale(name, {{0, glm::vec3(0.3f)}, {0.25f, glm::vec3(1.0f)}, {0.95f, glm::vec3(0.6f)}});
    }
    auto& animator = coins.addComponent<anim::Animator>();
    animator.restartOnEnable = true;
    animator.addState("Fly", std::move(fly));
    coins.setActive(false);
    return coins;
}

/// The claim button (a rewarded advert: the video mark) showing the multiplied cash, and the
/// way out under it.
void buildClaim(World& w, Object& panel, game::NeedleAnimationEvents& events) {
    auto& claim =
        ui::button(w, "Claim_Btn", panel, {0.5f, 0.5f}, {0, -480}, {760, 200}, eui::ButtonColor::Green, "");
    claim.advert = true;
    ui::label(w, "Claim", claim.object(), {0.5f, 0.5f}, {40, 40}, {300, 90}, "CLAIM x", 72).raycastTarget =
        false;
    events.ValueText = &ui::label(w, "ValueText", claim.object(), {0.5f, 0.5f}, {205, 40}, {80, 90}, "2", 72);
    events.ValueText->raycastTarget = false;
    iconLabel(w, "CashIcon", claim.object(), {0.5f, 0.5f}, {-50, -45}, eui::icons::Payments, 56,
              palette::Green.top)
        .raycastTarget = false;
    events.CashText =
        &ui::fitWidth(ui::label(w, "CashText", claim.object(), {0.5f, 0.5f}, {118, -45}, {236, 70}, "0", 56));
    events.CashText->color = palette::Yellow.top;
    events.CashText->raycastTarget = false;
    Ref<game::NeedleAnimationEvents> self(events);
    claim.onClick.bind([self] {
        if (self) self->StopToGiveReward();
    });
    auto& decline = ui::button(w, "NoThanks_Btn", panel, {0.5f, 0.5f}, {0, -700}, {440, 130},
                               eui::ButtonColor::Grey, "No thanks");
    decline.onClick.bind([self] {
        if (self) self->OnClickNoThanks();
    });
}

}  // namespace

Object& buildNeedlePanel(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::fullScreen(w, "CompletePannel", canvas);
    // A deep backdrop with rays, as a prize screen; it hides the run's level label under it.
    auto& dim = ui::backdrop(w, "Backdrop", panel);
    dim.color = palette::PrizeDimTop.withAlpha(0.93f);
    dim.colorBottom = palette::PrizeDimFoot.withAlpha(0.96f);
    auto& rays = spriteImage(w, "Rays", panel, {0.5f, 1}, {1700, 1700}, {0, 250}, 0);
    rays.object().getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    spriteWhenShown(rays, panelRays(pictureScale(w)));
    motion::keepTurning(rays.object(), 24);
    ui::TitledCard titled = ui::levelCompleteCard(w, panel);
    auto& card = titled.card;
    // The card grows in; claimed or declined, it shrinks away as the panel fades.
    motion::exitBy(motion::popIn(card.object(), 0.85f));
    auto& events = panel.addComponent<game::NeedleAnimationEvents>();
    // Over the run's own level label, which shows faintly through the backdrop.
    // It stands where the run's label stood in the top bar; the stars take the middle.
    events.LevelNoText = &ui::label(w, "LevelNoText", panel, {0.5f, 1}, {0, -58}, {400, 75}, "LEVEL 01", 55);
    buildConfetti(w, panel);
    buildStars(w, card.object(), 110);
    auto& cashRow =
        ui::element(w, "CashRow", card.object(), {0.5f, 1}, {620, 150}, {0, -280}).addComponent<eui::Image>();
    cashRow.color = palette::Frost;
    cashRow.cornerRadius = 40;
    iconLabel(w, "CashIcon", cashRow.object(), {0, 0.5f}, {40, 0}, eui::icons::Payments, 110,
              palette::Green.bottom);
    // Right of the banknote and clear of it, however many digits the cash has.
    events.TotalRewTxt = &ui::fitWidth(
        ui::label(w, "TotalRewTxt", cashRow.object(), {1, 0.5f}, {-30, 0}, {400, 130}, "0", 104));
    events.TotalRewTxt->color = palette::Green.top;
    auto& earned =
        ui::label(w, "YouEarned", card.object(), {0.5f, 1}, {0, -200}, {600, 60}, "YOU EARNED", 44);
    earned.color = palette::Slate;
    earned.outlineWidth = 0;
    Object& needle = buildGauge(w, card.object());
    buildClaim(w, panel, events);
    // The title and the gauge bounce in; the claim and the way out float.
    auto& win = panel.addComponent<game::WinPanelElementsAnimator>();
    win.levelCompletedText = titled.ribbon.object().getComponent<eui::RectTransform>();
    win.rewardBar = needle.parent()->getComponent<eui::RectTransform>();
    for (auto [field, name] :
         {std::pair{&win.yellowButton, "Claim_Btn"}, std::pair{&win.noThanksText, "NoThanks_Btn"}})
        if (Object* o = panel.find(name)) *field = o->getComponent<eui::RectTransform>();
    auto& animator = panel.addComponent<anim::Animator>();
    animator.addState("Swing", needleClip("Card/Gauge/Needle"));
    animator.bindEvent(METHOD_OF(game::NeedleAnimationEvents, TwoX));
    animator.bindEvent(METHOD_OF(game::NeedleAnimationEvents, ThreeX));
    animator.bindEvent(METHOD_OF(game::NeedleAnimationEvents, FiveX));
    auto& older = panel.addComponent<game::ConpletePannel>();
    older.needle = &needle;
    older.MultiplierText = events.ValueText;
    older.setEnabled(false);  // the animator swings this needle; two drivers would fight
    // The cash stays bright over the backdrop, where the banking coins fly to.
    if (hub.TotalCash)
        cashPill(w, panel, {-200, -100}).object().addComponent<MirrorLabel>().source = hub.TotalCash;
    hub.CompletePannel = &panel;
    panel.setActive(false);
    buildRevivePanel(w, canvas, panel);
    hub.CoinAnim = &buildCoinAnim(w, canvas);
    return panel;
}

}  // namespace content
