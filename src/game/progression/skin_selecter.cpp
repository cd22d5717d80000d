/*
 * Runs the skin shop on top of the preference store, keeping the pool of skins still for sale in
 * memory. Opening the panel marks owned skins, lights the chosen card and only then shrinks the
 * pool. A purchase writes its result at the click, then starts two routines that share
 * RandomIndex, isHoveAnim and the pool: one hops the highlight, the other stops it after a delay,
 * blinks the won card and removes its entry. Choosing a card rewrites the selection keys before
 * the player and the runner are told to update.
 */
#include "game/progression/skin_selecter.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/cash_text.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_skins.h"
#include "game/runner/runner_number.h"
#include "game/services/handle_ad_with_delay.h"

namespace game {

using engine::Object;

namespace {

void show(const engine::Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

void restartIdleAdvert() {
    if (auto* idle = HandleAdWithDelay::Instance.get()) idle->StartShowingAd();
}

void sendEvent(std::string_view name) {
    if (auto* hub = Hub::Instance.get()) hub->FireBaseEvents(name);
}

}  // namespace

// --- Opening ---

void SkinSelecter::onEnable() {
    // A purchase cut short by closing the panel was stored whole at its click: nothing of its
    // roulette is left to finish, so the highlights go out and the button is live again.
    bought_ = -1;
    // The highlights go out before HoverAnimController runs, because an erased entry takes its
    // reference to the highlight with it.
    for (const HoverAnimData& entry : HoverData) show(entry.HoverImage, false);
    if (PurchaseBtn) PurchaseBtn->interactable = true;
    // CheckAllSkin switches off the tick, highlight and sample of owned cards, so CheckBtnImages
    // has to follow it to light the chosen one. It also sets the hoverValue marks that
    // HoverAnimController erases by.
    CheckAllSkin();
    CheckBtnImages();
    HoverAnimController();
    refreshCash();
}

void SkinSelecter::onFrame() {
    turnWhileShown(spiralImage, spiralDegreesPerSecond, world().time().deltaTime());
}

void SkinSelecter::CheckAllSkin() {
    auto& prefs = engine::preferences(world());
    for (std::size_t i = 0; i < allskins.size() && i < kPlayerSkinCount; ++i) {
        SkinData& skin = allskins[i];
        int value = prefs.getInt(kPlayerSkins[i].unlockKey);
        if (value == 0) {
            engine::log::debug("CheckSkinValue{}", value);
            show(skin.QuestionMark, true);
            show(skin.SkinHover, false);
            show(skin.Tick, false);
            show(skin.SkinNumberimage, false);
        } else if (value == 2) {
            // A declined skin keeps its cover and its pool entry, so a purchase can still win it.
            show(skin.QuestionMark, true);
        } else {
            show(skin.QuestionMark, false);
            show(skin.SkinHover, false);
            show(skin.Tick, false);
            show(skin.SkinNumberimage, false);
            // Every owned skin leaves the pool, found by the skin its entry unlocks.
            if (int at = positionOf(int(i)); at >= 0) {
                HoverData[std::size_t(at)].hoverValue = 1;
                engine::log::debug("ValueForHoverData{} {}", at, HoverData.size());
            }
            engine::log::debug("SetBtns{}", i);
        }
    }
}

int SkinSelecter::chosenSkin(engine::World& world) {
    auto& prefs = engine::preferences(world);
    // Starts at 1 because skin 0 is the fallback: its own key is not read, and a store with no
    // special skin selected yields 0. If several keys held 1, the lowest index would win.
    for (int i = 1; i < int(kPlayerSkinCount); ++i)
        if (prefs.getInt(kPlayerSkins[std::size_t(i)].selectKey) == 1) return i;
    return 0;
}

void SkinSelecter::CheckBtnImages() {
    SkinImagesIndex = chosenSkin(world());
    showChosen(SkinImagesIndex, true);
}

void SkinSelecter::HoverAnimController() {
    for (std::size_t i = 0; i < HoverData.size();) {
        engine::log::debug("Values{}<{}", i, HoverData.size());
        if (HoverData[i].hoverValue == 1) {
            engine::log::debug("RemoveHere");
            // i stays put after an erase, since the next entry slides into the freed slot: with
            // marks 0, 1, 1, 0 both erasures happen at i = 1. Positions taken before this call may
            // be stale after it.
            HoverData.erase(HoverData.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

HoverAnimData* SkinSelecter::entryAt(int position) {
    if (position < 0 || position >= int(HoverData.size())) return nullptr;
    return &HoverData[std::size_t(position)];
}

int SkinSelecter::positionOf(int skin) const {
    for (std::size_t i = 0; i < HoverData.size(); ++i)
        if (HoverData[i].SkinValue == skin) return int(i);
    return -1;
}

// --- Buying ---

void SkinSelecter::OnClickPurchaseSkin() {
    if (bought_ >= 0) return;  // the roulette of the last purchase still runs
    // Skins owned since the opening (the unlock bar, another purchase) are not for sale either.
    auto& prefs = engine::preferences(world());
    // An entry without a row in the skin table is marked as well, so the unlock below can use
    // playerSkin(bought_) without a null check.
    for (HoverAnimData& entry : HoverData) {
        const PlayerSkin* skin = playerSkin(entry.SkinValue);
        if (!skin || prefs.getInt(skin->unlockKey) == 1) entry.hoverValue = 1;
    }
    HoverAnimController();
    if (HoverData.empty()) return;
    std::int32_t cash = prefs.getInt(game::prefs::TotalCash);
    // The comparison is strict: 5,000 cash is refused, 5,001 leaves 1.
    if (cash > kSkinPrice) {
        // The draw, the price and the unlock, all in this frame: the roulette only shows them.
        HoverAnimData& won = HoverData[std::size_t(world().random().range(0, int(HoverData.size())))];
        bought_ = won.SkinValue;
        // Only a mark: the entry stays in HoverData until UnlockImages ends, because positionOf
        // must still find it there. `won` points into the vector, so nothing may be erased while
        // it is in use.
        won.hoverValue = 1;
        prefs.setInt(game::prefs::TotalCash, cash - kSkinPrice);
        prefs.setInt(playerSkin(bought_)->unlockKey, 1);
        startRoutine(RandomizeHoverAnimation());
        startRoutine(UnlockImages(3));
        if (auto* hub = Hub::Instance.get()) hub->RefreshCashText();
        refreshCash();
        engine::log::debug("PurchasedSkinHere");
        if (PurchaseBtn) PurchaseBtn->interactable = false;
        sendEvent("SkinPurchase_Btn_Click");
    } else {
        show(NotEnCahs, true);
        invoke(METHOD(Abdcgd), 1.0f);
    }
    restartIdleAdvert();
}

void SkinSelecter::Abdcgd() { show(NotEnCahs, false); }

// A hop is 0.3 s dark and 0.2 s lit, so about six fit into the 3 s. The flag is tested after each
// wait, since UnlockImages can set it meanwhile and from then on owns RandomIndex.
engine::Routine SkinSelecter::RandomizeHoverAnimation() {
    RandomIndex = 0;
    isHoveAnim = false;
    while (!isHoveAnim) {
        if (HoverAnimData* e = entryAt(RandomIndex)) show(e->HoverImage, false);
        RandomIndex = world().random().range(0, int(HoverData.size()));
        co_await engine::seconds(0.3f);
        if (isHoveAnim) break;  // the unlock has taken the highlight over
        if (HoverAnimData* e = entryAt(RandomIndex)) show(e->HoverImage, true);
        co_await engine::seconds(0.2f);
        if (isHoveAnim) break;
        co_await engine::nextFrame();
    }
}

engine::Routine SkinSelecter::UnlockImages(float time) {
    co_await engine::seconds(time);
    isHoveAnim = true;
    for (std::size_t i = 1; i < allskins.size(); ++i) show(allskins[i].SkinHover, false);
    // The roulette comes to rest on the skin drawn at the click.
    if (HoverAnimData* e = entryAt(RandomIndex)) show(e->HoverImage, false);
    RandomIndex = positionOf(bought_);
    const float blink[] = {0.1f, 0.1f, 0.1f, 0.2f, 0.1f, 0.1f, 0.1f};
    // Even steps light the card and odd ones darken it, with the longest pause, 0.2 s, dark at
    // step 3. Step 6 leaves it lit, hence the switch-off after the loop.
    for (int step = 0; step < 7; ++step) {
        if (HoverAnimData* e = entryAt(RandomIndex)) show(e->HoverImage, step % 2 == 0);
        co_await engine::seconds(blink[step]);
    }
    if (HoverAnimData* e = entryAt(RandomIndex)) {
        show(e->HoverImage, false);
        show(e->QuestionMark, false);
    }
    co_await engine::seconds(0.2f);
    // Erases the entry marked at the click, after the last use of RandomIndex. The button goes
    // live once the pool is short again.
    HoverAnimController();
    bought_ = -1;
    if (PurchaseBtn) PurchaseBtn->interactable = true;
}

// --- Choosing ---

void SkinSelecter::OnClickSelection(int index) {
    // Only the nine skins of the table can be chosen; a card bound to another index does nothing.
    if (!playerSkin(index) || index >= int(allskins.size())) return;
    const SkinData& chosen = allskins[std::size_t(index)];
    // The lock test reads the cover on screen, not the unlock key, so it depends on CheckAllSkin
    // and UnlockImages keeping the covers current.
    if (chosen.QuestionMark && chosen.QuestionMark->activeInHierarchy()) return;
    for (int i = 0; i < int(allskins.size()); ++i) showChosen(i, false);
    showChosen(index, true);
    auto& prefs = engine::preferences(world());
    bool special = index >= 1;
    // Each key is written, so one skin at a time holds 1: a tap on card 3 sets skin 3's key to 1
    // and the others to 0.
    for (const PlayerSkin& skin : kPlayerSkins)
        prefs.setInt(skin.selectKey, special ? int(skin.index == index) : int(skin.index == 0));
    if (special) prefs.setInt(kPlayerSkins[std::size_t(index)].unlockKey, 1);
    if (auto* player = NumberPlayer::Instance.get()) player->SkinController();
    if (auto* runner = Number::Instance.get()) runner->SkinController();  // the runner wears it too
    restartIdleAdvert();
}

void SkinSelecter::showChosen(int index, bool shown) {
    if (index < 0 || index >= int(allskins.size())) return;
    const SkinData& skin = allskins[std::size_t(index)];
    show(skin.SkinHover, shown);
    show(skin.Tick, shown);
    show(skin.SkinNumberimage, shown);
}

void SkinSelecter::refreshCash() {
    if (CashText) setLabel(*CashText, cashText(engine::preferences(world()).getInt(game::prefs::TotalCash)));
}

}  // namespace game
