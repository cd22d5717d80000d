/*
 * Picks the skin to offer, adds half a bar for the level and animates the bar and its percentage.
 * onEnable must choose the target before the first frame, since IsUnlockAll stops both the
 * progress step and the frame work. Progress is stored at once, while the bar on screen catches up
 * over the following frames. A full bar schedules the buttons, whose handlers write the skin's
 * state or ask for the advert that pays it.
 */
#include "game/progression/new_skin_filler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/run/player/player_skins.h"
#include "game/services/advert_requests.h"

namespace game {

namespace {
constexpr int kFirstTarget = 1, kLastTarget = 8;  ///< skin 0 is the default, always owned
constexpr float kFull = 1.0f, kHalf = 0.5f;
}  // namespace

// --- Opening ---

void NewSkinFiller::onEnable() {
    auto& prefs = engine::preferences(world());
    if (prefs.getInt(prefs::SetPrefs) == 0) {
        prefs.setInt(prefs::SetPrefs, 1);
        SkinArray();
    }
    IsLock();
}

void NewSkinFiller::SkinArray() {
    auto& prefs = engine::preferences(world());
    for (int i = kFirstTarget; i <= kLastTarget; ++i) {
        std::string_view key = playerSkin(i)->unlockKey;
        // An existing key keeps its state, so an owned skin is not locked again.
        if (prefs.hasKey(key)) continue;
        prefs.setInt(key, 0);
        engine::log::debug("SeTPrefs{}", prefs.getInt(key));
    }
}

void NewSkinFiller::IsLock() {
    auto& prefs = engine::preferences(world());
    // Unlock keys hold 0 for locked, 1 for owned and 2 for declined. The result 0 means none found
    // and reads as false, which works because targets begin at 1.
    auto firstWith = [&](int state) {
        for (int i = kFirstTarget; i <= kLastTarget; ++i)
            if (prefs.getInt(playerSkin(i)->unlockKey) == state) return i;
        return 0;
    };
    // With states 1, 2, 0 for the first three skins the target is 3; skin 2 gets its turn only
    // when no key is 0.
    if (int locked = firstWith(0)) {
        SkinUnlockIndex = locked;
        IsUnlockLockGetInFirst = true;
        return;
    }
    if (!IsUnlockLockGetInFirst) {
        if (int declined = firstWith(2)) {
            SkinUnlockIndex = declined;
            engine::log::debug("CheckUnlockInSecondLoop{}", declined);
            return;
        }
    }
    // A target chosen by an earlier call on this panel is kept; only a panel that never had one
    // concludes that nothing is left.
    if (SkinUnlockIndex >= kFirstTarget && SkinUnlockIndex <= kLastTarget) return;
    IsUnlockAll = true;
    openCompletePanel();
}

void NewSkinFiller::onFirstFrame() {
    if (IsUnlockAll) return;
    auto& prefs = engine::preferences(world());
    // A bar left full, as after a decline, starts over: 1.0 becomes 0, then 0.5. The exact
    // comparison holds because halves have exact float values.
    if (prefs.getFloat(prefs::FillValue) == kFull) prefs.setFloat(prefs::FillValue, 0);
    prefs.setFloat(prefs::FillValue, prefs.getFloat(prefs::FillValue) + kHalf);
    FillValue = prefs.getFloat(prefs::FillValue);
    if (FillValue != kHalf) {
        currentFillAmount = kHalf;  // the second level of this skin starts from its half bar
        endValue = 100;
    } else {
        endValue = 50;
    }
    duration = 2;
    startRoutine(AnimateNumberCount());
}

// --- Each frame: the bar ---

void NewSkinFiller::onFrame() {
    if (IsUnlockAll) return;
    // Must come before the completion test: at the start the target is still 0, and a bar at 0
    // would count as complete.
    if (currentFillAmount >= targetFillAmount) targetFillAmount = FillValue;
    // Equality is reached because the clamp below returns the target itself once the bar would
    // pass it. isFillComplete makes this step run once.
    if (currentFillAmount == targetFillAmount && !isFillComplete) {
        isFillComplete = true;
        if (currentFillAmount == kFull) {
            invoke(METHOD(ShowBtns), 1.0f);
            if (spiralImage) spiralImage->setActive(true);
            IsCurrentSkinUnlock = true;
        }
        engine::log::debug("FillCompleteElseCondition{}", currentFillAmount);
    }
    if (targetFillAmount > currentFillAmount) {
        float dt = world().time().deltaTime();
        // At the default 0.5 per second, half a bar takes one second.
        currentFillAmount = std::clamp(currentFillAmount + fillSpeed * dt, 0.0f, targetFillAmount);
        // A target of 0 would wrap to a huge index, which the size test also turns away.
        std::size_t bar = std::size_t(SkinUnlockIndex - 1);
        if (bar < allFillImages.size() && allFillImages[bar])
            setFill(*allFillImages[bar], currentFillAmount);
        else
            engine::log::warn("skin-unlock bar: no fill image for skin {}", SkinUnlockIndex);
    }
    turnWhileShown(spiralImage, spiralDegreesPerSecond, world().time().deltaTime());
}

engine::Routine NewSkinFiller::AnimateNumberCount() {
    float elapsed = 0;
    while (elapsed < float(duration)) {
        float share = std::clamp(elapsed / float(duration), 0.0f, 1.0f);
        // The cast drops fractions: from 0 to 50 over 2 seconds, the counter shows 12 after 0.5
        // seconds.
        UpdateTextValue(int(float(startValue) + float(endValue - startValue) * share));
        elapsed += world().time().deltaTime();
        co_await engine::nextFrame();
    }
    // The loop ends before the share reaches 1, so the final number is written here; a duration of
    // 0 goes straight to it.
    UpdateTextValue(endValue);
}

void NewSkinFiller::UpdateTextValue(int value) {
    if (text) setLabel(*text, fmt::format("{}%", value));
}

void NewSkinFiller::ShowBtns() { setShown(Select_btns, true); }

// --- Buttons ---

void NewSkinFiller::OnclickNoThanks() {
    // Before the bar is full there is no offer to decline, so the skin's key stays as it is.
    if (currentFillAmount != kFull) {
        openCompletePanel();
        return;
    }
    engine::log::debug("CheckUnlockHere");
    if (std::string_view key = targetKey(); !key.empty()) engine::preferences(world()).setInt(key, 2);
    openCompletePanel();
    if (IsCurrentSkinUnlock) engine::log::debug("SkinUnlockEdButNotGet");
}

void NewSkinFiller::onclickrewGetskin() {
    Hub::FalseAllBool();
    adverts::requestRewarded(rewards::UnlockSkinOnImagefill, "NewSkinFiller::onclickrewGetskin");
    Hub::IsSkinSet() = true;
    hub::sendEvent("RewardedBtnToUnlockSkinOnImagefill");
}

// --- Grants ---

std::string_view NewSkinFiller::targetKey() const {
    if (SkinUnlockIndex < kFirstTarget || SkinUnlockIndex > kLastTarget) return {};
    return playerSkin(SkinUnlockIndex)->unlockKey;
}

// Unlocks only; unlike SkinRewardSuccess it neither chooses the skin nor resets the bar.
void NewSkinFiller::GaveReward() {
    if (std::string_view key = targetKey(); !key.empty()) engine::preferences(world()).setInt(key, 1);
}

void NewSkinFiller::SkinRewardSuccess() {
    auto& prefs = engine::preferences(world());
    std::string_view key = targetKey();
    if (key.empty()) {
        engine::log::warn("skin-unlock bar: no target skin to grant");
        return;
    }
    prefs.setInt(key, 1);
    // Choosing is exclusive among skins 1 to 8: target 3 gets 1 and the other seven get 0.
    for (int i = kFirstTarget; i <= kLastTarget; ++i)
        prefs.setInt(playerSkin(i)->selectKey, i == SkinUnlockIndex ? 1 : 0);
    // onFirstFrame then adds its half to 0, so the next bar ends at 0.5.
    prefs.setFloat(prefs::FillValue, 0);
}

void NewSkinFiller::openCompletePanel() {
    if (Hub* hub = Hub::Instance.get())
        hub->OnCompleteSkinFiller(0);
    else
        engine::log::error("skin-unlock bar: no game manager to open the complete panel");
}

}  // namespace game
