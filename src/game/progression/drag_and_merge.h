#pragma once
// DragAndMerge: one tile of the flat-tile merge board. It holds one number (0 = empty) in its own
// preference key `ImageName` and shows it as a sprite. The player presses and drags it: dropped
// within 90 units of another tile it merges with an equal one (doubling, flat-tile folds) or moves
// onto an empty one; dropped more than 1100 units from its delete marker it is thrown away (never
// the tile holding the board maximum, never while fewer than two tiles are filled). Then it goes
// back to where it was pressed.
//
// Positions are anchored positions in canvas units (the screen's, 1080 wide; the canvas scale
// factor is 1). Pointer events come from the interface (engine::ui::PointerHandler); the board
// (NumberMergeParent::Instance) keeps the count, the maximum and the sprites.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_types.h"
#include "game/progression/number_merge_parent.h"

namespace game {

class DragAndMerge : public engine::Component, public engine::ui::PointerHandler {
public:
    static constexpr float kReachUnits = 90;     ///< canvas units: a drop this close meets a tile
    static constexpr float kDeleteUnits = 1100;  ///< canvas units from the delete marker

    engine::Ref<engine::ui::RectTransform> rectTransform;  ///< the tile's own, taken at creation
    engine::Ref<engine::ui::Canvas> canvas;                ///< pointer movement is in its units
    std::int32_t Value = 0;                                ///< 0 when empty
    std::string ImageName;                                 ///< the tile's preference key, e.g. "Image7"
    engine::Ref<FillImage> ImageSource;                    ///< shows the sprite; disabled while empty
    engine::Ref<engine::Object> HoverImage;                ///< the tile's highlight
    engine::Ref<DeleteImage> delete_;                      ///< the delete marker ("delete" is a C++ keyword)
    glm::vec2 originalPosition{0};                         ///< anchored position at pointer down
    bool IsDown = false, IsDrag = false;
    engine::Ref<Label> Val_Txt;  ///< set by UpdateVisual

    // --- Pointer events (from the interface) ---
    void onPointerDown(const engine::ui::PointerEvent& e) override;
    void onPointerDrag(const engine::ui::PointerEvent& e) override;
    void onPointerUp(const engine::ui::PointerEvent& e) override;

    /// Each frame while held: the highlight of the tile a drop would meet.
    void CheckHover();
    void ChangeHover(DragAndMerge& other);
    /// On release: merge or move onto the first tile within reach, then the deletion test.
    void CheckForMerge();
    void MergeWith(DragAndMerge& other);
    bool CanMergeWith(const DragAndMerge& other) const { return true; }
    void UpdateVisual(std::int32_t newValue);
    void setpreffirst();

    /// Stores `value` in the key, reads it back and shows it (a purchase).
    void storeAndShow(std::int32_t value);
    glm::vec2 anchoredPosition() const;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void showValue(std::int32_t value);
    void empty();
    void setImageEnabled(bool enabled);
    void writeKey(std::int32_t value);
    std::int32_t readKey();
    void endTutorial(NumberMergeParent& board);
};

}  // namespace game
