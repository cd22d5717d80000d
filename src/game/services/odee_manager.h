#pragma once
// The two smaller advert services beside the mediation network: the audio-icon advert and the
// in-game adverts drawn on surfaces in the 3D scene.
//
// OdeeManager starts the audio-advert service 2 seconds after it is created ("InitializeOdeeSDK"),
// and once the service has started makes the one icon placement `iconId`, placed at
// `iconPositoon` with its offsets and sized `adSize`. The icon shows only when asked for
// (ShowIconAd, by the panels that carry a medium rectangle, through showAudioIconWhenAllowed) and
// stays until the service or RemoveAd removes it. A failed start is not retried; the next scene's
// manager tries again. The first manager is `Instance`; a second one destroys its own object.
//
// GadsmeListene hands the in-game advertising service its camera and starts it at its first frame;
// its object is inactive until the game manager switches it on from remote configuration
// (inGameAdvertsAllowed). GadsmeListener has the same field and does nothing.
//
// The application key and the placement come from the build's settings (AdsIds).

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "platform/audio_adverts.h"

namespace engine::render {
class Camera;
}

namespace game {

class RemoteConfigManager;

class OdeeManager : public engine::Component {
public:
    static inline engine::Ref<OdeeManager> Instance;  ///< the first manager wins

    std::string APP_KEY;  ///< empty: the build's (AdsIds::AudioAdAppKey), read at creation
    std::string iconId;   ///< empty: the build's (AdsIds::AudioIconPlacement), read at creation
    platform::IconPosition iconPositoon = platform::IconPosition::BottomLeft;
    int xOffset = 0, yOffset = 0;  ///< the service's units, from the position
    int adSize = 70;
    bool _isInitializationInProgress = false;

    void InitializeOdeeSDK();
    void ShowIconAd();
    /// Removes the icon's advert while one is playing; otherwise nothing.
    void RemoveAd();

protected:
    void onCreate() override;
    void onPause(bool paused) override;
    void onDestroy() override;

private:
    void startSucceeded();
    void startFailed(std::string_view reason);
    void unsubscribeStart();

    engine::ListenerId success_ = 0, failure_ = 0;
    bool subscribed_ = false, placementSubscribed_ = false;
};

/// The panel hook's rule: remote settings are there and the stored level is at least their
/// `Odeeo_ad` and not 0.
bool audioIconAllowed(const RemoteConfigManager* remote, int currentLevel);
/// Shows the audio icon through OdeeManager::Instance when audioIconAllowed holds for this world's
/// remote settings and stored level. True when it asked.
bool showAudioIconWhenAllowed(engine::World& world);
/// Remote configuration switches the in-game advertising object on.
bool inGameAdvertsAllowed(const RemoteConfigManager* remote);

class GadsmeListene : public engine::Component {
public:
    engine::Ref<engine::render::Camera> mainCamera;

protected:
    void onFirstFrame() override;
};

/// The same field as GadsmeListene; does nothing.
class GadsmeListener : public engine::Component {
public:
    engine::Ref<engine::render::Camera> mainCamera;
};

}  // namespace game
