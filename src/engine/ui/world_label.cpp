/*
 * Draws a label's string into the 3D frame: paint builds a model matrix, obtains a text layout and
 * passes both to the drawer. For styles other than Latin, localizeDigits rewrites the string
 * before it is laid out.
 */
#include "engine/ui/world_label.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene/object.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {

std::string localizeDigits(std::string_view text, render::NumeralStyle style) {
    char32_t zero = style == render::NumeralStyle::EasternArabic ? 0x0660
                    : style == render::NumeralStyle::Devanagari  ? 0x0966
                                                                 : U'0';
    if (zero == U'0') return std::string(text);
    std::string out;
    // Going byte by byte is sound in UTF-8, since bytes of multi-byte characters are 0x80 or above
    // and never match a digit. In Devanagari '7' becomes 0x0966 + 7 = 0x096D.
    for (char ch : text)
        out += (ch >= '0' && ch <= '9') ? encodeUtf8(zero + char32_t(ch - '0')) : std::string(1, ch);
    return out;
}

void WorldLabel::paint(UiDrawer& d, glm::quat cameraRotation) const {
    if (!isActiveAndEnabled() || text.empty()) return;
    const Transform& t = transform();
    glm::mat4 m;
    if (billboard) {
        // The camera's rotation replaces the object's own; position and x-y scale still apply.
        glm::vec3 scale = t.lossyScale();
        m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(cameraRotation) *
            glm::scale(glm::mat4(1.0f), glm::vec3(scale.x, scale.y, 1.0f));
    } else {
        m = t.renderMatrix();
    }
    // Latin digits are the text itself: most labels are shown without a copy.
    const TextLayout& layout = numerals == render::NumeralStyle::Latin
                                   ? layout_.get(d.atlas(), text, alignment)
                                   : layout_.get(d.atlas(), localizeDigits(text, numerals), alignment);
    d.text(m, {0, 0}, layout, {size, color, outlineColor, outlineWidth, 0});
}

}  // namespace engine::ui
