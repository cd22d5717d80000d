/*
 * Runs three separate scene components: a rating panel, a trailer for a sibling game and a random
 * choice of notification text. The panel takes a star choice, remembers that a rating was given
 * and offers either the store or a thank-you. The trailer component picks its game on the first
 * frame, moves the stored position on for the next time, and a later click opens that game's store
 * page.
 */
#include "game/services/cross_promotion.h"

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/preferences_service.h"
#include "game/common/build_settings.h"
#include "game/common/hub.h"
#include "game/common/panel_exit.h"
#include "game/common/pref_keys.h"
#include "platform/links.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// RateScript

void RateScript::onEnable() {
    setShown(NothanksBtn, false);
    setShown(ThanksBtn, false);
    setShown(RateBtn, false);
    // Each opening offers its way out again: a panel opened a second time would else leave a
    // player who wants the high stars no button but the store's.
    cancelInvoke(METHOD(ActiveBtn));
    invoke(METHOD(ActiveBtn), kNoThanksDelay);
}

// Runs from the timer set in `onEnable`, which first cancels a pending one so that a reopened
// panel waits the full delay again.
void RateScript::ActiveBtn() { setShown(NothanksBtn, true); }

// `n` counts from zero: 2 lights the stars 0, 1 and 2. A negative `n` lights none, and one past
// the end lights the whole row.
void RateScript::OnclickStar(int n) {
    for (auto& star : allStars)
        if (star) {
            star->setEnabled(false);
            star->object().setActive(false);
        }
    if (n >= 0) {
        int last = std::min(n, int(allStars.size()) - 1);
        for (int i = 0; i <= last; ++i)
            if (engine::ui::Image* star = allStars[size_t(i)].get()) {
                star->setEnabled(true);
                star->object().setActive(true);
                engine::log::debug("AllStar");
            }
    }
    // Set before `Rate` is scheduled, because `Rate` reads the choice from here. The value is kept
    // as passed, without the limit used for lighting.
    lastRate = n;
    invoke(METHOD(Rate), 0);
}

void RateScript::Rate() {
    // Stored as soon as a star is chosen, so a player who never goes on to the store also counts
    // as having rated.
    engine::preferences(world()).setInt(prefs::RateDone, 1);
    // Both branches set both buttons, so a player who changes the stars gets the matching button
    // and loses the other.
    if (lastRate >= kHighRating) {
        setShown(RateBtn, true);
        setShown(ThanksBtn, false);
        engine::log::debug("RateaboveThree");
    } else {
        setShown(ThanksBtn, true);
        setShown(RateBtn, false);
        setShown(NothanksBtn, false);
        engine::log::debug("RateUnderThree");
    }
}

void RateScript::close(std::string_view event) {
    closePanel(engine::Ref<engine::Object>(object()));
    hub::sendEvent(event);
}

void RateScript::OnClickNoThanks() { close("ClickOnRatePannel_NoThanks_Button"); }

void RateScript::OnClickThanksBtn() { close("ClickOnRatePannel_Thanks_Button_RateUdeThree"); }

void RateScript::OnClickRate() {
    engine::log::debug("RateGoOnStore");
    BuildSettings& settings = BuildSettings::of(world());
    // The two texts are joined with nothing between them, so the setting has to hold everything
    // that comes before the application id.
    platform::openLink(world(), settings.text(settings::StorePageUrl) + world().device().applicationId());
    hub::sendEvent("ClickOn_Rate_Button");
    closePanel(engine::Ref<engine::Object>(object()));
}

// ---------------------------------------------------------------------------------------------
// CrossPromotionVideoController

int CrossPromotionVideoController::siblingFor(int stored) {
    // Anything outside the table falls to the last row. With four rows, 0, 1 and 2 stand for
    // themselves, while 3, -1 and 9 all give 3.
    return stored >= 0 && stored < int(kSiblings.size()) - 1 ? stored : int(kSiblings.size()) - 1;
}

void CrossPromotionVideoController::onFirstFrame() {
    auto& store = engine::preferences(world());
    int row = siblingFor(store.getInt(prefs::CurrenVideo));
    // Moved on before the trailer is looked up, so a row without a trailer does not hold up the
    // rotation. With four rows, 3 is followed by 0.
    store.setInt(prefs::CurrenVideo, (row + 1) % int(kSiblings.size()));
    const SiblingGame& sibling = kSiblings[size_t(row)];
    CurrenGameName = std::string(sibling.name);
    CurrentGameLink = BuildSettings::of(world()).textIn(settings::CrossPromotion, sibling.name);
    // `videos` is matched to `kSiblings` by position, so both must keep the same order. Without a
    // trailer or player the name and link are already set, and the click still works.
    if (size_t(row) >= videos.size())
        engine::log::error("the cross-promotion has no trailer for {}", CurrenGameName);
    else if (!player)
        engine::log::error("the cross-promotion has no video player");
    else
        player->setClip(videos[size_t(row)]);
}

void CrossPromotionVideoController::OnClickCrossPromotion() {
    // Without a link the click ends here, so the event counts only clicks that went on to open a
    // page.
    FAIL_IF(CurrentGameLink.empty(), "the cross-promotion has no store page for " + CurrenGameName);
    platform::openLink(world(), CurrentGameLink);
    hub::sendEvent("CrossPromotion_Click_" + CurrenGameName);
}

// ---------------------------------------------------------------------------------------------
// PushNotification

const std::array<std::string_view, 11> PushNotification::kTexts{
    "Merge & Shoot Adventure Awaits!",
    "Merge & Shoot Challenge is open now!",
    "Zell Jamboree is calling you!",
    "Shoot for the Ultimate Fusion",
    "It’s run, merge, and shoot time!",  // a typographic apostrophe
    "Merge & Shoot Challenge is Live!",
    "Don't Miss Out Exciting Challenges!",
    "Play Now for Thrilling Shooting",
    "Don't Keep the Numbers Waiting!",
    "Excitement Alert! Open Now to Run, Merge, and Shoot",
    "Don't Miss the Fun Train! Open Now for Merge & Shoot Joy!",
};

void PushNotification::onCreate() {
    // The loop is bounded by `kTexts`, so the member needs at least as many places; whatever the
    // scene put in those is overwritten.
    for (size_t i = 0; i < kTexts.size(); ++i) NotificationTextsOnDailyPuzzle[i] = std::string(kTexts[i]);
}

void PushNotification::NotificationShow() {
    engine::log::debug("NotificationHere");
    // A draw of its own: the world's seeded sequence, which the run's play draws from, stays as it was.
    static engine::Random draws{std::random_device{}()};
    picked = draws.range(0, int(NotificationTextsOnDailyPuzzle.size()));
}

}  // namespace game
