#pragma once
// Starting the game for a playtest: headless, its preference store and its logs (analytics,
// adverts) in a folder of the caller's, the level to play stored as "CurrentLevel" before the
// scene loads, as the game itself would find it. The game boots as it does on a phone, through
// the consent scene (which starts the advert controller that lives on across scenes) and the
// splash, to the main scene; another scene is loaded from there. The tool, the benchmark and the
// scenario tests all start a level this way.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/runtime.h"
#include "content/levels/level_file.h"

namespace playtest {

inline constexpr std::string_view kMainScene = "Ardentfall";

struct SessionSettings {
    std::string scene{kMainScene};
    int level = 1;  ///< 1-based; stored as "CurrentLevel" = level - 1; 0 plays the stored level
    uint64_t seed = 1;
    std::filesystem::path dataFolder{};  ///< the preference store and the logs go here
    /// false: the world is not drawn, and the interface (which always draws) draws into a window
    /// of a few pixels. The screen stays 1080 units wide, so play is the same.
    bool draw = true;
    bool boot = true;               ///< through the consent and splash scenes; else straight in
    int width = 540, height = 960;  ///< window pixels when drawn
    /// The endless track instead of the stored level, as the game opens it after the endless
    /// track's own end ("InFiniteTrack" stored as 1).
    bool endless = false;
    /// Where the driver's programs are kept: the device's own, as the game's starts use it.
    std::filesystem::path programCache = app::defaultProgramCache();
};

/// The running game with the scene loaded; null (logged) when it cannot start or the scene is
/// unknown.
std::unique_ptr<app::Runtime> startLevel(const SessionSettings& settings);

/// Frames of 1/60 s (drawn and shown) until `done` answers true; false after `maxSeconds`.
bool stepUntil(app::Runtime& runtime, const std::function<bool()>& done, float maxSeconds);

/// How many levels the loaded scene offers: the level objects the hub can choose between for
/// the stored level counter (a test scene shows one), 0 without a hub.
int levelCount(engine::World& world);
/// Whether the loaded scene holds the endless track.
bool hasEndlessTrack(engine::World& world);

/// The level the loaded scene shows (the endless track when it is up); null without one.
const content::LevelData* shownLevel(engine::World& world);
/// A finale kind as level files name it: "bricks-wall", "valued-walls", ...
std::string finaleName(content::FinaleKind kind);

}  // namespace playtest
