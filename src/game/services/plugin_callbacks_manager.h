#pragma once
// PluginCallBacksManager: the scene's listener to the advert controller's static events. While
// enabled it turns a paid reward into GameManager::GaveReward, a missing rewarded advert into the
// no-video dialog, and a review prompt into the rating dialog.
//
// Each enabled manager pays once per reward, so a scene must hold exactly one: two enabled
// managers pay twice. Rewards raised while none is enabled pay nothing.
//
// The rating dialog is built from the resource "NativeAndroidRateDialogMenu": content registers a
// builder for it in `resources` (each call builds a fresh, self-contained dialog object).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game {

class PluginCallBacksManager : public engine::Component {
public:
    static constexpr std::string_view kRateDialogResource = "NativeAndroidRateDialogMenu";
    using ResourceBuilder = std::function<engine::Object&(engine::World&)>;
    /// Objects built by name, for what is created from code rather than placed in a scene.
    static inline std::map<std::string, ResourceBuilder, std::less<>> resources;

    static inline engine::Ref<PluginCallBacksManager> instance;  ///< the newest manager

    engine::Ref<engine::Object> noVideoDialog;  ///< template of the no-video dialog (scene value)

    void GaveReward();
    void NoRewardedVideo();
    void promptReviewDialog();
    /// Pays once when the network reported the reward; nothing calls it.
    void DecideForReward();

protected:
    void onCreate() override { instance = this; }
    void onEnable() override;
    void onDisable() override;

private:
    engine::ListenerId reward_ = 0, noVideo_ = 0, review_ = 0;
};

}  // namespace game
