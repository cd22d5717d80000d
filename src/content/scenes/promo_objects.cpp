#include "content/scenes/promo_objects.h"

#include "content/panels/rate_panel.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/services/analytics_manager.h"
#include "game/services/cross_promotion.h"
#include "game/services/odee_manager.h"
#include "game/shell/game_manager.h"

namespace content {

void addPromoObjects(engine::World& w, game::GameManager& hub, engine::Object& canvas) {
    auto& audio = w.createObject("OdeeManager").addComponent<game::OdeeManager>();
    audio.iconPositoon = platform::IconPosition::BottomLeft;
    audio.xOffset = kAudioIconXOffset;
    audio.yOffset = kAudioIconYOffset;

    engine::Object& gadsme = w.createObject("Gadsme");
    gadsme.setActive(false);
    auto& listener = gadsme.addComponent<game::GadsmeListene>();
    if (hub.MainCamera) listener.mainCamera = hub.MainCamera->getComponent<engine::render::Camera>();
    if (!listener.mainCamera) engine::log::error("the in-game advertising object has no camera");
    hub.Gadsme = &gadsme;

    // The home screen's promotion slot, the rate-us panel over every screen but the coins, and
    // the notification texts.
    if (hub.MainMenu) buildCrossPromotion(w, *hub.MainMenu);
    if (hub.SettingList)
        buildRatePanel(w, canvas, hub);
    else
        engine::log::error("the main scene has no settings card: the rate-us panel is left out");
    w.createObject("PushNotification").addComponent<game::PushNotification>();

    // The scene's own analytics manager: its instance is not set while the scene is being built.
    if (auto* analytics = w.findObjectOfType<game::DruvAnalysisManager>(true)) {
        engine::Ref<game::GameManager> manager(&hub);
        analytics->OnRemoteConfigInitialized.subscribe([manager] {
            if (manager) manager->ActivateInGameAdverts();
        });
    } else {
        engine::log::error("the main scene has no analytics manager: in-game adverts stay off");
    }
}

}  // namespace content
