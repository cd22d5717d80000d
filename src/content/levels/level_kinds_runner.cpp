// The number runner's piece kinds: each kind's fields with their defaults and the ranges that
// keep play working, and the builder that makes it (content/track/runner_objects.h). Only levels
// with "runner": true may place them. The kinds both runs place ("center-line" and the props beside
// the track, "prop") stand in the shooting run's table (level_kinds.cpp), read and checked there.

#include <fmt/format.h>

#include <algorithm>

#include "content/levels/level_kinds.h"
#include "content/track/track.h"

namespace content::levels {
namespace {

using engine::Object;
using engine::World;

// Far enough inside the 32-bit limit of 2,147,483,647 that two values at this bound still add up
// without overflow, to 2,000,000,000.
constexpr std::int32_t kMaxValue = 1'000'000'000;
constexpr std::string_view kSides[] = {"left", "right"};

// The value is read with no default, and its range runs through both signs. Zero therefore lies
// inside the range and is turned away by a check of its own.
PieceSettings readGate(FieldReader& f, glm::vec3 at) {
    RunnerGateSettings s{.at = at};
    s.value = f.integer("value", std::nullopt, -kMaxValue, kMaxValue);
    if (s.value == 0) f.fail("value", "a gate's value is not 0");
    s.width = f.number("width", kRunnerGateWidth, 2, kTrackWidth);
    return s;
}

// The order matters: readFactorGate turns a name's position here into its FactorKind, so names and
// enumerators have to stay in step.
constexpr std::string_view kFactorKinds[] = {"double", "factor", "rewarded-add", "rewarded-multiply",
                                             "rewarded-x5"};

PieceSettings readFactorGate(FieldReader& f, glm::vec3 at) {
    FactorGateSettings s{.at = at};
    std::string type = f.choice("type", "double", kFactorKinds);
    // The position becomes the enumerator: "rewarded-add" stands third, so it gives FactorKind(2).
    s.kind = FactorKind(std::find(std::begin(kFactorKinds), std::end(kFactorKinds), type) -
                        std::begin(kFactorKinds));
    // Factor and amount are read whatever the type is, so a "double" gate that names neither still
    // carries factor 2 and amount 10.
    s.factor = f.number("factor", 2, 0.1f, 100);
    s.amount = f.integer("amount", 10, 1, 100'000);
    s.width = f.number("width", kRunnerGateWidth, 2, kTrackWidth);
    return s;
}

// Unlike a gate's, this value starts at 1, so neither zero nor a negative number is in range.
PieceSettings readTrackNumber(FieldReader& f, glm::vec3 at) {
    return TrackNumberSettings{.at = at, .value = f.integer("value", std::nullopt, 1, kMaxValue)};
}

PieceSettings readMinusBlock(FieldReader& f, glm::vec3 at) {
    return MinusBlockSettings{.at = at,
                              .value = f.integer("value", std::nullopt, 1, 100'000),
                              .width = f.number("width", 4, 1, kTrackWidth)};
}

PieceSettings readBlade(FieldReader& f, glm::vec3 at) {
    BladeSettings s{.at = at};
    s.travel = f.number("travel", 5, 0, kTrackWidth);
    s.longCutter = f.boolean("long", false);
    s.seconds = f.number("seconds", 1.5f, 0.2f, 10);
    return s;
}

/// A zone kind's reader: the zone's own kind, and the fields every zone takes.
template <ZoneKind Kind>
PieceSettings readZone(FieldReader& f, glm::vec3 at) {
    ZoneSettings s{.at = at, .kind = Kind};
    s.length = f.number("length", 4, 0.5f, 500);
    s.width = f.number("width", 4, 0.5f, kTrackWidth);
    // Decided at compile time: only these two kinds ask for "left" and "right", and the other
    // zones keep the defaults of ZoneSettings.
    if constexpr (Kind == ZoneKind::CameraBounds || Kind == ZoneKind::LaneLimit) {
        s.left = f.number("left", -4.5f, -kLaneLimit, kLaneLimit);
        s.right = f.number("right", 4.5f, -kLaneLimit, kLaneLimit);
        // The two edges are read separately, so only their difference shows a bad lane. With
        // "left": 3 and no "right", the lane is 4.5 - 3 = 1.5 wide and fails. Edges given the
        // wrong way round make a negative width and fail too.
        if (s.right - s.left < 2.0f)
            f.fail("right",
                   fmt::format("the lane from {} to {} is too narrow for the runner", s.left, s.right));
    }
    if constexpr (Kind == ZoneKind::SideView) s.leftSide = f.choice("side", "left", kSides) == "left";
    return s;
}

PieceSettings readJumpPad(FieldReader& f, glm::vec3 at) {
    return JumpPadSettings{
        .at = at, .longJump = f.boolean("long", false), .width = f.number("width", 5, 1, kTrackWidth)};
}

// Only z is kept from the position: a gap has no x or y of its own.
PieceSettings readGap(FieldReader& f, glm::vec3 at) {
    return GapSettings{.z = at.z, .length = f.number("length", 12, 2, 40)};
}

PieceSettings readLandingGuide(FieldReader& f, glm::vec3 at) {
    LandingGuideSettings s{.at = at};
    // "landingX" is a place across the track, the piece's own x by default, while "ahead" is a
    // distance added to its z. A guide at z 100 with the default 8 lands at z 108.
    s.landing = {f.number("landingX", at.x, -kLaneLimit, kLaneLimit), at.y,
                 at.z + f.number("ahead", 8, 1, 60)};
    s.length = f.number("length", 6, 0.5f, 60);
    return s;
}

/// The runner's gap builds only its fail volume: the level leaves the track out along it.
Object& buildGap(World& w, const PieceSettings& settings, Object* parent) {
    // The settings must hold GapSettings, which readGap returns; std::get throws on another type.
    return buildGapFail(w, std::get<GapSettings>(settings), parent);
}

constexpr PieceMode R = PieceMode::Runner;

// Each row's reader must return the settings type its builder takes. The zone kinds share one
// builder and differ by the kind that readZone stores in the settings.
const PieceKind kRunnerKinds[] = {
    {"gate", readGate, buildAs<RunnerGateSettings, buildRunnerGate>, R},
    {"factor-gate", readFactorGate, buildAs<FactorGateSettings, buildFactorGate>, R},
    {"number", readTrackNumber, buildAs<TrackNumberSettings, buildTrackNumber>, R},
    {"minus-block", readMinusBlock, buildAs<MinusBlockSettings, buildMinusBlock>, R},
    {"blade", readBlade, buildAs<BladeSettings, buildBlade>, R},
    {"booster", readZone<ZoneKind::Booster>, buildAs<ZoneSettings, buildRunnerZone>, R},
    {"slide-zone", readZone<ZoneKind::Slide>, buildAs<ZoneSettings, buildRunnerZone>, R},
    {"magnet", readZone<ZoneKind::Magnet>, buildAs<ZoneSettings, buildRunnerZone>, R},
    {"camera-zone", readZone<ZoneKind::CameraBounds>, buildAs<ZoneSettings, buildRunnerZone>, R, true},
    {"lane-limit", readZone<ZoneKind::LaneLimit>, buildAs<ZoneSettings, buildRunnerZone>, R, true},
    {"side-view", readZone<ZoneKind::SideView>, buildAs<ZoneSettings, buildRunnerZone>, R},
    {"floor-button", readZone<ZoneKind::FloorButton>, buildAs<ZoneSettings, buildRunnerZone>, R},
    {"jump-pad", readJumpPad, buildAs<JumpPadSettings, buildJumpPad>, R},
    {"gap", readGap, buildGap, R, true},
    {"landing-guide", readLandingGuide, buildAs<LandingGuideSettings, buildLandingGuide>, R},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const PieceKind> runnerPieceKinds() { return kRunnerKinds; }

}  // namespace content::levels
