// The 3D numerals: every digit (and '.', K, M, B, '-') of each numeral style, meshed once at load
// in three levels of detail from the installed fonts, then handed out as plain MeshData for the
// renderer to upload. The library owns the meshes; nothing is built after load.
//
// Glyph space, digit units: x right from the pen origin; y up, with y = 0 at the foot of the
// style's ten digits and y = 1.38 at their top, so every style shares one band (a Latin '0' is
// 1.38 tall and 0.96 wide after the 0.87 squeeze); the front face at z = 0 facing -z (toward the
// camera), the back at z = 0.38. uvs.x = y / 1.38 for the vertical gradient; uvs.y is the flank
// shade: 1 on the front face, falling over the bevel to 0.62 on the walls, 0.5 on the back.
// Winding is MeshData's: counter-clockwise seen from outside in our left-handed space, so the
// plain cross product (b - a) x (c - a) points into the solid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/mesh_data.h"

namespace engine::render {

enum class NumeralStyle : uint8_t { Latin, EasternArabic, Devanagari };
constexpr int kNumeralStyleCount = 3;

/// Player: the big rounded digits; Track: pieces on the track; Bullet: flat-walled, no bevel.
enum class GlyphLod : uint8_t { Player, Track, Bullet };
constexpr int kGlyphLodCount = 3;

/// Most triangles one character may have at a level of detail.
constexpr uint32_t glyphTriangleBudget(GlyphLod lod) {
    constexpr uint32_t budgets[] = {1200, 300, 100};
    return budgets[static_cast<int>(lod)];
}

struct GlyphMesh {
    MeshData mesh;         // closed solid, glyph space (see above); empty for a missing glyph
    float advance = 0.0f;  // pen advance to the next character, digit units
};

class GlyphLibrary {
public:
    /// Reads the three fonts from fontDir (falling back to the system font folders) and builds
    /// every glyph. None when the Latin font is missing; a missing Arabic or Devanagari font
    /// only logs, and that style then draws Latin digits.
    static std::unique_ptr<GlyphLibrary> load(const std::string& fontDir = defaultFontDir());

    /// ASCII '0'..'9' give the style's own digits; '.', 'K', 'M', 'B', '-' and U+2212 are shared
    /// by all styles; a style's native digits (U+0660.., U+0966..) work too. Anything else gives
    /// an empty mesh.
    const GlyphMesh& get(NumeralStyle style, char32_t ch, GlyphLod lod) const;
    bool has(NumeralStyle style, char32_t ch) const;

    /// The characters a style builds, in its own code points.
    static std::u32string_view characters(NumeralStyle style);
    static std::string defaultFontDir();  // ARDENT_DATA_DIR/fonts

private:
    GlyphLibrary() = default;
    char32_t resolve(NumeralStyle& style, char32_t ch) const;
    static uint64_t key(NumeralStyle style, char32_t ch);

    std::unordered_map<uint64_t, std::array<GlyphMesh, kGlyphLodCount>> glyphs;
    std::array<bool, kNumeralStyleCount> styleLoaded{};
};

/// The mesh `get` gives, owned by the library: a library never changes once built, so every use
/// of a glyph draws the one mesh (and its one upload) while the library lives.
std::shared_ptr<const MeshData> sharedGlyphMesh(const std::shared_ptr<const GlyphLibrary>& library,
                                                NumeralStyle style, char32_t ch, GlyphLod lod);

}  // namespace engine::render
