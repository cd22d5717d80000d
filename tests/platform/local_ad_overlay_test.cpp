/*
 * Checks that the advert overlay's interface objects follow the state of the local network: the
 * full-screen card with its count-down and close button, and the banner strips. The fixture
 * installs clock, interface, network and overlay in one world and starts the network. Tests then
 * act on adverts, run frames and read the objects' texts, active flags and anchors, because the
 * overlay takes over a change while frames run.
 */
#include "platform/local/local_ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "platform/clock.h"
#include "platform/local/local_ad_network.h"

using platform::local::AdKind;
using platform::local::LocalAdNetwork;
using platform::local::LocalAdOverlay;

namespace {

struct OverlayWorld {
    engine::World world;
    LocalAdNetwork* net;
    LocalAdOverlay* overlay;

    OverlayWorld() {
        world.device().setHeadless(true);
        platform::MonotonicClock::install(world, platform::MonotonicClock::Source::Frames);
        engine::ui::UiSettings ui;
        // The interface objects exist and can be read and clicked, but nothing is drawn.
        ui.draw = false;
        engine::ui::UiSystem::install(world, ui);
        platform::local::LocalAdSettings s;
        // Keeps the card up at its end until its button is clicked, which is what the card test
        // needs.
        s.autoPlay = false;
        net = &LocalAdNetwork::install(world, s);
        overlay = &LocalAdOverlay::install(world);
        net->start("key", std::nullopt);
        seconds(1);
    }
    void seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world.frame(1.0f / 60.0f);
    }
    std::string text(const char* path) {
        // The path must name an object that has a Text: neither lookup is checked, so a wrong path
        // crashes the test instead of failing it.
        return overlay->canvas()->find(path)->getComponent<engine::ui::Text>()->text;
    }
};

TEST(LocalAdOverlay, CardCountsDownUnderTheBadgeThenItsCloseButtonCloses) {
    OverlayWorld w;
    auto ad = w.net->createRewarded("unit");
    bool closed = false, rewarded = false;
    platform::FullScreenAd::Callbacks c;
    c.closed = [&] { closed = true; };
    c.rewarded = [&] { rewarded = true; };
    ad->setCallbacks(c);
    ad->load();
    w.seconds(1.1);
    EXPECT_FALSE(w.overlay->card()->activeSelf());
    ad->show();
    // 186 frames of the 10 s card leave about 6.9 s, which the count-down shows as 7.
    w.seconds(3.1);
    ASSERT_TRUE(w.overlay->card()->activeSelf());
    EXPECT_EQ(w.text("FullScreen/Card/Countdown"), "Reward in 7");
    EXPECT_EQ(w.text("FullScreen/Card/Badge/Text"), "AD");
    EXPECT_FALSE(w.overlay->closeButton()->activeSelf());
    // 10.1 s in all, just past the end: the button appears and the text changes from the
    // count-down to the reward.
    w.seconds(7);
    ASSERT_TRUE(w.overlay->closeButton()->activeSelf());
    EXPECT_EQ(w.text("FullScreen/Card/Countdown"), "Reward earned!");
    EXPECT_TRUE(w.overlay->closeButton()->getComponent<engine::ui::Button>()->click());
    // The click itself is answered at once with true; the callbacks and the hiding of the card get
    // six frames to follow.
    w.seconds(0.1);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w.overlay->card()->activeSelf());
}

TEST(LocalAdOverlay, BannerStripSitsAtItsPosition) {
    // Each anchor is a fraction of the parent, x from the left and y from the bottom: the bottom
    // centre is (0.5, 0), the top right (1, 1).
    const std::pair<platform::BannerPosition, glm::vec2> cases[] = {
        {platform::BannerPosition::TopRight, {1, 1}},
        {platform::BannerPosition::BottomCenter, {0.5f, 0}},
        {platform::BannerPosition::CenterLeft, {0, 0.5f}},
    };
    for (auto [position, anchor] : cases) {
        // A new world per case, so that the count of one strip below is not raised by the banner
        // before.
        OverlayWorld w;
        platform::BannerConfig config;
        config.position = position;
        // Makes the banner appear when its load ends, so no show() is needed.
        config.displayOnLoad = true;
        // The first strip waits hidden until a banner shows, and is the one the banner then uses.
        for (const auto& strip : w.overlay->bannerStrips()) EXPECT_FALSE(strip->activeSelf());
        auto banner = w.net->createBanner("strip", config);
        banner->load();
        w.seconds(1.1);
        ASSERT_EQ(w.overlay->bannerStrips().size(), 1u);
        engine::Object* strip = w.overlay->bannerStrips()[0].get();
        EXPECT_TRUE(strip->activeSelf());
        EXPECT_EQ(strip->getComponent<engine::ui::RectTransform>()->anchorMin, anchor);
        banner->hide();
        // The network hides the banner at once, but its strip goes inactive when frames run.
        w.seconds(0.1);
        EXPECT_FALSE(strip->activeSelf());
    }
}

}  // namespace
