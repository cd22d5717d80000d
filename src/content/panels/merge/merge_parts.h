#pragma once
// Pieces the two merge boards' builders share: the buy and play buttons, the tutorial prompts,
// the flat board's builder, and the small component that keeps the merge screen's interface in
// step with the 3D board. Screen units (1080 wide, y up) for everything on the canvas.

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {
class GameManager;
}

namespace content::merge {

/// The buy button: "BUY" over one of two faces, the cash face (banknote icon and the price) and
/// the advert face (video icon), children of the button; the board shows exactly one.
struct BuyButton {
    engine::ui::Button* button = nullptr;
    engine::Object* cashFace = nullptr;
    engine::Object* advertFace = nullptr;
    engine::ui::Text* price = nullptr;
};
BuyButton buildBuyButton(engine::World& w, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                         glm::vec2 at);
engine::ui::Button& buildPlayButton(engine::World& w, const std::string& name, engine::Object& parent,
                                    glm::vec2 anchor, glm::vec2 at);

/// A hidden prompt: outlined text with a pointing hand that bobs at `handAt` (from the parent's
/// centre). Its animator loops "Idle" and, on the trigger "Merge", drops the text and slides the
/// hand from `slideFrom` to `slideTo`, over and over.
engine::animation::Animator& buildPrompt(engine::World& w, const std::string& name, engine::Object& parent,
                                         const std::string& text, glm::vec2 textAt, glm::vec2 handAt,
                                         glm::vec2 slideFrom, glm::vec2 slideTo);

/// What the flat board's buttons do beyond its own rules.
struct TileBoardLinks {
    std::function<void()> toBoxes;    ///< the toggle: close the flat board, open the 3D one
    std::function<void()> afterPlay;  ///< after Play: the run view and the menu come back
};
/// The flat-tile board under `canvas`, hidden; returns its root (carrying NumberMergeParent).
engine::Object& buildTileBoard(engine::World& w, game::GameManager& hub, engine::Object& canvas,
                               const TileBoardLinks& links);

/// The first object called `name` in the subtree of `root` (root included), active or not.
engine::Object* findUnder(engine::Object& root, std::string_view name);

/// Sits on a board's root: the merge screen's interface is shown with the board and hidden with
/// it, the home screen's pieces that would show through step aside meanwhile (and come back as
/// they were), and the start-number label follows the 3D board's maximum.
class MergeScreenFollower : public engine::Component {
public:
    engine::Ref<engine::Object> screen;  ///< the merge screen's interface; optional
    std::vector<engine::Ref<engine::Object>> stepAside;
    engine::Ref<engine::ui::Text> startNumber;  ///< optional

    /// The home pieces under `canvas` that the merge screens cover: the level label and the
    /// upgrade buttons, those that are there.
    void stepAsideFrom(engine::Object& canvas);

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    std::vector<bool> wasShown_;
    int shown_ = -1;
};

}  // namespace content::merge
