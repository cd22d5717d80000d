#pragma once
// Two layouts of a row: AlignChildren centres a row of 3D digit objects by their drawn widths,
// and AdjustSpacing spreads the cells of an interface grid so that the row fills its rect.
//
// AlignChildren writes the digits' local positions; the widths come from the render bounds of
// each digit's first child (the glyph mesh). Its row is the runner's digit list, in order, handed
// to it by the runner's number. AdjustSpacing reads the sizes once, at its first frame, and
// writes the grid's horizontal spacing; the vertical spacing stays.

#include <span>
#include <vector>

#include "engine/core/scene/component.h"

namespace engine::ui {
class GridLayoutGroup;
}

namespace game {

/// Places `digits` in a row centred on x = 0, `widths` wide, `spacing` after each (also after
/// the last, so the row sits half a spacing left of the centre).
void alignRow(std::span<engine::Object* const> digits, std::span<const float> widths, float spacing);

class AlignChildren : public engine::Component {
public:
    float spacing = 0;                             ///< world units between digits
    std::vector<engine::Ref<engine::Object>> row;  ///< the digits, in order

    /// Centres the row now.
    void Start1();
};

class AdjustSpacing : public engine::Component {
public:
    engine::Ref<engine::ui::GridLayoutGroup> gridLayoutGroup;

    /// Spacing := (grid width - sum of child widths) / (children - 1); with fewer than two
    /// children there is no gap to size and the spacing stays.
    void AdjustSpacingBasedOnObjectSize();

protected:
    void onFirstFrame() override { AdjustSpacingBasedOnObjectSize(); }
};

}  // namespace game
