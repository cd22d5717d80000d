/*
 * Runs the star-rating dialog and a timed waiting dialog, both of which hold the game at time
 * scale 0 while open. In the first, starsClicked stores the rating in `index` and unlocks the rate
 * button, rateInStoreClicked acts on that rating, and both buttons end in laterBtnClicked, which
 * restores the time scale and closes the dialog.
 */
#include "game/services/rate_dialog.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "game/common/panel_exit.h"
#include "game/services/ad_constants.h"
#include "game/services/ad_controller.h"
#include "game/services/inapp_review_manager.h"

namespace game {

namespace {
// Copies the look alone, so the star keeps its own object and name, which starsClicked reads.
void takeLook(engine::ui::Image& star, const engine::ui::Image& look) {
    star.shape = look.shape;
    star.color = look.color;
    star.colorBottom = look.colorBottom;
    star.icon = look.icon;
    star.sprite = look.sprite;
}
}  // namespace

void NativeAndroidRateDialogListener::onFirstFrame() {
    world().time().setTimeScale(0);
    // `index` starts at 1 before any tap, so the button stays locked until a star has set a real
    // choice.
    if (rateButton) rateButton->interactable = false;
    if (title) setLabel(*title, "Enjoying " + std::string(kProductName));
}

void NativeAndroidRateDialogListener::starsClicked(engine::Object& star) {
    const std::string& name = star.name();
    int rating = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), rating);
    // The whole name must be a number: "3 copy" is refused, and the earlier rating stays.
    FAIL_IF(ec != std::errc() || end != name.data() + name.size(), "a rating star's name is not its rating");
    index = rating;
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::ui::Image* image = stars[i].get();
        // Ratings count from 0, so star "2" lights three stars and the high rating of 3 needs the
        // fourth.
        const engine::ui::Image* look = int(i) <= index ? activeStar.get() : passiveStar.get();
        if (image && look) takeLook(*image, *look);
    }
    if (rateButton) rateButton->interactable = true;
    if (index >= kHighRating && finalPanel) finalPanel->setActive(true);
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
    if (index >= kHighRating) {
        AdConstants::resumeFromAds() = true;  // coming back from the store shows no app-open advert
        if (AdController* controller = AdController::instance.get())
            if (InappReviewManager* review = controller->iapInstance.get()) review->showRateMenu();
        AdConstants::userHasRatedApp();
    }
    laterBtnClicked();
}

void NativeAndroidRateDialogListener::laterBtnClicked() {
    world().time().setTimeScale(1);
    // The dialog moves out, then goes.
    engine::Ref<engine::Object> dialog(object());
    // The Ref tells the callback whether the dialog still exists when the exit ends.
    closePanel(dialog, [dialog, w = &world()] {
        if (dialog) w->destroy(*dialog);
    });
}

void IOSRateMenuSupportManager::onFirstFrame() {
    world().time().setTimeScale(0);
    if (txt_Loading) txt_Loading->object().setActive(true);
    if (txt_Ok) txt_Ok->object().setActive(false);
}

void IOSRateMenuSupportManager::onFrame() {
    // Set again on every frame, so the pause holds even if other code changes the time scale
    // meanwhile.
    world().time().setTimeScale(0);
    if (timer >= 0) {
        // Unscaled time is needed because scaled time stands still here. A timer of 6 runs out
        // after about 5 real seconds.
        timer -= world().time().unscaledDeltaTime() * 1.2f;
        return;
    }
    if (txt_Loading) txt_Loading->object().setActive(false);
    if (txt_Ok) txt_Ok->object().setActive(true);
}

void IOSRateMenuSupportManager::okButtonCLicked() {
    world().time().setTimeScale(1);
    world().destroy(object());
}

}  // namespace game
