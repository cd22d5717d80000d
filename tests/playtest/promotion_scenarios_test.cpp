// The rate-us panel and the cross-promotion slot of the shipped game, booted from a store on disk
// as a phone boots it: a player opens the panel from the settings and taps stars and buttons; the
// promotion shows the next sibling game at each start and opens its store page when tapped, with
// its trailer or, on a device without the video decoder, without it. Seen through the store,
// links.jsonl and analytics.jsonl.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/video_clip.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/common/build_settings.h"
#include "game/common/pref_keys.h"
#include "game/services/cross_promotion.h"
#include "game/shell/game_manager.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_links.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

using game::CrossPromotionVideoController;
using game::RateScript;

std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    return platform::local::readJsonLines(file);
}

bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

class Promotion : public ::testing::Test {
protected:
    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<playtest::Bot> bot;

    void boot() {
        bot.reset();
        runtime.reset();  // the store is let go before the next start opens it
        runtime = playtest::startLevel({.level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach its main scene";
        bot = std::make_unique<playtest::Bot>(*runtime, playtest::BotSettings{});
        bot->idle(0.2f);
    }
    engine::World& world() { return runtime->world(); }
    void store(std::string_view key, int value) {
        engine::Preferences prefs = engine::Preferences::open(dir.path() / "prefs.db").value();
        prefs.setInt(key, value);
        prefs.save();
        prefs.close();
    }
    void tap(const char* name) {
        ASSERT_TRUE(bot->tapNamed(name)) << name << " is not on screen";
        bot->idle(0.1f);
    }
    RateScript* panel() { return world().findObjectOfType<RateScript>(true); }
    CrossPromotionVideoController* promotion() {
        return world().findObjectOfType<CrossPromotionVideoController>();
    }
    /// The settings, then their rate-us button, then the moment "no thanks" takes to show.
    void openRatePanel() {
        tap("Setting_Btn");
        bot->idle(0.5f);
        tap("RateUs_Btn");
        EXPECT_EQ(world().time().timeScale(), 1) << "the settings closed: the game runs on under the panel";
        bot->idle(RateScript::kNoThanksDelay + 0.1f);
    }
    int litStars() {
        int lit = 0;
        for (auto& star : panel()->allStars)
            lit += star && star->object().activeInHierarchy() && star->enabled();
        return lit;
    }
    std::vector<std::string> links() {
        std::vector<std::string> out;
        for (auto& line : linesOf(dir.path() / std::string(platform::local::LocalLinks::kLogFile)))
            out.push_back(line["url"].get<std::string>() + " " + line["result"].get<std::string>());
        return out;
    }
    int events(const std::string& name) {
        auto all = linesOf(dir.path() / std::string(platform::local::analytics::FileName));
        return int(std::count_if(all.begin(), all.end(), [&](const nlohmann::json& j) {
            return j["service"] == platform::local::analytics::Cloud && j["event"] == name;
        }));
    }
    std::string ownStorePage() {
        auto& settings = game::BuildSettings::of(world());
        return settings.text(game::settings::StorePageUrl) + settings.text(game::settings::ApplicationId);
    }
};

TEST_F(Promotion, LowRatingThanksAndClosesHighRatingOpensTheStorePage) {
    boot();
    openRatePanel();
    RateScript* rate = panel();
    ASSERT_TRUE(rate);
    ASSERT_TRUE(rate->object().activeInHierarchy());
    EXPECT_TRUE(shown(rate->NothanksBtn));
    EXPECT_FALSE(shown(rate->ThanksBtn));
    EXPECT_FALSE(shown(rate->RateBtn));

    // Three stars: thanks, and the store is not offered.
    tap("RateStar2");
    EXPECT_EQ(litStars(), 3);
    EXPECT_EQ(engine::preferences(world()).getInt(game::prefs::RateDone), 1);
    EXPECT_TRUE(shown(rate->ThanksBtn));
    EXPECT_FALSE(shown(rate->RateBtn));
    EXPECT_FALSE(shown(rate->NothanksBtn));
    // Changed to five: the rate button instead.
    tap("RateStar4");
    EXPECT_EQ(litStars(), 5);
    EXPECT_TRUE(shown(rate->RateBtn));
    EXPECT_FALSE(shown(rate->ThanksBtn));
    // Back down by a tap on a lit star.
    tap("RateStar1");
    EXPECT_EQ(litStars(), 2);
    EXPECT_TRUE(shown(rate->ThanksBtn));
    EXPECT_FALSE(shown(rate->RateBtn));
    tap("ThanksBtn");
    bot->idle(1);
    EXPECT_FALSE(rate->object().activeInHierarchy());
    EXPECT_EQ(events("ClickOnRatePannel_Thanks_Button_RateUdeThree"), 1);
    EXPECT_TRUE(links().empty()) << "a low rating opens nothing";

    // Opened again: its way out comes back; four stars and the store page.
    openRatePanel();
    EXPECT_TRUE(shown(rate->NothanksBtn));
    tap("RateStar3");
    EXPECT_TRUE(shown(rate->RateBtn));
    tap("RateBtn");
    bot->idle(1);
    EXPECT_FALSE(rate->object().activeInHierarchy());
    EXPECT_EQ(events("ClickOn_Rate_Button"), 1);
    EXPECT_EQ(links(), std::vector<std::string>{ownStorePage() + " recorded"});
    EXPECT_EQ(ownStorePage(), "https://play.google.com/store/apps/details?id=com.ardentfall.game");

    // A third time, declined.
    openRatePanel();
    tap("NothanksBtn");
    bot->idle(1);
    EXPECT_FALSE(rate->object().activeInHierarchy());
    EXPECT_EQ(events("ClickOnRatePannel_NoThanks_Button"), 1);
    EXPECT_EQ(links().size(), 1u);
}

TEST_F(Promotion, EachStartShowsTheNextSiblingAndItsTapOpensThatStorePage) {
    const char* turn[] = {"Orbdash", "Tallyquest", "Glimmerpath", "Quorvel Keep", "Orbdash"};
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE(start);
        boot();
        CrossPromotionVideoController* slot = promotion();
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->CurrenGameName, turn[start]);
        EXPECT_EQ(engine::preferences(world()).getInt(game::prefs::CurrenVideo), (start + 1) % 4);
        ASSERT_TRUE(slot->player);
        EXPECT_EQ(slot->player->clip(), CrossPromotionVideoController::kSiblings[size_t(start % 4)].trailer);
        EXPECT_TRUE(slot->player->isPlaying());
        EXPECT_GT(slot->player->framesShown(), 1) << "the trailer moves";
    }
    // A turn out of range shows the last sibling and starts the turn again.
    bot.reset();
    runtime.reset();
    store(game::prefs::CurrenVideo, 7);
    boot();
    CrossPromotionVideoController* slot = promotion();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->CurrenGameName, "Quorvel Keep");
    EXPECT_EQ(engine::preferences(world()).getInt(game::prefs::CurrenVideo), 0);
    tap("CrossPromotion");
    EXPECT_EQ(events("CrossPromotion_Click_Quorvel Keep"), 1);
    EXPECT_EQ(links(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.ardentfall.quorvelkeep recorded"});
    EXPECT_FALSE(game::GameManager::Instance->IsPlayerRun) << "a tap on the slot starts no run";
}

TEST_F(Promotion, WithoutTheVideoDecoderTheSlotTakesItsTurnAndItsTapStillOpensTheStorePage) {
    engine::render::useVideoLibraries({"libardent-absent-theoradec.so.1", "libardent-absent-ogg.so.0"});
    struct DeviceLibraries {
        ~DeviceLibraries() { engine::render::useVideoLibraries(engine::render::defaultVideoLibraries()); }
    } restore;
    boot();
    CrossPromotionVideoController* slot = promotion();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->CurrenGameName, "Orbdash");
    EXPECT_EQ(engine::preferences(world()).getInt(game::prefs::CurrenVideo), 1) << "the turn moves on";
    ASSERT_TRUE(slot->player);
    EXPECT_FALSE(slot->player->isPlaying());
    EXPECT_EQ(slot->player->framesShown(), 0);
    auto* screen = slot->player->getComponent<engine::ui::Image>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->sprite, 0u) << "no picture on the slot's screen";
    bot->idle(1);
    tap("CrossPromotion");
    EXPECT_EQ(events("CrossPromotion_Click_Orbdash"), 1);
    EXPECT_EQ(links(), std::vector<std::string>{
                           "https://play.google.com/store/apps/details?id=com.ardentfall.orbdash recorded"});
    EXPECT_FALSE(game::GameManager::Instance->IsPlayerRun) << "a tap on the slot starts no run";
}

}  // namespace
