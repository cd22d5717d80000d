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
/// The number whose level end has already been counted; it reads as none after a reload.
engine::Ref<engine::Component> countedFor;
/// What the counted level end has stored in "TotalCash" so far, and whether its coins flew.
std::int32_t bankedSoFar = 0;
bool coinsFlew = false;
}  // namespace

std::int32_t cashNotYetShown() { return countedFor && !coinsFlew ? bankedSoFar : 0; }

std::int32_t shownCash(engine::World& world) {
    return number::subtract(engine::preferences(world).getInt(prefs::TotalCash), cashNotYetShown());
}

void settleCash(engine::Component& owner, std::int32_t worth) {
    if (countedFor != &owner) return;  // nothing ended yet: the level end banks when it is counted
    if (worth == bankedSoFar) return;
    auto& prefs = engine::preferences(owner.world());
    // The difference, so that the level end banks what its last number is worth, once.
    std::int32_t cash = prefs.getInt(prefs::TotalCash);
    prefs.setInt(prefs::TotalCash, worth > bankedSoFar ? number::add(cash, worth - bankedSoFar)
                                                       : number::subtract(cash, bankedSoFar - worth));
    bankedSoFar = worth;
}

void settleCash(NumberPlayer& player) { settleCash(player, CashValue(player.number)); }

void coinsArrive(engine::Component& owner, std::int32_t worth) {
    // Stored when the level end was counted (and when a reward changed the number since): the
    // coins only show it. A level end that was never counted banks here.
    if (countedFor != &owner) {
        auto& prefs = engine::preferences(owner.world());
        prefs.setInt(prefs::TotalCash, number::add(prefs.getInt(prefs::TotalCash), worth));
    } else {
        settleCash(owner, worth);
    }
    coinsFlew = true;
}

void bankNumber(NumberPlayer& player) {
    std::int32_t cash = CashValue(player.number);
    engine::log::info("NumberGetInt {}", cash);
    coinsArrive(player, cash);
    if (Hub* hub = Hub::Instance.get()) {
        hub->RefreshCashText();
        setShown(hub->CoinAnim, false);
    }
    player.invoke(METHOD_OF(NumberPlayer, ReloadScene), 1.5f);
    // The body is on the player's root, which the number model rides under.
    if (auto* body = player.object().getComponentInParent<engine::Rigidbody>()) body->useGravity = false;
}

bool advanceLevel(engine::World& world, engine::Component& owner, std::int32_t worth) {
    if (countedFor == &owner) {
        engine::log::debug("level end already counted: CurrentLevel stays");
        return false;
    }
    countedFor = &owner;
    bankedSoFar = 0;
    coinsFlew = false;
    auto& prefs = engine::preferences(world);
    // The level and what it earned are stored in the same frame, in one commit: a kill after it
    // loses neither, and none without the other.
    prefs.setInt(prefs::CurrentLevel, number::add(prefs.getInt(prefs::CurrentLevel), 1));
    settleCash(owner, worth);
    return true;
}

bool advanceLevel(engine::World& world) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    FAIL_NULL(player, false);
    return advanceLevel(world, *player, CashValue(player->number));
}

}  // namespace banking
}  // namespace game
