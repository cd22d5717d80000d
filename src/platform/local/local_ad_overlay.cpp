/*
 * Builds one canvas for adverts and brings it in line with the advert network on every refresh.
 * The constructor creates the objects first and then hooks refresh into the halted and layout
 * phases; from there state flows from the network's views into active flags, scales and texts. The
 * way back is the close button, which calls the network's pressClose. Strips sit in a list that
 * grows with the number of banners up at once, and the first one is built hidden so that warmStrip
 * can prepare its glyphs ahead of time.
 */
#include "platform/local/local_ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/debug/debug_switches.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "platform/local/local_ad_colors.h"
#include "platform/local/local_ad_network.h"

namespace platform::local {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

engine::Object& element(engine::World& world, const char* name, engine::Object& parent) {
    engine::Object& o = world.createObject(name, &parent);
    o.addComponent<RectTransform>();
    return o;
}

Text& label(engine::World& world, const char* name, engine::Object& parent, float size) {
    engine::Object& o = element(world, name, parent);
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    // The outline follows the type size at 12 percent, so size 60 gets 7.2; makeStrip sets it back
    // to 0 for the banner text.
    t.outlineWidth = size * 0.12f;
    return t;
}

/// The orange "AD" badge every advert carries.
void badge(engine::World& world, engine::Object& parent, glm::vec2 anchor, glm::vec2 position, float scale) {
    engine::Object& b = element(world, "Badge", parent);
    b.getComponent<RectTransform>()->place(anchor, glm::vec2(150, 84) * scale, position);
    Image& face = b.addComponent<Image>();
    face.color = ad_colors::BadgeTop;
    face.colorBottom = ad_colors::BadgeFoot;
    face.lipColor = ad_colors::BadgeLip;
    face.lipHeight = 10 * scale;
    face.cornerRadius = 24 * scale;
    Text& t = label(world, "Text", b, 60 * scale);
    t.text = "AD";
    b.find("Text")->getComponent<RectTransform>()->stretch();
}

/// Ease-out with a small overshoot, for the card's entrance (0 to 1).
float overshoot(float t) {
    const float c = 1.70158f;
    float u = t - 1;
    // The curve runs from 0 at t = 0 to 1 at t = 1 and peaks near 1.1 at about t = 0.58. Halfway,
    // u = -0.5 gives 1 - 0.338 + 0.425, about 1.09, so callers must cope with values above 1.
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

LocalAdOverlay::LocalAdOverlay(engine::World& world) : world_(world) {
    // The objects must exist before a hook can call refresh, which uses several of them without a
    // null test.
    build();
    haltedHook_ = world_.addHook(engine::Phase::Halted, [this] { refresh(); });
    layoutHook_ = world_.addHook(engine::Phase::Layout, [this] { refresh(); });
    // A new scene restarts the frame count, so warming waits out the load again; warmed_ is left
    // alone, so it then goes on with the next character.
    sceneListener_ = world_.onSceneLoaded.subscribe([this](const engine::SceneInfo&) { drawnFrames_ = 0; });
}

LocalAdOverlay::~LocalAdOverlay() {
    // The hooks and the listener capture this, so they have to be gone before the overlay is.
    world_.removeHook(haltedHook_);
    world_.removeHook(layoutHook_);
    world_.onSceneLoaded.unsubscribe(sceneListener_);
}

LocalAdOverlay& LocalAdOverlay::install(engine::World& world) {
    return world.addService(std::make_unique<LocalAdOverlay>(world));
}

void LocalAdOverlay::build() {
    engine::Object& root = world_.createObject("AdvertOverlay");
    world_.dontDestroyOnLoad(root);
    root.addComponent<engine::ui::Canvas>().sortOrder = kSortOrder;
    root_ = &root;
    // Banners go first, so the full-screen card covers them.
    engine::Object& banners = element(world_, "Banners", root);
    banners.getComponent<RectTransform>()->stretch();
    banners_ = &banners;

    engine::Object& screen = element(world_, "FullScreen", root);
    screen.getComponent<RectTransform>()->stretch();
    Image& backdrop = screen.addComponent<Image>();  // swallows every tap under the card
    backdrop.shape = engine::ui::ShapeKind::Rect;
    backdrop.color = ad_colors::Backdrop;
    screen_ = &screen;

    buildCard(screen);
    buildClose(screen);
    screen.setActive(false);

    // The network's state line in the bottom-left corner, while its debug switch is on.
    Text& state = label(world_, "State", root, 36);
    state.alignment = engine::ui::TextAlign::Left;
    state.object().getComponent<RectTransform>()->place({0, 0}, {1040, 60}, {540, 40});
    state.object().setActive(false);
    state_ = &state.object();

    // The first banner's strip, ready hidden.
    engine::Object& strip = makeStrip();
    // makeStrip has already listed it in strips_, so refreshBanners gives this strip to the first
    // banner instead of building another.
    strip.setActive(false);
    // The badge and the banner text together hold 18 different characters, so at 3 a frame warming
    // takes 6 frames.
    for (const Text* t : strip.getComponentsInChildren<Text>(true))
        for (char32_t ch : engine::ui::decodeUtf8(t->text))
            if (warmChars_.find(ch) == std::u32string::npos) warmChars_.push_back(ch);
}

void LocalAdOverlay::buildCard(engine::Object& screen) {
    engine::Object& card = element(world_, "Card", screen);
    card.getComponent<RectTransform>()->place({0.5f, 0.5f}, {860, 1180});
    Image& face = card.addComponent<Image>();
    face.color = ad_colors::CardTop;
    face.colorBottom = ad_colors::CardFoot;
    face.lipColor = ad_colors::CardLip;
    face.lipHeight = 22;
    face.cornerRadius = 56;
    face.shadow = 30;
    card_ = &card;
    badge(world_, card, {0, 1}, {120, -80}, 1);

    engine::Object& play = element(world_, "Play", card);
    // Measured from the foot of the 1180-unit card, the icon spans 490 to 870, the title 270 to
    // 390 and the count-down 100 to 240, so they stay clear of each other even when the icon
    // pulses.
    play.getComponent<RectTransform>()->place({0.5f, 0.5f}, {380, 380}, {0, 90});
    Image& icon = play.addComponent<Image>();
    icon.shape = engine::ui::ShapeKind::Icon;
    icon.icon = engine::ui::icons::PlayCircle;
    play_ = &play;

    Text& title = label(world_, "Title", card, 76);
    title.object().getComponent<RectTransform>()->place({0.5f, 0}, {800, 120}, {0, 330});
    title_ = &title.object();
    Text& count = label(world_, "Countdown", card, 96);
    count.object().getComponent<RectTransform>()->place({0.5f, 0}, {800, 140}, {0, 170});
    countdown_ = &count.object();
}

void LocalAdOverlay::buildClose(engine::Object& screen) {
    // Where the network takes presses too: 140 units square, 40 in from the top-right corner.
    engine::Object& close = element(world_, "Close", screen);
    close.getComponent<RectTransform>()->place({1, 1}, {140, 140}, {-110, -110});
    auto& button = close.addComponent<engine::ui::Button>();
    button.color = engine::ui::ButtonColor::Grey;
    button.icon = engine::ui::icons::Close;
    // The handler holds the world, not this overlay, and looks the network up at press time;
    // without a network the press does nothing.
    engine::World* world = &world_;
    button.onClick.bind([world] {
        if (LocalAdNetwork* network = LocalAdNetwork::of(*world)) network->pressClose();
    });
    close_ = &close;
}

// The new strip is active and already listed in strips_, but has no size or place yet:
// refreshBanners sets both in each refresh that shows it.
engine::Object& LocalAdOverlay::makeStrip() {
    engine::Object& strip = element(world_, "Banner", *banners_);
    Image& face = strip.addComponent<Image>();
    face.shape = engine::ui::ShapeKind::Rect;
    face.color = ad_colors::BannerTop;
    face.colorBottom = ad_colors::BannerFoot;
    face.lipColor = ad_colors::BannerLip;
    face.lipHeight = 6;
    badge(world_, strip, {0, 0.5f}, {70, 0}, 0.8f);
    Text& t = label(world_, "Text", strip, 44);
    t.color = ad_colors::Ink;
    t.outlineWidth = 0;
    t.text = "Ardentfall ads: your banner here";
    t.object().getComponent<RectTransform>()->stretch(170, 0, 20, 0);
    strips_.push_back(&strip);
    return strip;
}

void LocalAdOverlay::refresh() {
    if (!root_) return;
    refreshCard();
    refreshBanners();
    warmStrip();
    bool debugShown = engine::debug::on(kStateSwitch);
    if (state_->activeSelf() != debugShown) state_->setActive(debugShown);
    if (LocalAdNetwork* network = LocalAdNetwork::of(world_); debugShown && network)
        state_->getComponent<Text>()->text = network->stateLine();
}

void LocalAdOverlay::refreshCard() {
    LocalAdNetwork* network = LocalAdNetwork::of(world_);
    std::optional<FullScreenView> view = network ? network->fullScreen() : std::nullopt;
    // No network and no full-screen advert end alike, with the screen hidden. The flag is touched
    // only when it changes.
    if (screen_->activeSelf() != view.has_value()) screen_->setActive(view.has_value());
    if (!view) return;
    bool rewarded = view->kind == AdKind::Rewarded;
    // The card starts at 0.6 of its size and passes full size slightly before settling: at the
    // peak, 0.6 + 0.4 * 1.1 = 1.04.
    float grow = 0.6f + 0.4f * overshoot(view->cardPhase);
    card_->transform().setLocalScale(glm::vec3(grow, grow, 1));
    // One beat lasts 2 pi / 5, about 1.26 seconds, and swings between 0.94 and 1.06.
    float pulse = 1 + 0.06f * std::sin(float(view->elapsedSeconds) * 5.0f);
    play_->transform().setLocalScale(glm::vec3(pulse, pulse, 1));
    title_->getComponent<Text>()->text = rewarded ? "Rewarded video" : "Sponsored";
    std::string count;
    if (!view->closable)
        count = rewarded ? fmt::format("Reward in {}", view->countdown) : fmt::format("{}", view->countdown);
    else
        count = rewarded ? "Reward earned!" : "Thanks for watching";
    countdown_->getComponent<Text>()->text = count;
    if (close_->activeSelf() != view->closable) close_->setActive(view->closable);
}

void LocalAdOverlay::refreshBanners() {
    LocalAdNetwork* network = LocalAdNetwork::of(world_);
    std::vector<BannerView> banners = network ? network->visibleBanners() : std::vector<BannerView>{};
    while (strips_.size() < banners.size()) makeStrip();
    // Strip i shows banner i of this refresh and belongs to no particular advert. When the first
    // of two banners goes, the second moves to strip 0, which is why place and size are set again
    // each time. Surplus strips are hidden and kept for reuse.
    for (size_t i = 0; i < strips_.size(); ++i) {
        engine::Object* strip = strips_[i].get();
        if (!strip) continue;
        bool shown = i < banners.size();
        if (strip->activeSelf() != shown) strip->setActive(shown);
        if (!shown) continue;
        // Nine places: columns left, centre, right; rows top, centre, bottom (the enum's order).
        int p = int(banners[i].position);
        // The row relies on integer division: position 7 is column 1, row 2, which gives the
        // anchor (0.5, 0), bottom centre.
        glm::vec2 anchor{(p % 3) * 0.5f, 1.0f - (p / 3) * 0.5f};
        glm::vec2 size = banners[i].adaptive ? glm::vec2(1080, 170) : glm::vec2(960, 150);
        RectTransform* rect = strip->getComponent<RectTransform>();
        // With the pivot equal to the anchor, a zero offset puts the strip flush against its edge
        // whatever its size.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->sizeDelta = size;
        rect->setAnchoredPosition({0, 0});
    }
}

void LocalAdOverlay::warmStrip() {
    if (warmChars_.empty()) return;
    engine::ui::UiSystem* ui = engine::ui::UiSystem::of(world_);
    if (!ui || ui->lastDrawCalls() == 0) return;  // the interface draws nothing (yet): nothing to place
    // The first 30 counted refreshes place nothing; glyphs start on the 31st.
    if (++drawnFrames_ <= kWarmAfterFrames) return;
    engine::ui::FontAtlas* atlas = ui->atlas();
    engine::Object* strip = strips_.empty() ? nullptr : strips_[0].get();
    // Without an atlas or a strip there is nothing to prepare, so warming is given up for good.
    if (!atlas || !strip) {
        warmChars_.clear();
        return;
    }
    for (int i = 0; i < kWarmGlyphsPerFrame && warmed_ < warmChars_.size(); ++i)
        atlas->glyph(warmChars_[warmed_++]);
    if (warmed_ < warmChars_.size()) return;
    // Every glyph placed: the texts' layouts are kept by the atlas for the strip's first paint.
    for (const Text* t : strip->getComponentsInChildren<Text>(true)) atlas->layoutText(t->text, t->alignment);
    // An empty string marks the work as finished and ends later calls at the first test.
    warmChars_.clear();
}

}  // namespace platform::local
