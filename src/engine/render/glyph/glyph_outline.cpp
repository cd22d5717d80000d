/*
 * Flattens a character's curves into point lists through FreeType, then uses Clipper to round such
 * lists and sort them into faces. OutlineFont::outline gives FreeType four callbacks that reach
 * one Flattener through a void pointer, and its contours come back in font units. roundOutline
 * expects digit units, so the caller scales between the two steps; they share no state.
 */
#include "engine/render/glyph/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

#include "engine/core/log.h"
#include "engine/render/glyph/ear_clip.h"

namespace engine::render::glyph {

struct OutlineFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it must go first: closing the library frees its faces
    // too. The null checks let a half-opened Impl be destroyed when open returns early.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

OutlineFont::OutlineFont(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
OutlineFont::~OutlineFont() = default;

std::unique_ptr<OutlineFont> OutlineFont::open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    FAIL_IF(FT_Init_FreeType(&impl->library) != 0, "FreeType did not start", nullptr);
    if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
        log::error("cannot read font '{}'", path);
        return nullptr;
    }
    return std::unique_ptr<OutlineFont>(new OutlineFont(std::move(impl)));
}

namespace {

// Collects the flattened contours while FreeType walks the outline.
struct Flattener {
    float tolerance;  // font units
    std::vector<Contour> contours;
    glm::vec2 pen{0.0f};

    void lineTo(glm::vec2 p) {
        // Skips a point equal to the last one, so no zero-length edge gets in, and any point that
        // comes before the first contour.
        if (contours.empty() || (!contours.back().empty() && contours.back().back() == p)) return;
        contours.back().push_back(p);
    }
    // Uniform steps: a curve's chord error falls with the square of the step count.
    int steps(float secondDifference) const {
        // For a quadratic with second difference d, n uniform steps leave a chord error of d / (4
        // n²). With d = 400 and tolerance 1 that gives sqrt(100) = 10 steps. A straight curve
        // gives 0, which the clamp raises to 1; the cap of 48 wins over the tolerance.
        float n = std::ceil(std::sqrt(secondDifference / (4.0f * tolerance)));
        return std::clamp(static_cast<int>(n), 1, 48);
    }
    void quadTo(glm::vec2 c, glm::vec2 p) {
        glm::vec2 a = pen;
        int n = steps(glm::length(a - 2.0f * c + p));
        for (int k = 1; k <= n; ++k) {
            float t = static_cast<float>(k) / n, u = 1.0f - t;
            lineTo(u * u * a + 2.0f * u * t * c + t * t * p);
        }
    }
    void cubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p) {
        glm::vec2 a = pen;
        // A cubic's second derivative runs linearly between its two ends, so the larger of the two
        // second differences is where it bends most.
        float dd = std::max(glm::length(a - 2.0f * c1 + c2), glm::length(c1 - 2.0f * c2 + p));
        int n = steps(1.5f * dd);
        for (int k = 1; k <= n; ++k) {
            float t = static_cast<float>(k) / n, u = 1.0f - t;
            lineTo(u * u * u * a + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p);
        }
    }
};

glm::vec2 toVec(const FT_Vector* v) { return {static_cast<float>(v->x), static_cast<float>(v->y)}; }
Flattener& self(void* user) { return *static_cast<Flattener*>(user); }

int moveTo(const FT_Vector* to, void* user) {
    self(user).contours.emplace_back();
    self(user).pen = toVec(to);
    self(user).lineTo(toVec(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    self(user).lineTo(toVec(to));
    self(user).pen = toVec(to);
    return 0;
}
// FreeType passes only the control and end points. The curve starts at pen, so pen may move only
// after quadTo has read it.
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    self(user).quadTo(toVec(c), toVec(to));
    self(user).pen = toVec(to);
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    self(user).cubicTo(toVec(c1), toVec(c2), toVec(to));
    self(user).pen = toVec(to);
    return 0;
}

}  // namespace

std::optional<RawGlyph> OutlineFont::outline(char32_t ch, float tolerance) const {
    FT_UInt index = FT_Get_Char_Index(impl->face, ch);
    // Index 0 is the font's missing-glyph shape, which would otherwise be drawn as a real
    // character.
    if (index == 0) return std::nullopt;
    // Unscaled loading keeps points and advance in font units, so no character size has to be set
    // first.
    if (FT_Load_Glyph(impl->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return std::nullopt;
    FT_GlyphSlot slot = impl->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    // The floor keeps steps from dividing by zero.
    Flattener flat{std::max(tolerance, 1e-3f), {}, {}};
    if (FT_Outline_Decompose(&slot->outline, &funcs, &flat) != 0) return std::nullopt;
    RawGlyph g;
    for (auto& c : flat.contours) {
        // A contour that returns to its start would repeat that point; Contour leaves the closing
        // edge implied.
        if (c.size() > 1 && c.front() == c.back()) c.pop_back();
        // Fewer than three points enclose no area. A blank character thus yields no contours but
        // keeps its advance.
        if (c.size() >= 3) g.contours.push_back(std::move(c));
    }
    g.advance = static_cast<float>(slot->advance.x);
    return g;
}

namespace {

constexpr double kScale = 1.0e6;  // Clipper integer units per digit unit

ClipperLib::Paths toPaths(const std::vector<Contour>& contours) {
    ClipperLib::Paths paths;
    for (const auto& c : contours) {
        ClipperLib::Path path;
        for (glm::vec2 p : c) path.emplace_back(std::llround(p.x * kScale), std::llround(p.y * kScale));
        paths.push_back(std::move(path));
    }
    return paths;
}

Contour toContour(const ClipperLib::Path& path) {
    Contour c;
    for (const auto& p : path)
        c.emplace_back(static_cast<float>(p.X / kScale), static_cast<float>(p.Y / kScale));
    return c;
}

// A positive delta grows the solid and narrows its holes, a negative one does the reverse. Both
// lengths arrive in digit units.
ClipperLib::Paths offset(const ClipperLib::Paths& in, double delta, double tolerance) {
    ClipperLib::ClipperOffset off;
    off.ArcTolerance = tolerance * kScale;
    off.AddPaths(in, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    off.Execute(out, delta * kScale);
    return out;
}

// Levels of the tree alternate between outers and holes, so the recursion enters at a hole, whose
// children are outers again. An outer that is too small takes everything inside it along.
void collectFaces(const ClipperLib::PolyNode& node, double minArea2, std::vector<FacePolygon>& out) {
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        FacePolygon face{toContour(outer->Contour), {}};
        if (signedArea2(face.outer) > minArea2) {
            for (const ClipperLib::PolyNode* hole : outer->Childs) {
                Contour h = toContour(hole->Contour);
                if (-signedArea2(h) > minArea2) face.holes.push_back(std::move(h));
                collectFaces(*hole, minArea2, out);  // islands inside the hole
            }
            out.push_back(std::move(face));
        }
    }
}

}  // namespace

std::vector<FacePolygon> roundOutline(const std::vector<Contour>& contours, const RoundSettings& s) {
    // A union first gives Clipper's own orientation whatever the font's convention was.
    ClipperLib::Clipper unite;
    unite.AddPaths(toPaths(contours), ClipperLib::ptSubject, true);
    ClipperLib::Paths solid;
    unite.Execute(ClipperLib::ctUnion, solid, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Shrinking comes first, so strokes thinner than twice the inset vanish. By default the edge
    // ends 0.09 - 0.022 = 0.068 inside the original, the distance the default bevel reaches back
    // out.
    ClipperLib::Paths rounded = offset(offset(solid, -s.inset, s.tolerance), s.grow, s.tolerance);
    // Merges points closer than half the tolerance, 2000 integer units at 0.004, which keeps the
    // triangle count down.
    ClipperLib::CleanPolygons(rounded, 0.5 * s.tolerance * kScale);
    // Cleaning can nick a contour; a second union repairs that and sorts holes under outers.
    ClipperLib::Clipper sort;
    sort.AddPaths(rounded, ClipperLib::ptSubject, true);
    // A tree rather than flat paths, because collectFaces needs to know which outer holds each
    // hole.
    ClipperLib::PolyTree tree;
    sort.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<FacePolygon> faces;
    collectFaces(tree, 4.0 * s.tolerance * s.tolerance, faces);
    return faces;
}

}  // namespace engine::render::glyph
