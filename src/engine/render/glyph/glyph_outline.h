// Glyph outlines for the 3D numerals: FreeType reads a glyph, its curves are flattened into
// contours, and Clipper rounds them into the faces that the extruder builds on.
// Data flows font file -> OutlineFont::outline (font units) -> roundOutline (digit units) ->
// FacePolygon. FreeType and Clipper stay inside the .cpp.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::render::glyph {

using Contour = std::vector<glm::vec2>;

/// One glyph as the font draws it, in font units, y up, pen origin at (0, 0).
struct RawGlyph {
    std::vector<Contour> contours;  // orientation as the font stores it
    float advance = 0.0f;           // font units
};

/// One connected face: an outer contour (counter-clockwise) and its holes (clockwise).
/// Material is on the left of every contour.
struct FacePolygon {
    Contour outer;
    std::vector<Contour> holes;
};

class OutlineFont {
public:
    /// Opens a font file; none (logged) when FreeType cannot read it.
    static std::unique_ptr<OutlineFont> open(const std::string& path);
    ~OutlineFont();

    /// The flattened outline of a character; none when the font lacks it.
    /// tolerance: largest distance of a chord from its curve, font units.
    std::optional<RawGlyph> outline(char32_t ch, float tolerance) const;

private:
    struct Impl;
    explicit OutlineFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

struct RoundSettings {
    float inset = 0.09f;       // first offset, inward; digit units
    float grow = 0.022f;       // second offset, outward, rounds the convex corners; digit units
    float tolerance = 0.004f;  // arc chords and the final simplification; digit units
};

/// Offsets the contours by -inset then +grow with round joins, drops what becomes smaller than
/// the tolerance, and sorts the result into faces. Contours in digit units, any orientation.
std::vector<FacePolygon> roundOutline(const std::vector<Contour>& contours, const RoundSettings& s);

}  // namespace engine::render::glyph
