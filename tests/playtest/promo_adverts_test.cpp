// The audio-icon and in-game adverts of the shipped game, booted from a store on disk with remote
// settings beside it: the remote switches decide whether the billboards beside the track carry
// adverts and whether the panel hook's rule shows the audio icon; the audio service's start
// succeeds or fails as scripted, and a failed start leaves the icon uncreated.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/odee_manager.h"
#include "game/services/remote_config_manager.h"
#include "platform/in_game_adverts.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_audio_ads.h"
#include "platform/local/local_in_game_ads.h"
#include "platform/local/local_remote_config.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

using platform::local::LocalAudioAds;
using platform::local::LocalInGameAds;

struct Case {
    const char* name;
    bool ingame;          ///< remote "ingame_ad"
    int audioLevel;       ///< remote "audio_ad_level"
    int level;            ///< 1-based level booted; "CurrentLevel" is one less
    bool audioStarts;     ///< the audio service's scripted start
    bool surfacesFilled;  ///< expected: the billboards carry adverts
    bool iconShown;       ///< expected: the audio icon is on screen after the panel hook's rule
};

constexpr Case kCases[] = {
    {"both on, level at the audio level", true, 2, 3, true, true, true},
    {"in-game off, level above the audio level", false, 1, 4, true, false, true},
    {"level below the audio level", true, 5, 3, true, true, false},
    {"first level, audio level 0", false, 0, 1, true, false, false},
    {"audio start fails", true, 1, 3, false, true, false},
};

struct Session {
    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;

    explicit Session(const Case& c) {
        nlohmann::json remote = {{"ingame_ad", c.ingame}, {"audio_ad_level", c.audioLevel}};
        std::ofstream(dir.path() / platform::local::LocalRemoteConfig::kFileName) << remote.dump();
        runtime = playtest::startLevel({.level = c.level, .dataFolder = dir.path(), .draw = false});
    }
    engine::World& world() { return runtime->world(); }
    void seconds(float s) {
        playtest::stepUntil(
            *runtime, [] { return false; }, s);
    }
    /// Lines of adverts.jsonl from the service named, "kind/op" each.
    std::vector<std::string> ops(const std::string& service) const {
        std::vector<std::string> out;
        for (const nlohmann::json& j :
             platform::local::readJsonLines(dir.path() / std::string(LocalAudioAds::kLogFile))) {
            if (j.value("service", "") == service)
                out.push_back(j["kind"].get<std::string>() + "/" + j["op"].get<std::string>());
        }
        return out;
    }
    int countOp(const std::string& service, const std::string& op) const {
        auto all = ops(service);
        return int(std::count(all.begin(), all.end(), op));
    }
};

TEST(PromoAdverts, RemoteSwitchesAndStartDecideTheIconAndTheSurfaces) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Session s(c);
        ASSERT_TRUE(s.runtime) << "the game did not reach its main scene";
        LocalAudioAds* audio = LocalAudioAds::of(s.world());
        ASSERT_NE(audio, nullptr);
        // Before the manager's delayed start: a show now shows nothing.
        if (!c.audioStarts) audio->scriptStart(false);
        EXPECT_FALSE(audio->icon().has_value());
        s.seconds(3.5f);  // the delayed start, its answer, and the remote settings read

        EXPECT_EQ(audio->isStarted(), c.audioStarts);
        EXPECT_EQ(s.countOp("audio", "request/create_icon"), c.audioStarts ? 1 : 0);
        EXPECT_EQ(s.countOp("audio", c.audioStarts ? "callback/start_succeeded" : "callback/start_failed"),
                  1);

        bool asked = game::showAudioIconWhenAllowed(s.world());
        s.seconds(0.2f);
        EXPECT_EQ(audio->icon().has_value(), c.iconShown);
        EXPECT_EQ(asked, c.level - 1 != 0 && c.level - 1 >= c.audioLevel);
        if (asked) {
            EXPECT_EQ(s.countOp("audio", c.audioStarts ? "callback/shown" : "callback/show_failed"), 1);
        }
        if (c.iconShown) {
            ASSERT_NE(audio->iconObject(), nullptr);
            EXPECT_TRUE(audio->iconObject()->activeSelf());
        }

        LocalInGameAds* ingame = LocalInGameAds::of(s.world());
        ASSERT_NE(ingame, nullptr);
        EXPECT_EQ(ingame->started(), c.ingame);
        auto surfaces = s.world().findObjectsOfType<platform::InGameAdSurface>();
        ASSERT_FALSE(surfaces.empty()) << "the level has no billboards";
        int filled = 0;
        for (auto* surface : surfaces) filled += !surface->filledWith.empty();
        EXPECT_EQ(filled, c.surfacesFilled ? int(surfaces.size()) : 0);
        EXPECT_EQ(s.countOp("ingame", "request/start"), c.ingame ? 1 : 0);
        if (c.ingame) {
            EXPECT_EQ(s.countOp("ingame", "request/set_camera"), 1);
            EXPECT_GE(ingame->impressions(), 1) << "no billboard came into the camera's view";
        }
    }
}

}  // namespace
