#pragma once
// The skin shop: nine cards, skin 0 (the default look) to skin 8. Owned skins are chosen with a
// tap; locked ones show a question mark. The buy button spends 5,000 cash on a random skin still
// in the shop's pool: a highlight hops between the pool's cards for 3 s, blinks on the one it
// stopped on and unlocks it (unlocked, not chosen).
//
// A purchase is whole: the skin is drawn at the click, and the cash and its unlock key are written
// in that same frame (one store transaction), so closing the panel, a reload or a kill during the
// roulette loses neither; the roulette only shows the result. Every opening drops each owned skin
// from the pool and makes the buy button live again.
//
// State lives in the preference store: each skin's unlock key ("Skin0" to "Skin8": 0 locked,
// 1 owned, 2 declined by the skin-unlock bar) and the one-hot selection keys the player number
// reads when it dresses its digits, both from the skin table (game/run/player/player_skins.h).
// Content builds a card per row of that table and fills the fields; data flows one way:
// taps -> keys -> NumberPlayer. Seconds of game time.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

/// One card of the shop: the objects it switches.
struct SkinData {
    engine::Ref<engine::Object> Tick;             ///< chosen mark
    engine::Ref<engine::Object> SkinHover;        ///< chosen highlight
    engine::Ref<engine::Object> QuestionMark;     ///< locked cover
    engine::Ref<engine::Object> SkinNumberimage;  ///< the big sample shown for the chosen skin
};

/// One entry of the purchase pool.
struct HoverAnimData {
    engine::Ref<engine::Object> HoverImage;    ///< the roulette highlight
    int hoverValue = 0;                        ///< 1: taken, leaves the pool
    engine::Ref<engine::Object> QuestionMark;  ///< the entry's locked cover
    int SkinValue = 0;                         ///< the skin index the entry unlocks
};

inline constexpr std::int32_t kSkinPrice = 5000;  ///< cash; the purchase needs more than this

class SkinSelecter : public engine::Component {
public:
    std::vector<SkinData> allskins;           ///< the cards in skin-index order
    std::vector<HoverAnimData> HoverData;     ///< the pool; position i refers to the skin of card i
    int RandomIndex = 0;                      ///< pool position the roulette is on
    bool isHoveAnim = false;                  ///< the unlock started: the roulette stops
    int SkinImagesIndex = 0;                  ///< the chosen skin found at the opening
    engine::Ref<Button> PurchaseBtn;          ///< not interactable while a purchase runs
    engine::Ref<engine::Object> NotEnCahs;    ///< "not enough cash" notice
    engine::Ref<engine::Object> spiralImage;  ///< turns while shown
    engine::Ref<Label> CashText;              ///< the shop's own cash label
    float spiralDegreesPerSecond = -60;

    void OnClickPurchaseSkin();
    /// A card's tap: chooses an owned skin; a locked or declined one changes nothing.
    void OnClickSelection(int index);
    /// Covers locked cards, uncovers owned ones and marks every owned skin's pool entry taken.
    void CheckAllSkin();
    void CheckBtnImages();
    /// The skin the shop shows in its showcase: the first special skin chosen, else the plain one.
    static int chosenSkin(engine::World& world);
    /// Drops every taken entry from the pool.
    void HoverAnimController();
    void Abdcgd();  ///< hides the notice (delayed call by name)

protected:
    void onEnable() override;
    void onFrame() override;

private:
    engine::Routine RandomizeHoverAnimation();
    engine::Routine UnlockImages(float time);
    /// The pool entry at `position`, or null outside the pool.
    HoverAnimData* entryAt(int position);
    /// The pool position of the entry that unlocks `skin`, or -1.
    int positionOf(int skin) const;
    void showChosen(int index, bool shown);
    void refreshCash();

    int bought_ = -1;  ///< the skin the running purchase unlocked, -1 between purchases
};

}  // namespace game
