#pragma once
// The rating dialog (NativeAndroidRateDialogListener): five stars, a rate button and a "later"
// button. While it is open the game is paused (time scale 0). A rating of 3 or more leads to the
// store's in-app review and marks the game as rated; a lower one only closes the dialog.
//
// The stars' object names are their ratings as integers ("0" to "4"), in the order of `stars`;
// the buttons bind starsClicked (with the star), rateInStoreClicked and laterBtnClicked.
// `passiveStar` and `activeStar` are template images whose look (shape, colours, icon, sprite)
// each star takes on.
//
// IOSRateMenuSupportManager is the waiting dialog of the same family: a loading text, then an OK
// text once its timer has run out; nothing in the game creates it.

#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/common/ui_types.h"

namespace game {

class NativeAndroidRateDialogListener : public engine::Component {
public:
    static constexpr std::string_view kProductName = "Ardentfall";
    static constexpr int kHighRating = 3;  ///< this and above lead to the store

    engine::Ref<engine::ui::Image> passiveStar, activeStar;  ///< the unlit and lit looks
    engine::Ref<Label> title;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    engine::Ref<engine::Object> finalPanel;  ///< shown for a high rating
    engine::Ref<Button> rateButton;
    int index = 1;  ///< the chosen rating, from the tapped star's name

    void starsClicked(engine::Object& star);
    void rateInStoreClicked();
    void laterBtnClicked();

protected:
    void onFirstFrame() override;
};

class IOSRateMenuSupportManager : public engine::Component {
public:
    engine::Ref<Label> txt_Loading, txt_Ok;
    float timer = 0;  ///< seconds, real time at 1.2 times its pace

    void okButtonCLicked();

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace game
