#include "game/run/level_end/level_end_banking.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/run/player/number_player.h"

namespace game {

std::int32_t CashValue(std::int32_t n) {
    if (n <= 4'999) return n;
    // The product is taken in 64 bits, so every number banks its own tenth; the float pass is
    // exact below 16,777,216, above it the value rounds to a float's spacing (at most 214,748,368,
    // which still fits).
    std::int64_t tenth = std::int64_t(n) * 10 / 100;
    return number::saturate(static_cast<std::int64_t>(static_cast<float>(tenth)));
}

namespace banking {
namespace {
/// The player number whose level end has already been counted; it reads as none after a reload.
engine::Ref<NumberPlayer> countedFor;
}  // namespace

void bankNumber(NumberPlayer& player) {
    auto& prefs = engine::preferences(player.world());
    std::int32_t cash = CashValue(player.number);
    engine::log::info("NumberGetInt {}", cash);
    prefs.setInt(prefs::TotalCash, number::add(prefs.getInt(prefs::TotalCash), cash));
    if (Hub* hub = Hub::Instance.get()) {
        hub->RefreshCashText();
        setShown(hub->CoinAnim, false);
    }
    player.invoke(METHOD_OF(NumberPlayer, ReloadScene), 1.5f);
    // The body is on the player's root, which the number model rides under.
    if (auto* body = player.object().getComponentInParent<engine::Rigidbody>()) body->useGravity = false;
}

bool advanceLevel(engine::World& world) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    FAIL_NULL(player, false);
    if (countedFor == player) {
        engine::log::debug("level end already counted: CurrentLevel stays");
        return false;
    }
    countedFor = player;
    auto& prefs = engine::preferences(world);
    prefs.setInt(prefs::CurrentLevel, number::add(prefs.getInt(prefs::CurrentLevel), 1));
    return true;
}

}  // namespace banking
}  // namespace game
