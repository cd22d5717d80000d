#pragma once
// The advert mediation service, as the game's advert controller sees it: start-up, privacy and
// consent metadata, and the three formats (interstitial, rewarded, banner) with their load, show
// and paid-impression callbacks.
//
// One implementation is installed in the world as a service (platform::AdService::of). Here that
// is the local advert network (platform/local/local_ad_network.h); a phone build puts a real
// mediation service behind the same interface.
//
// Data flows request -> service -> callback. Every callback arrives on the main thread in a later
// frame than the request that caused it, never inside the request. An advert object owns its
// callbacks: destroying it drops every callback still on its way. Callbacks may destroy the object
// that raised them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace platform {

/// What went wrong in a start, a load or a show.
struct AdError {
    int code = 0;
    std::string message;
};

/// One paid impression, as the service reports it.
struct ImpressionData {
    std::string adUnit;             ///< the format: "interstitial", "rewarded_video", "banner"
    std::string instanceName;       ///< the unit identifier that served it
    std::string adNetwork;          ///< the network that filled it
    std::optional<double> revenue;  ///< US dollars; absent when the network did not say
    std::string currency = "USD";
    std::string precision;  ///< "estimated", "exact", "publisher_defined" or ""
};

/// Where a banner sits. The game's advert controller keeps its banner's place in this type too.
enum class BannerPosition : int {
    TopLeft = 0,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct BannerConfig {
    bool adaptive = false;  ///< the adaptive size for `screenWidthPixels`, else the standard 320x50
    int screenWidthPixels = 0;
    BannerPosition position = BannerPosition::BottomCenter;
    bool respectSafeArea = false;
    bool displayOnLoad = false;  ///< show itself once loaded
};

/// An interstitial or a rewarded advert: one object per load.
class FullScreenAd {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const AdError&)> loadFailed;
        std::function<void()> displayed;
        std::function<void(const AdError&)> displayFailed;
        std::function<void()> clicked;
        std::function<void()> closed;
        std::function<void()> infoChanged;
        std::function<void()> rewarded;  ///< rewarded adverts only: the user earned the reward
    };

    virtual ~FullScreenAd() = default;
    virtual void setCallbacks(Callbacks callbacks) = 0;
    virtual void load() = 0;
    virtual bool isReady() const = 0;
    /// An empty placement means none.
    virtual void show(std::string_view placement = {}) = 0;
    virtual const std::string& unitId() const = 0;
};

class BannerAd {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const AdError&)> loadFailed;
        std::function<void()> displayed;
        std::function<void(const AdError&)> displayFailed;
        std::function<void()> clicked;
        std::function<void()> collapsed;
        std::function<void()> leftApplication;
        std::function<void()> expanded;
    };

    virtual ~BannerAd() = default;  ///< destroying removes it from the screen
    virtual void setCallbacks(Callbacks callbacks) = 0;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// While paused, the banner does not fetch a fresh advert on its refresh interval.
    virtual void pauseAutoRefresh() = 0;
    virtual void resumeAutoRefresh() = 0;
};

class AdService : public engine::Service {
public:
    /// Installs `service` as the world's advert service, replacing one installed before.
    static AdService& install(engine::World& world, std::unique_ptr<AdService> service);
    static AdService* of(const engine::World& world) { return world.service<AdService>(); }

    // --- Privacy, consent and behaviour (before start) ---
    virtual void setMetaData(std::string_view key, std::string_view value) = 0;
    virtual void setConsent(bool consent) = 0;
    /// When on, the game stands still while a full-screen advert is up.
    virtual void setPauseGame(bool pause) = 0;
    virtual void validateIntegration() = 0;
    virtual std::string version() const = 0;

    // --- Start-up ---
    engine::Event<> onStarted;
    engine::Event<const AdError&> onStartFailed;
    /// Raises onStarted or onStartFailed in a later frame.
    virtual void start(std::string_view appKey, std::optional<std::string> userId) = 0;
    virtual bool started() const = 0;

    // --- Formats ---
    virtual std::unique_ptr<FullScreenAd> createInterstitial(std::string_view unitId) = 0;
    virtual std::unique_ptr<FullScreenAd> createRewarded(std::string_view unitId) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(std::string_view unitId, const BannerConfig& config) = 0;

    /// Every paid impression of every format.
    engine::Event<const ImpressionData&> onImpression;
};

}  // namespace platform
