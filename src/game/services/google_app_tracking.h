#pragma once
// The consent scene's component and the second network's start in later scenes.
//
// GoogleAppTracking gathers the player's advertising consent (the consent form service, found in
// the world), starts the second advert network when adverts may be requested, and then hands
// over once to the rest of the game: the next build index, or a flow object. At the hand-off it
// may preload the app-open advert, tells the mediation service what the player answered and
// starts the advert controller.
//
// The player's answer travels as it was given: a refusal, an unanswered form or an unknown state
// reaches the mediation service as no consent (and "do_not_sell" "true") and the second network
// as a request for adverts that are not personalised; only an accepted form, or a player who need
// not be asked, reaches them as consent.
//
// Answers may come late (the forced hand-off after waitForSeconds, a network start that finishes
// after the scene is gone): the hand-off happens once, and an answer for a component that no
// longer exists only settles the network's start state.
//
// AdmobInitlizationManager starts the second network again in the later scenes and raises
// admobSdkInitializationAddition when it reports that its start has finished.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/common/singletons.h"
#include "platform/consent.h"
#include "platform/second_ad_network.h"

namespace GpAppTrackingg {

enum class CmpShiftType : int { SCENE = 0, PREFAB = 1 };

class GoogleAppTracking : public engine::Component {
public:
    // --- Designer fields (scene values; these are a new component's) ---
    bool shouldShowAOAOnCMP = false;  ///< at the hand-off, preload the app-open advert and show it
    bool shouldSkipOnFirstSession = false;
    platform::DebugGeography debugGeography = platform::DebugGeography::Disabled;
    engine::Event<> OnConsentSucess;  ///< consent gathered and adverts may be requested
    engine::Event<> OnConsentFail;    ///< consent gathered and adverts may not be requested
    bool shouldAutoShift = false;     ///< hand over after waitForSeconds whatever else happened
    float waitForSeconds = 20;
    CmpShiftType flowType = CmpShiftType::SCENE;
    engine::Ref<engine::Object> flowPrefab;  ///< copied by a PREFAB hand-off
    /// Test devices of the second network and the consent form (empty in release builds).
    std::vector<std::string> TEST_DEVICE_IDS;

    bool hasCalledSceneShift = false;

    /// None: never started here, or the start failed; false: a start is under way; true: done.
    static std::optional<bool>& _isInitialized();

    bool CanRequestAds() const;
    /// The hand-off, at most once; also run as the delayed call "switchToPluginScene".
    void switchToPluginScene();

    GoogleAppTracking();

protected:
    void onFirstFrame() override;

private:
    void startNetwork();
    void gatherConsent();
    void finishGathering(const std::optional<std::string>& error);
    platform::ConsentRequest request() const;
};

/// A component of the same framework whose operations all do nothing.
class AppTrackingTransparencyExample : public engine::Component {
public:
    void appTracking(const std::string& condition) {}
};

}  // namespace GpAppTrackingg

namespace game {

class AdmobInitlizationManager : public GenericSingletonClass<AdmobInitlizationManager> {
public:
    using admobSDKInitializationAddition = std::function<void()>;
    /// Raised when the second network reports that its start has finished (whatever the status).
    static inline engine::Event<> admobSdkInitializationAddition;

protected:
    void onFirstFrame() override { startRoutine(starting()); }

private:
    engine::Routine starting();
};

}  // namespace game
