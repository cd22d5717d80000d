#pragma once
// The local advert network: our own stand-in for a mediation service, so that every path of the
// advert code runs here, headless or in a window. It serves no real adverts; it behaves like a
// network that does.
//
// - Start-up takes time and succeeds or fails. Privacy metadata and consent are recorded.
// - Loads take time and fill or not, per unit, from a fill rate or a script.
// - Interstitial and rewarded adverts are a full-screen card that the game draws over everything
//   (an "AD" badge, a count-down, then a close button). A rewarded advert earns its reward only at
//   the end of its count-down; closing it before then earns nothing. A show can fail.
// - A banner sits at one of nine positions, shows, hides, and refreshes on an interval; a refresh
//   can fail.
// - Every display pays an impression: revenue in US dollars, currency and precision (or no revenue,
//   when scripted).
// - While a full-screen advert is up and pause-game is on, the world stands halted. It moves
//   again, without a jump in time, from the frame after the one that delivers the close: the game
//   answers the close while it still stands.
//
// Callbacks wait in a queue that is drained once a frame, at the start of the frame, so every one
// arrives on the main thread in a later frame than its request. Requests and callbacks are written,
// one JSON line each, to adverts.jsonl in the folder the settings name.
//
// Headless runs and tests steer it with a script of outcomes per request (see script*()); without
// a script, loads fill at the fill rate and full-screen adverts play to their end and close
// themselves when autoPlay is on, else they wait for the close button.

#include <deque>
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/adverts.h"
#include "platform/local/jsonl_file.h"

namespace platform::local {

enum class AdKind { Interstitial, Rewarded, Banner };
/// How a scripted show ends. For an interstitial, Earned and ClosedEarly both close it.
enum class ShowOutcome { Earned, ClosedEarly, FailedToShow };

struct LocalAdSettings {
    std::filesystem::path logFolder;  ///< adverts.jsonl is written here; empty: nowhere
    uint64_t seed = 1;                ///< of the fill draws
    double fillRate = 1.0;            ///< chance (0 to 1) that a load fills, for every unit...
    std::map<std::string, double, std::less<>> unitFillRate{};  ///< ...unless it has its own here
    double startSeconds = 0.5;  ///< start-up answers this long after the request
    bool startSucceeds = true;
    double loadSeconds = 1.0;              ///< a load answers this long after the request
    double interstitialSeconds = 5;        ///< count-down before the close button appears
    double rewardedSeconds = 10;           ///< watched to the end after this long: the reward is earned
    double closedEarlyAfterSeconds = 1.5;  ///< a scripted early close comes this far in
    double bannerRefreshSeconds = 30;
    double interstitialRevenue = 0.012, rewardedRevenue = 0.025, bannerRevenue = 0.0006;  ///< USD
    bool autoPlay = true;  ///< unscripted full-screen adverts close themselves at their end
};

/// What a drawer shows of the full-screen advert that is up.
struct FullScreenView {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    double elapsedSeconds = 0;
    double durationSeconds = 0;
    int countdown = 0;      ///< whole seconds left, shown on the card; 0 at the end
    bool closable = false;  ///< the close button is up
    float cardPhase = 0;    ///< 0 to 1 over the first half second: the card's entrance
};

struct BannerView {
    BannerPosition position = BannerPosition::BottomCenter;
    bool adaptive = false;
    std::string unitId;
};

class LocalAdNetwork : public AdService {
public:
    static constexpr std::string_view kLogFile = "adverts.jsonl";
    static constexpr std::string_view kNetworkName = "ardent_local";

    LocalAdNetwork(engine::World& world, LocalAdSettings settings);
    ~LocalAdNetwork() override;
    /// Installs a network in the world as its AdService.
    static LocalAdNetwork& install(engine::World& world, LocalAdSettings settings);
    /// The world's advert service when it is a local network, else null.
    static LocalAdNetwork* of(const engine::World& world);

    // --- AdService ---
    void setMetaData(std::string_view key, std::string_view value) override;
    void setConsent(bool consent) override;
    void setPauseGame(bool pause) override;
    void validateIntegration() override;
    std::string version() const override { return "ardent-local 1.0"; }
    void start(std::string_view appKey, std::optional<std::string> userId) override;
    bool started() const override { return started_; }
    std::unique_ptr<FullScreenAd> createInterstitial(std::string_view unitId) override;
    std::unique_ptr<FullScreenAd> createRewarded(std::string_view unitId) override;
    std::unique_ptr<BannerAd> createBanner(std::string_view unitId, const BannerConfig& config) override;

    // --- Script: each entry serves the next request it applies to ---
    void scriptStart(bool succeeds);
    /// The next load of that kind fills or not (banner refreshes count as loads).
    void scriptLoad(AdKind kind, bool fills);
    /// The next show of that kind.
    void scriptShow(AdKind kind, ShowOutcome outcome);
    /// The next impression reports no revenue.
    void scriptImpressionWithoutRevenue();
    LocalAdSettings& settings() { return settings_; }

    // --- The player's side ---
    /// The close button; does nothing while it is not up. True when an advert closed.
    bool pressClose();
    /// Leaves the advert before its end (the back key): a rewarded advert earns nothing.
    bool closeEarly();

    // --- Reading ---
    std::optional<FullScreenView> fullScreen() const;
    std::vector<BannerView> visibleBanners() const;
    /// The close button's rectangle, screen units (origin bottom left).
    glm::vec2 closeButtonMin() const, closeButtonMax() const;
    const std::vector<std::pair<std::string, std::string>>& metaData() const { return metaData_; }
    std::optional<bool> consent() const { return consent_; }
    bool pauseGame() const { return pauseGame_; }
    size_t queuedCallbacks() const;
    /// One line for the script driver's "advert state".
    std::string stateLine() const;
    const std::filesystem::path& logFile() const { return log_.path(); }

    struct AdState;  // shared by the network and the advert objects it made

private:
    struct Queued;
    struct Screen;
    friend class LocalFullScreenAd;
    friend class LocalBannerAd;

    std::shared_ptr<AdState> makeState(AdKind kind, std::string_view unitId);
    void requestLoad(const std::shared_ptr<AdState>& ad);
    void requestShow(const std::shared_ptr<AdState>& ad, std::string_view placement);
    void requestBannerShow(const std::shared_ptr<AdState>& ad);
    void requestBannerHide(const std::shared_ptr<AdState>& ad);
    void forget(AdState& ad);

    bool drawFill(const AdState& ad);
    std::optional<ShowOutcome> takeShowScript(AdKind kind);
    void present(const std::shared_ptr<AdState>& ad, ShowOutcome outcome);
    void close(bool earlyByPlayer);
    void payImpression(const AdState& ad);
    void fetchBanner(const std::shared_ptr<AdState>& ad, bool refresh);

    /// Queues `deliver` for a later frame, at least `delaySeconds` from now.
    void post(const std::shared_ptr<AdState>& ad, std::string callback, nlohmann::json detail,
              double delaySeconds, std::function<void(AdState&)> deliver);
    void record(std::string_view kind, std::string_view op, const AdState* ad, nlohmann::json detail = {});
    void onFrameStart();
    void onPointer();
    void tickScreen();
    void tickBanners();
    double now() const;

    engine::World& world_;
    LocalAdSettings settings_;
    JsonlFile log_;
    std::mt19937_64 random_;
    int inputHook_ = 0, pointerHook_ = 0;
    int64_t frame_ = 0;
    uint64_t nextAdId_ = 1, nextSequence_ = 1;

    bool started_ = false, starting_ = false, pauseGame_ = false, haltedByUs_ = false;
    std::optional<int64_t> resumeAfterFrame_;  ///< the frame an advert closed in; the world resumes after it
    std::optional<bool> consent_;
    std::vector<std::pair<std::string, std::string>> metaData_;

    std::vector<Queued> queue_;  ///< in the order queued
    std::deque<bool> startScript_;
    std::map<AdKind, std::deque<bool>> loadScript_;
    std::map<AdKind, std::deque<ShowOutcome>> showScript_;
    bool nextImpressionWithoutRevenue_ = false;

    std::vector<std::weak_ptr<AdState>> ads_;  ///< live advert objects, for state and refreshes
    std::unique_ptr<Screen> screen_;
};

const char* kindName(AdKind kind);
std::optional<AdKind> kindFromName(std::string_view name);

}  // namespace platform::local
