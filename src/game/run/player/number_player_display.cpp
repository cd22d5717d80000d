// NumberPlayer's glyph display: the shown value as a row of digit clones (glyph_row.h), the
// compact tiers' sub-row insets and cell widths, the row's spacing, and the contact box sized to
// the value (collider_bands.h). Glyph-row units; the spacing in world units.

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/run/player/collider_bands.h"
#include "game/run/player/number_player.h"

namespace game {

namespace {

/// Values whose glyph shapes sit tighter and take the wider gap in AddSpacing.
constexpr std::array<int, 25> kWideSpacedValues{22,  24,  28,  32,   36,   38,   65,  133, 135,
                                                165, 220, 232, 258,  273,  289,  561, 562, 587,
                                                640, 669, 809, 1002, 1049, 1094, 1382};

/// The before-dot sub-row moves left as the compact text grows: k digits before the point.
std::optional<float> leftInsetFor(std::size_t k) {
    switch (k) {
        case 2:
            return 0.0f;
        case 3:
            return -1.0f;
        case 4:
            return -2.0f;
        case 5:
            return -3.0f;
        default:
            return std::nullopt;
    }
}

}  // namespace

void NumberPlayer::AddNum(std::int32_t value) {
    // The most negative value has no magnitude in range: it stays negative and shows no glyph.
    if (value < 0 && value != number::kMin) value = -value;
    number = value;
    GlyphRowParts parts = glyphRowParts(*this, nullptr);
    GlyphRowResult built =
        buildGlyphRow(world(), parts, number, {.zeroShowsGlyph = false, .hideSubRowsOnPlain = true});
    if (built.compact && LayoutBeforeDotParent)
        if (auto inset = leftInsetFor(built.dotIndex)) LayoutBeforeDotParent->padding.left = *inset;
    if (!built.complete) return;
    if (built.compact) {
        if (!isDot) setShown(AfterDotParent, true);
        if (LayoutAfterDotParent) LayoutAfterDotParent->cellSize.x = isDot ? 1.0f : 1.5f;
    }
    IsSpacing = true;
    ChangeCellSizeX(0);
    SetCollider();
}

void NumberPlayer::SetCollider() {
    FAIL_NULL(AllNumberCollider);
    applyColliderBand(*AllNumberCollider, kPlayerColliderBands, number);
}

void NumberPlayer::ChangeCellSizeX(float newXSize) {
    FAIL_NULL(Layout);
    if (IsSpacing) {
        Layout->spacing.x = newXSize;
        IsSpacing = false;
    } else {
        Layout->cellSize.x = newXSize;
    }
}

void NumberPlayer::changelayoutsetting(float newXSize, engine::ui::GridLayoutGroup& layoutGroup) {
    layoutGroup.cellSize.x = newXSize;
}

void NumberPlayer::AddSpacing() {
    bool wide =
        std::find(kWideSpacedValues.begin(), kWideSpacedValues.end(), number) != kWideSpacedValues.end();
    spacingDistance = wide ? 1.2f : 1.0f;
    spaceGlyphsAlongX(SpwaningList, transform().position(), spacingDistance);
}

void NumberPlayer::SetParentCollider(const std::vector<engine::Ref<engine::Object>>& objectList) {
    if (objectList.empty() || !AllNumberCollider) return;
    float width = 0;
    for (auto& o : objectList)
        if (auto* r = o ? o->getComponent<engine::render::MeshRenderer>() : nullptr) {
            auto [lo, hi] = r->worldBounds();
            width += hi.x - lo.x;
        }
    AllNumberCollider->size.x = width;
}

engine::Routine NumberPlayer::SwapChildren(int index1, int index2) {
    return swapChildrenAfterPause(numbersparent, index1, index2);
}

}  // namespace game
