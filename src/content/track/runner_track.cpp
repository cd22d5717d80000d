// What the number runner meets on its track: gates and factor gates, track numbers, "-N" blocks, blades,
// zones, jump pads, gaps, landing guides and the finish line.

#include <fmt/format.h>

#include "content/art/digits.h"
#include "content/art/glyph_templates.h"
#include "content/art/palette.h"
#include "content/track/runner_objects.h"
#include "content/track/track.h"
#include "content/track/track_kit.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/ui/world_label.h"
#include "game/common/glyph_looks.h"
#include "game/common/tags.h"
#include "game/runner/jumps_and_props.h"
#include "game/runner/track_values.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;
using namespace kit;

constexpr float kGateHeight = 5.0f;  // world units
// Side of a pole's square section; the panel is narrowed by two of these, so a gate 7.2 wide has a
// panel 6.5 wide.
constexpr float kPole = 0.35f;

/// A track object's root under `parent` at `at`, tagged.
Object& rooted(World& w, const char* name, std::string_view tag, glm::vec3 at, Object* parent) {
    Object& o = w.createObject(name, parent);
    o.setTag(std::string(tag));
    o.transform().setLocalPosition(at);
    return o;
}

// Widens each char to one code point without decoding, so the text must be plain ASCII, as
// formatted integers are.
std::u32string digitsOf(std::string_view text) { return {text.begin(), text.end()}; }

/// A gate's see-through panel between two poles with white caps, in `colour`, with `title` on its
/// banner and `amount` large on the panel; the trigger spans the gate.
Object& gateBody(World& w, Object& gate, float width, glm::vec4 colour, const std::string& title) {
    r::MeshData frame;
    // Pulling each centre in by half a pole puts the outer faces at exactly half the width: for
    // 7.2 the centres lie at x = -3.425 and 3.425.
    for (float side : {-1.0f, 1.0f})
        addBox(frame, {kPole, kGateHeight, kPole},
               {side * (width * 0.5f - kPole * 0.5f), kGateHeight * 0.5f, 0}, colour);
    // The beam covers y 3.9 to 5 and the panel ends at 3.9, so the two meet without overlapping;
    // changing the 1.1 here means changing it in the panel too.
    addBox(frame, {width, 1.1f, 0.3f}, {0, kGateHeight - 0.55f, 0}, colour);
    Object& poles = drawn(w, "Frame", share(std::move(frame)), r::Material{}, &gate);
    poles.getComponent<r::MeshRenderer>()->castShadow = true;
    drawn(w, "Panel",
          boxMesh({width - 2 * kPole, kGateHeight - 1.1f, 0.12f}, {0, (kGateHeight - 1.1f) * 0.5f, 0}),
          flat(colour, 0.45f), &gate);
    // Only the title is placed here. The builders add the amount themselves at y = 2, because a
    // +/- gate needs three labels and a factor gate one.
    faceLabel(w, "Banner", gate, {0, kGateHeight - 0.6f, -0.2f}, title, 0.85f);
    box(gate, {width, kGateHeight, 1.0f}, {0, kGateHeight * 0.5f, 0}, true);
    return gate;
}

/// The video mark of a rewarded gate: the advert icon's pink badge over its banner.
void videoBadge(World& w, Object& gate) {
    // The height is counted from a gate's top, so the badge floats at y = 5.8; the magnet zone
    // uses it too and gets the same height.
    auto& label =
        faceLabel(w, "VideoMark", gate, {0, kGateHeight + 0.8f, -0.2f}, "AD", 0.9f, palette::Pink.top);
    label.outlineColor = palette::Pink.lip;
}

/// The level's LevelManager and the runner's value, for a track number to register with.
void registerNumber(Object& parent, game::NumberValue& number) {
    // Read once, at build time: a number built before the runner's value exists keeps an empty
    // Player as far as this builder goes.
    number.Player = game::NumberValue::Instacne;
    // With no LevelManager up the tree the number is still built, but no level lists it.
    if (auto* level = parent.getComponentInParent<game::LevelManager>())
        level->allNumbers.emplace_back(number);
}

}  // namespace

Object& buildRunnerGate(World& w, const RunnerGateSettings& s, Object* parent) {
    Object& gate = rooted(w, "RunnerGate", game::tags::Gate, s.at, parent);
    // Zero falls on the subtract side and gives a red gate with an amount of 0.
    bool add = s.value > 0;
    gateBody(w, gate, s.width, add ? palette::Go : palette::Danger, add ? "ADD" : "SUBTRACT");
    auto& rule = gate.addComponent<game::GateController>();
    // The amount is kept without its sign and the two flags hold the direction: -5 becomes Value 5
    // with IsRed set and IsGreen clear.
    rule.Value = add ? s.value : -s.value;
    rule.IsGreen = add;
    rule.IsRed = !add;
    // The three amount labels share one spot because they are alternatives, one for each numeral
    // style. This one starts empty.
    rule.Textvalue = &faceLabel(w, "Amount", gate, {0, 2.0f, -0.2f}, "", 2.2f);
    // The other numeral styles' labels: the Arabic one draws the amount in its own digits; the
    // Hindi one carries its digits written out, the sign put before them at the first frame.
    rule.ArabicText = &faceLabel(w, "ArabicAmount", gate, {0, 2.0f, -0.2f}, "", 2.2f);
    rule.ArabicText->numerals = r::NumeralStyle::EasternArabic;
    // Reads rule.Value rather than the setting, so it must follow the assignment above; for -5 it
    // writes the digit 5 alone.
    std::string hindi =
        engine::ui::localizeDigits(fmt::format("{}", rule.Value), r::NumeralStyle::Devanagari);
    rule.HindiText = &faceLabel(w, "HindiAmount", gate, {0, 2.0f, -0.2f}, hindi, 2.2f);
    // Unlike a track number, a gate accepts a null parent; it is then returned without being
    // listed by a level.
    if (auto* level = parent ? parent->getComponentInParent<game::LevelManager>() : nullptr)
        level->gateControllers.emplace_back(rule);
    return gate;
}

Object& buildFactorGate(World& w, const FactorGateSettings& s, Object* parent) {
    using game::tags::Multiply, game::tags::TwoX, game::tags::RewardedAddityion, game::tags::RewardMultiplier;
    // Indexed by FactorKind, so the order must follow the enum. Both rewarded kinds that use an
    // amount share one tag.
    std::string_view tags[] = {Multiply, TwoX, RewardedAddityion, RewardedAddityion, RewardMultiplier};
    Object& gate = rooted(w, "FactorGate", tags[int(s.kind)], s.at, parent);
    auto& values = gate.addComponent<game::MuliplicationValue>();
    values.valuemultiplierfloat = s.factor;
    values.MultiplierNumber = s.amount;
    values.mulplicationValue = s.amount;
    // With the tag shared, this flag is what tells a rewarded x10 from a rewarded +10.
    values.IsMultiply = s.kind == FactorKind::RewardedMultiply;
    std::string amount;
    switch (s.kind) {
        case FactorKind::Double:
            // Fixed text: neither the factor nor the amount in the settings changes what this kind
            // shows, and the same goes for the x5 gate.
            amount = "x2";
            break;
        case FactorKind::Factor:
            // The g format drops trailing zeros, so 2.0 reads "x2" and 1.5 reads "x1.5".
            amount = fmt::format("x{:g}", s.factor);
            break;
        case FactorKind::RewardedAdd:
            amount = fmt::format("+{}", s.amount);
            break;
        case FactorKind::RewardedMultiply:
            amount = fmt::format("x{}", s.amount);
            break;
        case FactorKind::RewardedFive:
            amount = "x5";
            break;
    }
    // Relies on the rewarded kinds standing last in the enum; a new plain kind must go before
    // RewardedAdd.
    bool rewarded = s.kind >= FactorKind::RewardedAdd;
    gateBody(w, gate, s.width, rewarded ? palette::Purple.bottom : palette::Blue.bottom,
             rewarded ? "BONUS" : "MULTIPLY");
    faceLabel(w, "Amount", gate, {0, 2.0f, -0.2f}, amount, 2.2f);
    if (rewarded) videoBadge(w, gate);
    return gate;
}

Object& buildTrackNumber(World& w, const TrackNumberSettings& s, Object* parent) {
    Object& number = rooted(w, "TrackNumber", game::tags::Collectable, s.at, parent);
    DigitStyle style{.lod = r::GlyphLod::Track, .scale = 1.5f};
    Object& row = makeDigitRow(w, digitsOf(fmt::format("{}", s.value)), game::looks::Blue, style, &number);
    // Only the digit row leans; the collider sits on the root and stays upright.
    row.transform().setLocalEulerAngles({14, 0, 0});
    auto& value = number.addComponent<game::NumberValue>();
    value.Value = s.value;
    // The parent is dereferenced here, so it must not be null.
    registerNumber(*parent, value);
    auto& colours = number.addComponent<game::AssignParentMaterial>();
    colours.allnumbers.emplace_back(row);
    // Allows 1.4 units for each character, so 128 gets a trigger 4.2 wide.
    float width = 1.4f * float(fmt::format("{}", s.value).size());
    box(number, {width, 2.2f, 1.2f}, {0, 1.1f, 0}, true);
    return number;
}

Object& buildMinusBlock(World& w, const MinusBlockSettings& s, Object* parent) {
    Object& block = rooted(w, "MinusBlock", game::tags::ReduceAble, s.at, parent);
    // Slab and collider are both one unit deep and take their real depth from this scale, so they
    // shrink together as the block wears down.
    block.transform().setLocalScale({1, 1, 4});  // worn along z; hidden once down to 1
    drawn(w, "Slab", boxMesh({s.width, 1.6f, 1.0f}, {0, 0.8f, 0}), flat(palette::Red.bottom), &block);
    auto& rule = block.addComponent<game::ReduceAbleObject>();
    rule.Value = s.value;
    // The label inherits the stretch: at scale 4 its z of -0.6 lies 2.4 units before the centre,
    // 0.4 clear of the slab's face at 2.
    rule.Text = &faceLabel(w, "Text", block, {0, 2.6f, -0.6f}, "", 1.6f, palette::White);
    rule.Text->outlineColor = palette::Red.lip;
    box(block, {s.width, 1.6f, 1.0f}, {0, 0.8f, 0}, false);
    return block;
}

Object& buildBlade(World& w, const BladeSettings& s, Object* parent) {
    Object& holder = w.createObject("Blade", parent);
    holder.transform().setLocalPosition(s.at);
    stripedBase(w, holder, {kTrackWidth - 1.0f, 0.8f}, {0, 0.05f, 0});
    // The line before the blade starts each cut afresh; the blade itself cuts while it touches.
    Object& line = rooted(w, "CutterLine", game::tags::Cutter, {0, 0, -2.5f}, &holder);
    // A trigger, while the blade's own collider is solid; both carry the same tag, so the tag
    // alone does not tell them apart.
    box(line, {kTrackWidth, 3.0f, 0.6f}, {0, 1.5f, 0}, true);
    Object& blade = rooted(w, "Cutter", game::tags::Cutter, {-s.travel * 0.5f, 0, 0}, &holder);
    r::MeshData disc;
    addBox(disc, {0.25f, 2.2f, 2.2f}, {0, 1.2f, 0}, palette::Steel);
    addBox(disc, {0.3f, 0.6f, 0.6f}, {0, 1.2f, 0}, palette::Danger);
    drawn(w, "Disc", share(std::move(disc)), r::Material{}, &blade);
    box(blade, {0.4f, 2.2f, 1.6f}, {0, 1.2f, 0}, false);
    auto& body = blade.addComponent<engine::Rigidbody>();  // moved by its tween, pushes the runner
    // Kinematic and free of gravity, so neither contacts nor falling can shift the blade off its
    // path.
    body.isKinematic = true;
    body.useGravity = false;
    auto& anim = blade.addComponent<game::CutterAnim>();
    // The blade starts at minus half the travel and this is plus half, so a travel of 5 runs from
    // x = -2.5 to 2.5, centred on the holder.
    anim.max_pos = anim.max_posLong = {s.travel * 0.5f, 0, 0};
    anim.IsLongCutter = s.longCutter;
    anim.Time = s.seconds;
    // The holder carries neither tag nor rule; a caller that wants CutterAnim must look in its
    // children.
    return holder;
}

Object& buildRunnerZone(World& w, const ZoneSettings& s, Object* parent) {
    using K = ZoneKind;
    struct Look {
        const char* name;
        std::string_view tag;
        glm::vec4 colour;
    };
    // Indexed by ZoneKind, so rows must keep the enum's order. An alpha of 0 means the zone draws
    // no strip, and the untagged rows are recognised by their component instead.
    const Look looks[] = {
        {"Booster", game::tags::SpeedBooster, palette::Orange.top},
        {"SlideZone", game::tags::SpeedIncrease, palette::Teal.top},
        {"Magnet", game::tags::Magnet, palette::Pink.bottom},
        {"CameraZone", game::tags::CameraValues, glm::vec4(0)},
        {"LaneLimit", game::tags::Limt, glm::vec4(0)},
        {"SideView", "Untagged", glm::vec4(0)},
        {"FloorButton", "Untagged", palette::Gold.top},
    };
    const Look& look = looks[int(s.kind)];
    Object& zone = rooted(w, look.name, look.tag, s.at, parent);
    if (look.colour.a > 0)
        drawn(w, "Strip", boxMesh({s.width, 0.06f, s.length}, {0, 0.03f, 0}), flat(look.colour), &zone);
    if (s.kind == K::Magnet) {
        faceLabel(w, "Mark", zone, {0, 1.8f, -0.2f}, "MAGNET", 0.8f, palette::Pink.top);
        videoBadge(w, zone);
    }
    if (s.kind == K::Booster)
        faceLabel(w, "Arrows", zone, {0, 0.4f, -0.2f}, ">>>", 1.2f, palette::Orange.top);
    if (s.kind == K::CameraBounds) {
        auto& bounds = zone.addComponent<game::CameraLimitValues>();
        bounds.left = s.left;
        bounds.right = s.right;
    }
    if (s.kind == K::LaneLimit) {
        auto& limits = zone.addComponent<game::PlayerLimitValue>();
        limits.Left = s.left;
        limits.Right = s.right;
        for (float side : {-1.0f, 1.0f}) {
            // Limits are in the parent's space. With left = -4.5, inner is -5.7 and outer -8.5,
            // giving a base 2.8 wide centred at x = -7.1; subtracting at.x below turns that into
            // the zone's own space.
            float inner = side < 0 ? s.left - 1.2f : s.right + 1.2f, outer = side * kTrackWidth * 0.5f;
            float width = std::abs(outer - inner);
            // Skips slivers: left = -7.2 leaves only 0.1 to the track's edge, so that side gets no
            // base.
            if (width > 0.2f)
                stripedBase(w, zone, {width, s.length}, {(inner + outer) * 0.5f - s.at.x, 0.45f, 0});
        }
    }
    if (s.kind == K::SideView) zone.addComponent<game::ChangeNumberPos>().IsLeft = s.leftSide;
    if (s.kind == K::FloorButton) {
        auto& button = zone.addComponent<game::DiskButton>();
        // Finds the strip drawn earlier, so the strip must come first and the button's colour in
        // the table must stay visible.
        button.Mesh = zone.getComponentInChildren<r::MeshRenderer>();
        button.Mat = flat(palette::Go);
    }
    // Camera bounds and lane limits ignore the width setting and span the whole track. The -at.x
    // offset keeps them centred on it even when the zone stands to one side, so the runner cannot
    // pass beside them.
    box(zone, {s.kind == K::CameraBounds || s.kind == K::LaneLimit ? kTrackWidth : s.width, 3.0f, s.length},
        {s.kind == K::CameraBounds || s.kind == K::LaneLimit ? -s.at.x : 0, 1.5f, 0}, true);
    return zone;
}

Object& buildJumpPad(World& w, const JumpPadSettings& s, Object* parent) {
    Object& ramp = w.createObject("JumpRamp", parent);
    ramp.transform().setLocalPosition(s.at);
    auto& lift = ramp.addComponent<engine::animation::Animator>();
    // The ramp stretches to 1.4 times its height at 0.15 s and is back to normal at 0.3 s.
    lift.addState("Lift", engine::animation::Clip::build(0.3f).scale(
                              "", {{0, glm::vec3(1)}, {0.15f, {1, 1.4f, 1}}, {0.3f, glm::vec3(1)}}));
    lift.setEnabled(false);  // the jump enables it
    drawn(w, "Pad", boxMesh({s.width, 0.3f, 3.0f}, {0, 0.15f, 0}),
          flat(s.longJump ? palette::Purple.top : palette::Gold.top), &ramp);
    faceLabel(w, "Arrow", ramp, {0, 0.9f, -0.2f}, s.longJump ? "JUMP!!" : "JUMP", 0.9f);
    // Tag and trigger sit on this child while the animator is on the ramp, so code starting from
    // the tagged object must go up to the parent to reach it.
    Object& pad = rooted(w, "Jump", game::tags::Jump, {0, 0, 0}, &ramp);
    // Present on long pads only; an ordinary pad carries no JumpValue at all.
    if (s.longJump) pad.addComponent<game::JumpValue>().Height = 20;
    box(pad, {s.width, 2.0f, 3.0f}, {0, 1.0f, 0}, true);
    return ramp;
}

Object& buildGapFail(World& w, const GapSettings& s, Object* parent) {
    Object& fail =
        rooted(w, "FailVolume", game::tags::Fail, {0, kTrackY - 6.0f, s.z + s.length * 0.5f}, parent);
    // Reaches from y = -16 to -12, well below the track's underside at -9, so a runner still on
    // the track does not touch it. The 8 extra units catch a fall that drifts up to 4 past either
    // edge.
    box(fail, {kTrackWidth + 8.0f, 4.0f, s.length}, {0, 0, 0}, true);
    return fail;
}

Object& buildLandingGuide(World& w, const LandingGuideSettings& s, Object* parent) {
    Object& guide = w.createObject("LandingGuide", parent);
    guide.transform().setLocalPosition(s.at);
    // A child of the parent, not of the guide, so `landing` is measured in the same space as `at`
    // and not from the guide.
    Object& landing = w.createObject("JumpPos", parent);
    landing.transform().setLocalPosition(s.landing);
    auto& rule = guide.addComponent<game::ObjectJumpPostioning>();
    rule.JumpPos = landing;
    // Looked up once while building, and null when no runner exists yet, so the runner should be
    // made before its guides.
    rule.Player = game::NumberValue::Instacne ? &game::NumberValue::Instacne->object() : nullptr;
    // Shifted by -at.x to span the full track wherever the guide stands, and 6 high to meet a
    // runner in mid-jump.
    box(guide, {kTrackWidth, 6.0f, s.length}, {-s.at.x, 3.0f, 0}, true);
    return guide;
}

Object& buildRunnerFinish(World& w, float z, Object* parent) {
    Object& line = rooted(w, "RunnerFinish", game::tags::Complete, {0, kTrackY, z}, parent);
    // Only a trigger, from the surface to 4 units above it; this builder draws nothing.
    box(line, {kTrackWidth, 4.0f, 1.0f}, {0, 2.0f, 0}, true);
    return line;
}

}  // namespace content
