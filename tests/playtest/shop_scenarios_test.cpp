// The shop between runs on the shipped scenes, as the game boots on a phone: the upgrade pop-up's
// offers over loads of the main scene (what each shows, the event its button sends, what its
// advert pays), a skin purchase cut short by closing the panel or by the end of the program, after
// which the same store is opened again, and the skin-unlock bar over won runs of the test track.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/common/reward_tag.h"
#include "game/progression/new_skin_filler.h"
#include "game/progression/pop_up_pannels.h"
#include "game/progression/skin_selecter.h"
#include "game/run/player/player_skins.h"
#include "game/shell/game_manager.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/recorded_events.h"
#include "support/scratch_dir.h"

namespace {

using engine::Object;

bool shown(const Object* o) { return o && o->activeInHierarchy(); }

class ShopScene : public ::testing::Test {
protected:
    void start(int level) {
        runtime = playtest::startLevel({.level = level, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach its main scene";
        ASSERT_TRUE(hub());
    }
    engine::World& world() { return runtime->world(); }
    engine::Preferences& prefs() { return engine::preferences(world()); }
    game::GameManager* hub() { return game::GameManager::Instance.get(); }
    void run(float seconds) {
        playtest::stepUntil(
            *runtime, [] { return false; }, seconds);
    }

    /// The main scene loaded again, as after a run.
    void reload() {
        game::GameManager* before = hub();
        world().loadScene(playtest::kMainScene);
        ASSERT_TRUE(playtest::stepUntil(
            *runtime, [&] { return hub() && hub() != before; }, 10));
    }
    /// The upgrade pop-up once it has come up on the home screen, or null.
    Object* popUpShown() {
        playtest::stepUntil(
            *runtime, [&] { return shown(hub()->UpgradeBaseNumberPopUp.get()); }, 3);
        Object* popUp = hub()->UpgradeBaseNumberPopUp.get();
        return shown(popUp) ? popUp : nullptr;
    }
    bool press(Object* parent, std::string_view path) {
        Object* o = parent ? parent->find(path) : nullptr;
        auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return button && button->click();
    }

    bool recorded(const std::string& event) const {
        auto got = testsupport::recordedEvents(dir.path());
        return std::find(got.begin(), got.end(), event) != got.end();
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
};

// --- The upgrade pop-up ---

TEST_F(ShopScene, NoPopUpBeforeTheFirstWonLevel) {
    start(1);
    run(3);
    EXPECT_FALSE(shown(hub()->UpgradeBaseNumberPopUp.get()));
    EXPECT_EQ(prefs().getInt(game::prefs::FireRangeUpgrade), 0) << "the first offer is still to come";
}

TEST_F(ShopScene, PopUpRotatesItsOffersOverSceneLoadsAndItsAdvertPaysTheOffer) {
    struct Load {
        const char* body;  ///< the single offer's body shown, or null for the combined offer
        std::string click, paid;
        int rotations;  ///< "PannelValuesOrder" after the load (the hub sets 2 on a fresh store)
    };
    // Level 3 (CurrentLevel 2): the reward events end in "003".
    const Load loads[] = {
        {"FireRangeupgradedata", "Rewarded_PopUpPannel_Upgrade_Range_Click_003",
         "Rewarded_PopUpPannel_Upgrade_Range_Closed_003", 2},
        {"basebumberupgradedata", "Rewarded_PopUpPannel_Upgrade_BaseNumber_Click_003",
         "Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_003", 2},
        {"FireRateupgradedata", "Rewarded_PopUpPannel_Upgrade_FireRate_Click_003",
         "Rewarded_PopUpPannel_Upgrade_FireRate_Closed_003", 2},
        {nullptr, "Rewarded_PopUpPannel_Upgrade_BaseNumberAndFireRate_Click_003",
         "Rewarded_PopUpPannel_Upgrade_BaseNumberAndFireRate_Closed_003", 3},
        {"basebumberupgradedata", "Rewarded_PopUpPannel_Upgrade_BaseNumber_Click_003",
         "Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_003", 3},
    };
    start(3);
    int counter = game::GameManager::PannelCounter();
    for (std::size_t i = 0; i < std::size(loads); ++i) {
        const Load& load = loads[i];
        SCOPED_TRACE(i);
        if (i > 0) reload();
        Object* popUp = popUpShown();
        ASSERT_TRUE(popUp);
        auto* offers = popUp->getComponent<game::PopUpPannels>();
        ASSERT_TRUE(offers);
        run(1);
        EXPECT_FALSE(shown(offers->NoThanks_Btn.get())) << "the decline button waits 2 s";
        run(1.2f);
        EXPECT_TRUE(shown(offers->NoThanks_Btn.get()));
        EXPECT_EQ(shown(offers->PopUp2.get()), load.body == nullptr);
        for (const char* body : {"FireRangeupgradedata", "basebumberupgradedata", "FireRateupgradedata"})
            EXPECT_EQ(shown(popUp->find(std::string("PopUp1/") + body)),
                      load.body && body == std::string(load.body))
                << body;
        EXPECT_EQ(prefs().getInt(game::prefs::PannelValuesOrder), load.rotations);
        EXPECT_FLOAT_EQ(offers->NoThanks_Btn->transform().localPosition().y, load.body ? -720.0f : -753.0f);

        int base = prefs().getInt(game::prefs::PlayerNumber);
        float range = prefs().getFloat(game::prefs::AttackRange),
              rate = prefs().getFloat(game::prefs::FireRateIncreas);
        ASSERT_TRUE(press(popUp, load.body ? "PopUp1/Upgrade_Btn" : "PopUp2/Upgrade_Btn"));
        EXPECT_TRUE(recorded("cloud/" + load.click));
        run(13);  // the rewarded advert plays to its end and pays
        EXPECT_TRUE(recorded("cloud/" + load.paid));
        EXPECT_FALSE(shown(popUp)) << "the paid pop-up leaves";
        bool number = !load.body || std::string(load.body) == "basebumberupgradedata";
        bool faster = !load.body || std::string(load.body) == "FireRateupgradedata";
        EXPECT_EQ(prefs().getInt(game::prefs::PlayerNumber), base + (number ? 50 : 0));
        EXPECT_FLOAT_EQ(prefs().getFloat(game::prefs::AttackRange), range + (i == 0 ? 100.0f : 0.0f));
        EXPECT_FLOAT_EQ(prefs().getFloat(game::prefs::FireRateIncreas), rate - (faster ? 0.05f : 0.0f));
    }
    EXPECT_EQ(game::GameManager::PannelCounter(), counter + 1);
}

TEST_F(ShopScene, DecliningThePopUpLeavesTheHomeScreenToPlay) {
    start(2);
    Object* popUp = popUpShown();
    ASSERT_TRUE(popUp);
    run(2.2f);
    ASSERT_TRUE(press(popUp, "NoThanksRow/NoThanks_Btn"));
    run(0.4f);  // it moves out
    EXPECT_FALSE(shown(popUp));
    EXPECT_TRUE(game::Constants::WatchVideo().empty()) << "declining stores no reward";
    EXPECT_TRUE(shown(hub()->MainMenu.get()));
}

// --- A skin purchase cut short ---

class SkinPurchase : public ShopScene {
protected:
    game::SkinSelecter* openShop() {
        hub()->OnclickSkinSelect_Btn();
        return hub()->SkinPannel ? hub()->SkinPannel->getComponent<game::SkinSelecter>() : nullptr;
    }
    std::vector<int> owned() {
        std::vector<int> skins;
        for (const game::PlayerSkin& skin : game::kPlayerSkins)
            if (prefs().getInt(skin.unlockKey) == 1) skins.push_back(skin.index);
        return skins;
    }
    /// Checks the shop as it opens after the purchase of `skin`: uncovered, out of the pool, the
    /// button live.
    void expectBought(int skin) {
        game::SkinSelecter* shop = openShop();
        ASSERT_TRUE(shop);
        EXPECT_TRUE(shop->PurchaseBtn->interactable);
        EXPECT_FALSE(shown(shop->allskins[std::size_t(skin)].QuestionMark.get()));
        for (const game::HoverAnimData& entry : shop->HoverData) EXPECT_NE(entry.SkinValue, skin);
    }
};

TEST_F(SkinPurchase, ClosingThePanelMidRouletteKeepsCashAndSkinTogether) {
    start(1);
    prefs().setInt(game::prefs::TotalCash, 5600);
    game::SkinSelecter* shop = openShop();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(press(hub()->SkinPannel.get(), "PurchaseBtn"));
    run(1.5f);
    ASSERT_TRUE(press(hub()->SkinPannel.get(), "SkinBack"));
    run(5);
    ASSERT_EQ(owned().size(), 2u);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 600);
    expectBought(owned()[1]);
}

TEST_F(SkinPurchase, TheProgramEndingMidRouletteKeepsCashAndSkinTogether) {
    start(1);
    prefs().setInt(game::prefs::TotalCash, 5600);
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(press(hub()->SkinPannel.get(), "PurchaseBtn"));
    run(1.5f);  // mid-roulette
    runtime.reset();
    start(1);  // the same store
    ASSERT_EQ(owned().size(), 2u);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 600);
    expectBought(owned()[1]);
}

// --- The skin-unlock bar over won levels ---

class SkinBar : public ShopScene {
protected:
    void startTrack() {
        runtime = playtest::startLevel({.scene = "Test Track", .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach the test track";
    }
    /// Plays the track to its finale: true once the level end has shown the bar (or, with
    /// `completePanel`, the complete panel).
    bool winToTheBar(bool completePanel = false) {
        if (hub() != lastHub) {
            lastHub = hub();
        } else {
            world().loadScene("Test Track");
            if (!playtest::stepUntil(
                    *runtime, [&] { return hub() && hub() != lastHub; }, 10))
                return false;
            lastHub = hub();
        }
        playtest::Bot bot(*runtime, {.afterFrame = [&] {
            return shown(completePanel ? hub()->CompletePannel.get() : hub()->SkinFillenUnlockPannel.get());
        }});
        playtest::RunResult result = bot.play();
        if (result.outcome != playtest::Outcome::Stopped)
            ADD_FAILURE() << playtest::outcomeName(result.outcome) << ": " << result.reason;
        return result.outcome == playtest::Outcome::Stopped;
    }
    game::NewSkinFiller* bar() { return hub()->SkinFillenUnlockPannel->getComponent<game::NewSkinFiller>(); }
    std::string counter() { return bar()->text ? bar()->text->text : ""; }
    int unlock(int skin) { return prefs().getInt(game::kPlayerSkins[std::size_t(skin)].unlockKey); }

    game::GameManager* lastHub = nullptr;
};

TEST_F(SkinBar, FillsHalfABarPerWonLevelAndOffersTheSkinWhenFull) {
    enum class Answer { Continue, Decline, Claim };
    struct Level {
        int target;
        float fill;
        const char* counter;
        Answer answer;
        int targetAfter;  ///< the target's unlock key after the answer
    };
    const Level levels[] = {
        {1, 0.5f, "50%", Answer::Continue, 0}, {1, 1.0f, "100%", Answer::Decline, 2},
        {2, 0.5f, "50%", Answer::Continue, 0}, {2, 1.0f, "100%", Answer::Claim, 1},
        {3, 0.5f, "50%", Answer::Continue, 0},
    };
    startTrack();
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const Level& level = levels[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(winToTheBar());
        EXPECT_FALSE(shown(hub()->CompletePannel.get())) << "the bar comes first";
        EXPECT_EQ(bar()->SkinUnlockIndex, level.target);
        // An interstitial may open over the bar at the level end, and game time stands still under
        // it: the bar gets 3.5 s of game time, however long the advert plays.
        const float filledBy = world().time().time() + 3.5f;
        for (int frame = 0; frame < 60 * 40 && world().time().time() < filledBy; ++frame) run(1.0f / 60);
        Object* panel = hub()->SkinFillenUnlockPannel.get();
        EXPECT_FLOAT_EQ(game::fillOf(*bar()->allFillImages[std::size_t(level.target - 1)]), level.fill);
        EXPECT_EQ(counter(), level.counter);
        bool full = level.fill == 1.0f;
        EXPECT_EQ(shown(bar()->Select_btns.get()), full);
        EXPECT_EQ(shown(panel->find("Continue_Btn")), !full);
        EXPECT_EQ(shown(bar()->spiralImage.get()), full);
        const char* button = level.answer == Answer::Continue  ? "Continue_Btn"
                             : level.answer == Answer::Decline ? "Select_btns/NoThanks_Btn"
                                                               : "Select_btns/Claim_Btn";
        ASSERT_TRUE(press(panel, button));
        if (level.answer == Answer::Claim) {
            EXPECT_TRUE(recorded("cloud/RewardedBtnToUnlockSkinOnImagefill"));
            EXPECT_TRUE(game::GameManager::IsSkinSet());
            run(13);  // the rewarded advert plays to its end and pays
        } else {
            run(0.2f);
        }
        EXPECT_FALSE(shown(panel));
        EXPECT_TRUE(shown(hub()->CompletePannel.get()));
        EXPECT_EQ(unlock(level.target), level.targetAfter);
        if (level.answer == Answer::Claim) {
            // Claimed: the skin is chosen, and the next skin's bar starts from empty.
            for (int k = 1; k <= 8; ++k)
                EXPECT_EQ(prefs().getInt(game::kPlayerSkins[std::size_t(k)].selectKey),
                          k == level.target ? 1 : 0);
            EXPECT_FLOAT_EQ(prefs().getFloat(game::prefs::FillValue), 0.0f);
        }
    }
}

TEST_F(SkinBar, StepsAsideWhenEverySkinIsOwned) {
    startTrack();
    for (int k = 1; k <= 8; ++k) prefs().setInt(game::kPlayerSkins[std::size_t(k)].unlockKey, 1);
    ASSERT_TRUE(winToTheBar(true));
    EXPECT_TRUE(bar()->IsUnlockAll) << "the bar was shown and found nothing to fill";
    run(3);
    EXPECT_FLOAT_EQ(prefs().getFloat(game::prefs::FillValue), 0.0f);
    EXPECT_FALSE(shown(hub()->SkinFillenUnlockPannel.get()));
    EXPECT_TRUE(shown(hub()->CompletePannel.get()));
}

}  // namespace
