/*
 * Builds a number as a row of cloned glyph objects and lays such rows out. buildGlyphRow destroys
 * the previous clones, hides the dot, then takes one of two ways: plain values get a clone per
 * decimal digit, larger tiers get the compact text split around the dot into two sub-rows, with a
 * suffix glyph at the end. Both ways record their clones in the spawned list, which the next build
 * relies on to clear the row. Spacing and child swapping are separate steps for the caller.
 */
#include "game/run/player/glyph_row.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/components.h"
#include "game/common/compact_number.h"

namespace game {

namespace {

using engine::Object;

/// A shown copy of template `index` at the template's pose under the template's parent.
Object* cloneTemplate(engine::World& world, const GlyphTemplateSet& set, int index,
                      std::vector<engine::Ref<Object>>& spawned) {
    Object* source = set.AllDigits[static_cast<std::size_t>(index)].get();
    if (!source) {
        engine::log::error("glyph template {} is missing", index);
        return nullptr;
    }
    Object& copy = world.clone(*source, source->transform().position(), source->transform().rotation(),
                               source->parent());
    // The copy is shown explicitly, so the row appears even when its template is kept hidden.
    copy.setActive(true);
    spawned.emplace_back(copy);
    return &copy;
}

void show(Object* object, bool shown) {
    if (object) object->setActive(shown);
}

/// Puts a clone into a sub-row (showing it), keeping its world pose until the layout places it.
void moveUnder(Object* clone, Object* row) {
    if (!clone || !row) return;
    row->setActive(true);
    clone->setParent(row, true);
}

GlyphRowResult buildCompact(engine::World& world, const GlyphRowParts& parts, std::int32_t value) {
    const GlyphTemplateSet& set = *parts.templates;
    GlyphRowResult result{.compact = true};
    CompactNumberFormat::TierRule rule = CompactNumberFormat::tierOf(value);
    if (parts.sign && parts.beforeDot) parts.sign->setParent(parts.beforeDot, true);

    std::string s = CompactNumberFormat::glyphText(value);
    engine::log::debug("StringValue{}", CompactNumberFormat::quotient(value));
    // Without a dot, find returns npos and the minimum turns it into the text length: "1.2" gives
    // 1, "12" gives 2.
    result.dotIndex = std::min(s.find('.'), s.size());
    for (char c : s) {
        if (c == '.') {
            parts.isDot = true;
            engine::log::debug("IsDotObject");
            // The dot is the template itself, not a clone, so it stays out of the spawned list and
            // buildGlyphRow has to hide it before each build.
            show(set.AllDigits[GlyphTemplateSet::kDot].get(), true);
            continue;
        }
        engine::log::debug("AllCharacterString{}", c);
        if (c < '0' || c > '9') {
            // The clones made so far stay; the suffix, layout and collider steps are skipped.
            engine::log::error("Input string is not in a correct format: '{}' is not a digit", c);
            result.complete = false;
            return result;
        }
        Object* clone = cloneTemplate(world, set, c - '0', parts.spawned);
        // The flag flips at the dot, so for "1.2" the 1 goes into beforeDot and the 2 into
        // afterDot.
        moveUnder(clone, parts.isDot ? parts.afterDot : parts.beforeDot);
    }
    // The suffix goes into afterDot even when the text has no dot.
    moveUnder(cloneTemplate(world, set, rule.suffixGlyph, parts.spawned), parts.afterDot);
    // moveUnder shows the sub-row only when it receives a clone; this shows it for a dotless text
    // even if the suffix template is missing.
    if (!parts.isDot) show(parts.afterDot, true);
    return result;
}

void buildPlain(engine::World& world, const GlyphRowParts& parts, std::int32_t value,
                const GlyphRowOptions& options) {
    if (parts.sign && parts.numbersParent) parts.sign->setParent(parts.numbersParent, true);
    for (int d : parts.digits) cloneTemplate(world, *parts.templates, d, parts.spawned);
    // Zero has no decimal digits, so the loop above makes nothing and the row stays empty unless
    // the option asks for a 0.
    if (value == 0 && options.zeroShowsGlyph) cloneTemplate(world, *parts.templates, 0, parts.spawned);
    if (options.hideSubRowsOnPlain) {
        show(parts.beforeDot, false);
        show(parts.afterDot, false);
    }
}

}  // namespace

std::vector<int> decimalDigits(std::int32_t value) {
    std::vector<int> out;
    // Remainders come lowest digit first, 507 as 7, 0, 5, hence the reversal. Zero and negative
    // values give an empty list.
    for (std::int32_t v = value; v > 0; v /= 10) out.push_back(v % 10);
    std::reverse(out.begin(), out.end());
    return out;
}

GlyphRowResult buildGlyphRow(engine::World& world, GlyphRowParts parts, std::int32_t value,
                             const GlyphRowOptions& options) {
    // Runs before the template check, so a row without templates still loses its old glyphs.
    for (auto& clone : parts.spawned)
        if (clone) world.destroy(*clone);
    parts.spawned.clear();
    parts.digits = decimalDigits(value);
    parts.isDot = false;
    if (!parts.templates) {
        engine::log::error("glyph row has no template set: NumbersList is empty");
        return {.complete = false};
    }
    show(parts.templates->AllDigits[GlyphTemplateSet::kDot].get(), false);

    if (CompactNumberFormat::tierOf(value).tier != CompactNumberFormat::Tier::Plain)
        return buildCompact(world, parts, value);
    buildPlain(world, parts, value, options);
    return {};
}

void spaceGlyphsAlongX(const std::vector<engine::Ref<engine::Object>>& glyphs, glm::vec3 centre, float gap) {
    if (glyphs.empty()) {
        engine::log::warn("No objects assigned to objectsToSpace array.");
        return;
    }
    // A glyph without a mesh takes no room and does not move the cursor on.
    std::vector<float> widths;
    float total = 0;
    for (auto& g : glyphs) {
        auto* renderer = g ? g->getComponent<engine::render::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->mesh) {
            engine::log::warn("Object {} doesn't have a MeshFilter component.", g ? g->name() : "(gone)");
            // A negative width marks a glyph to skip and keeps this list index for index with the
            // glyphs.
            widths.push_back(-1.0f);
            continue;
        }
        widths.push_back(renderer->mesh->boundsMax.x - renderer->mesh->boundsMin.x);
        total += widths.back();
    }
    // The row starts half its length left of the centre. Widths 1 and 2 with gap 0.5 make 3.5, so
    // the glyphs go to -1.75 and -0.25 from the centre. The early return for an empty list keeps
    // size() - 1 from wrapping.
    float cursor = -(total + gap * float(glyphs.size() - 1)) / 2.0f;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i]) continue;
        glyphs[i]->transform().setPosition({centre.x + cursor, centre.y, centre.z});
        if (widths[i] >= 0) cursor += widths[i] + gap;
    }
}

engine::Routine swapChildrenAfterPause(engine::Ref<engine::Object> parent, int index1, int index2) {
    engine::log::debug("ChildIndexes{}{}", index1, index2);
    co_await engine::seconds(0.01f);
    // Counted after the pause, since the parent may have gone or its children changed meanwhile.
    int count = parent ? int(parent->childCount()) : 0;
    if (index1 >= 0 && index2 >= 0 && index1 < count && index2 < count) {
        // Both children are looked up before either moves, because the first move shifts the
        // indices of others.
        Object* first = parent->child(std::size_t(index1));
        Object* second = parent->child(std::size_t(index2));
        first->setSiblingIndex(index2);
        second->setSiblingIndex(index1);
    } else {
        engine::log::error("Invalid indices for swapping children.");
    }
    engine::log::debug("SwapChildren");
}

}  // namespace game
