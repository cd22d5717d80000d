// The two scenes before the game: the consent scene, which hands over to the next build index,
// and the splash, whose bar fills over three seconds before the main scene loads.

#include "game/shell/boot_scenes.h"

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "content/scenes/analytics_objects.h"
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/services/ad_controller.h"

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
    addLaunchAnalytics(w);
    w.createObject("Consent").addComponent<game::ConsentSceneHandOff>();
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
}

}  // namespace

void registerBootScenes(World& world) {
    world.registerScene("Consent", buildConsent);
    world.registerScene("Splash", buildSplash);
}

}  // namespace content
