#pragma once
// A text's layout kept by the element that shows it. Texts repeat frame after frame; with its own
// copy an element finds its layout without the atlas's lookup by text, which costs a frame a few
// reads from memory per text. A kept layout stays right while the text and alignment hold,
// since a placed glyph never moves in the atlas.

#include <string>
#include <string_view>

#include "engine/ui/font_atlas.h"

namespace engine::ui {

class KeptLayout {
public:
    /// The layout of `utf8`, laid out anew only when it or the alignment changed.
    const TextLayout& get(FontAtlas& atlas, std::string_view utf8, TextAlign align) {
        if (atlas_ != &atlas || align_ != align || text_ != utf8) {
            layout_ = atlas.layoutText(utf8, align);
            text_ = utf8;
            align_ = align;
            atlas_ = &atlas;
        }
        return layout_;
    }

private:
    const FontAtlas* atlas_ = nullptr;
    TextAlign align_ = TextAlign::Center;
    std::string text_;
    TextLayout layout_;
};

}  // namespace engine::ui
