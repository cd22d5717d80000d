#include "content/scenes/promo_objects.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/services/analytics_manager.h"
#include "game/services/odee_manager.h"
#include "game/shell/game_manager.h"

namespace content {

void addPromoObjects(engine::World& w, game::GameManager& hub) {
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
