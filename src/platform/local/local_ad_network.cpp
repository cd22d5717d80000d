#include "platform/local/local_ad_network.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "platform/clock.h"

namespace platform::local {

enum class LoadState { Idle, Loading, Ready, Failed, Shown };

struct LocalAdNetwork::AdState {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    uint64_t id = 0;
    LoadState state = LoadState::Idle;
    FullScreenAd::Callbacks fullScreen;
    BannerAd::Callbacks banner;
    // Banners only.
    BannerConfig config;
    bool visible = false, wantVisible = false, refreshPaused = false, fetching = false;
    double nextRefresh = 0;
};

struct LocalAdNetwork::Queued {
    std::weak_ptr<AdState> ad;  ///< none for start-up
    bool forAd = false;
    std::string callback;
    nlohmann::json detail;
    double due = 0;
    int64_t frame = 0;  ///< frame it was queued in; delivered in a later one
    uint64_t sequence = 0;
    std::function<void(AdState&)> deliver;
};

struct LocalAdNetwork::Screen {
    std::weak_ptr<AdState> ad;
    AdKind kind;
    std::string unitId;
    double shownAt = 0, duration = 0;
    ShowOutcome outcome = ShowOutcome::Earned;
    bool scripted = false, rewardSent = false, closing = false;
};

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
    }
    return "?";
}

std::optional<AdKind> kindFromName(std::string_view name) {
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner})
        if (name == kindName(k)) return k;
    return std::nullopt;
}

namespace {
const char* outcomeName(ShowOutcome o) {
    switch (o) {
        case ShowOutcome::Earned:
            return "earned";
        case ShowOutcome::ClosedEarly:
            return "closed";
        case ShowOutcome::FailedToShow:
            return "failed";
    }
    return "?";
}
const char* impressionUnit(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded_video";
        case AdKind::Banner:
            return "banner";
    }
    return "";
}
// Error codes in the style networks use: no fill, not ready, start-up missing, a screen already up.
constexpr int kNoFill = 509, kNotReady = 510, kNotStarted = 508, kAlreadyShowing = 512, kShowFailed = 520,
              kStartFailed = 501;
}  // namespace

// ---------------------------------------------------------------------------------------------
// The advert objects handed to the game: thin handles over the shared state.

class LocalFullScreenAd : public FullScreenAd {
public:
    LocalFullScreenAd(LocalAdNetwork& network, std::shared_ptr<LocalAdNetwork::AdState> state)
        : network_(network), state_(std::move(state)) {}
    ~LocalFullScreenAd() override { network_.forget(*state_); }
    void setCallbacks(Callbacks callbacks) override { state_->fullScreen = std::move(callbacks); }
    void load() override { network_.requestLoad(state_); }
    bool isReady() const override { return state_->state == LoadState::Ready; }
    void show(std::string_view placement) override { network_.requestShow(state_, placement); }
    const std::string& unitId() const override { return state_->unitId; }

private:
    LocalAdNetwork& network_;
    std::shared_ptr<LocalAdNetwork::AdState> state_;
};

class LocalBannerAd : public BannerAd {
public:
    LocalBannerAd(LocalAdNetwork& network, std::shared_ptr<LocalAdNetwork::AdState> state)
        : network_(network), state_(std::move(state)) {}
    ~LocalBannerAd() override { network_.forget(*state_); }
    void setCallbacks(Callbacks callbacks) override { state_->banner = std::move(callbacks); }
    void load() override { network_.requestLoad(state_); }
    void show() override { network_.requestBannerShow(state_); }
    void hide() override { network_.requestBannerHide(state_); }
    void pauseAutoRefresh() override {
        state_->refreshPaused = true;
        network_.record("request", "pause_refresh", state_.get());
    }
    void resumeAutoRefresh() override {
        state_->refreshPaused = false;
        network_.record("request", "resume_refresh", state_.get());
    }

private:
    LocalAdNetwork& network_;
    std::shared_ptr<LocalAdNetwork::AdState> state_;
};

// ---------------------------------------------------------------------------------------------
// Life

LocalAdNetwork::LocalAdNetwork(engine::World& world, LocalAdSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      log_(settings_.logFolder.empty() ? std::filesystem::path() : settings_.logFolder / kLogFile),
      random_(settings_.seed) {
    // Input runs in halted frames too, so callbacks and the advert's count-down go on while the
    // game stands still; Pointer sees this frame's presses, for the close button.
    inputHook_ = world_.addHook(engine::Phase::Input, [this] { onFrameStart(); });
    pointerHook_ = world_.addHook(engine::Phase::Pointer, [this] { onPointer(); });
}

LocalAdNetwork::~LocalAdNetwork() {
    world_.removeHook(inputHook_);
    world_.removeHook(pointerHook_);
    if (haltedByUs_) world_.setHalted(false);
}

LocalAdNetwork& LocalAdNetwork::install(engine::World& world, LocalAdSettings settings) {
    auto network = std::make_unique<LocalAdNetwork>(world, std::move(settings));
    return static_cast<LocalAdNetwork&>(AdService::install(world, std::move(network)));
}

LocalAdNetwork* LocalAdNetwork::of(const engine::World& world) {
    return dynamic_cast<LocalAdNetwork*>(AdService::of(world));
}

double LocalAdNetwork::now() const { return MonotonicClock::of(world_).seconds(); }

void LocalAdNetwork::record(std::string_view kind, std::string_view op, const AdState* ad,
                            nlohmann::json detail) {
    nlohmann::json fields = {{"kind", kind}, {"op", op}};
    if (ad) {
        fields["format"] = kindName(ad->kind);
        fields["unit"] = ad->unitId;
        fields["ad"] = ad->id;
    }
    log_.append(callLine(frame_, now(), std::move(fields), detail));
    engine::log::debug("advert {} {} {}", kind, op, ad ? ad->unitId : "");
}

// ---------------------------------------------------------------------------------------------
// Privacy and start-up

void LocalAdNetwork::setMetaData(std::string_view key, std::string_view value) {
    metaData_.emplace_back(key, value);
    record("request", "set_metadata", nullptr, {{"key", key}, {"value", value}});
}

void LocalAdNetwork::setConsent(bool consent) {
    consent_ = consent;
    record("request", "set_consent", nullptr, {{"consent", consent}});
}

void LocalAdNetwork::setPauseGame(bool pause) {
    pauseGame_ = pause;
    record("request", "set_pause_game", nullptr, {{"pause", pause}});
}

void LocalAdNetwork::validateIntegration() {
    record("request", "validate_integration", nullptr);
    engine::log::info("local advert network: integration valid, {} adapters", 1);
}

void LocalAdNetwork::start(std::string_view appKey, std::optional<std::string> userId) {
    record("request", "start", nullptr,
           {{"app_key", appKey}, {"user_id", userId ? nlohmann::json(*userId) : nullptr}});
    if (started_ || starting_) return;  // a network starts once; a second call changes nothing
    bool ok = settings_.startSucceeds;
    if (!startScript_.empty()) {
        ok = startScript_.front();
        startScript_.pop_front();
    }
    if (appKey.empty()) ok = false;
    starting_ = true;
    auto deliver = [this, ok](AdState&) {
        starting_ = false;
        started_ = ok;
        if (ok)
            onStarted.raise();
        else
            onStartFailed.raise(AdError{kStartFailed, "start-up failed: the network did not answer"});
    };
    post(nullptr, ok ? "started" : "start_failed", {}, settings_.startSeconds, deliver);
}

// ---------------------------------------------------------------------------------------------
// Advert objects

std::shared_ptr<LocalAdNetwork::AdState> LocalAdNetwork::makeState(AdKind kind, std::string_view unitId) {
    auto state = std::make_shared<AdState>();
    state->kind = kind;
    state->unitId = std::string(unitId);
    state->id = nextAdId_++;
    std::erase_if(ads_, [](const std::weak_ptr<AdState>& w) { return w.expired(); });
    ads_.push_back(state);
    record("request", "create", state.get());
    return state;
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::createInterstitial(std::string_view unitId) {
    return std::make_unique<LocalFullScreenAd>(*this, makeState(AdKind::Interstitial, unitId));
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::createRewarded(std::string_view unitId) {
    return std::make_unique<LocalFullScreenAd>(*this, makeState(AdKind::Rewarded, unitId));
}

std::unique_ptr<BannerAd> LocalAdNetwork::createBanner(std::string_view unitId, const BannerConfig& config) {
    auto state = makeState(AdKind::Banner, unitId);
    state->config = config;
    return std::make_unique<LocalBannerAd>(*this, state);
}

void LocalAdNetwork::forget(AdState& ad) {
    record("request", "destroy", &ad);
    // Its queued callbacks die with it (their weak pointers expire); a screen it put up goes too.
    if (screen_ && screen_->ad.lock().get() == &ad) {
        screen_.reset();
        if (haltedByUs_) {
            world_.setHalted(false);
            haltedByUs_ = false;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Script

void LocalAdNetwork::scriptStart(bool succeeds) { startScript_.push_back(succeeds); }
void LocalAdNetwork::scriptLoad(AdKind kind, bool fills) { loadScript_[kind].push_back(fills); }
void LocalAdNetwork::scriptShow(AdKind kind, ShowOutcome outcome) { showScript_[kind].push_back(outcome); }
void LocalAdNetwork::scriptImpressionWithoutRevenue() { nextImpressionWithoutRevenue_ = true; }

bool LocalAdNetwork::drawFill(const AdState& ad) {
    auto& script = loadScript_[ad.kind];
    if (!script.empty()) {
        bool fills = script.front();
        script.pop_front();
        return fills;
    }
    double rate = settings_.fillRate;
    if (auto it = settings_.unitFillRate.find(ad.unitId); it != settings_.unitFillRate.end())
        rate = it->second;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

std::optional<ShowOutcome> LocalAdNetwork::takeShowScript(AdKind kind) {
    auto& script = showScript_[kind];
    if (script.empty()) return std::nullopt;
    ShowOutcome o = script.front();
    script.pop_front();
    return o;
}

// ---------------------------------------------------------------------------------------------
// The queue

void LocalAdNetwork::post(const std::shared_ptr<AdState>& ad, std::string callback, nlohmann::json detail,
                          double delaySeconds, std::function<void(AdState&)> deliver) {
    Queued q;
    q.ad = ad;
    q.forAd = ad != nullptr;
    q.callback = std::move(callback);
    q.detail = std::move(detail);
    q.due = now() + delaySeconds;
    q.frame = frame_;
    q.sequence = nextSequence_++;
    q.deliver = std::move(deliver);
    queue_.push_back(std::move(q));
}

void LocalAdNetwork::onFrameStart() {
    ++frame_;
    double t = now();
    // Take what is due before delivering anything: callbacks that queue more wait for a later frame.
    std::vector<Queued> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->frame < frame_ && it->due <= t + 1e-9) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    static AdState none;  // what start-up callbacks, which belong to no advert, are handed
    for (Queued& q : due) {
        std::shared_ptr<AdState> ad = q.ad.lock();
        if (q.forAd && !ad) continue;  // its advert object was destroyed
        record("callback", q.callback, ad.get(), q.detail);
        q.deliver(ad ? *ad : none);
    }
    // The close has been delivered while the world stood, so the game's answer (a reward, a panel)
    // is ready when it moves again, and the first frame of a world gone cold does no more than move.
    if (resumeAfterFrame_ && *resumeAfterFrame_ < frame_ && !screen_) {
        resumeAfterFrame_.reset();
        if (haltedByUs_) {
            world_.setHalted(false);
            haltedByUs_ = false;
        }
    }
    tickScreen();
    tickBanners();
}

// ---------------------------------------------------------------------------------------------
// Loads

void LocalAdNetwork::requestLoad(const std::shared_ptr<AdState>& ad) {
    record("request", "load", ad.get());
    if (ad->kind == AdKind::Banner) {
        fetchBanner(ad, false);
        return;
    }
    if (ad->state == LoadState::Loading) return;
    if (!started_) {
        ad->state = LoadState::Failed;
        post(ad, "load_failed", {{"error", kNotStarted}}, 0, [](AdState& a) {
            if (a.fullScreen.loadFailed)
                a.fullScreen.loadFailed(AdError{kNotStarted, "the network has not started"});
        });
        return;
    }
    ad->state = LoadState::Loading;
    bool fills = drawFill(*ad);
    post(ad, fills ? "loaded" : "load_failed", fills ? nlohmann::json{} : nlohmann::json{{"error", kNoFill}},
         settings_.loadSeconds, [fills](AdState& a) {
             a.state = fills ? LoadState::Ready : LoadState::Failed;
             if (fills && a.fullScreen.loaded) a.fullScreen.loaded();
             if (!fills && a.fullScreen.loadFailed) a.fullScreen.loadFailed(AdError{kNoFill, "no fill"});
         });
}

void LocalAdNetwork::fetchBanner(const std::shared_ptr<AdState>& ad, bool refresh) {
    if (ad->fetching) return;
    if (!started_) {
        post(ad, "load_failed", {{"error", kNotStarted}}, 0, [](AdState& a) {
            if (a.banner.loadFailed) a.banner.loadFailed(AdError{kNotStarted, "the network has not started"});
        });
        return;
    }
    ad->fetching = true;
    bool fills = drawFill(*ad);
    nlohmann::json detail = {{"refresh", refresh}};
    if (!fills) detail["error"] = kNoFill;
    post(ad, fills ? "loaded" : "load_failed", detail, settings_.loadSeconds,
         [this, fills, refresh](AdState& a) {
             a.fetching = false;
             a.nextRefresh = now() + settings_.bannerRefreshSeconds;
             if (!fills) {
                 // A failed refresh keeps the advert that is up; a failed first load leaves nothing.
                 if (a.state != LoadState::Ready) a.state = LoadState::Failed;
                 if (a.banner.loadFailed)
                     a.banner.loadFailed(AdError{kNoFill, refresh ? "refresh: no fill" : "no fill"});
                 return;
             }
             bool first = a.state != LoadState::Ready;
             a.state = LoadState::Ready;
             if (a.banner.loaded) a.banner.loaded();
             if (first && (a.config.displayOnLoad || a.wantVisible)) a.visible = true;
             if (a.visible) payImpression(a);
         });
}

// ---------------------------------------------------------------------------------------------
// Full-screen shows

void LocalAdNetwork::requestShow(const std::shared_ptr<AdState>& ad, std::string_view placement) {
    record("request", "show", ad.get(), {{"placement", placement}});
    auto fail = [&](int code, std::string message) {
        post(ad, "display_failed", {{"error", code}}, 0, [code, message](AdState& a) {
            if (a.fullScreen.displayFailed) a.fullScreen.displayFailed(AdError{code, message});
        });
    };
    if (ad->state != LoadState::Ready) return fail(kNotReady, "the advert is not ready");
    if (screen_) return fail(kAlreadyShowing, "another advert is on screen");
    std::optional<ShowOutcome> scripted = takeShowScript(ad->kind);
    ad->state = LoadState::Shown;  // an advert object shows once
    if (scripted == ShowOutcome::FailedToShow) return fail(kShowFailed, "the advert could not be displayed");
    ShowOutcome outcome = scripted.value_or(ShowOutcome::Earned);
    // The card goes up in the next frame, with the displayed callback.
    post(ad, "displayed", {{"outcome", scripted ? outcomeName(outcome) : "player"}}, 0,
         [this, outcome, isScripted = scripted.has_value(), weak = std::weak_ptr<AdState>(ad)](AdState& a) {
             std::shared_ptr<AdState> self = weak.lock();
             if (!self) return;
             present(self, outcome);
             screen_->scripted = isScripted;
             if (a.fullScreen.displayed) a.fullScreen.displayed();
         });
}

void LocalAdNetwork::present(const std::shared_ptr<AdState>& ad, ShowOutcome outcome) {
    screen_ = std::make_unique<Screen>();
    screen_->ad = ad;
    screen_->kind = ad->kind;
    screen_->unitId = ad->unitId;
    screen_->shownAt = now();
    screen_->duration =
        ad->kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    screen_->outcome = outcome;
    if (pauseGame_ && !world_.halted()) {
        world_.setHalted(true);
        haltedByUs_ = true;
    }
    payImpression(*ad);
}

void LocalAdNetwork::tickScreen() {
    if (!screen_ || screen_->closing) return;
    double elapsed = now() - screen_->shownAt;
    if (screen_->scripted && screen_->outcome == ShowOutcome::ClosedEarly &&
        elapsed >= std::min(settings_.closedEarlyAfterSeconds, screen_->duration * 0.5)) {
        close(true);
        return;
    }
    if (elapsed + 1e-9 < screen_->duration) return;
    if (screen_->kind == AdKind::Rewarded && !screen_->rewardSent) {
        screen_->rewardSent = true;
        post(screen_->ad.lock(), "rewarded", {}, 0, [](AdState& a) {
            if (a.fullScreen.rewarded) a.fullScreen.rewarded();
        });
        return;  // a card that closes itself does so a frame later, as a player's tap would come
    }
    if (screen_->scripted || settings_.autoPlay) close(false);
}

bool LocalAdNetwork::pressClose() {
    if (!screen_ || screen_->closing) return false;
    if (now() - screen_->shownAt + 1e-9 < screen_->duration) return false;  // the button is not up yet
    record("request", "press_close", nullptr);
    tickScreen();  // a reward due at this moment is sent before the close
    if (screen_) close(false);
    return true;
}

bool LocalAdNetwork::closeEarly() {
    if (!screen_ || screen_->closing) return false;
    record("request", "close_early", nullptr);
    close(true);
    return true;
}

void LocalAdNetwork::close(bool early) {
    std::shared_ptr<AdState> ad = screen_->ad.lock();
    screen_.reset();
    resumeAfterFrame_ = frame_;
    post(ad, "closed", {{"early", early}}, 0, [](AdState& a) {
        if (a.fullScreen.closed) a.fullScreen.closed();
    });
}

void LocalAdNetwork::onPointer() {
    if (!screen_) return;
    auto& input = world_.input();
    if (input.keyDown("Escape") || input.keyDown("AC Back")) {
        closeEarly();
        return;
    }
    if (!input.mouseButtonDown(0)) return;
    glm::vec2 p = input.mousePosition(), lo = closeButtonMin(), hi = closeButtonMax();
    if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) pressClose();
}

glm::vec2 LocalAdNetwork::closeButtonMin() const {
    return {engine::Input::kScreenWidth - 180, world_.input().screenHeight() - 180};
}
glm::vec2 LocalAdNetwork::closeButtonMax() const {
    return {engine::Input::kScreenWidth - 40, world_.input().screenHeight() - 40};
}

// ---------------------------------------------------------------------------------------------
// Banners

void LocalAdNetwork::requestBannerShow(const std::shared_ptr<AdState>& ad) {
    record("request", "show", ad.get());
    ad->wantVisible = true;
    if (ad->state != LoadState::Ready || ad->visible) return;  // shows itself once loaded
    if (std::optional<ShowOutcome> o = takeShowScript(AdKind::Banner); o == ShowOutcome::FailedToShow) {
        post(ad, "display_failed", {{"error", kShowFailed}}, 0, [](AdState& a) {
            if (a.banner.displayFailed)
                a.banner.displayFailed(AdError{kShowFailed, "the banner could not be displayed"});
        });
        return;
    }
    ad->visible = true;
    ad->nextRefresh = now() + settings_.bannerRefreshSeconds;
    post(ad, "displayed", {}, 0, [this](AdState& a) {
        if (a.banner.displayed) a.banner.displayed();
        payImpression(a);
    });
}

void LocalAdNetwork::requestBannerHide(const std::shared_ptr<AdState>& ad) {
    record("request", "hide", ad.get());
    ad->wantVisible = false;
    ad->visible = false;
}

void LocalAdNetwork::tickBanners() {
    double t = now();
    for (auto& w : ads_) {
        std::shared_ptr<AdState> ad = w.lock();
        if (!ad || ad->kind != AdKind::Banner || !ad->visible || ad->refreshPaused || ad->fetching) continue;
        if (t + 1e-9 >= ad->nextRefresh) fetchBanner(ad, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Impressions

void LocalAdNetwork::payImpression(const AdState& ad) {
    ImpressionData data;
    data.adUnit = impressionUnit(ad.kind);
    data.instanceName = ad.unitId;
    data.adNetwork = std::string(kNetworkName);
    data.precision = "estimated";
    if (nextImpressionWithoutRevenue_) {
        nextImpressionWithoutRevenue_ = false;
        data.precision = "";
    } else {
        data.revenue = ad.kind == AdKind::Rewarded       ? settings_.rewardedRevenue
                       : ad.kind == AdKind::Interstitial ? settings_.interstitialRevenue
                                                         : settings_.bannerRevenue;
    }
    nlohmann::json detail = {{"currency", data.currency},
                             {"precision", data.precision},
                             {"revenue", data.revenue ? nlohmann::json(*data.revenue) : nullptr}};
    std::weak_ptr<AdState> keep;
    for (auto& w : ads_)
        if (auto s = w.lock(); s && s.get() == &ad) keep = s;
    post(keep.lock(), "impression", detail, 0, [this, data](AdState&) { onImpression.raise(data); });
}

// ---------------------------------------------------------------------------------------------
// Reading

std::optional<FullScreenView> LocalAdNetwork::fullScreen() const {
    if (!screen_) return std::nullopt;
    FullScreenView v;
    v.kind = screen_->kind;
    v.unitId = screen_->unitId;
    v.elapsedSeconds = now() - screen_->shownAt;
    v.durationSeconds = screen_->duration;
    v.countdown = std::max(0, int(std::ceil(v.durationSeconds - v.elapsedSeconds - 1e-9)));
    v.closable = v.elapsedSeconds + 1e-9 >= v.durationSeconds;
    v.cardPhase = float(std::clamp(v.elapsedSeconds / 0.5, 0.0, 1.0));
    return v;
}

std::vector<BannerView> LocalAdNetwork::visibleBanners() const {
    std::vector<BannerView> out;
    for (auto& w : ads_)
        if (auto ad = w.lock(); ad && ad->kind == AdKind::Banner && ad->visible)
            out.push_back({ad->config.position, ad->config.adaptive, ad->unitId});
    return out;
}

size_t LocalAdNetwork::queuedCallbacks() const { return queue_.size(); }

std::string LocalAdNetwork::stateLine() const {
    auto latest = [&](AdKind kind) -> std::string {
        std::shared_ptr<AdState> found;
        for (auto& w : ads_)
            if (auto ad = w.lock(); ad && ad->kind == kind) found = ad;
        if (!found) return "none";
        if (kind == AdKind::Banner && found->visible) return "shown";
        switch (found->state) {
            case LoadState::Idle:
                return "idle";
            case LoadState::Loading:
                return "loading";
            case LoadState::Ready:
                return kind == AdKind::Banner ? "hidden" : "ready";
            case LoadState::Failed:
                return "failed";
            case LoadState::Shown:
                return "shown";
        }
        return "?";
    };
    std::string showing = "none";
    if (auto v = fullScreen())
        showing = fmt::format("{}:{}{}", kindName(v->kind), v->countdown, v->closable ? ":closable" : "");
    return fmt::format("started={} showing={} interstitial={} rewarded={} banner={} queued={} halted={}",
                       started_ ? "yes" : (starting_ ? "starting" : "no"), showing,
                       latest(AdKind::Interstitial), latest(AdKind::Rewarded), latest(AdKind::Banner),
                       queue_.size(), world_.halted() ? "yes" : "no");
}

}  // namespace platform::local
