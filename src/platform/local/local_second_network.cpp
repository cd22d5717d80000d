/*
 * Plays the part of a second advert network on the local device, with medium rectangles and
 * app-open adverts that load, show, pay and close without any real service. Requests are logged
 * through record, and their answers come back through queue_ after a delay or on a later step,
 * never inside the call that asked. The game owns the advert objects; each shares a small state
 * block with the network, which keeps only weak references and so notices when the game has let
 * go. Script queues decide the outcome of coming requests, one entry each. The overlay at the end
 * holds no advert state: it reads the network at each layout and sends taps and closes back to it.
 */
#include "platform/local/local_second_network.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "platform/clock.h"
#include "platform/local/local_ad_colors.h"

namespace platform::local {

namespace {
// Error codes in the network's style: an internal error, no fill, a show of a used advert.
constexpr int kInternal = 0, kNoFill = 3, kShowFailed = 4;

ResponseInfo localResponse(uint64_t id) {
    return {std::string("LocalSecondAdapter"), fmt::format("{} #{}", LocalSecondNetwork::kAdapter, id)};
}
}  // namespace

// The game's view holds the lasting reference; the network keeps weak ones and locks them for the
// length of a step. The alive flag is needed besides, because during such a step the block
// outlives a view that the game destroys from inside a callback.
struct LocalSecondNetwork::Banner {
    uint64_t id = 0;
    std::string unitId;
    AdPosition position = AdPosition::Bottom;
    SecondBannerView::Callbacks callbacks;
    bool alive = true, loading = false, loaded = false, visible = false;
};

// A block serves one show: used is set at the first request and not cleared, so the game has to
// load another advert to show again.
struct LocalSecondNetwork::AppOpen {
    uint64_t id = 0;
    std::string unitId;
    AppOpenAd::Callbacks callbacks;
    bool alive = true, used = false;
};

// ---------------------------------------------------------------------------------------------
// The advert objects handed to the game

class LocalSecondBanner : public SecondBannerView {
public:
    LocalSecondBanner(LocalSecondNetwork& network, std::shared_ptr<LocalSecondNetwork::Banner> state)
        : network_(network), state_(std::move(state)) {}
    ~LocalSecondBanner() override {
        // Queued answers may still be waiting, and they test alive before they do anything.
        // Clearing the callbacks also releases whatever the game captured in them. The network
        // must still exist here, since the destruction is logged through it.
        state_->alive = false;
        state_->visible = false;
        state_->callbacks = {};
        network_.record("destroy", {{"format", "mrec"}, {"ad", state_->id}, {"unit", state_->unitId}});
    }
    void setCallbacks(Callbacks callbacks) override { state_->callbacks = std::move(callbacks); }
    void load() override { network_.loadBanner(state_); }
    void show() override {
        network_.record("show", {{"format", "mrec"}, {"ad", state_->id}, {"unit", state_->unitId}});
        // A show before the load has finished is logged but changes nothing, and it is not
        // remembered; the load makes the view visible by itself when it fills.
        if (state_->loaded) state_->visible = true;
    }
    ResponseInfo responseInfo() const override { return localResponse(state_->id); }

private:
    LocalSecondNetwork& network_;
    std::shared_ptr<LocalSecondNetwork::Banner> state_;
};

class LocalAppOpenAd : public AppOpenAd {
public:
    LocalAppOpenAd(LocalSecondNetwork& network, std::shared_ptr<LocalSecondNetwork::AppOpen> state)
        : network_(network), state_(std::move(state)) {}
    ~LocalAppOpenAd() override {
        state_->alive = false;
        state_->callbacks = {};
    }
    void setCallbacks(Callbacks callbacks) override { state_->callbacks = std::move(callbacks); }
    void show() override { network_.showAppOpen(state_); }
    ResponseInfo responseInfo() const override { return localResponse(state_->id); }
    const std::string& unitId() const override { return state_->unitId; }

private:
    LocalSecondNetwork& network_;
    std::shared_ptr<LocalSecondNetwork::AppOpen> state_;
};

// ---------------------------------------------------------------------------------------------
// Life

LocalSecondNetwork::LocalSecondNetwork(engine::World& world, LocalSecondSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      log_(settings_.logFolder.empty() ? std::filesystem::path() : settings_.logFolder / kLogFile),
      queue_(world) {
    pauseListener_ = world_.onPausing.subscribe([this](bool paused) { onPausing(paused); });
}

// The listener captures this, so it has to be gone before the members are.
LocalSecondNetwork::~LocalSecondNetwork() { world_.onPausing.unsubscribe(pauseListener_); }

LocalSecondNetwork& LocalSecondNetwork::install(engine::World& world, LocalSecondSettings settings) {
    return static_cast<LocalSecondNetwork&>(
        SecondAdService::install(world, std::make_unique<LocalSecondNetwork>(world, std::move(settings))));
}

LocalSecondNetwork* LocalSecondNetwork::of(const engine::World& world) {
    // Null when no service is installed or when the installed one is of another kind; callers test
    // for it.
    return dynamic_cast<LocalSecondNetwork*>(SecondAdService::of(world));
}

void LocalSecondNetwork::record(std::string_view op, nlohmann::json detail) {
    log_.append(callLine(queue_.frame(), MonotonicClock::of(world_).seconds(),
                         {{"kind", "second"}, {"op", op}}, detail));
    engine::log::debug("second network {}", op);
}

AdValue LocalSecondNetwork::takePaid(const AdValue& usual) {
    // Both formats draw from this one queue, and only when a paid event is about to be sent. A
    // scripted value therefore goes to the next impression of either format, and a load that fails
    // does not use it up.
    if (paidScript_.empty()) return usual;
    AdValue v = paidScript_.front();
    paidScript_.pop_front();
    return v;
}

void LocalSecondNetwork::setPauseOnBackground(bool pause) {
    record("set_pause_on_background", {{"on", pause}});
}
void LocalSecondNetwork::setRaiseEventsOnMainThread(bool on) {
    record("set_main_thread_events", {{"on", on}});
}
void LocalSecondNetwork::setTestDeviceIds(const std::vector<std::string>& ids) {
    record("set_request_configuration", {{"test_devices", ids}});
}
void LocalSecondNetwork::setPersonalisedAds(bool personalised) {
    personalised_ = personalised;
    record("set_personalised_ads", {{"personalised", personalised}});
}

void LocalSecondNetwork::initialize(std::function<void(const std::optional<InitializationStatus>&)> done) {
    record("initialize");
    // With no script a start succeeds. The outcome is fixed now, but started_ changes only when
    // the delay has passed, so loads asked for in between count as made before the start.
    bool ok = true;
    if (!startScript_.empty()) {
        ok = startScript_.front();
        startScript_.pop_front();
    }
    queue_.after(settings_.startSeconds, [this, ok, done = std::move(done)] {
        // This is set before the callback, so a load made from inside it can already fill. A
        // failed start leaves the flag alone and does not undo an earlier success.
        if (ok) started_ = true;
        record("initialize_done", {{"ok", ok}});
        // An empty status is how the caller learns that the start failed.
        std::optional<InitializationStatus> status;
        if (ok)
            status = InitializationStatus{{std::string(kAdapter), {AdapterStatus::State::Ready, "Ready"}}};
        if (done) done(status);
    });
}

// ---------------------------------------------------------------------------------------------
// The medium rectangle

std::unique_ptr<SecondBannerView> LocalSecondNetwork::createBannerView(std::string_view unitId,
                                                                       AdPosition position) {
    auto state = std::make_shared<Banner>();
    state->id = nextId_++;
    state->unitId = std::string(unitId);
    state->position = position;
    // Blocks whose views are gone are dropped here, which keeps the list from growing with each
    // view created. The rest stay in order of creation, which tapMrec and the overlay rely on.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    banners_.push_back(state);
    record("create", {{"format", "mrec"},
                      {"ad", state->id},
                      {"unit", state->unitId},
                      {"size", {SecondBannerView::kWidth, SecondBannerView::kHeight}},
                      {"position", adPositionName(position)}});
    return std::make_unique<LocalSecondBanner>(*this, state);
}

void LocalSecondNetwork::loadBanner(const std::shared_ptr<Banner>& banner) {
    record("load", {{"format", "mrec"}, {"ad", banner->id}, {"unit", banner->unitId}});
    // A repeated load while one is under way is logged and then ignored; it gets no callbacks of
    // its own and takes no script entry.
    if (banner->loading) return;
    banner->loading = true;
    // The result is settled at the request: a load made before the start has finished fails even
    // if the start ends during the wait. The script entry is used up all the same, so a scripted
    // fill on a network not yet started is spent on that failure.
    bool fills = started_;
    if (!mrecScript_.empty()) {
        fills = fills && mrecScript_.front();
        mrecScript_.pop_front();
    }
    // The queued step must not hold the block itself, or a view that the game destroyed would be
    // kept until the delay ran out.
    std::weak_ptr<Banner> weak = banner;
    queue_.after(settings_.loadSeconds, [this, weak, fills] {
        std::shared_ptr<Banner> b = weak.lock();
        if (!b || !b->alive) return;
        // Cleared before any callback, so the game can ask for the next load from inside
        // loadFailed or loaded without being ignored. A failed reload leaves loaded and visible as
        // they were, and the earlier advert stays up.
        b->loading = false;
        if (!fills) {
            SecondAdError error{started_ ? kNoFill : kInternal,
                                started_ ? "No fill." : "The network has not been started."};
            record("load_failed", {{"format", "mrec"}, {"ad", b->id}, {"code", error.code}});
            // The callback is copied before the call. If the game destroys the view inside it, the
            // destructor empties the stored callbacks, and the running function would otherwise be
            // destroyed under itself.
            if (auto cb = b->callbacks.loadFailed) cb(error);
            return;
        }
        b->loaded = b->visible = true;  // a banner view shows itself once loaded
        record("loaded", {{"format", "mrec"}, {"ad", b->id}});
        if (auto cb = b->callbacks.loaded) cb();
        // The loaded callback may have destroyed the view, in which case no impression is paid and
        // no scripted value is taken.
        if (!b->alive) return;
        AdValue value = takePaid(settings_.mrecValue);
        record("paid", {{"format", "mrec"},
                        {"ad", b->id},
                        {"micros", value.valueMicros},
                        {"currency", value.currencyCode},
                        {"precision", precisionName(value.precision)}});
        if (auto cb = b->callbacks.paid) cb(value);
    });
}

bool LocalSecondNetwork::tapMrec() {
    // The search runs from the newest view back, so with several on screen the one created last
    // takes the tap.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        std::shared_ptr<Banner> b = it->lock();
        if (!b || !b->alive || !b->visible) continue;
        record("tap", {{"format", "mrec"}, {"ad", b->id}});
        std::weak_ptr<Banner> weak = b;
        // The tap is accepted now but opens later, and a view destroyed in between gets no
        // fullScreenOpened.
        queue_.later([this, weak] {
            std::shared_ptr<Banner> live = weak.lock();
            if (!live || !live->alive) return;
            record("opened", {{"format", "mrec"}, {"ad", live->id}});
            if (auto cb = live->callbacks.fullScreenOpened) cb();
        });
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// App-open

void LocalSecondNetwork::loadAppOpen(std::string_view unitId, AppOpenLoaded done) {
    std::string unit(unitId);
    record("load", {{"format", "app_open"}, {"unit", unit}});
    // As with rectangles, the start state and the script entry are both taken at the request, not
    // when the answer arrives.
    bool fills = started_;
    if (!appOpenScript_.empty()) {
        fills = fills && appOpenScript_.front();
        appOpenScript_.pop_front();
    }
    queue_.after(settings_.loadSeconds, [this, unit, fills, done = std::move(done)] {
        if (!fills) {
            SecondAdError error{started_ ? kNoFill : kInternal,
                                started_ ? "No fill." : "The network has not been started."};
            record("load_failed", {{"format", "app_open"}, {"unit", unit}, {"code", error.code}});
            if (done) done(nullptr, error);
            return;
        }
        // The advert and its id come into being only on a fill, so failed loads use up no ids.
        auto state = std::make_shared<AppOpen>();
        state->id = nextId_++;
        state->unitId = unit;
        record("loaded", {{"format", "app_open"}, {"unit", unit}, {"ad", state->id}});
        // The caller gets an advert or an error, never both, and becomes the owner of the advert.
        // One that is not kept is destroyed at once.
        if (done) done(std::make_unique<LocalAppOpenAd>(*this, state), std::nullopt);
    });
}

void LocalSecondNetwork::showAppOpen(const std::shared_ptr<AppOpen>& ad) {
    record("show", {{"format", "app_open"}, {"unit", ad->unitId}, {"ad", ad->id}});
    // An advert that was already used, or a request while another is up, is refused whatever the
    // script says; the script can only turn a possible show into a failure. Its entry is spent
    // either way: a scripted ok on a used advert is removed and the show still fails.
    bool shows = !ad->used && !showing_.lock();
    if (!showScript_.empty()) {
        shows = shows && showScript_.front();
        showScript_.pop_front();
    }
    // Set on refusal too, so an advert whose show failed cannot be tried again.
    ad->used = true;
    std::weak_ptr<AppOpen> weak = ad;
    queue_.later([this, weak, shows] {
        std::shared_ptr<AppOpen> a = weak.lock();
        if (!a || !a->alive) return;
        if (!shows) {
            SecondAdError error{kShowFailed, "The ad could not be shown."};
            record("show_failed", {{"format", "app_open"}, {"ad", a->id}, {"code", error.code}});
            if (auto cb = a->callbacks.failedToShow) cb(error);
            return;
        }
        // Recorded before the callbacks run, so appOpenUp and closeAppOpen already work from
        // inside opened.
        showing_ = a;
        showingSince_ = MonotonicClock::of(world_).seconds();
        record("opened", {{"format", "app_open"}, {"ad", a->id}});
        if (auto cb = a->callbacks.opened) cb();
        // Any of these callbacks may destroy the advert; the checks stop the sequence of opened,
        // impression and paid at that point.
        if (!a->alive) return;
        if (auto cb = a->callbacks.impression) cb();
        if (!a->alive) return;
        AdValue value = takePaid(settings_.appOpenValue);
        record("paid", {{"format", "app_open"},
                        {"ad", a->id},
                        {"micros", value.valueMicros},
                        {"currency", value.currencyCode},
                        {"precision", precisionName(value.precision)}});
        if (auto cb = a->callbacks.paid) cb(value);
        // With headless set, the advert ends by itself after appOpenSeconds, logged as not closed
        // by the player.
        if (settings_.headless) {
            queue_.after(settings_.appOpenSeconds, [this, weak] {
                // The timer ends only the advert it was set for. If that one was closed early and
                // another is up, the two differ and nothing happens; if both are gone, the empty
                // references match and endAppOpen returns without a log line.
                if (showing_.lock() == weak.lock()) endAppOpen(false);
            });
        }
    });
}

bool LocalSecondNetwork::closeAppOpen() {
    if (!showing_.lock()) return false;
    endAppOpen(true);
    return true;
}

void LocalSecondNetwork::endAppOpen(bool byPlayer) {
    std::shared_ptr<AppOpen> a = showing_.lock();
    // The screen counts as free at once, while the closed callback follows from the queue. From
    // inside that callback the game can therefore show another advert.
    showing_.reset();
    if (!a) return;
    record("close", {{"format", "app_open"}, {"ad", a->id}, {"by_player", byPlayer}});
    std::weak_ptr<AppOpen> weak = a;
    queue_.later([this, weak] {
        std::shared_ptr<AppOpen> live = weak.lock();
        if (!live || !live->alive) return;
        record("closed", {{"format", "app_open"}, {"ad", live->id}});
        if (auto cb = live->callbacks.closed) cb();
    });
}

std::optional<std::string> LocalSecondNetwork::appOpenUp() const {
    std::shared_ptr<AppOpen> a = showing_.lock();
    // During a callback the block can outlast the advert object, so a reference that still locks
    // is not enough to call it up.
    if (!a || !a->alive) return std::nullopt;
    return a->unitId;
}

std::vector<LocalSecondNetwork::RectangleView> LocalSecondNetwork::visibleRectangles() const {
    std::vector<RectangleView> out;
    // The order of creation is kept, since the overlay matches rectangles to these entries by
    // index.
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->alive && b->visible) out.push_back({b->position, b->unitId});
    return out;
}

// ---------------------------------------------------------------------------------------------
// Background and foreground

void LocalSecondNetwork::onPausing(bool paused) {
    AppState state = paused ? AppState::Background : AppState::Foreground;
    record("app_state", {{"state", paused ? "background" : "foreground"}});
    // The game hears of the change from the queue, not from within the world's own pausing event;
    // the log line is written at once.
    queue_.later([this, state] { onAppStateChanged.raise(state); });
}

// ---------------------------------------------------------------------------------------------
// Script

void LocalSecondNetwork::scriptStart(bool succeeds) { startScript_.push_back(succeeds); }
void LocalSecondNetwork::scriptMrecLoad(bool fills) { mrecScript_.push_back(fills); }
void LocalSecondNetwork::scriptAppOpenLoad(bool fills) { appOpenScript_.push_back(fills); }
void LocalSecondNetwork::scriptAppOpenShow(bool shows) { showScript_.push_back(shows); }
void LocalSecondNetwork::scriptPaid(AdValue value) { paidScript_.push_back(std::move(value)); }

std::string LocalSecondNetwork::stateLine() const {
    // A started network with one rectangle up and no app-open advert reads: started true
    // rectangles 1 app_open none.
    return fmt::format("started {} rectangles {} app_open {}", started_, visibleRectangles().size(),
                       appOpenUp().value_or("none"));
}

// ---------------------------------------------------------------------------------------------
// The overlay

namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

engine::Object& element(engine::World& world, const char* name, engine::Object& parent) {
    engine::Object& o = world.createObject(name, &parent);
    // Code below uses the RectTransform of these objects without a null check, so each element
    // gets one here.
    o.addComponent<RectTransform>();
    return o;
}

Text& label(engine::World& world, const char* name, engine::Object& parent, float size, const char* words) {
    engine::Object& o = element(world, name, parent);
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    // The outline grows with the letters: a size of 60 gives 7.2.
    t.outlineWidth = size * 0.12f;
    t.text = words;
    return t;
}

void badge(engine::World& world, engine::Object& parent, float scale) {
    engine::Object& b = element(world, "Badge", parent);
    // All measures take the same factor, so the badge keeps its proportions: at 1.4 it is 210 by
    // 117.6, set 140 in and 98 down from the top left corner.
    b.getComponent<RectTransform>()->place({0, 1}, glm::vec2(150, 84) * scale, glm::vec2(100, -70) * scale);
    Image& face = b.addComponent<Image>();
    face.color = ad_colors::BadgeTop;
    face.colorBottom = ad_colors::BadgeFoot;
    face.lipColor = ad_colors::BadgeLip;
    face.lipHeight = 10 * scale;
    face.cornerRadius = 24 * scale;
    label(world, "Text", b, 60 * scale, "AD").object().getComponent<RectTransform>()->stretch();
}

/// A tap on a rectangle opens its content, as the network's own view would.
struct RectangleTap : engine::Component, engine::ui::PointerHandler {
    // Null until makeRectangle sets it; a click before then does nothing. The network is looked up
    // at each click, so the component holds no pointer to it.
    engine::World* served = nullptr;
    void onPointerClick(const engine::ui::PointerEvent&) override {
        if (LocalSecondNetwork* network = served ? LocalSecondNetwork::of(*served) : nullptr)
            network->tapMrec();
    }
};

/// Anchor of a network position on the screen.
glm::vec2 anchorOf(AdPosition p) {
    // Anchors run from 0 to 1, with x to the right and y upwards, so the top is 1. The return
    // after the switch catches a value outside the enum and treats it as the bottom.
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

}  // namespace

LocalSecondOverlay::LocalSecondOverlay(engine::World& world) : world_(world) {
    engine::Object& root = world_.createObject("SecondAdvertOverlay");
    // The overlay keeps pointers to its objects between layouts, so the root is exempted from
    // being destroyed when a scene loads.
    world_.dontDestroyOnLoad(root);
    root.addComponent<engine::ui::Canvas>().sortOrder = kSortOrder;
    root_ = &root;

    engine::Object& screen = element(world_, "AppOpen", root);
    screen.getComponent<RectTransform>()->stretch();
    Image& backdrop = screen.addComponent<Image>();
    backdrop.shape = engine::ui::ShapeKind::Rect;
    backdrop.color = ad_colors::CardFoot;
    badge(world_, screen, 1.4f);
    label(world_, "Title", screen, 110, "Welcome back!")
        .object()
        .getComponent<RectTransform>()
        ->place({0.5f, 0.5f}, {1000, 160}, {0, 240});
    engine::Object& play = element(world_, "Play", screen);
    play.getComponent<RectTransform>()->place({0.5f, 0.5f}, {320, 320}, {0, -60});
    Image& icon = play.addComponent<Image>();
    icon.shape = engine::ui::ShapeKind::Icon;
    icon.icon = engine::ui::icons::PlayCircle;
    label(world_, "Hint", screen, 56, "Continue to the game")
        .object()
        .getComponent<RectTransform>()
        ->place({0.5f, 0.5f}, {1000, 100}, {0, -330});
    engine::Object& close = element(world_, "CloseAppOpen", screen);
    close.getComponent<RectTransform>()->place({1, 1}, {140, 140}, {-110, -110});
    auto& button = close.addComponent<engine::ui::Button>();
    button.color = engine::ui::ButtonColor::Grey;
    button.icon = engine::ui::icons::Close;
    // The handler captures the world rather than the overlay, and finds the network at the moment
    // of the press.
    engine::World* w = &world_;
    button.onClick.bind([w] {
        if (LocalSecondNetwork* network = LocalSecondNetwork::of(*w)) network->closeAppOpen();
    });
    // The card is built once and starts hidden; from then on refresh alone switches it.
    screen.setActive(false);
    card_ = &screen;
    // Hooked last, when the root and the card are in place for refresh to use.
    layoutHook_ = world_.addHook(engine::Phase::Layout, [this] { refresh(); });
}

// The hook captures this and would otherwise go on calling a destroyed overlay.
LocalSecondOverlay::~LocalSecondOverlay() { world_.removeHook(layoutHook_); }

LocalSecondOverlay& LocalSecondOverlay::install(engine::World& world) {
    return world.addService(std::make_unique<LocalSecondOverlay>(world));
}

engine::Object& LocalSecondOverlay::makeRectangle() {
    engine::Object& rect = element(world_, "MediumRectangle", *root_);
    rect.setSiblingIndex(0);  // under the app-open card
    Image& face = rect.addComponent<Image>();
    face.color = ad_colors::BannerTop;
    face.colorBottom = ad_colors::BannerFoot;
    face.lipColor = ad_colors::BannerLip;
    face.lipHeight = 12;
    face.cornerRadius = 28;
    face.shadow = 18;
    badge(world_, rect, 1);
    Text& title = label(world_, "Title", rect, 64, "Ardentfall ads");
    title.color = ad_colors::Ink;
    title.outlineWidth = 0;
    title.object().getComponent<RectTransform>()->place({0.5f, 0.5f}, {660, 100}, {0, 90});
    Text& line = label(world_, "Text", rect, 44, "your medium rectangle here\ntap to open");
    line.color = ad_colors::Ink;
    line.outlineWidth = 0;
    line.object().getComponent<RectTransform>()->place({0.5f, 0.5f}, {660, 160}, {0, -80});
    rect.addComponent<RectangleTap>().served = &world_;
    // Rectangles are kept for reuse: refresh hides the ones it does not need and calls here only
    // when more are visible than have been built.
    rects_.push_back(&rect);
    return rect;
}

void LocalSecondOverlay::refresh() {
    LocalSecondNetwork* network = LocalSecondNetwork::of(world_);
    if (!network || !root_) return;
    bool appOpen = network->appOpenUp().has_value();
    // The state is compared first, so that objects are switched only on a change and not at every
    // layout.
    if (card_->activeSelf() != appOpen) card_->setActive(appOpen);
    std::vector<LocalSecondNetwork::RectangleView> shown = network->visibleRectangles();
    while (rects_.size() < shown.size()) makeRectangle();
    for (size_t i = 0; i < rects_.size(); ++i) {
        engine::Object* rect = rects_[i].get();
        if (!rect) continue;
        // The first entries are used and the rest hidden: with three built and one visible, index
        // 0 is placed and 1 and 2 are switched off. A rectangle is thus not tied to one advert,
        // and its position is set anew each time.
        bool up = i < shown.size();
        if (rect->activeSelf() != up) rect->setActive(up);
        if (!up) continue;
        glm::vec2 anchor = anchorOf(shown[i].position);
        RectTransform* rt = rect->getComponent<RectTransform>();
        // With anchors and pivot on the same point, the offset below is the gap between the
        // matching corners or edges of rectangle and screen, whatever the rectangle's size.
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->sizeDelta = {kMrecWidth, kMrecHeight};
        // A little in from the screen's edges; at the bottom, clear of a banner's strip (the
        // network's views do not cover each other).
        float rise = anchor.y == 0 ? kBannerClearance : (0.5f - anchor.y) * 40;
        // The factor of 40 gives 20 units inwards from an edge and none at the middle: the top
        // right anchor (1, 1) gives (-20, -20), and the centre gives (0, 0). Bottom positions take
        // kBannerClearance as their height instead.
        rt->setAnchoredPosition({(0.5f - anchor.x) * 40, rise});
    }
}

}  // namespace platform::local
