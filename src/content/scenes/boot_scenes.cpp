// The two scenes before the game: the consent scene, which asks for the player's advertising
// consent, starts the second advert network and hands over to the next build index, and the
// splash, whose bar fills over three seconds before the main scene loads. In debug builds a third
// scene, "Advert Test", holds the advert test panel (never in a release build: it shows unit
// identifiers).

#include "game/shell/boot_scenes.h"

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "content/scenes/analytics_objects.h"
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/services/ad_controller.h"
#include "game/services/admob_ad_controller.h"
#include "game/services/app_open_ads.h"
#include "game/services/google_app_tracking.h"
#include "game/services/testing_ads.h"

namespace content {
namespace {

namespace eui = engine::ui;
using engine::Object;
using engine::World;

void camera(World& w) {
    Object& cam = w.createObject("Main Camera");
    cam.addComponent<engine::render::Camera>();
}

void buildConsent(World& w) {
    camera(w);
    // The advert controller lives from here on, across every later scene.
    auto& ads = w.createObject("AdController").addComponent<game::AdController>();
    ads.isAdaptiveBanner = true;
    ads.showBannerOnLoadSuccess = true;  // the banner stands at the bottom as soon as it loads
    ads.bannerPosition = platform::BannerPosition::BottomCenter;
    // The second network's rectangle sits at the bottom centre, over the banner's strip.
    ads.object().addComponent<game::AdmobAdController>().mrec_banner_Position = platform::AdPosition::Bottom;
    addLaunchAnalytics(w);
    // App-open adverts show when the player comes back to the game (not at start-up).
    auto& launcher = w.createObject("AppOpenAdLauncher").addComponent<DruvAdmobOpenAds::AppOpenAdLauncher>();
    launcher.callStyle = DruvAdmobOpenAds::AppOpenShowCallStyle::AppState;
    auto& consent = w.createObject("Consent").addComponent<GpAppTrackingg::GoogleAppTracking>();
    consent.shouldAutoShift = true;  // a service that never answers holds the game 20 s at most
    consent.flowType = GpAppTrackingg::CmpShiftType::SCENE;
}

void buildSplash(World& w) {
    camera(w);
    Object& canvas = ui::canvas(w);
    auto& title = ui::label(w, "Title", canvas, {0.5f, 0.5f}, {0, 260}, {1000, 260}, "ARDENTFALL", 150);
    title.outlineWidth = 20;
    auto& tagline =
        ui::label(w, "Tagline", canvas, {0.5f, 0.5f}, {0, 80}, {900, 90}, "SHOOT  MERGE  GROW", 52);
    tagline.color = palette::Yellow.top;
    auto& fill = ui::progressBar(w, "Bar", canvas, {0.5f, 0}, {720, 64}, {0, 300}, 0.0f);
    auto& splash = w.createObject("Splash").addComponent<game::SplashScene>();
    splash.ProgressBar = &fill;
    // Starts the second network again; the app-open launcher loads its first advert on its word.
    w.createObject("AdmobInitlizationManager").addComponent<game::AdmobInitlizationManager>();
}

#ifndef NDEBUG
/// Every advert request of the interface on a button, the latest log line under them.
void buildAdvertTest(World& w) {
    camera(w);
    Object& canvas = ui::canvas(w);
    ui::backdrop(w, "Backdrop", canvas);
    auto& panel = w.createObject("TestingAds", &canvas).addComponent<game::TestingAds>();
    using Op = void (game::TestingAds::*)();
    const std::pair<const char*, Op> buttons[] = {
        {"Banner", &game::TestingAds::showBannerad},
        {"Hide banner", &game::TestingAds::hideBannerad},
        {"Mrec", &game::TestingAds::showMrecBannerad},
        {"Hide mrec", &game::TestingAds::hideMrecBannerad},
        {"2nd banner", &game::TestingAds::showAdmobBannerad},
        {"Hide 2nd banner", &game::TestingAds::hideAdmobBannerad},
        {"2nd mrec", &game::TestingAds::showMrecAdmobBannerad},
        {"Hide 2nd mrec", &game::TestingAds::hideMrecAdmobBannerad},
        {"Interstitial", &game::TestingAds::showIntersititial},
        {"Rewarded", &game::TestingAds::showRewarded},
        {"2nd interstitial", &game::TestingAds::showIntersititialAdmob},
        {"2nd rewarded", &game::TestingAds::showRewardedAdmob},
        {"2nd static", &game::TestingAds::showStaticAdmob},
        {"2nd rewarded int.", &game::TestingAds::showRewardedIntersititialAdmob},
        {"Rewarded ready?", &game::TestingAds::CheckAndShowRewardedAd},
    };
    engine::Ref<game::TestingAds> self(panel);
    for (size_t i = 0; i < std::size(buttons); ++i) {
        float x = (i % 2 == 0) ? -255.0f : 255.0f, y = -150.0f - float(i / 2) * 150.0f;
        auto& b = ui::button(w, buttons[i].first, canvas, {0.5f, 1}, {x, y}, {490, 128},
                             i % 2 == 0 ? engine::ui::ButtonColor::Blue : engine::ui::ButtonColor::Grey,
                             buttons[i].first);
        b.labelSize = 44;
        Op op = buttons[i].second;
        b.onClick.bind([self, op] {
            if (self) (self.get()->*op)();
        });
    }
    auto& mirror = ui::label(w, "DebugText", canvas, {0.5f, 0}, {0, 330}, {1000, 360}, "", 36);
    mirror.outlineWidth = 0;
    panel.debugText = &mirror;
    w.createObject("PluginCallbacksTest").addComponent<game::PluginCallbacksTest>();
}
#endif

}  // namespace

void registerBootScenes(World& world) {
    world.registerScene("Consent", buildConsent);
    world.registerScene("Splash", buildSplash);
}

void registerAdvertTestScene([[maybe_unused]] World& world) {
#ifndef NDEBUG
    world.registerScene("Advert Test", buildAdvertTest);
#endif
}

}  // namespace content
