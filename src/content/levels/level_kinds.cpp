// The piece kinds of a level file: each kind's fields with their defaults and the ranges that keep
// play working, and the builder that makes it. Defaults are the designers' (content/track/
// run_objects.h); widths stay within the track (17 world units).

#include "content/levels/level_kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/track/track.h"

namespace content::levels {

namespace {

constexpr std::size_t kExcerptChars = 24;  ///< longest quote of a value in an error

/// The start of `text` that fits `chars`, not cutting a UTF-8 sequence in two.
std::string_view headOf(std::string_view text, std::size_t chars) {
    if (text.size() <= chars) return text;
    while (chars > 0 && (static_cast<unsigned char>(text[chars]) & 0xC0) == 0x80) --chars;
    return text.substr(0, chars);
}

/// `text` quoted and escaped as JSON onto `out`; of a long text only the start that can show.
void appendText(std::string_view text, std::string& out, std::size_t limit) {
    std::string_view head = headOf(text, limit + 1 - std::min(out.size(), limit));
    out += nlohmann::json(std::string(head)).dump();
}

/// `value` as compact JSON onto `out`, stopping once `out` holds more than `limit` characters: a
/// huge list or text costs no more than a short one, and the walk goes no deeper than the limit.
void appendJson(const nlohmann::json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    if (value.is_string()) {
        appendText(value.get_ref<const std::string&>(), out, limit);
    } else if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it, first = false) {
            if (!first) out += ',';
            if (value.is_object()) {
                appendText(it.key(), out, limit);
                out += ':';
            }
            appendJson(*it, out, limit);
        }
        out += value.is_array() ? ']' : '}';
    } else {
        out += value.dump();
    }
}

/// A message's quote: `text` itself, or its start and "...".
std::string cut(std::string_view text) {
    if (text.size() <= kExcerptChars) return std::string(text);
    return std::string(headOf(text, kExcerptChars - 3)) + "...";
}

}  // namespace

std::string excerpt(const nlohmann::json& value) {
    std::string text;
    appendJson(value, text, kExcerptChars);
    return cut(text);
}

// --- FieldReader ---

FieldReader::FieldReader(const nlohmann::json& object, std::string where,
                         std::vector<std::span<const Field>> tables)
    : object_(object), where_(std::move(where)), tables_(std::move(tables)) {}

bool FieldReader::has(std::string_view key) const { return object_.contains(key); }

void FieldReader::fail(std::string_view key, std::string_view what) const {
    throw LevelError(fmt::format("{}field \"{}\": {}", where_, key, what));
}

const Field& FieldReader::field(std::string_view key) const {
    for (std::span<const Field> table : tables_)
        for (const Field& row : table)
            if (row.name == key) return row;
    fail(key, "the loader reads a field its table does not list (a mistake of the game, not the file)");
}

const nlohmann::json* FieldReader::present(std::string_view key, bool required) {
    field(key);
    known_.emplace_back(key);
    auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    if (required) fail(key, "missing");
    return nullptr;
}

namespace {

/// A row's default as the value it stands for; none when the row has none or gives it in words
/// (the reader then passes its own).
std::optional<double> numericDefault(const Field& row) {
    if (row.fallback.empty()) return std::nullopt;
    std::string text(row.fallback);
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

float FieldReader::number(std::string_view key) {
    const Field& row = field(key);
    std::optional<double> fallback = numericDefault(row);
    if (!row.fallback.empty() && !fallback) fail(key, "the table gives its default in words only");
    return number(key, fallback ? std::optional<float>(float(*fallback)) : std::nullopt, float(row.lo),
                  float(row.hi));
}

std::int32_t FieldReader::integer(std::string_view key) {
    const Field& row = field(key);
    std::optional<double> fallback = numericDefault(row);
    if (!row.fallback.empty() && !fallback) fail(key, "the table gives its default in words only");
    return integer(key, fallback ? std::optional<std::int32_t>(std::int32_t(*fallback)) : std::nullopt,
                   std::int64_t(row.lo), std::int64_t(row.hi));
}

bool FieldReader::boolean(std::string_view key) { return boolean(key, field(key).fallback == "true"); }

std::string FieldReader::choice(std::string_view key) {
    const Field& row = field(key);
    return choice(key, row.fallback.empty() ? std::nullopt : std::optional<std::string_view>(row.fallback),
                  row.choices());
}

const nlohmann::json* FieldReader::raw(std::string_view key) { return present(key, false); }

void requireOnTrack(FieldReader& f, float x, float half, std::string_view key) {
    const float edge = kTrackWidth * 0.5f;
    if (std::abs(x) + half > edge + 1e-4f)
        f.fail(key, fmt::format("the piece spans x = {:.4g} to {:.4g}, past the track's edge at {:.4g}",
                                x - half, x + half, x < 0 ? -edge : edge));
}

float FieldReader::number(std::string_view key, std::optional<float> fallback, float lo, float hi) {
    const nlohmann::json* v = present(key, !fallback);
    if (!v) return *fallback;
    if (!v->is_number()) fail(key, fmt::format("expected a number, got {}", excerpt(*v)));
    double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        fail(key, fmt::format("{} is outside {} to {}", excerpt(*v), lo, hi));
    return float(d);
}

std::int32_t FieldReader::integer(std::string_view key, std::optional<std::int32_t> fallback, std::int64_t lo,
                                  std::int64_t hi) {
    const nlohmann::json* v = present(key, !fallback);
    if (!v) return *fallback;
    if (!v->is_number_integer()) fail(key, fmt::format("expected an integer, got {}", excerpt(*v)));
    // Unsigned values past the signed range read as out of range, not as wrapped negatives.
    bool tooBig = v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX);
    std::int64_t n = tooBig ? INT64_MAX : v->get<std::int64_t>();
    if (n < lo || n > hi) fail(key, fmt::format("{} is outside {} to {}", excerpt(*v), lo, hi));
    return std::int32_t(n);
}

bool FieldReader::boolean(std::string_view key, bool fallback) {
    const nlohmann::json* v = present(key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, fmt::format("expected true or false, got {}", excerpt(*v)));
    return v->get<bool>();
}

std::string FieldReader::text(std::string_view key, std::optional<std::string> fallback) {
    const nlohmann::json* v = present(key, !fallback);
    if (!v) return *fallback;
    if (!v->is_string()) fail(key, fmt::format("expected a text, got {}", excerpt(*v)));
    return v->get<std::string>();
}

std::string FieldReader::choice(std::string_view key, std::optional<std::string_view> fallback,
                                std::span<const std::string_view> choices) {
    std::string value =
        text(key, fallback ? std::optional<std::string>(std::string(*fallback)) : std::nullopt);
    if (std::find(choices.begin(), choices.end(), value) == choices.end())
        fail(key, fmt::format("{} is not {}", excerpt(value), listOf(choices)));
    return value;
}

void FieldReader::checkUnknown(std::string_view owner) const {
    for (const auto& [key, value] : object_.items())
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            std::vector<std::string_view> names(known_.begin(), known_.end());
            fail(cut(key), fmt::format("unknown field ({} takes {})", owner, listOf(names)));
        }
}

std::string listOf(std::span<const std::string_view> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += fmt::format("\"{}\"", names[i]);
    }
    return out;
}

// --- The kinds ---

namespace {

using engine::Object;
using engine::World;
using Skill = game::GateControllerShooting::SkillTypes;
using T = FieldType;

constexpr float kMaxWidth = kTrackWidth;  // world units
constexpr std::string_view kUnits = "world units";

constexpr std::string_view kBlockTypes[] = {"plain", "blocking", "rewarded"};
constexpr std::string_view kSkills[] = {"fire-rate", "range"};
std::span<const std::string_view> blockTypes() { return kBlockTypes; }
std::span<const std::string_view> skills() { return kSkills; }

/// A gate's width: between the poles' outer faces.
constexpr Field kGateWidth{"width",
                           T::Number,
                           1,
                           kMaxWidth,
                           "7.2",
                           kUnits,
                           "between the poles' outer faces; x - width/2 to x + width/2 stays on the track"};

constexpr Field kBlockFields[] = {
    {"value", T::Integer, -1e9, 1e9, "", "", "not 0; below 0 a dangerous block (plain blocks only)"},
    {"type", T::Choice, 0, 0, "plain", "",
     "blocking: stops the run where the player meets it; rewarded: offers its number for an advert",
     blockTypes},
};

PieceSettings readBlock(FieldReader& f, glm::vec3 at) {
    BlockSettings s{.at = at};
    s.value = f.integer("value");
    if (s.value == 0) f.fail("value", "a block's value is not 0");
    std::string type = f.choice("type");
    s.kind = type == "blocking"   ? BlockKind::Blocking
             : type == "rewarded" ? BlockKind::Rewarded
                                  : BlockKind::Plain;
    // The player's rule tests rewarded and blocking before the sign: a negative one would not hurt.
    if (s.value < 0 && s.kind != BlockKind::Plain)
        f.fail("value", fmt::format("a {} block's value is above 0", type));
    return s;
}

constexpr Field kSkillGateFields[] = {
    {"skill", T::Choice, 0, 0, "", "", "what the amount changes: the fire rate or the bullets' range",
     skills},
    {"amount", T::Number, -100, 100, "1", "",
     "unless balancing, the gate rewrites it when it is made: -20, 25 and any amount of -30 or less "
     "become -15, and any other amount above 0 becomes a random whole 5 to 9"},
    {"balancing", T::Boolean, 0, 0, "false", "", "true keeps the amount exactly as written"},
    kGateWidth,
};

PieceSettings readSkillGate(FieldReader& f, glm::vec3 at) {
    SkillGateSettings s{.at = at};
    s.skill = f.choice("skill") == "range" ? Skill::Range : Skill::FireRate;
    s.amount = f.number("amount");
    s.balancing = f.boolean("balancing");
    s.width = f.number("width");
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kMultiplyGateFields[] = {
    {"value", T::Number, 0.1, 100, "2", "",
     "the factor the player's number is multiplied by; bullets raise it"},
    kGateWidth,
};

PieceSettings readMultiplyGate(FieldReader& f, glm::vec3 at) {
    MultiplyGateSettings s{.at = at, .value = f.number("value"), .width = f.number("width")};
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kBulletGateFields[] = {
    {"volley", T::Integer, 1, 5, "3", "", "1, 3 or 5: the bullets of each volley after the gate"},
    kGateWidth,
};

PieceSettings readBulletGate(FieldReader& f, glm::vec3 at) {
    BulletGateSettings s{.at = at};
    s.volley = f.integer("volley");
    if (s.volley % 2 == 0) f.fail("volley", fmt::format("{} is not 1, 3 or 5", s.volley));
    s.width = f.number("width");
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kFireRatePickupFields[] = {
    {"fireRate", T::Number, 0.02, 5, "0.2", "seconds", "between volleys, after a free pickup"},
    {"free", T::Boolean, 0, 0, "true", "", "false: the pickup offers an advert first (a video mark shows)"},
};

PieceSettings readFireRatePickup(FieldReader& f, glm::vec3 at) {
    return FireRatePickupSettings{.at = at, .fireRate = f.number("fireRate"), .free = f.boolean("free")};
}

constexpr Field kHexagonFields[] = {
    {"value", T::Integer, 1, 100'000, "20", "", "the hits it takes to break"},
};

PieceSettings readHexagon(FieldReader& f, glm::vec3 at) {
    return HexagonSettings{.at = at, .value = f.integer("value")};
}

constexpr Field kWallFields[] = {
    {"value", T::Integer, 1, 2e9, "100", "", "what the bullets must wear down"},
    {"columns", T::Integer, 1, 20, "7", "", "bricks across"},
    {"rows", T::Integer, 1, 10, "4", "", "bricks high"},
    {"width", T::Number, 1, kMaxWidth, "10", kUnits, "x - width/2 to x + width/2 stays on the track"},
};

PieceSettings readWall(FieldReader& f, glm::vec3 at) {
    WallSettings s{.at = at};
    s.value = f.integer("value");
    s.columns = f.integer("columns");
    s.rows = f.integer("rows");
    s.width = f.number("width");
    requireOnTrack(f, at.x, s.width * 0.5f, "width");
    return s;
}

constexpr Field kSwingPhase[] = {
    {"phase", T::Number, -1000, 1000, "0", "radians", "where in its swing or turn it starts"}};
constexpr Field kDelayPhase[] = {
    {"phase", T::Number, -1000, 1000, "0", "seconds", "added to the delay before it first moves"}};
constexpr Field kNoPhase[] = {
    {"phase", T::Number, -1000, 1000, "0", "", "accepted, but this kind has no phase: it changes nothing"}};

PieceSettings readHazard(FieldReader& f, glm::vec3 at) {
    return HazardSettings{.at = at, .phase = f.number("phase")};
}

constexpr Field kSpikeRowFields[] = {
    {"rows", T::Integer, 4, 12, "4", "", "fewer than four would restart before their fall ends"},
    {"spikesPerRow", T::Integer, 1, 32, "8", "", ""},
    {"width", T::Number, 1, kMaxWidth, "8", kUnits,
     "the rows may not fill the lane: beside them a gap of at least the player's width and 0.5 stays open"},
    {"pushBack", T::Integer, 0, 40, "4", kUnits, "how far the player is pushed back on a hit"},
};

PieceSettings readSpikeRows(FieldReader& f, glm::vec3 at) {
    SpikeRowSettings s{.at = at};
    s.rows = f.integer("rows");  // fewer rows restart before their fall ends and climb
    s.spikesPerRow = f.integer("spikesPerRow");
    s.width = f.number("width");
    s.pushBack = f.integer("pushBack");
    requireOnTrack(f, at.x, (s.width + 0.6f) * 0.5f, "width");  // the base is 0.6 wider than the rows
    // The player's number reaches kPlayerReach to either side and is kPlayerWidth wide: somewhere
    // beside the rows its whole width, and a little room, must fit.
    const float reachEdge = kPlayerReach + kPlayerWidth * 0.5f, need = kPlayerWidth + kSpikeGapMargin;
    float leftGap = (at.x - s.width * 0.5f) + reachEdge, rightGap = reachEdge - (at.x + s.width * 0.5f);
    if (std::max(leftGap, rightGap) < need)
        f.fail("width", fmt::format("the rows fill the lane: the widest gap beside them is {:.2g}, and the "
                                    "player needs {:.2g}",
                                    std::max(0.0f, std::max(leftGap, rightGap)), need));
    return s;
}

constexpr Field kCutterFields[] = {
    {"pushBack", T::Integer, 0, 40, "5", kUnits,
     "how far the player is pushed back on a hit (the third fails)"},
};

PieceSettings readCutter(FieldReader& f, glm::vec3 at) {
    return CutterSettings{.at = at, .pushBack = f.integer("pushBack")};
}

constexpr Field kCenterLineFields[] = {
    {"length", T::Number, 0.5, 500, "8", kUnits, "along the track, centred on z"},
};

PieceSettings readCenterLine(FieldReader& f, glm::vec3 at) {
    return LaneStripSettings{.at = at, .length = f.number("length")};
}

constexpr Field kLimitZoneFields[] = {
    {"length", T::Number, 0.5, 500, "10", kUnits, "along the track, centred on z"},
    {"left", T::Number, -kLaneLimit, kLaneLimit, "-4.5", kUnits, "the lane's left edge inside the zone"},
    {"right", T::Number, -kLaneLimit, kLaneLimit, "4.5", kUnits,
     "the lane's right edge inside the zone; at least 2 right of left"},
};

PieceSettings readLimitZone(FieldReader& f, glm::vec3 at) {
    LimitZoneSettings s{.at = at};
    s.length = f.number("length");
    s.left = f.number("left");
    s.right = f.number("right");
    if (s.right - s.left < 2.0f)
        f.fail("right", fmt::format("the lane from {} to {} is too narrow for the player", s.left, s.right));
    return s;
}

constexpr Field kPropFields[] = {
    {"prop", T::Choice, 0, 0, "", "", "", propNames},
    {"out", T::Number, 0.5, 30, "3", kUnits, "beyond the track's edge, on the side of x (right for x >= 0)"},
};

PieceSettings readProp(FieldReader& f, glm::vec3 at) {
    std::span<const std::string_view> names = propNames();
    std::string name = f.choice("prop");
    auto index = std::find(names.begin(), names.end(), name) - names.begin();
    return PropSettings{.at = at, .prop = PropKind(index), .out = f.number("out")};
}

/// The kind table's builder of the settings alternative T.
template <class S, Object& (*Build)(World&, const S&, Object*)>
constexpr auto build = buildAs<S, Build>;

constexpr PieceMode kShoot = PieceMode::Shooting;

const PieceKind kKinds[] = {
    {"block", kBlockFields, readBlock, build<BlockSettings, buildNumberBlock>, kShoot, false, 1.45f,
     "A numbered block: the player's number takes its value."},
    {"skill-gate", kSkillGateFields, readSkillGate, build<SkillGateSettings, buildSkillGate>, kShoot, false,
     0, "A gate that changes the fire rate or the bullets' range by its amount."},
    {"multiply-gate", kMultiplyGateFields, readMultiplyGate, build<MultiplyGateSettings, buildMultiplyGate>,
     kShoot, false, 0, "A gate that multiplies the player's number."},
    {"bullet-gate", kBulletGateFields, readBulletGate, build<BulletGateSettings, buildBulletGate>, kShoot,
     false, 0, "A gate that sets how many bullets each volley fires."},
    {"fire-rate-pickup", kFireRatePickupFields, readFireRatePickup,
     build<FireRatePickupSettings, buildFireRatePickup>, kShoot, false, 1.7f,
     "A pad that speeds up the volleys."},
    {"hexagon", kHexagonFields, readHexagon, build<HexagonSettings, buildMoneyHexagon>, kShoot, false, 1.7f,
     "A money hexagon: bullets break it, and its dollar pays."},
    {"wall", kWallFields, readWall, build<WallSettings, buildBrickWall>, kShoot, false, 0,
     "A valued brick wall across the lane that bullets wear down."},
    {"hammer", kSwingPhase, readHazard, build<HazardSettings, buildHammer>, kShoot, false, 3.5f,
     "A hammer swinging side to side over its base."},
    {"spinning-hammer", kSwingPhase, readHazard, build<HazardSettings, buildSpinningHammer>, kShoot, false,
     4.3f, "A hammer spinning flat about its post."},
    {"spike-roller", kNoPhase, readHazard, build<HazardSettings, buildSpikeRoller>, kShoot, false, 3.7f,
     "A spiked roller turning across the lane."},
    {"spinner", kSwingPhase, readHazard, build<HazardSettings, buildSpinner>, kShoot, false, 2.7f,
     "Two crossed bars turning face-on to the player."},
    {"saw", kNoPhase, readHazard, build<HazardSettings, buildSaw>, kShoot, false, 3.4f,
     "A saw sliding across its base while it spins."},
    {"punch", kDelayPhase, readHazard, build<HazardSettings, buildPunch>, kShoot, false, 1.2f,
     "A glove punching towards +x, again and again."},
    {"single-punch", kNoPhase, readHazard, build<HazardSettings, buildSinglePunch>, kShoot, false, 1.2f,
     "A glove that punches once towards the player when the run starts."},
    {"rising-block", kDelayPhase, readHazard, build<HazardSettings, buildRisingBlock>, kShoot, false, 2.2f,
     "A block that rises from its base and sinks again."},
    {"spike-rows", kSpikeRowFields, readSpikeRows, build<SpikeRowSettings, buildSpikeRows>, kShoot, false, 0,
     "Rows of spikes that rise one row after another; they push the player back."},
    {"cutter", kCutterFields, readCutter, build<CutterSettings, buildCutter>, kShoot, false, 1.5f,
     "A spinning blade on a post that pushes the player back; bullets break on it."},
    {"center-line", kCenterLineFields, readCenterLine, build<LaneStripSettings, buildCenterLine>,
     PieceMode::Both, false, 0.3f, "A dashed strip down the lane the player's number steps aside from."},
    {"limit-zone", kLimitZoneFields, readLimitZone, build<LimitZoneSettings, buildLimitZone>, kShoot, false,
     0, "Barriers that narrow the lane to left..right while the player is inside."},
    {"prop", kPropFields, readProp, build<PropSettings, buildTrackProp>, PieceMode::Both, false, 0,
     "A decoration beside the track."},
};

}  // namespace

std::span<const PieceKind> pieceKinds() { return kKinds; }

const PieceKind* findPieceKind(std::string_view name) {
    for (const PieceKind& kind : kKinds)
        if (kind.name == name) return &kind;
    for (const PieceKind& kind : runnerPieceKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace content::levels

namespace content {

std::vector<std::string_view> pieceKindNames() {
    std::vector<std::string_view> names;
    for (const levels::PieceKind& kind : levels::pieceKinds()) names.push_back(kind.name);
    for (const levels::PieceKind& kind : levels::runnerPieceKinds()) names.push_back(kind.name);
    return names;
}

}  // namespace content
