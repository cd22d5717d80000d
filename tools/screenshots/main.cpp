// The game's screenshots: the home screen, its settings, runs in three levels with bullets in
// flight, a gate under fire, a hazard hit, the needle panel, the restart panel, the merge board, the skin
// shop, the upgrade pop-up, the full skin-unlock bar, a run with adverts on its billboards and the audio
// icon, the number runner on its test track, its climb of the stairs and its level-end slider and
// circle needle, its crowd clash and hole track, a shipped runner level with gates coming up and the
// clash of a shipped level, the runner's home screen and a runner level in Arabic numerals, the restart
// panel with the medium rectangle, the consent form of a first start and the rate-us panel (the home
// screen shows the cross-promotion's trailer), each taken at the moment it shows while the playtest bot
// plays the real game headless. `make screenshots` writes them to build/screenshots/ at 540 by 960; the
// closing line counts what was written.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/progression/new_skin_filler.h"
#include "game/progression/numeral_selecter.h"
#include "game/run/player/player_health.h"
#include "game/run/track/gate_controller_shooting.h"
#include "game/run/track/gate_multiplier.h"
#include "game/runner/crowds.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/services/cross_promotion.h"
#include "game/services/odee_manager.h"
#include "game/shell/game_manager.h"
#include "platform/audio_adverts.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/local_consent.h"
#include "platform/local/local_second_network.h"
#include "playtest/bot.h"
#include "playtest/runner_bot.h"
#include "playtest/session.h"

namespace {

namespace fs = std::filesystem;
using playtest::Bot;
using playtest::BotSettings;

constexpr float kWaitSeconds = 60;  ///< game time a moment may take to come

bool shown(const engine::Object* o) { return o && o->activeInHierarchy(); }

/// One picture: where the game starts, how the bot plays, and the moment to take it at.
struct Shot {
    std::string name{};
    playtest::SessionSettings session{};
    BotSettings bot{};
    /// True on the frame the moment has come; the picture follows `settleFrames` later.
    std::function<bool(engine::World&)> moment{};
    int settleFrames = 0;
    bool lasting = false;  ///< the moment must still hold when the picture is taken (a panel)
    bool play = true;      ///< false: the bot does not start a run (menus)
    /// Done once the scene is up, before the moment is awaited (opening a menu).
    std::function<void(engine::World&)> prepare{};
    /// Written as remote_settings.json beside the store before the game starts; empty: none.
    std::string remoteSettings{};
    /// A shipped runner track played by the runner's bot, in place of the shooting run's.
    std::optional<playtest::RunnerStart> runner{};
};

/// A skill or multiply gate has just taken a bullet: its amount went up since the last frame.
std::function<bool(engine::World&)> gateUnderFire() {
    auto last = std::make_shared<std::vector<float>>();
    return [last](engine::World& w) {
        std::vector<float> now;
        for (auto* g : w.findObjectsOfType<game::GateControllerShooting>()) now.push_back(g->_skillAmount);
        for (auto* g : w.findObjectsOfType<game::GateMultiplier>()) now.push_back(g->Value);
        bool hit = last->size() == now.size();
        if (hit) {
            hit = false;
            for (size_t i = 0; i < now.size(); ++i) hit = hit || now[i] > (*last)[i];
        }
        *last = std::move(now);
        return hit;
    };
}

/// A heart was lost since the last frame.
std::function<bool(engine::World&)> heartLost() {
    auto last = std::make_shared<int>(-1);
    return [last](engine::World& w) {
        auto hearts = w.findObjectsOfType<game::PlayerHealth>();
        if (hearts.empty()) return false;
        int now = hearts[0]->currentHealth;
        bool lost = *last > 0 && now < *last;
        *last = now;
        return lost;
    };
}

/// The needle panel is up and no full-screen advert covers it.
bool needleUp(engine::World& w) {
    auto* hub = game::GameManager::Instance.get();
    auto* adverts = platform::local::LocalAdNetwork::of(w);
    return hub && shown(hub->CompletePannel.get()) && !(adverts && adverts->fullScreen());
}

bool restartUp(engine::World& w) {
    auto hearts = w.findObjectsOfType<game::PlayerHealth>();
    return !hearts.empty() && shown(hearts[0]->RestartPanel.get());
}

bool mrecUp(engine::World& w) {
    auto* second = platform::local::LocalSecondNetwork::of(w);
    return second && !second->visibleRectangles().empty();
}

bool consentFormUp(engine::World& w) {
    auto* form = platform::local::LocalConsentForm::of(w);
    return form && shown(form->form());
}

bool menuUp(engine::World&) {
    auto* hub = game::GameManager::Instance.get();
    return hub && shown(hub->MainMenu.get());
}

/// The shop between runs: the skin shop with some skins owned, the upgrade pop-up once its decline
/// button is up, and the skin-unlock bar full with its buttons after a won level.
void addShopShots(std::vector<Shot>& list) {
    auto level = [](int n) { return playtest::SessionSettings{.level = n}; };
    list.push_back({.name = "skin-shop",
                    .session = level(1),
                    .moment =
                        [](engine::World&) {
                            auto* hub = game::GameManager::Instance.get();
                            return hub && shown(hub->SkinPannel.get());
                        },
                    .settleFrames = 40,
                    .play = false,
                    .prepare =
                        [](engine::World& w) {
                            auto& prefs = engine::preferences(w);
                            prefs.setInt(game::prefs::TotalCash, 6400);
                            for (const char* skin : {"Skin0", "Skin1", "Skin2", "Skin3", "Skin5"})
                                prefs.setInt(skin, 1);
                            prefs.setInt("Skin4", 2);
                            auto* hub = game::GameManager::Instance.get();
                            auto* skins = hub && hub->SkinSelect_Btn
                                              ? hub->SkinSelect_Btn->getComponent<engine::ui::Button>()
                                              : nullptr;
                            if (skins) skins->click();
                        }});
    list.push_back({.name = "upgrade-pop-up",
                    .session = level(3),
                    .moment =
                        [](engine::World&) {
                            auto* hub = game::GameManager::Instance.get();
                            engine::Object* popUp = hub ? hub->UpgradeBaseNumberPopUp.get() : nullptr;
                            return shown(popUp) && shown(popUp->find("NoThanksRow/NoThanks_Btn"));
                        },
                    .settleFrames = 10,
                    .lasting = true,
                    .play = false});
    list.push_back(
        {.name = "skin-unlock-bar",
         .session = level(2),
         .bot = {.needle = playtest::NeedleAnswer::Decline},
         .moment =
             [](engine::World&) {
                 auto* hub = game::GameManager::Instance.get();
                 auto* bar = hub && hub->SkinFillenUnlockPannel
                                 ? hub->SkinFillenUnlockPannel->getComponent<game::NewSkinFiller>()
                                 : nullptr;
                 return bar && shown(bar->Select_btns.get());
             },
         .settleFrames = 20,
         .lasting = true,
         // Half of the first skin's bar was won at the level before.
         .prepare = [](engine::World& w) { engine::preferences(w).setFloat(game::prefs::FillValue, 0.5f); }});
}

/// A runner level of the main scene played through to its level-complete panel: the stored mode
/// switched to the runner before the scene comes back, then a free tap; the moment is the panel up
/// with no advert over it and its decline button shown.
Shot runnerLevelEnd(const std::string& name, int level, bool climbing = false) {
    auto frames = std::make_shared<int>(0);
    return {.name = name,
            .session = {.level = level},
            .moment =
                [frames, climbing](engine::World& w) {
                    auto* hub = game::GameManager::Instance.get();
                    if (!hub || !game::Number::Instance) return false;
                    int f = ++*frames;
                    glm::vec2 at = playtest::startTapPoint(w.input());
                    if (f == 40) {
                        w.input().pointerMove(at);
                        w.input().pointerDown(at);
                    }
                    if (f == 42) w.input().pointerUp(at);
                    if (climbing) return w.time().timeScale() == 2;
                    engine::Object* panel = hub->CompletePannel.get();
                    auto* adverts = platform::local::LocalAdNetwork::of(w);
                    engine::Object* decline = panel ? panel->find("NeedlePanel/NoThanks_Btn") : nullptr;
                    bool needle = panel && shown(panel->find("NeedlePanel"));
                    return shown(panel) && !(adverts && adverts->fullScreen()) && (!needle || shown(decline));
                },
            .settleFrames = climbing ? 20 : 45,
            .lasting = true,
            .play = false,
            .prepare =
                [level](engine::World& w) {
                    auto& prefs = engine::preferences(w);
                    prefs.setInt(game::prefs::RunMode, 1);
                    prefs.setInt(game::prefs::CurrentLevel, level - 1);
                    w.loadScene("Ardentfall");
                }};
}

/// A runner level that ends with a crowd finale (its file under the runner's test levels), played
/// from a free tap in the runner mode; the moment is `during` holding for the finale's crowd.
Shot crowdFinale(const std::string& name, const std::string& file,
                 std::function<bool(const game::PlayerCrowd&)> during) {
    auto frames = std::make_shared<int>(0);
    return {.name = name,
            .session = {.level = 1},
            .moment =
                [frames, during](engine::World& w) {
                    auto* crowd = w.findObjectOfType<game::PlayerCrowd>();
                    if (!crowd || !game::Number::Instance) return false;
                    int f = ++*frames;
                    glm::vec2 at = playtest::startTapPoint(w.input());
                    if (f == 40) {
                        w.input().pointerMove(at);
                        w.input().pointerDown(at);
                    }
                    if (f == 42) w.input().pointerUp(at);
                    return crowd->spread() && during(*crowd);
                },
            .play = false,
            .prepare =
                [file](engine::World& w) {
                    engine::preferences(w).setInt(game::prefs::RunMode, 1);
                    content::registerRunnerTrialScene(w, "Crowd Trial", file);
                    w.loadScene("Crowd Trial");
                }};
}

/// Shipped runner levels played by the runner's bot: a row of gates coming up with a three-digit
/// number in a street of the sunset look, and the clash of level 13 once the crowds have met.
void addShippedRunnerShots(std::vector<Shot>& list) {
    list.push_back({.name = "runner-gates",
                    .moment =
                        [](engine::World& w) {
                            auto* number = game::Number::Instance.get();
                            if (!number || number->number < 100) return false;
                            float z = number->transform().position().z;
                            for (auto* gate : w.findObjectsOfType<game::GateController>()) {
                                float ahead = gate->transform().position().z - z;
                                if (ahead > 17 && ahead < 21) return true;
                            }
                            return false;
                        },
                    .runner = playtest::RunnerStart{.level = 5}});
    list.push_back({.name = "runner-level-clash",
                    .moment =
                        [](engine::World& w) {
                            auto* enemies = game::EnemyCreator::Instance.get();
                            auto* crowd = w.findObjectOfType<game::PlayerCrowd>();
                            return crowd && crowd->spread() && enemies &&
                                   enemies->spawnClone - int(enemies->AllEnemies.size()) >= 6;
                        },
                    .runner = playtest::RunnerStart{.level = 13}});
}

/// The number runner's home screen with its upgrade cards, and a run of its first level in
/// Arabic numerals: the main scene loaded again in the runner mode, the style picked on the
/// picker as a player picks it, then the free tap that starts the run, held.
void addRunnerHomeShots(std::vector<Shot>& list) {
    auto runnerScene = [](bool arabic) {
        auto stage = std::make_shared<int>(0);
        auto frames = std::make_shared<int>(0);
        return [stage, frames, arabic](engine::World& w) {
            auto* hub = game::GameManager::Instance.get();
            if (*stage == 0) {
                engine::preferences(w).setInt(game::prefs::RunMode, 1);
                engine::preferences(w).setInt(game::prefs::TotalCash, 750);
                w.loadScene("Ardentfall");
                *stage = 1;
                return false;
            }
            if (*stage == 1) {
                if (!hub || !game::Number::Instance || !shown(hub->MainMenu.get())) return false;
                *stage = 2;
                if (arabic && hub->ModernNumPannel)
                    if (auto* picker = hub->ModernNumPannel->getComponent<game::ModernNumberSelecter>())
                        picker->OnClickSelectNumBtns(1);
                if (arabic) playtest::holdStartTap(w);
            }
            return ++*frames >= (arabic ? 150 : 60);
        };
    };
    list.push_back(
        {.name = "runner-home", .session = {.level = 1}, .moment = runnerScene(false), .play = false});
    list.push_back(
        {.name = "runner-arabic", .session = {.level = 1}, .moment = runnerScene(true), .play = false});
}

std::vector<Shot> shots() {
    using playtest::Strategy;
    playtest::SessionSettings testTrack{.scene = "Test Track", .boot = false};
    auto level = [](int n) { return playtest::SessionSettings{.level = n}; };
    auto after = [](float seconds) {
        auto frames = std::make_shared<int>(0);
        return [frames, seconds](engine::World&) { return ++*frames >= int(seconds * 60); };
    };
    std::vector<Shot> list;
    // Enough cash for a skin and a block: both side buttons carry their badge.
    list.push_back({.name = "home",
                    .session = level(1),
                    .moment = menuUp,
                    .settleFrames = 90,
                    .play = false,
                    .prepare = [](engine::World& w) {
                        engine::preferences(w).setInt(game::prefs::TotalCash, 6400);
                        if (auto* hub = game::GameManager::Instance.get()) hub->RefreshCashText();
                    }});
    list.push_back({.name = "settings",
                    .session = level(1),
                    .moment =
                        [](engine::World&) {
                            auto* hub = game::GameManager::Instance.get();
                            return hub && shown(hub->SettingPannel.get());
                        },
                    .settleFrames = 40,
                    .lasting = true,
                    .play = false,
                    .prepare =
                        [](engine::World&) {
                            auto* hub = game::GameManager::Instance.get();
                            engine::Object* gear =
                                hub && hub->MainMenu ? hub->MainMenu->find("Setting_Btn") : nullptr;
                            auto* button = gear ? gear->getComponent<engine::ui::Button>() : nullptr;
                            if (button) button->click();
                        }});
    for (int n : {1, 5, 10})
        list.push_back({.name = "run-level-" + std::to_string(n), .session = level(n), .moment = after(7)});
    list.push_back(
        {.name = "gate-under-fire", .session = testTrack, .moment = gateUnderFire(), .settleFrames = 2});
    list.push_back({.name = "hazard-hit",
                    .session = testTrack,
                    .bot = {.strategy = Strategy::Reckless},
                    .moment = heartLost(),
                    .settleFrames = 4});
    list.push_back({.name = "needle-panel",
                    .session = level(1),
                    .moment = needleUp,
                    .settleFrames = 30,
                    .lasting = true});
    list.push_back({.name = "restart-panel",
                    .session = testTrack,
                    .bot = {.strategy = Strategy::Reckless},
                    .moment = restartUp,
                    .settleFrames = 20,
                    .lasting = true});
    // Out of hearts on the test track, booted as a phone boots (the advert controllers come with
    // the consent scene): the second network's medium rectangle shows under the panel's card.
    list.push_back({.name = "restart-panel-mrec",
                    .session = {.scene = "Test Track"},
                    .bot = {.strategy = Strategy::Reckless},
                    .moment = [](engine::World& w) { return restartUp(w) && mrecUp(w); },
                    .settleFrames = 20,
                    .lasting = true});
    // A first start where the player must be asked: the consent form over the consent scene.
    list.push_back({.name = "consent-form",
                    .session = {.scene = "Consent", .boot = false},
                    .moment = consentFormUp,
                    .settleFrames = 10,
                    .lasting = true,
                    .play = false,
                    .prepare = [](engine::World& w) {
                        if (auto* consent = platform::local::LocalConsent::of(w))
                            consent->scriptUpdate(platform::local::ConsentUpdate::Form);
                    }});
    // The rate-us panel opened from the settings, four stars chosen: the way to the store shows.
    auto rateSteps = std::make_shared<int>(0);
    list.push_back({.name = "rate-panel",
                    .session = level(1),
                    .moment =
                        [rateSteps](engine::World& w) {
                            auto* rate = w.findObjectOfType<game::RateScript>(true);
                            if (!rate) return false;
                            int step = ++*rateSteps;
                            auto press = [&w](const char* name) {
                                engine::Object* o = w.find(name);
                                auto* b = o ? o->getComponent<engine::ui::Button>() : nullptr;
                                if (b) b->click();
                            };
                            if (step == 1) press("Setting_Btn");
                            if (step == 40) press("RateUs_Btn");
                            if (step == 150) rate->OnclickStar(3);  // as the fourth star's tap
                            return step >= 150 && shown(rate->RateBtn.get()) &&
                                   shown(rate->NothanksBtn.get());
                        },
                    .settleFrames = 20,
                    .lasting = true,
                    .play = false});
    list.push_back({.name = "merge-board",
                    .session = level(1),
                    .moment = after(2),
                    .play = false,
                    .prepare = [](engine::World&) {
                        // Pressed as a player presses it: the button's own wiring runs too.
                        auto* hub = game::GameManager::Instance.get();
                        auto* merge = hub && hub->MergeControl_Btn
                                          ? hub->MergeControl_Btn->getComponent<engine::ui::Button>()
                                          : nullptr;
                        if (merge) merge->click();
                    }});
    list.push_back({.name = "runner",
                    .session = {.scene = "Runner Test Track", .boot = false},
                    .moment = after(1.3f),
                    .play = false,
                    .prepare = playtest::holdStartTap});
    list.push_back(runnerLevelEnd("runner-stairs", 1, true));
    list.push_back(runnerLevelEnd("runner-slider", 1));
    list.push_back(runnerLevelEnd("runner-needle", 2));
    // The clash under way: the two crowds have met and both have lost men.
    list.push_back(crowdFinale("runner-clash", "test/crowd-clash.json", [](const game::PlayerCrowd& crowd) {
        auto* enemies = game::EnemyCreator::Instance.get();
        return enemies && enemies->spawnClone - int(enemies->AllEnemies.size()) >= 6;
    }));
    // The hole track with a third of the men dropped.
    list.push_back(
        crowdFinale("runner-hole-track", "test/hole-track.json", [](const game::PlayerCrowd& crowd) {
            return crowd.spawnClone - int(crowd.AllEnemies.size()) >= 20;
        }));
    addShippedRunnerShots(list);
    // In-game adverts switched on remotely: the billboards beside the track carry adverts, and the
    // audio icon shows once the audio service has started, as a panel's hook asks for it.
    auto asked = std::make_shared<bool>(false);
    auto frames = std::make_shared<int>(0);
    list.push_back({.name = "in-game-adverts",
                    .session = level(4),
                    .moment =
                        [asked, frames](engine::World& w) {
                            auto* audio = platform::AudioAdService::of(w);
                            if (!*asked && audio && audio->isStarted())
                                *asked = game::showAudioIconWhenAllowed(w);
                            return *asked && ++*frames >= 90;
                        },
                    .remoteSettings = R"({"ingame_ad": true, "audio_ad_level": 3})"});
    addShopShots(list);
    addRunnerHomeShots(list);
    return list;
}

/// Plays `shot` and writes its picture into `folder`; false (logged) when the moment never came.
bool take(Shot shot, const fs::path& folder, const fs::path& scratch) {
    shot.session.dataFolder = scratch / shot.name;
    fs::create_directories(shot.session.dataFolder);
    if (!shot.remoteSettings.empty())
        std::ofstream(shot.session.dataFolder / "remote_settings.json") << shot.remoteSettings;
    auto runtime =
        shot.runner ? playtest::startRunner(shot.session, *shot.runner) : playtest::startLevel(shot.session);
    if (!runtime) return false;
    engine::World& world = runtime->world();
    std::string path = (folder / (shot.name + ".png")).string();
    int settle = -1;
    bool written = false;
    // Each frame: wait for the moment, count the settle frames, then take the picture.
    auto watch = [&]() -> bool {
        if (written) return true;
        bool now = shot.moment(world);
        if (settle < 0 && now) settle = shot.settleFrames;
        if (shot.lasting && !now) settle = -1;  // covered again (an advert): wait for it anew
        if (settle >= 0 && settle-- == 0) written = runtime->screenshot(path);
        return written;
    };
    shot.bot.afterFrame = watch;
    Bot bot(*runtime, shot.bot);
    if (shot.prepare) shot.prepare(world);
    // A moment may come after the run has ended (the restart panel): the frames go on a while.
    if (shot.runner)
        playtest::playRunner(*runtime, shot.bot, shot.runner->delayFrames);
    else if (shot.play)
        bot.play();
    for (int i = 0; i < int(kWaitSeconds * 60) && !watch(); ++i) bot.frame();
    if (!written) engine::log::error("screenshots: the moment for {} never came", shot.name);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "build/screenshots";
    std::string only;
    CLI::App cli{"Ardentfall screenshots"};
    cli.add_option("--out", out, "folder for the pictures");
    cli.add_option("--only", only, "take only the picture of this name");
    CLI11_PARSE(cli, argc, argv);

    fs::path folder(out);
    fs::create_directories(folder);
    fs::path scratch = fs::temp_directory_path() / ("ardentfall-screenshots-" + std::to_string(::getpid()));
    int written = 0, missed = 0;
    for (Shot& shot : shots()) {
        if (!only.empty() && shot.name != only) continue;
        if (take(shot, folder, scratch)) {
            ++written;
            std::printf("%s\n", (folder / (shot.name + ".png")).string().c_str());
        } else {
            ++missed;
        }
        std::fflush(stdout);
    }
    fs::remove_all(scratch);
    std::printf("%d written, %d missed\n", written, missed);
    return missed == 0 ? 0 : 1;
}
