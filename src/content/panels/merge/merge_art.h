#pragma once
// What the two merge boards draw, made by code: the values each board can hold, how a value is
// written on a block, the block colours, the chunky box mesh of the 3D board and the tile sprites
// of the flat board. Pure data and pictures; the boards' builders (merge_boards.cpp,
// merge_tile_board.cpp) put them on objects.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/mesh_data.h"
#include "engine/ui/font_atlas.h"

namespace content::merge {

/// Every value a box of the 3D board can reach, ascending: doublings from 1 (the bought 1,024,
/// 2,048 and 4,096 double on), 1,000 and its doublings (512 + 512 folds to 1,000), and
/// 1,000,000 and its doublings (512,000 + 512,000 folds there). The board's whole stock of
/// purchases adds up to about 20 million, which bounds the list.
std::vector<std::int32_t> boxValues();
/// Every value a tile of the flat board can reach, ascending: doublings from 1 to 1,048,576,
/// 8,000 and its doublings (4,096 + 4,096 folds there) and 1,000,000 and its doublings.
std::vector<std::int32_t> tileValues();

/// How a block writes its value: in full below 10,000, then K and M with at most the decimals
/// that keep neighbouring values apart ("16K", "16.4K", "1M", "1.05M").
std::string blockText(std::int32_t value);

/// A block's face colours: gradient top and bottom, and its darker rim; chosen by the value's
/// place on its board's list, so neighbours in the merge chain never share a colour.
struct BlockColors {
    glm::vec4 top, bottom, rim;
};
BlockColors blockColors(std::size_t rank);
inline constexpr std::size_t kBlockColorCount = 8;  ///< blockColors repeats after this many ranks

/// The 3D board's box: a rounded-corner slab with a bevelled top edge, `size` wide (x) and deep
/// (z) and `height` high, centred on the origin. World units.
std::shared_ptr<const engine::render::MeshData> boxMesh(glm::vec2 size, float height);

/// A flat tile's empty block: `pixels` on a side, rounded, with a lip, in the colours of `rank`.
engine::render::Image tileBlock(std::size_t rank, int pixels);
/// A flat tile's picture: `block` with the value's text in outlined white from the glyph atlas.
engine::render::Image tileSprite(engine::ui::FontAtlas& atlas, std::int32_t value,
                                 engine::render::Image block);

/// What painting the flat board's pictures needs from the glyph atlas, taken on the thread that
/// owns it: the values' texts laid out, and a copy of the atlas's pixels. Painting from it may
/// run on any thread, while the atlas goes on growing.
struct TileTexts {
    std::vector<engine::ui::TextLayout> layouts;  ///< one per value, in order
    std::vector<std::uint8_t> atlasPixels;        ///< FontAtlas::kSize squared, row 0 first
};
TileTexts layOutTiles(engine::ui::FontAtlas& atlas, const std::vector<std::int32_t>& values);
/// The pictures of the laid-out values, in order, `pixels` on a side, as tileSprite paints each;
/// painted on a few threads at once (the flat board holds about thirty values, which would take
/// tens of ms alone).
std::vector<engine::render::Image> paintTiles(const TileTexts& texts, int pixels);
/// paintTiles of layOutTiles, on the atlas's thread.
std::vector<engine::render::Image> tileSprites(engine::ui::FontAtlas& atlas,
                                               const std::vector<std::int32_t>& values, int pixels);

}  // namespace content::merge
