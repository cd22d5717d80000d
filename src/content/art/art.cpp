#include "content/art/art.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace content {

namespace r = engine::render;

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

MeshPtr Art::glyph(r::NumeralStyle style, char32_t ch, r::GlyphLod lod) {
    if (!glyphs_ || !glyphs_->has(style, ch)) return nullptr;
    return r::sharedGlyphMesh(glyphs_, style, ch, lod);
}

MeshPtr Art::shared(MeshPtr mesh) {
    if (!mesh || !mesh->subMeshes.empty()) return mesh;
    uint64_t key = (uint64_t(mesh->positions.size()) << 32) | mesh->indices.size();
    auto [first, last] = sharedMeshes_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const r::MeshData& m = *it->second;
        if (m.positions == mesh->positions && m.normals == mesh->normals && m.uvs == mesh->uvs &&
            m.colors == mesh->colors && m.indices == mesh->indices)
            return it->second;
    }
    sharedMeshes_.emplace(key, mesh);
    return mesh;
}

}  // namespace content
