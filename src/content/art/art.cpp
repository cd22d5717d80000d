/*
 * Builds the shared meshes once and hands out glyph meshes on request, null where the font or the
 * character is missing.
 */
#include "content/art/art.h"

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace content {

namespace r = engine::render;

// Initialising a function's static is thread-safe: when a worker is already building it, another
// caller waits here for the finished object.
Art& Art::get() {
    static Art art;
    return art;
}

Art::Art() {
    glyphs_ = std::shared_ptr<const r::GlyphLibrary>(r::GlyphLibrary::load());
    if (!glyphs_) engine::log::error("the digit font could not be read: numbers will not be drawn");
    cube = std::make_shared<r::MeshData>(r::primitives::cube());
    sphere = std::make_shared<r::MeshData>(r::primitives::sphere());
    cylinder = std::make_shared<r::MeshData>(r::primitives::cylinder());
    plane = std::make_shared<r::MeshData>(r::primitives::plane());
}

MeshPtr Art::glyph(r::NumeralStyle style, char32_t ch, r::GlyphLod lod) const {
    if (!glyphs_ || !glyphs_->has(style, ch)) return nullptr;
    return r::sharedGlyphMesh(glyphs_, style, ch, lod);
}

}  // namespace content
