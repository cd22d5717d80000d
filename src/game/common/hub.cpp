#include "game/common/hub.h"

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/common/level_event_names.h"
#include "game/common/world_state.h"

namespace game {
namespace {

struct PopUpRotations : engine::Service {
    int count = 2;
};

}  // namespace

int& Hub::PannelCounter() { return worldState<PopUpRotations>().count; }

void Hub::onCreate() {
    if (!Instance) Instance = this;
}

void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

namespace hub {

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

}  // namespace hub
}  // namespace game
