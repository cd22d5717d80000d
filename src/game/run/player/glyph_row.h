#pragma once
// The glyph row: how the shooting run shows a number as 3D digit glyphs cloned from scene
// templates. The player number, the track blocks and the bullets each own one row and call the
// one builder here, then apply their own layout and collider steps.
//
// A template set holds 14 scene objects: digits 0-9, the decimal point (10; never cloned, only
// shown or hidden where it stands, between the two sub-rows), and the suffix glyphs of the K, M
// and B tiers (11, 12, 13). Clones are made at their template's pose under its parent, shown, and
// on the compact tiers moved under the before-dot or after-dot sub-row. The row owns its clones
// (`spawned`): every build destroys the last build's clones first.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace game {

/// One set of glyph templates, laid out as above.
struct GlyphTemplateSet {
    static constexpr int kCount = 14;
    static constexpr int kDot = 10;
    std::array<engine::Ref<engine::Object>, kCount> AllDigits;
};
/// The player's, the track blocks' and the bullets' names for the same record.
using PlayerNumData = GlyphTemplateSet;
using NonPlayerDataShooter = GlyphTemplateSet;
using DataShooter = GlyphTemplateSet;

/// What one build works on: the owner's fields, by reference.
struct GlyphRowParts {
    const GlyphTemplateSet* templates = nullptr;        ///< entry 0 of the owner's list; null: nothing built
    std::vector<engine::Ref<engine::Object>>& spawned;  ///< the owner's `SpwaningList`
    std::vector<int>& digits;                           ///< the owner's `digits`
    bool& isDot;                                        ///< the owner's `isDot`
    engine::Object* beforeDot = nullptr;                ///< `BeforeDotParent`
    engine::Object* afterDot = nullptr;                 ///< `AfterDotParent`
    engine::Object* numbersParent = nullptr;  ///< `numbersparent`, where a sign goes on the plain path
    engine::Object* sign = nullptr;           ///< minus or plus glyph to move with the row; may be null
};

/// The parts of any number display (player, block, bullet): they all keep the same fields.
template <class Number>
GlyphRowParts glyphRowParts(Number& n, engine::Object* sign) {
    return {n.NumbersList.empty() ? nullptr : &n.NumbersList.front(),
            n.SpwaningList,
            n.digits,
            n.isDot,
            n.BeforeDotParent.get(),
            n.AfterDotParent.get(),
            n.numbersparent.get(),
            sign};
}

struct GlyphRowOptions {
    bool zeroShowsGlyph = false;     ///< 0 is shown as one 0 glyph (track blocks, bullets)
    bool hideSubRowsOnPlain = true;  ///< the plain path hides both sub-rows (player, bullets)
};

struct GlyphRowResult {
    bool compact = false;      ///< the K, M or B path was taken
    bool complete = true;      ///< false when the compact text held a character that is no digit
    std::size_t dotIndex = 0;  ///< index of the first '.' in the compact text, or its length
};

/// Destroys the last clones and builds `value` (already sign-handled by the owner).
GlyphRowResult buildGlyphRow(engine::World& world, GlyphRowParts parts, std::int32_t value,
                             const GlyphRowOptions& options);

/// The decimal digits of a value above 0, most significant first; none for 0 and below.
std::vector<int> decimalDigits(std::int32_t value);

/// Places `glyphs` in a row along world x centred on `centre`, `gap` apart, by their mesh
/// widths (a glyph without a mesh logs a warning and takes no room). Logs and does nothing when
/// the list is empty.
void spaceGlyphsAlongX(const std::vector<engine::Ref<engine::Object>>& glyphs, glm::vec3 centre, float gap);

/// A waiting routine for the owner to start: after 0.01 s, exchanges the sibling order of two
/// children of `parent` (an index outside its children is logged and nothing moves).
engine::Routine swapChildrenAfterPause(engine::Ref<engine::Object> parent, int index1, int index2);

}  // namespace game
