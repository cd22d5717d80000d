/*
 * Gives game rules one route to the scene's hub and to flags that outlive it. The static accessors
 * return references into world-wide state, so writes through them are seen by every later reader.
 * The free functions look up the current hub on each call and do without it when there is none;
 * event names are built from the level number here and then go through sendEvent.
 */
#include "game/common/hub.h"

#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/common/game_number.h"
#include "game/common/level_event_names.h"
#include "game/common/panel_exit.h"
#include "game/common/reward_flags.h"
#include "game/common/world_state.h"

namespace game {
namespace {

struct HubFlags : engine::Service {
    int PannelCounter = 2;
};

HubFlags& flags() { return worldState<HubFlags>(); }

}  // namespace

int& Hub::PannelCounter() { return flags().PannelCounter; }
bool& Hub::CompleteReward() { return rewardFlags().CompleteReward; }
bool& Hub::is5xre() { return rewardFlags().is5xre; }
bool& Hub::isincome() { return rewardFlags().isincome; }
bool& Hub::isincreases() { return rewardFlags().isincreases; }
bool& Hub::IsrewAddition() { return rewardFlags().IsrewAddition; }
bool& Hub::ismultianyNo() { return rewardFlags().ismultianyNo; }
bool& Hub::IsCash() { return rewardFlags().IsCash; }
bool& Hub::IsSkinSet() { return rewardFlags().IsSkinSet; }
bool& Hub::IsMagnet() { return rewardFlags().IsMagnet; }

void Hub::FalseAllBool() { clearRewardFlags(); }

void Hub::onCreate() {
    if (!Instance) Instance = this;
}

// The exit is told to reopen before the object is activated, so a panel shown again during its
// closing is kept.
void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (!object) return;
    if (shown)
        if (auto* exit = object->getComponent<PanelExit>()) exit->reopen();  // it stays
    object->setActive(shown);
}

namespace hub {

// The saturating add keeps the largest LevelNo from wrapping to a negative level.
int levelNumber() {
    Hub* hub = Hub::Instance.get();
    return hub ? number::add(hub->LevelNo, 1) : 1;
}

void sendEvent(std::string_view name) {
    if (Hub* hub = Hub::Instance.get())
        hub->FireBaseEvents(name);
    else
        engine::log::debug("no game manager: event {} not sent", name);
}

void sendLevelEvent(std::string_view stem) { sendEvent(levelEventName(stem, levelNumber())); }

// The stem comes without zeros: "Click_" gives "Click_007", "Click_042" and "Click_123". The
// strings low and mid must be named locals because the stems passed on are only views of them.
void sendPaddedEvent(std::string_view stem) {
    std::string low = std::string(stem) + "00", mid = std::string(stem) + "0";
    sendEvent(bandedEventName({low, mid, stem}, levelNumber()));
}

void refreshCashText() {
    if (Hub* hub = Hub::Instance.get())
        hub->RefreshCashText();
    else
        engine::log::debug("no game manager: cash label not refreshed");
}

void showLevelEnd() {
    Hub* hub = Hub::Instance.get();
    if (!hub) {
        engine::log::error("no game manager: the level-end panels stay hidden");
        return;
    }
    setShown(hub->SkinFillenUnlockPannel ? hub->SkinFillenUnlockPannel : hub->CompletePannel, true);
}

void prepareLevelEnd() {
    Hub* hub = Hub::Instance.get();
    if (!hub) return;
    auto* ui = engine::ui::UiSystem::of(hub->world());
    if (!ui) return;
    for (const engine::Ref<engine::Object>& panel : {hub->SkinFillenUnlockPannel, hub->CompletePannel})
        if (panel) ui->prepare(*panel);
}

// The hub is looked up after the wait, not before, so one that has gone by then makes this a
// no-op.
engine::Routine prepareLevelEndAfter(float seconds) {
    co_await engine::seconds(seconds);
    prepareLevelEnd();
}

}  // namespace hub
}  // namespace game
