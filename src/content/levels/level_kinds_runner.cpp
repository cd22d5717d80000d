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

using T = FieldType;

constexpr double kMaxValue = 1'000'000'000;
constexpr std::string_view kUnits = "world units";
constexpr std::string_view kSides[] = {"left", "right"};
constexpr std::string_view kFactorKinds[] = {"double", "factor", "rewarded-add", "rewarded-multiply",
                                             "rewarded-x5"};
std::span<const std::string_view> sides() { return kSides; }
std::span<const std::string_view> factorKinds() { return kFactorKinds; }

constexpr Field kGateWidth{"width",
                           T::Number,
                           2,
                           kTrackWidth,
                           "7.2",
                           kUnits,
                           "between the poles' outer faces; x - width/2 to x + width/2 stays on the track"};

constexpr Field kGateFields[] = {
    {"value", T::Integer, -kMaxValue, kMaxValue, "", "", "not 0: above 0 adds, below 0 subtracts"},
    kGateWidth,
};

PieceSettings readGate(FieldReader& f, glm::vec3 at) {
    RunnerGateSettings s{.at = at};
    s.value = f.integer("value");
    if (s.value == 0) f.fail("value", "a gate's value is not 0");
    s.width = f.number("width");
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kFactorGateFields[] = {
    {"type", T::Choice, 0, 0, "double", "",
     "double: x2; factor: x factor; rewarded-add: +amount after an advert; rewarded-multiply: x amount "
     "after an advert; rewarded-x5: x5 after an advert",
     factorKinds},
    {"factor", T::Number, 0.1, 100, "2", "", "the factor of a factor gate (other types leave it unused)"},
    {"amount", T::Integer, 1, 100'000, "10", "",
     "what a rewarded-add or rewarded-multiply gate gives (other types leave it unused)"},
    kGateWidth,
};

PieceSettings readFactorGate(FieldReader& f, glm::vec3 at) {
    FactorGateSettings s{.at = at};
    std::string type = f.choice("type");
    s.kind = FactorKind(std::find(std::begin(kFactorKinds), std::end(kFactorKinds), type) -
                        std::begin(kFactorKinds));
    s.factor = f.number("factor");
    s.amount = f.integer("amount");
    s.width = f.number("width");
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kTrackNumberFields[] = {
    {"value", T::Integer, 1, kMaxValue, "", "",
     "collected while not above the runner's number, a solid obstacle otherwise; 1.4 wide a digit"},
};

PieceSettings readTrackNumber(FieldReader& f, glm::vec3 at) {
    TrackNumberSettings s{.at = at, .value = f.integer("value")};
    requireOnTrack(f, at.x, 0.7f * float(std::to_string(s.value).size()), "value");
    return s;
}

constexpr Field kMinusBlockFields[] = {
    {"value", T::Integer, 1, 100'000, "", "", "what the runner's number loses wearing it down"},
    {"width", T::Number, 1, kTrackWidth, "4", kUnits, "x - width/2 to x + width/2 stays on the track"},
};

PieceSettings readMinusBlock(FieldReader& f, glm::vec3 at) {
    MinusBlockSettings s{.at = at, .value = f.integer("value"), .width = f.number("width")};
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kBladeFields[] = {
    {"travel", T::Number, 0, kTrackWidth, "5", kUnits,
     "how far the blade slides across, centred on x; x - travel/2 to x + travel/2 stays on the track"},
    {"long", T::Boolean, 0, 0, "false", "", "a long cutter, which slides each way in `seconds`"},
    {"seconds", T::Number, 0.2, 10, "1.5", "seconds", "each way, for a long cutter"},
};

PieceSettings readBlade(FieldReader& f, glm::vec3 at) {
    BladeSettings s{.at = at};
    s.travel = f.number("travel");
    requireOnTrack(f, at.x, s.travel * 0.5f + 0.2f, "travel");  // the disc is 0.4 thick
    s.longCutter = f.boolean("long");
    s.seconds = f.number("seconds");
    return s;
}

constexpr Field kZoneFields[] = {
    {"length", T::Number, 0.5, 500, "4", kUnits, "along the track, centred on z"},
    {"width", T::Number, 0.5, kTrackWidth, "4", kUnits, "x - width/2 to x + width/2 stays on the track"},
};
constexpr Field kBoundsFields[] = {
    {"length", T::Number, 0.5, 500, "4", kUnits, "along the track, centred on z"},
    {"width", T::Number, 0.5, kTrackWidth, "4", kUnits, "accepted, but the zone spans the track"},
    {"left", T::Number, -kLaneLimit, kLaneLimit, "-4.5", kUnits, "the left edge inside the zone"},
    {"right", T::Number, -kLaneLimit, kLaneLimit, "4.5", kUnits,
     "the right edge inside the zone; at least 2 right of left"},
};
constexpr Field kSideViewFields[] = {
    kZoneFields[0],
    kZoneFields[1],
    {"side", T::Choice, 0, 0, "left", "", "which of the two side views", sides},
};

/// A zone kind's reader: the zone's own kind, and the fields every zone takes.
template <ZoneKind Kind>
PieceSettings readZone(FieldReader& f, glm::vec3 at) {
    ZoneSettings s{.at = at, .kind = Kind};
    s.length = f.number("length");
    s.width = f.number("width");
    if constexpr (Kind == ZoneKind::CameraBounds || Kind == ZoneKind::LaneLimit) {
        s.left = f.number("left");
        s.right = f.number("right");
        if (s.right - s.left < 2.0f)
            f.fail("right",
                   fmt::format("the lane from {} to {} is too narrow for the runner", s.left, s.right));
    } else {
        requireOnTrack(f, at.x, s.width * 0.5f, "width");
    }
    if constexpr (Kind == ZoneKind::SideView) s.leftSide = f.choice("side") == "left";
    return s;
}

constexpr Field kJumpPadFields[] = {
    {"long", T::Boolean, 0, 0, "false", "", "a long jump (height 20)"},
    {"width", T::Number, 1, kTrackWidth, "5", kUnits, "x - width/2 to x + width/2 stays on the track"},
};

PieceSettings readJumpPad(FieldReader& f, glm::vec3 at) {
    JumpPadSettings s{.at = at, .longJump = f.boolean("long"), .width = f.number("width")};
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kGapFields[] = {
    {"length", T::Number, 2, 40, "12", kUnits, "of track left out from z on; a fall there fails the run"},
};

PieceSettings readGap(FieldReader& f, glm::vec3 at) {
    return GapSettings{.z = at.z, .length = f.number("length")};
}

constexpr Field kLandingGuideFields[] = {
    {"landingX", T::Number, -kLaneLimit, kLaneLimit, "the piece's x", kUnits, "where the jump lands, across"},
    {"ahead", T::Number, 1, 60, "8", kUnits, "where the jump lands, past z"},
    {"length", T::Number, 0.5, 60, "6", kUnits, "of the guide's volume along the track"},
};

PieceSettings readLandingGuide(FieldReader& f, glm::vec3 at) {
    LandingGuideSettings s{.at = at};
    s.landing = {f.number("landingX", at.x, -kLaneLimit, kLaneLimit), at.y, at.z + f.number("ahead")};
    s.length = f.number("length");
    return s;
}

/// The runner's gap builds only its fail volume: the level leaves the track out along it.
Object& buildGap(World& w, const PieceSettings& settings, Object* parent) {
    return buildGapFail(w, std::get<GapSettings>(settings), parent);
}

constexpr PieceMode R = PieceMode::Runner;

const PieceKind kRunnerKinds[] = {
    {"gate", kGateFields, readGate, buildAs<RunnerGateSettings, buildRunnerGate>, R, false, 0,
     "A +/- gate: the runner's number adds its value."},
    {"factor-gate", kFactorGateFields, readFactorGate, buildAs<FactorGateSettings, buildFactorGate>, R, false,
     0, "A gate that multiplies, or pays after an advert."},
    {"number", kTrackNumberFields, readTrackNumber, buildAs<TrackNumberSettings, buildTrackNumber>, R, false,
     0, "A number on the track the runner collects."},
    {"minus-block", kMinusBlockFields, readMinusBlock, buildAs<MinusBlockSettings, buildMinusBlock>, R, false,
     0, "A \"-N\" slab the runner wears down."},
    {"blade", kBladeFields, readBlade, buildAs<BladeSettings, buildBlade>, R, false, 0,
     "A cutter disc sliding across the lane."},
    {"booster", kZoneFields, readZone<ZoneKind::Booster>, buildAs<ZoneSettings, buildRunnerZone>, R, false, 0,
     "A booster strip that speeds the runner up."},
    {"slide-zone", kZoneFields, readZone<ZoneKind::Slide>, buildAs<ZoneSettings, buildRunnerZone>, R, false,
     0, "A slide zone: the runner speeds up inside."},
    {"magnet", kZoneFields, readZone<ZoneKind::Magnet>, buildAs<ZoneSettings, buildRunnerZone>, R, false, 0,
     "A magnet pickup."},
    {"camera-zone", kBoundsFields, readZone<ZoneKind::CameraBounds>, buildAs<ZoneSettings, buildRunnerZone>,
     R, true, 0, "A zone that bounds the camera to left..right."},
    {"lane-limit", kBoundsFields, readZone<ZoneKind::LaneLimit>, buildAs<ZoneSettings, buildRunnerZone>, R,
     true, 0, "A zone that narrows the lane to left..right."},
    {"side-view", kSideViewFields, readZone<ZoneKind::SideView>, buildAs<ZoneSettings, buildRunnerZone>, R,
     false, 0, "A zone that moves the runner's number to one side."},
    {"floor-button", kZoneFields, readZone<ZoneKind::FloorButton>, buildAs<ZoneSettings, buildRunnerZone>, R,
     false, 0, "A button on the floor."},
    {"jump-pad", kJumpPadFields, readJumpPad, buildAs<JumpPadSettings, buildJumpPad>, R, false, 0,
     "A pad that throws the runner up."},
    {"gap", kGapFields, readGap, buildGap, R, true, 0, "A stretch with no track."},
    {"landing-guide", kLandingGuideFields, readLandingGuide, buildAs<LandingGuideSettings, buildLandingGuide>,
     R, false, 0, "Where a jump from here lands."},
};

}  // namespace

std::span<const PieceKind> runnerPieceKinds() { return kRunnerKinds; }

}  // namespace content::levels
