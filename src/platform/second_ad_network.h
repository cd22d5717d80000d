#pragma once
// The second advert network, as the game sees it: start-up with its adapters' states, a medium
// rectangle (a banner view of 300 by 250) and app-open adverts, paid impressions in micro-units,
// and the app-state notice (the game went to the background or came back).
//
// One implementation is installed in the world (SecondAdService::of); here that is the local
// second network (platform/local/local_second_network.h). Every callback arrives on the main
// thread in a later frame than its request. An advert object owns its callbacks: destroying it
// drops every callback still on its way.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "platform/ad_value.h"

namespace platform {

struct SecondAdError {
    int code = 0;
    std::string message;
};

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
};
/// Adapter name to its state, as the start reports it.
using InitializationStatus = std::map<std::string, AdapterStatus>;

/// The network's places for a banner view.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* adPositionName(AdPosition position);

enum class AppState { Background, Foreground };

/// A medium rectangle on screen (or on its way).
class SecondBannerView {
public:
    static constexpr int kWidth = 300, kHeight = 250;  ///< density-independent units
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const SecondAdError&)> loadFailed;
        std::function<void()> fullScreenOpened;  ///< the player tapped it
        std::function<void(const AdValue&)> paid;
    };
    virtual ~SecondBannerView() = default;  ///< destroying removes it from the screen
    virtual void setCallbacks(Callbacks callbacks) = 0;
    virtual void load() = 0;  ///< with an empty request
    virtual void show() = 0;
    virtual ResponseInfo responseInfo() const = 0;
};

/// One loaded app-open advert.
class AppOpenAd {
public:
    struct Callbacks {
        std::function<void()> closed;
        std::function<void(const SecondAdError&)> failedToShow;
        std::function<void()> opened;
        std::function<void()> impression;
        std::function<void(const AdValue&)> paid;
    };
    virtual ~AppOpenAd() = default;
    virtual void setCallbacks(Callbacks callbacks) = 0;
    virtual void show() = 0;
    virtual ResponseInfo responseInfo() const = 0;
    virtual const std::string& unitId() const = 0;
};

class SecondAdService : public engine::Service {
public:
    static SecondAdService& install(engine::World& world, std::unique_ptr<SecondAdService> service);
    static SecondAdService* of(const engine::World& world) { return world.service<SecondAdService>(); }

    virtual void setPauseOnBackground(bool pause) = 0;
    /// Callbacks run on the engine's main thread (the local network always does so).
    virtual void setRaiseEventsOnMainThread(bool on) = 0;
    virtual void setTestDeviceIds(const std::vector<std::string>& ids) = 0;
    /// Tells the network what the player answered: false asks for adverts that are not
    /// personalised.
    virtual void setPersonalisedAds(bool personalised) = 0;
    /// `done` gets the adapters' states, or none when the start failed.
    virtual void initialize(std::function<void(const std::optional<InitializationStatus>&)> done) = 0;

    virtual std::unique_ptr<SecondBannerView> createBannerView(std::string_view unitId,
                                                               AdPosition position) = 0;
    /// `done` gets the advert, or none and the error.
    using AppOpenLoaded =
        std::function<void(std::unique_ptr<AppOpenAd>, const std::optional<SecondAdError>&)>;
    virtual void loadAppOpen(std::string_view unitId, AppOpenLoaded done) = 0;

    /// The app went to the background or came back.
    engine::Event<AppState> onAppStateChanged;
};

}  // namespace platform
