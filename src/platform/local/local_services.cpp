/*
 * Fills the world with the local services and gives the script driver the commands that steer
 * them. One settings struct feeds the installs: the data folder tells the services where to log,
 * and the headless flag chooses the clock's source and whether adverts end without a player. The
 * clock goes in first, and the overlays follow the advert and consent services.
 */
#include "platform/local/local_services.h"

#include "engine/ui/ui_system.h"
#include "platform/clock.h"
#include "platform/local/local_ad_commands.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/local_ad_overlay.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_audio_ads.h"
#include "platform/local/local_consent.h"
#include "platform/local/local_in_game_ads.h"
#include "platform/local/local_links.h"
#include "platform/local/local_remote_config.h"
#include "platform/local/local_second_commands.h"
#include "platform/local/local_second_network.h"
#include "platform/local/local_store_review.h"

namespace platform::local {

void installLocalServices(engine::World& world, const LocalServicesSettings& settings) {
    // Counting frames instead of real time lets two headless runs of one script reach a timed
    // event in the same frame, however fast the machine is.
    MonotonicClock::install(
        world, settings.headless ? MonotonicClock::Source::Frames : MonotonicClock::Source::Real);
    LocalAdSettings ads;
    ads.logFolder = settings.dataFolder;
    ads.seed = settings.seed;
    ads.autoPlay = settings.headless;  // with a window, the player closes the card
    LocalAdNetwork::install(world, ads);
    LocalConsent::install(world, {.dataFolder = settings.dataFolder, .headless = settings.headless});
    LocalSecondNetwork::install(world, {.logFolder = settings.dataFolder, .headless = settings.headless});
    // Without an interface system the services still run but get no overlays, so one added after
    // this call would show none of them.
    if (engine::ui::UiSystem::of(world)) {
        LocalAdOverlay::install(world);
        LocalSecondOverlay::install(world);
        LocalConsentForm::install(world);
    }
    LocalAudioAds::install(world, LocalAudioAdSettings{.logFolder = settings.dataFolder});
    LocalInGameAds::install(world, settings.dataFolder);
    LocalStoreReview::install(world, settings.dataFolder);
    LocalLinks::install(world, settings.dataFolder);
    installLocalAnalytics(world, settings.dataFolder);
    LocalRemoteConfig::install(world, settings.dataFolder);
}

void addLocalServiceCommands(engine::ScriptDriver& driver, engine::World& world) {
    addAdvertCommands(driver, world);
    addAudioAdvertCommands(driver, world);
    addAnalyticsCommands(driver, world);
    addConsentAndSecondNetworkCommands(driver, world);
}

}  // namespace platform::local
