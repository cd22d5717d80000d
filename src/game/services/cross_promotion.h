#pragma once
// The game's own promotion: the rate-us panel, the slot that shows a sibling game's trailer, and
// the notification texts.
//
// RateScript: a row of stars (allStars, the lit star of each slot, in star order), and three
// buttons that stay hidden until they are wanted: "no thanks" (shown 1.5 s after the panel opens),
// "thanks" for a low rating and "rate" for a high one, which opens the game's own store page.
// Any of the three closes the panel; every press is counted through the hub's analytics gate.
//
// CrossPromotionVideoController: each start of the game shows the next of four sibling games in
// turn ("CurrenVideo" keeps the turn across starts), plays its trailer in `player` and opens its
// store page when tapped.
//
// PushNotification: the eleven notification texts; one is drawn at the first frame. Nothing is
// sent to the system: the game schedules no notification.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/video_player.h"

namespace game {

class RateScript : public engine::Component {
public:
    static constexpr int kHighRating = 3;  ///< the fourth star and above lead to the store
    static constexpr float kNoThanksDelay = 1.5f;

    std::vector<engine::Ref<engine::ui::Image>> allStars;
    engine::Ref<engine::Object> NothanksBtn, ThanksBtn, RateBtn;
    int lastRate = 0;  ///< the star chosen last, 0-based

    void OnclickStar(int n);
    void OnClickYellowStar(int n) { OnclickStar(n); }
    void Rate();
    void ActiveBtn();
    void OnClickNoThanks();
    void OnClickThanksBtn();
    void OnClickRate();

protected:
    void onEnable() override;

private:
    void close(std::string_view event);
};

/// One sibling game of the promotion: its name (in the click event) and its trailer.
struct SiblingGame {
    std::string_view name;
    std::string_view trailer;  ///< under the data folder
};

class CrossPromotionVideoController : public engine::Component {
public:
    /// In the order of the turn.
    static constexpr std::array<SiblingGame, 4> kSiblings{{{"Orbdash", "trailers/orbdash.ogv"},
                                                           {"Tallyquest", "trailers/tallyquest.ogv"},
                                                           {"Glimmerpath", "trailers/glimmerpath.ogv"},
                                                           {"Quorvel Keep", "trailers/quorvel-keep.ogv"}}};

    engine::Ref<engine::ui::VideoPlayer> player;
    std::vector<std::string> videos;  ///< one clip per sibling, in the order of kSiblings
    std::string CurrentGameLink, CurrenGameName;

    void OnClickCrossPromotion();

    /// The sibling shown when the stored turn reads `stored`: 0 to 2 as they are, any other the last.
    static int siblingFor(int stored);

protected:
    void onFirstFrame() override;
};

class PushNotification : public engine::Component {
public:
    static const std::array<std::string_view, 11> kTexts;

    std::array<std::string, 11> NotificationTextsOnDailyPuzzle;
    int picked = -1;  ///< the index drawn at the first frame

    void NotificationShow();

protected:
    void onCreate() override;
    void onFirstFrame() override { NotificationShow(); }
};

}  // namespace game
