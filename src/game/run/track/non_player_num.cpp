/*
 * Keeps a block's value, its row of digit glyphs and its collider in step. A change of value goes
 * through AddNum, which stores the magnitude, rebuilds the row, then fits the cell width and the
 * collider to it. The sign lives apart from the value, in IsNegativeNum, which each rebuild reads
 * again.
 */
#include "game/run/track/non_player_num.h"

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/run/player/collider_bands.h"
#include "game/stage/destroy_mesh.h"

namespace game {

namespace {

void setMaterial(engine::Object& o, const engine::render::Material& material) {
    auto* renderer = o.getComponent<engine::render::MeshRenderer>();
    // The renderer may sit on the glyph's first child instead; an object with neither keeps its
    // look.
    if (!renderer && o.childCount() > 0) renderer = o.child(0)->getComponent<engine::render::MeshRenderer>();
    if (renderer) renderer->material = material;
}

}  // namespace

void NonPlayerNum::onFirstFrame() {
    if (!NumbersList.empty())
        for (auto& t : NumbersList.front().AllDigits)
            if (t) t->setActive(false);
    invoke(METHOD(StartShooting), 0.2f);
}

void NonPlayerNum::AddNum(std::int32_t value) {
    // -7 is stored as 7. The lowest value is left alone, since negating it would overflow.
    if (value < 0 && value != number::kMin) value = -value;
    number = value;
    engine::Object* sign = MinusSign && IsNegativeNum ? MinusSign.get() : nullptr;
    GlyphRowParts parts = glyphRowParts(*this, sign);
    GlyphRowResult built =
        buildGlyphRow(world(), parts, number, {.zeroShowsGlyph = true, .hideSubRowsOnPlain = false});
    // An incomplete row keeps the previous cell width and collider, although the number is already
    // stored.
    if (!built.complete) return;
    ChangeCellSizeX(built.compact ? 0.2f : 1.0f);
    SetCollider();
}

void NonPlayerNum::ChangeCellSizeX(float newXSize) {
    FAIL_NULL(Layout);
    Layout->cellSize.x = newXSize;
}

void NonPlayerNum::SetCollider() {
    FAIL_NULL(AllNumberCollider);
    applyColliderBand(*AllNumberCollider, kBlockColliderBands, number);
}

engine::Routine NonPlayerNum::SwapChildren(int index1, int index2) {
    return swapChildrenAfterPause(numbersparent, index1, index2);
}

void NonPlayerNum::ChangeIntoPositive() {
    if (MinusSign) MinusSign->setActive(false);
    // Recoloured before AddNum, so that the rebuild starts from blue templates.
    if (!NumbersList.empty())
        for (auto& t : NumbersList.front().AllDigits)
            if (t) setMaterial(*t, BlueMaterial);
    AddNum(number);
}

void NonPlayerNum::BreakNumbers() {
    breakObject(object());
    transform().setLocalScale(glm::vec3(3.0f));
}

void NonPlayerNum::ChangeMaterial() {
    if (!IsNegativeNum) return;
    for (auto& clone : SpwaningList)
        if (clone) setMaterial(*clone, WhiteMaterial);
    if (MinusSign) setMaterial(*MinusSign, WhiteMaterial);
}

}  // namespace game
