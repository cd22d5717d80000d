// Numbered blocks on the track: glyph rows of the block's number in the kind's skin, with the
// minus sign of a dangerous block and the video mark of a rewarded one.

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/art.h"
#include "content/art/digits.h"
#include "content/art/glyph_templates.h"
#include "content/art/palette.h"
#include "content/track/run_objects.h"
#include "content/track/track_kit.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "game/common/glyph_looks.h"
#include "game/common/tags.h"
#include "game/run/track/non_player_num.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;
using namespace kit;

const r::GlyphSkin& skinOf(const BlockSettings& s) {
    if (s.value < 0) return game::looks::Red;
    switch (s.kind) {
        case BlockKind::Blocking:
            return game::looks::Purple;
        case BlockKind::Rewarded:
            return game::looks::Green;
        case BlockKind::Plain:
            break;
    }
    return game::looks::Blue;
}

/// The video mark over a rewarded block: a pink badge with a white camera on its face, a body
/// and a triangular lens pointing right.
Object& videoMark(World& w, Object& block) {
    r::MeshData mesh;
    const glm::vec4 white = palette::White;
    addBox(mesh, {1.9f, 1.2f, 0.25f}, {0, 0, 0}, palette::Pink.bottom);
    addBox(mesh, {1.7f, 1.0f, 0.27f}, {0, 0.02f, 0}, palette::Pink.top);
    addBox(mesh, {0.8f, 0.56f, 0.1f}, {-0.2f, 0, -0.17f}, white);
    glm::mat4 lens = glm::translate(glm::mat4(1.0f), {0.4f, 0, -0.17f});
    lens = glm::rotate(lens, glm::radians(90.0f), {1, 0, 0});   // the prism's axis along z
    lens = glm::rotate(lens, glm::radians(180.0f), {0, 1, 0});  // a corner toward -x: it opens to the right
    r::primitives::append(mesh, r::primitives::flatShaded(r::primitives::cylinder(0.3f, 0.1f, 3)), lens,
                          &white);
    Object& mark = drawn(w, "VideoMark", share(std::move(mesh)), r::Material{}, &block, {0, 2.9f, 0});
    auto& look = *mark.getComponent<r::MeshRenderer>();
    look.outline = true;
    look.material.emission = glm::vec3(0.2f);
    return mark;
}

}  // namespace

Object& buildNumberBlock(World& w, const BlockSettings& s, Object* parent) {
    Object& block = w.createObject("Block", parent);
    block.setTag(std::string(game::tags::NonPlayerNum));
    block.transform().setLocalPosition(s.at);
    const r::GlyphSkin& skin = skinOf(s);
    auto& number = block.addComponent<game::NonPlayerNum>();
    game::GlyphRowRig rig = numberGlyphRig(w, block, r::GlyphLod::Track, skin);
    game::wire(number, rig);
    // A block's plain value leaves the compact sub-rows as they are, so they start hidden here
    // (a compact value shows them as it fills them); shown and empty they would push the digits
    // off the block's middle.
    rig.BeforeDotParent->setActive(false);
    rig.AfterDotParent->setActive(false);
    auto& hitBox = block.addComponent<engine::BoxCollider>();
    hitBox.isTrigger = true;
    hitBox.size = {2.2f, 2.4f, 1};
    number.AllNumberCollider = &hitBox;

    bool bad = s.value < 0;
    number.number = bad ? -s.value : s.value;
    number.IsNegativeNum = bad;
    number.IsCompNum = s.kind == BlockKind::Blocking;
    number.IsRewarded = s.kind == BlockKind::Rewarded;
    number.BlueMaterial = game::glyphMaterial(game::looks::Blue);
    number.WhiteMaterial = game::glyphMaterial(game::looks::Blue);
    number.WhiteMaterial.gradientTop = number.WhiteMaterial.gradientBottom = glm::vec4(1);
    number.MinusSign =
        &makeDigitRow(w, U"-", game::looks::Red, {.lod = r::GlyphLod::Track, .scale = 1.0f}, &block);
    number.MinusSign->transform().setLocalPosition({-1.2f, 0, 0});
    number.MinusSign->setActive(bad);
    if (number.IsRewarded) number.RewParent = &videoMark(w, block);
    number.ShootParticle =
        &burst(w, "HitBurst", block, {0, 1.0f, -0.6f}, r::particle_presets::hitBurst(palette::White));
    block.transform().setLocalScale(glm::vec3(s.scale));
    return block;
}

}  // namespace content
