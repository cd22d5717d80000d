/*
 * Plays the rating dialog from its opening to the store on the advert test rig, and the review
 * request by itself. A tap on a star decides how many stars light up, whether the final panel
 * opens and whether the rate button leads to a review. The effects outside the dialog are checked
 * too: the time scale, the stored rate key, the review launches and the banner.
 */
#include "game/services/rate_dialog.h"

#include <gtest/gtest.h>

#include "ad_rig.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/graphic.h"
#include "game/common/pref_keys.h"

using game::NativeAndroidRateDialogListener;

namespace {

constexpr char32_t kLit = 1, kUnlit = 2;  // icons that tell the two looks apart

/// The rating dialog as content builds it: five stars named "0" to "4", a rate button, a final
/// panel, and the two star looks.
struct Dialog {
    engine::Object* root;
    NativeAndroidRateDialogListener* listener;
    std::vector<engine::ui::Image*> stars;

    explicit Dialog(engine::World& world) {
        root = &world.createObject("RateDialog");
        listener = &root->addComponent<NativeAndroidRateDialogListener>();
        auto& lit = world.createObject("Lit", root).addComponent<engine::ui::Image>();
        auto& unlit = world.createObject("Unlit", root).addComponent<engine::ui::Image>();
        lit.icon = kLit;
        unlit.icon = kUnlit;
        listener->activeStar = &lit;
        listener->passiveStar = &unlit;
        for (int i = 0; i < 5; ++i) {
            auto& star = world.createObject(std::to_string(i), root).addComponent<engine::ui::Image>();
            // The stars start unlit, so a count of lit ones after the tap shows exactly what the
            // tap changed.
            star.icon = kUnlit;
            stars.push_back(&star);
            listener->stars.push_back(&star);
        }
        engine::Object& panel = world.createObject("Final", root);
        panel.setActive(false);
        listener->finalPanel = &panel;
        listener->rateButton = &world.createObject("Rate", root).addComponent<game::Button>();
        listener->title = &world.createObject("Title", root).addComponent<game::Label>();
    }
    int lit() const {
        int n = 0;
        // Compares icons, so it counts what the player sees and not any rating the listener keeps.
        for (auto* s : stars) n += s->icon == kLit;
        return n;
    }
};

struct StarCase {
    // The star's object name counts from zero: "2" is the third star and lights three. Four lit
    // stars, name "3", is the lowest rating that goes to the store.
    const char* star;
    int lit;
    bool finalPanel;
    int rateKeyAfter;
    int reviewsLaunched;
    bool bannerShownAfter;
};

TEST(RateDialog, StarsLightUpToTheTappedOneAndOnlyHighRatingsGoToTheStore) {
    const StarCase cases[] = {
        {"2", 3, false, 1, 0, true},
        {"3", 4, true, 0, 1, false},
        {"4", 5, true, 0, 1, false},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.star);
        test::AdRig rig;
        game::AdController& ads = rig.started();
        ads.ShowBannerAd(game::AdController::BANNER);
        rig.seconds(2);
        ads.ShowBannerAd(game::AdController::BANNER);
        rig.frames(2);
        // The banner has to be up before the dialog opens; otherwise the rows that expect no
        // banner at the end would pass without testing anything.
        ASSERT_EQ(rig.net->visibleBanners().size(), 1u);

        Dialog d(rig.world);
        rig.frames(1);
        EXPECT_EQ(rig.world.time().timeScale(), 0.0f);  // the game pauses under the dialog
        EXPECT_FALSE(d.listener->rateButton->interactable);
        EXPECT_EQ(d.listener->title->text, "Enjoying Ardentfall");

        d.listener->starsClicked(*rig.world.find(std::string("RateDialog/") + c.star));
        EXPECT_EQ(d.lit(), c.lit);
        EXPECT_TRUE(d.listener->rateButton->interactable);
        EXPECT_EQ(d.listener->finalPanel->activeSelf(), c.finalPanel);

        d.listener->rateInStoreClicked();
        rig.seconds(1);
        // The dialog is gone from the world here, so the checks after this line must not go
        // through the pointers in the Dialog struct. They ask the world, the preferences, the
        // store and the network.
        EXPECT_EQ(rig.world.find("RateDialog"), nullptr);
        EXPECT_EQ(rig.world.time().timeScale(), 1.0f);
        // The fallback is 1, so the low rating reads 1 even if no key was written. Only the 0 of
        // the high ratings shows a stored value.
        EXPECT_EQ(engine::preferences(rig.world).getInt(game::prefs::RateKey, 1), c.rateKeyAfter);
        EXPECT_EQ(rig.store->launches(), c.reviewsLaunched);
        EXPECT_EQ(rig.net->visibleBanners().size(), c.bannerShownAfter ? 1u : 0u);
    }
}

TEST(RateDialog, AFailedReviewRequestEndsSilently) {
    test::AdRig rig;
    game::AdController& ads = rig.controller();
    rig.store->failNextRequest();
    ads.iapInstance->showRateMenu();
    rig.seconds(1);
    EXPECT_EQ(rig.store->requests(), 1);
    EXPECT_EQ(rig.store->launches(), 0);
    // Only one request was set to fail. The second call shows that the failure leaves nothing
    // behind that blocks a later request.
    ads.iapInstance->showRateMenu();
    rig.seconds(1);
    EXPECT_EQ(rig.store->launches(), 1);
}

}  // namespace
