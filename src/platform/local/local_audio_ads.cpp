/*
 * Plays the part of an audio advert service without any sound: it keeps placements, one shown
 * advert and a play deadline, and draws an icon for it. Requests are logged as they arrive, and
 * the answers to start and showAd go through queue_, where they are logged again as callbacks. A
 * placement can be created only after a successful start, and shown only once created. The icon is
 * not pushed by these calls; refreshIcon reads the state in the layout phase and adjusts its own
 * canvas.
 */
#include "platform/local/local_audio_ads.h"

#include <cmath>

#include "engine/core/debug/script_driver.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "platform/clock.h"
#include "platform/local/local_ad_colors.h"

namespace platform::local {

namespace {
const char* positionName(IconPosition p) {
    static const char* names[] = {"top_left",     "top_center",  "top_right",     "center_left", "centered",
                                  "center_right", "bottom_left", "bottom_center", "bottom_right"};
    int i = int(p);
    // The table follows the enum's order, the same order refreshIcon counts in; a value outside 0
    // to 8 gives "?".
    return i >= 0 && i < 9 ? names[i] : "?";
}
const char* levelName(AudioAdLogLevel level) {
    switch (level) {
        case AudioAdLogLevel::None:
            return "none";
        case AudioAdLogLevel::Info:
            return "info";
        case AudioAdLogLevel::Debug:
            return "debug";
    }
    return "?";
}
}  // namespace

// The log path is read from settings_, not from the parameter, which has been moved from by then.
// settings_ must therefore stay declared before log_.
LocalAudioAds::LocalAudioAds(engine::World& world, LocalAudioAdSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      log_(settings_.logFolder.empty() ? std::filesystem::path() : settings_.logFolder / kLogFile),
      queue_(world) {
    layoutHook_ = world_.addHook(engine::Phase::Layout, [this] { refreshIcon(); });
}

LocalAudioAds::~LocalAudioAds() {
    world_.removeHook(layoutHook_);
    // The icon's canvas is kept across scene loads, so it is removed here by hand, except while
    // the world itself is being torn down.
    if (engine::Object* o = iconObject_.get(); o && !world_.tearingDown()) world_.destroy(*o);
}

LocalAudioAds& LocalAudioAds::install(engine::World& world, LocalAudioAdSettings settings) {
    return static_cast<LocalAudioAds&>(
        AudioAdService::install(world, std::make_unique<LocalAudioAds>(world, std::move(settings))));
}

LocalAudioAds* LocalAudioAds::of(const engine::World& world) {
    return dynamic_cast<LocalAudioAds*>(AudioAdService::of(world));
}

double LocalAudioAds::now() const {
    const MonotonicClock* clock = &MonotonicClock::of(world_);
    return clock->seconds();
}

void LocalAudioAds::record(std::string_view kind, std::string_view op, nlohmann::json detail) {
    log_.append(callLine(queue_.frame(), now(), {{"service", "audio"}, {"kind", kind}, {"op", op}}, detail));
    engine::log::debug("audio advert {} {}", kind, op);
}

LocalAudioAds::Placement* LocalAudioAds::find(std::string_view placement) {
    auto it = placements_.find(placement);
    return it == placements_.end() ? nullptr : &it->second;
}

void LocalAudioAds::setLogLevel(AudioAdLogLevel level) {
    record("request", "set_log_level", {{"level", levelName(level)}});
}

void LocalAudioAds::start(std::string_view appKey) {
    record("request", "start", {{"app_key", appKey}});
    // This return comes before the script is read, so a repeated call uses up no scripted outcome.
    // After a failed start both flags are false and start can be tried again.
    if (started_ || starting_) return;  // the service starts once; a second call changes nothing
    bool ok = settings_.startSucceeds;
    // Scripted outcomes are used in order, one per start, and take precedence over the setting. An
    // empty key fails regardless, though it still uses one up.
    if (!startScript_.empty()) {
        ok = startScript_.front();
        startScript_.pop_front();
    }
    if (appKey.empty()) ok = false;
    starting_ = true;
    // The outcome is fixed now and delivered later. started_ changes before the event is raised,
    // so a listener can create its placements at once.
    queue_.later([this, ok] {
        starting_ = false;
        started_ = ok;
        record("callback", ok ? "start_succeeded" : "start_failed");
        if (ok)
            onStartSucceeded.raise();
        else
            onStartFailed.raise("the audio advert service did not answer");
    });
}

void LocalAudioAds::createAudioIconAd(std::string_view placement) {
    record("request", "create_icon", {{"placement", placement}});
    if (!started_) {
        engine::log::error("audio advert: icon {} asked for before the service started", placement);
        return;
    }
    // An existing placement is kept with its position, size and callbacks; asking twice does not
    // reset it.
    placements_.try_emplace(std::string(placement));
}

void LocalAudioAds::setIconPosition(std::string_view placement, IconPosition position, int xOffset,
                                    int yOffset) {
    record("request", "set_icon_position",
           {{"placement", placement}, {"position", positionName(position)}, {"x", xOffset}, {"y", yOffset}});
    if (Placement* p = find(placement)) {
        p->position = position;
        p->xOffset = xOffset;
        p->yOffset = yOffset;
    }
}

void LocalAudioAds::setIconSize(std::string_view placement, int size) {
    record("request", "set_icon_size", {{"placement", placement}, {"size", size}});
    // Sizes below 1 become 1, so 0 or -5 still leaves a disc of 1; the log above keeps the number
    // that was asked for.
    if (Placement* p = find(placement)) p->size = std::max(size, 1);
}

bool LocalAudioAds::placementExists(std::string_view placement) const {
    return placements_.find(placement) != placements_.end();
}

void LocalAudioAds::setPlacementCallbacks(std::string_view placement, AudioPlacementCallbacks callbacks) {
    // A set with no callback in it counts as unsubscribing, and storing it clears the earlier
    // ones.
    bool any = callbacks.availabilityChanged || callbacks.shown || callbacks.showFailed || callbacks.reward;
    record("request", any ? "subscribe_callbacks" : "unsubscribe_callbacks", {{"placement", placement}});
    if (Placement* p = find(placement)) {
        p->callbacks = std::move(callbacks);
        p->hasCallbacks = any;
    }
}

void LocalAudioAds::showAd(std::string_view placement) {
    record("request", "show", {{"placement", placement}});
    std::string name(placement);
    std::string reason;
    // The start is tested first because no placement can exist before it, and the reason would
    // otherwise read "no such placement".
    if (!started_)
        reason = "the service is not started";
    else if (!find(placement))
        reason = "no such placement";
    if (!reason.empty()) {
        // The name is copied, since the caller's view may be gone by then, and the placement is
        // looked up on delivery, so the callbacks set at that moment are the ones that run. A
        // failed show leaves an advert that is already up untouched.
        queue_.later([this, name, reason] {
            record("callback", "show_failed", {{"placement", name}, {"reason", reason}});
            if (Placement* p = find(name); p && p->callbacks.showFailed) p->callbacks.showFailed(reason);
        });
        return;
    }
    // One advert is shown at a time, so a second show replaces the first. State changes at once,
    // before the shown callback: with playSeconds at 15 and a clock of 100, isAdPlaying is true
    // until 115, unless paused or removed.
    shown_ = name;
    playingUntil_ = now() + settings_.playSeconds;
    queue_.later([this, name] {
        record("callback", "shown", {{"placement", name}});
        if (Placement* p = find(name); p && p->callbacks.shown) p->callbacks.shown();
    });
}

bool LocalAudioAds::isAdPlaying() const { return shown_ && !paused_ && now() < playingUntil_; }

void LocalAudioAds::removeAd(std::string_view placement) {
    record("request", "remove", {{"placement", placement}});
    // Removing takes the advert down but keeps the placement, so it can be shown again without
    // being created anew. Any other name is only logged.
    if (shown_ && *shown_ == placement) {
        shown_.reset();
        playingUntil_ = -1;
    }
}

void LocalAudioAds::onPause(bool paused) {
    // Repeats of the same state are dropped, so the log holds changes only.
    if (paused == paused_) return;
    paused_ = paused;
    record("request", "pause", {{"paused", paused}});
}

// The play deadline is not consulted, so the icon stays up after the play time until removeAd is
// called.
std::optional<AudioIconView> LocalAudioAds::icon() const {
    if (!shown_) return std::nullopt;
    auto it = placements_.find(*shown_);
    if (it == placements_.end()) return std::nullopt;
    const Placement& p = it->second;
    return AudioIconView{*shown_, p.position, p.xOffset, p.yOffset, p.size};
}

void LocalAudioAds::refreshIcon() {
    std::optional<AudioIconView> view = icon();
    engine::Object* holder = iconObject_.get();
    if (!holder) {
        // The canvas is built on the first refresh that has an icon to show and an interface to
        // draw it; after that it is only switched on and off.
        if (!view || !engine::ui::UiSystem::of(world_)) return;
        // One canvas of its own, kept across scene loads: a gold disc with a note on it.
        engine::Object& root = world_.createObject("AudioAdIcon");
        world_.dontDestroyOnLoad(root);
        root.addComponent<engine::ui::Canvas>().sortOrder = kIconSortOrder;
        engine::Object& disc = world_.createObject("Icon", &root);
        disc.addComponent<engine::ui::RectTransform>();
        auto& face = disc.addComponent<engine::ui::Image>();
        face.shape = engine::ui::ShapeKind::Circle;
        face.color = ad_colors::BadgeTop;
        face.colorBottom = ad_colors::BadgeFoot;
        face.shadow = 12;
        engine::Object& note = world_.createObject("Note", &disc);
        note.addComponent<engine::ui::RectTransform>().stretch();
        auto& mark = note.addComponent<engine::ui::Image>();
        mark.shape = engine::ui::ShapeKind::Icon;
        mark.icon = engine::ui::icons::MusicNote;
        mark.color = ad_colors::Ink;
        iconObject_ = &root;
        holder = &root;
    }
    if (holder->activeSelf() != view.has_value()) holder->setActive(view.has_value());
    if (!view) return;
    engine::Object* disc = holder->find("Icon");
    if (!disc) return;
    // The nine places: columns left, centre, right; rows top, centre, bottom (the enum's order).
    int p = int(view->position);
    // Position 5 is column 2, row 1, so the anchor is (1, 0.5), centre right.
    glm::vec2 anchor{(p % 3) * 0.5f, 1.0f - (p / 3) * 0.5f};
    float size = float(view->size) * kCanvasUnitsPerDp;
    auto* rect = disc->getComponent<engine::ui::RectTransform>();
    // The pivot matches the anchor, so at zero offset the disc touches its edge or corner. Offsets
    // are scaled from dp like the size, but their sign is not turned at the right or top edge:
    // moving inwards there takes a negative value.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = {size, size};
    rect->setAnchoredPosition(glm::vec2(float(view->xOffset), float(view->yOffset)) * kCanvasUnitsPerDp);
}

void addAudioAdvertCommands(engine::ScriptDriver& driver, engine::World& world) {
    using engine::ScriptDriver;
    driver.addCommand("audioad", "next start ok|fail | state", -1, [&world](const ScriptDriver::Args& a) {
        LocalAudioAds* ads = LocalAudioAds::of(world);
        if (!ads) return ScriptDriver::fail("no local audio advert service is installed");
        if (a.size() == 3 && a[0] == "next" && a[1] == "start" && (a[2] == "ok" || a[2] == "fail")) {
            // Adds an outcome for a coming start; one already under way has its outcome fixed.
            ads->scriptStart(a[2] == "ok");
            return std::string();
        }
        if (a.size() == 1 && a[0] == "state") {
            std::optional<AudioIconView> icon = ads->icon();
            return std::string(ads->isStarted() ? "started" : "not started") +
                   (icon ? " icon " + icon->placement : std::string(" no icon"));
        }
        return ScriptDriver::fail("usage: audioad next start ok|fail | state");
    });
}

}  // namespace platform::local
