#pragma once
// The art the game makes by code, made once per process and shared by every scene: digit meshes,
// primitives and scenery. Meshes are shared pointers, so many objects draw one upload.

#include <memory>

#include "engine/render/glyph/glyph_library.h"
#include "engine/render/mesh_data.h"

namespace engine {
class World;
}

namespace content {

using MeshPtr = std::shared_ptr<const engine::render::MeshData>;

class Art {
public:
    /// The shared art; built on first use (about 40 ms, mostly the digit meshes).
    static Art& get();

    /// Null when the digit font cannot be read (logged once).
    const std::shared_ptr<const engine::render::GlyphLibrary>& glyphs() const { return glyphs_; }
    /// The digit mesh of `ch`, shared; null for a character the style lacks.
    MeshPtr glyph(engine::render::NumeralStyle style, char32_t ch, engine::render::GlyphLod lod) const;

    MeshPtr cube;
    MeshPtr sphere;
    MeshPtr cylinder;
    MeshPtr plane;

private:
    Art();
    std::shared_ptr<const engine::render::GlyphLibrary> glyphs_;
};

}  // namespace content
