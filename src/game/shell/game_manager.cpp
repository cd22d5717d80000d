// GameManager: creation, the first-frame start-up, the level choice, the menu and the settings.

#include "game/shell/game_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/level_event_names.h"
#include "game/common/pref_keys.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/services/advert_requests.h"
#include "game/services/odee_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/shell/level_choice.h"
#include "game/stage/scene_loads.h"
#include "platform/analytics.h"

namespace game {

void GameManager::onCreate() {
    Hub::onCreate();
    // A later hub leaves Instance alone while the first still exists.
    if (!Instance) Instance = this;
    stopAllRoutines();
    // The scene starts with the game's motion held; the run code resumes what it needs.
    engine::tween::motion(world()).pauseAll();
}

void GameManager::onFirstFrame() {
    auto& prefs = engine::preferences(world());
    // The in-game advert object follows remote configuration; until the remote settings are read it
    // stays as the scene has it.
    ActivateInGameAdverts();
    world().time().setTargetFrameRate(60);
    if (prefs.getInt(prefs::PannelValuesOrder) == 0) prefs.setInt(prefs::PannelValuesOrder, 2);
    // Must come before the infinite-track branch below, which hides the level shown here and
    // replaces its label.
    StartGame();
    int cash = prefs.getInt(prefs::TotalCash);
    // A negative total is stored back as positive before the label is filled: -250 becomes 250.
    if (cash < 0) prefs.setInt(prefs::TotalCash, number::absolute(cash));
    RefreshCashText();
    int base = prefs.getInt(prefs::PlayerNumValue);
    if (CurrentNoText) setLabel(*CurrentNoText, fmt::format("{}", base));
    // The two labels show neighbouring numbers: a stored 4 gives 4 and 5.
    if (GreaterNoText) setLabel(*GreaterNoText, fmt::format("{}", number::add(base, 1)));
    // The stored switches have opposite senses: GameSounds at 0 means the sources play, while
    // VfxOff at 1 means the game sound is silent.
    setSoundSources(prefs.getInt(prefs::GameSounds) == 0);
    SettingBtnsSetting();
    // The five-second delay means the event reports whatever LevelNo holds by then, not a value
    // captured now.
    invoke(METHOD(FireBaseStartEvent), 5.0f);
    world().releaseUnusedAssets();
    // The game sound follows its stored switch either way: a source the scene left enabled must not
    // play through a stored "off".
    if (gamesoundaudio) gamesoundaudio->setEnabled(prefs.getInt(prefs::VfxOff) != 1);
    if (prefs.getInt(prefs::InFiniteTrack) == 1) {
        PlayInfiniteTrack();
        // The request is good for one start: clearing it makes the next start show the stored
        // level again.
        prefs.setInt(prefs::InFiniteTrack, 0);
        engine::log::info("PlayInfinityAfterComplete");
    } else {
        setShown(InfiniteTrack, false);
    }
    adverts::showAdaptiveBanner("GameManager start-up");
}

void GameManager::ActivateInGameAdverts() {
    // This can only switch the object on; a refusal leaves it as it was, so calling again is
    // harmless.
    if (Gadsme && inGameAdvertsAllowed(RemoteConfigManager::instance.get())) Gadsme->setActive(true);
}

void GameManager::RefreshCashText() {
    FAIL_NULL(TotalCash);
    setLabel(*TotalCash, cashText(banking::shownCash(world())));
}

void GameManager::setLevelLabel(const std::string& text) {
    FAIL_NULL(LevelNoText);
    setLabel(*LevelNoText, text);
}

void GameManager::hideAllLevels() {
    for (auto& level : Levels) setShown(level, false);
}

void GameManager::showLevel(std::size_t index) {
    FAIL_IF(index >= Levels.size(), fmt::format("no level object {} among {}", index, Levels.size()));
    FAIL_NULL(Levels[index]);
    Levels[index]->setActive(true);
}

void GameManager::StartGame() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::Skin0, 1);
    hideAllLevels();
    // The label is set from the stored counter first; a test level then overwrites it with its
    // own.
    int stored = levels::readLevel(prefs.getInt(prefs::CurrentLevel));
    setLevelLabel(levels::levelLabel(stored));
    if (IsTest) {
        hideAllLevels();
        // A test level the list does not hold shows none; the rest of the start still runs.
        if (LevelNo < 0 || std::size_t(LevelNo) >= Levels.size())
            engine::log::error("test level {} is not among the {} level objects", LevelNo, Levels.size());
        else
            showLevel(std::size_t(LevelNo));
        setLevelLabel(levels::testLevelLabel(LevelNo));
        engine::log::info("TestLevelBool");
    } else {
        applyLevelChoice(stored);
    }
    // LevelNo is final only here: a test keeps the scene's value, otherwise applyLevelChoice has
    // just replaced it with the stored counter. Some levels may have no event, and a failed send
    // is logged without stopping the start.
    if (auto event = levels::attributionLevelEvent(LevelNo)) {
        engine::log::info("LevelString{}", *event);
        if (auto* attribution = platform::Attribution::of(world()))
            if (platform::SendError error = attribution->sendEvent(*event, platform::EventParams::object()))
                engine::log::error("attribution event '{}' failed: {}", *event, *error);
    }
    // Brings back normal speed if an earlier scene or panel left the game slowed or stopped.
    if (world().time().timeScale() != 1) world().time().setTimeScale(1);
}

void GameManager::applyLevelChoice(int level) {
    // LevelNo keeps the level counter, not the position in Levels that levelObjectIndex works out
    // from it, since the events are named from the counter. It is set before the index is checked,
    // so it holds even when the scene has no level objects.
    LevelNo = level;
    hideAllLevels();
    auto index = levels::levelObjectIndex(level, Levels.size());
    FAIL_IF(!index, "GameManager: no level objects in the scene; none is shown");
    showLevel(*index);
}

void GameManager::PlayInfiniteTrack() {
    // LevelNo is left untouched, so the delayed start event still names the stored level while the
    // infinite track is on.
    hideAllLevels();
    setLevelLabel("Infinite Track");
    showMenuFor(MenuMoment::InfiniteTrack);
    FireBaseEvents("PlayInfinite_Level");
}

void GameManager::setSoundSources(bool enabled) {
    for (auto& source : audioSources)
        if (source) source->setEnabled(enabled);
}

void GameManager::EnAble_Btns() {
    for (auto& button : MainMenuAll_Btns)
        if (button) button->interactable = true;
}

void GameManager::FireBaseStartEvent() {
    // Events count levels from one: LevelNo 0 is sent as level 1.
    FireBaseEvents(levelEventName("Start_level_", number::add(LevelNo, 1)));
}

void GameManager::DisAbleLoadingBar() { setShown(LoadingBar, false); }

void GameManager::PlayLevelMode() {
    // Loads the scene directly and does not touch the loading bar, which DisAbleLoadingBar hides
    // separately.
    scenes::load(world(), scenes::Load::LevelMode);
    engine::log::info("----------------------levelfailover-------------");
}

}  // namespace game
