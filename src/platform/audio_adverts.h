#pragma once
// The audio-advert service, as the game's audio-advert manager sees it: it plays short audio
// adverts behind a small icon on screen. The game starts it with its application key, makes one
// icon placement, places and sizes it, and asks it to show the placement's advert.
//
// One implementation is installed in the world as a service (platform::AudioAdService::of). Here
// that is the local stand-in (platform/local/local_audio_ads.h). Every notice and callback arrives
// on the main thread in a later frame than the call that caused it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace platform {

/// Where the icon sits: the service's nine positions.
enum class IconPosition : int {
    TopLeft = 0,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

enum class AudioAdLogLevel { None, Info, Debug };

/// What a placement tells about its advert. Each may be empty.
struct AudioPlacementCallbacks {
    std::function<void(bool available)> availabilityChanged;
    std::function<void()> shown;
    std::function<void(std::string_view reason)> showFailed;
    std::function<void(float amount)> reward;
};

class AudioAdService : public engine::Service {
public:
    static AudioAdService& install(engine::World& world, std::unique_ptr<AudioAdService> service);
    static AudioAdService* of(const engine::World& world) { return world.service<AudioAdService>(); }

    // --- Start-up ---
    engine::Event<> onStartSucceeded;
    engine::Event<std::string_view> onStartFailed;  ///< with the service's reason
    virtual bool isStarted() const = 0;
    virtual void setLogLevel(AudioAdLogLevel level) = 0;
    /// Raises onStartSucceeded or onStartFailed in a later frame; asking again while started or
    /// starting is recorded and changes nothing.
    virtual void start(std::string_view appKey) = 0;

    // --- The icon placement ---
    virtual void createAudioIconAd(std::string_view placement) = 0;
    virtual void setIconPosition(std::string_view placement, IconPosition position, int xOffset,
                                 int yOffset) = 0;
    virtual void setIconSize(std::string_view placement, int size) = 0;
    virtual bool placementExists(std::string_view placement) const = 0;
    /// Replaces the placement's callbacks; empty callbacks unsubscribe.
    virtual void setPlacementCallbacks(std::string_view placement, AudioPlacementCallbacks callbacks) = 0;
    virtual void showAd(std::string_view placement) = 0;
    virtual bool isAdPlaying() const = 0;
    virtual void removeAd(std::string_view placement) = 0;

    /// The game's pause changes, passed on.
    virtual void onPause(bool paused) = 0;
};

}  // namespace platform
