/*
 * Computes positions and gaps for rows from the widths of their elements. AlignChildren measures
 * its digits and passes them to alignRow, which moves them, while AdjustSpacing changes only the
 * grid's spacing.
 */
#include "game/shell/motion/row_layout.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

void alignRow(std::span<engine::Object* const> digits, std::span<const float> widths, float spacing) {
    float total = 0;
    for (float w : widths) total += w + spacing;
    // Widths 2 and 4 with spacing 1 total 8, so x starts at -4 and the digits' centres land at -3
    // and 1.
    float x = -total / 2;
    for (size_t i = 0; i < digits.size() && i < widths.size(); ++i) {
        digits[i]->transform().setLocalPosition({x + widths[i] / 2, 0, 0});
        x += widths[i] + spacing;
    }
}

namespace {
/// The x extent of the render bounds of the digit's first child; 0 without a mesh there.
float drawnWidth(const engine::Object& digit) {
    const engine::Object* glyph = digit.child(0);
    const auto* mesh = glyph ? glyph->getComponent<engine::render::MeshRenderer>() : nullptr;
    if (!mesh) return 0;
    auto [low, high] = mesh->worldBounds();
    return high.x - low.x;
}
}  // namespace

void AlignChildren::Start1() {
    std::vector<engine::Object*> digits;
    std::vector<float> widths;
    for (const auto& digit : row) {
        if (!digit) continue;  // a digit destroyed since the list was made has no place
        // Both lists grow together, so index i means the same digit in each.
        digits.push_back(digit.get());
        widths.push_back(drawnWidth(*digit));
    }
    alignRow(digits, widths, spacing);
}

void AdjustSpacing::AdjustSpacingBasedOnObjectSize() {
    FAIL_NULL(gridLayoutGroup);
    engine::Object& grid = gridLayoutGroup->object();
    const auto* rect = grid.getComponent<engine::ui::RectTransform>();
    FAIL_NULL(rect);
    const size_t n = grid.childCount();
    if (n < 2) return;
    float widths = 0;
    for (engine::Object* child : grid.children())
        if (const auto* r = child->getComponent<engine::ui::RectTransform>()) widths += r->size().x;
    // A grid 500 wide with four children of 80 gets (500 - 320) / 3 = 60. Children wider in total
    // than the grid give a negative spacing. A child without a rect adds no width but still counts
    // in n.
    gridLayoutGroup->spacing.x = (rect->size().x - widths) / float(n - 1);
}

}  // namespace game
