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

// appendJson stops once its text passes this length, and cut shortens what passes it, so both must
// use the same limit.
constexpr std::size_t kExcerptChars = 24;  ///< longest quote of a value in an error

/// The start of `text` that fits `chars`, not cutting a UTF-8 sequence in two.
std::string_view headOf(std::string_view text, std::size_t chars) {
    // Returning here also keeps text[chars] below in range: past this line the text is longer than
    // `chars`.
    if (text.size() <= chars) return text;
    while (chars > 0 && (static_cast<unsigned char>(text[chars]) & 0xC0) == 0x80) --chars;
    return text.substr(0, chars);
}

/// `text` quoted and escaped as JSON onto `out`; of a long text only the start that can show.
void appendText(std::string_view text, std::string& out, std::size_t limit) {
    // One byte more than fits is taken, so that a text too long still pushes `out` over the limit
    // and gets its "...". With a limit of 24 and 10 characters written, 15 bytes are taken. The
    // min keeps the unsigned subtraction from wrapping when a comma has already brought `out` to
    // 25.
    std::string_view head = headOf(text, limit + 1 - std::min(out.size(), limit));
    // dump() escapes quotes and control characters, and throws on broken UTF-8, which is why the
    // head must end on a whole character.
    out += nlohmann::json(std::string(head)).dump();
}

/// `value` as compact JSON onto `out`, stopping once `out` holds more than `limit` characters: a
/// huge list or text costs no more than a short one, and the walk goes no deeper than the limit.
void appendJson(const nlohmann::json& value, std::string& out, std::size_t limit) {
    // This also bounds the recursion: each nested list or object writes its bracket before going
    // deeper, so at a limit of 24 the 25th bracket ends the descent.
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
        // The bracket is closed even when the loop stopped early. By then `out` is over the limit,
        // so cut drops it along with the rest of the tail.
        out += value.is_array() ? ']' : '}';
    } else {
        out += value.dump();
    }
}

/// A message's quote: `text` itself, or its start and "...".
std::string cut(std::string_view text) {
    // 24 bytes pass unchanged. 25 become at most 21 plus "...", so the result is never longer than
    // 24.
    if (text.size() <= kExcerptChars) return std::string(text);
    return std::string(headOf(text, kExcerptChars - 3)) + "...";
}

}  // namespace

// A list of a thousand ones is walked only until the text reaches 26 characters, then shown as
// [1,1,1,1,1,1,1,1,1,1,... with the closing bracket cut away.
std::string excerpt(const nlohmann::json& value) {
    std::string text;
    appendJson(value, text, kExcerptChars);
    return cut(text);
}

// --- FieldReader ---

FieldReader::FieldReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {}

// Asking does not mark the key as known: a field that is only tested here and never read is still
// refused by checkUnknown.
bool FieldReader::has(std::string_view key) const { return object_.contains(key); }

// `where_` is put in front as it stands, so it must bring its own closing colon and space. The
// throw ends the read at the first bad field, and code after a call to fail may rely on the
// condition it tested.
void FieldReader::fail(std::string_view key, std::string_view what) const {
    throw LevelError(fmt::format("{}field \"{}\": {}", where_, key, what));
}

// The typed reads and raw() all look their key up here. The pointer returned points into the JSON
// object, which the reader holds by reference, so that object must outlive both.
const nlohmann::json* FieldReader::present(std::string_view key, bool required) {
    // Recorded before the lookup, so optional fields the file left out also appear in
    // checkUnknown's list of accepted names.
    known_.emplace_back(key);
    auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    if (required) fail(key, "missing");
    return nullptr;
}

const nlohmann::json* FieldReader::raw(std::string_view key) { return present(key, false); }

float FieldReader::number(std::string_view key, std::optional<float> fallback, float lo, float hi) {
    const nlohmann::json* v = present(key, !fallback);
    // Null is possible only with a fallback, since present throws for a missing required field.
    // The fallback is returned without a range check.
    if (!v) return *fallback;
    if (!v->is_number()) fail(key, fmt::format("expected a number, got {}", excerpt(*v)));
    double d = v->get<double>();
    // A NaN is neither below `lo` nor above `hi`, so only the finite test refuses it.
    if (!std::isfinite(d) || d < lo || d > hi)
        fail(key, fmt::format("{} is outside {} to {}", excerpt(*v), lo, hi));
    return float(d);
}

std::int32_t FieldReader::integer(std::string_view key, std::optional<std::int32_t> fallback, std::int64_t lo,
                                  std::int64_t hi) {
    const nlohmann::json* v = present(key, !fallback);
    if (!v) return *fallback;
    // The JSON type decides, not the value: 5.0 is stored as a floating-point number and is
    // refused.
    if (!v->is_number_integer()) fail(key, fmt::format("expected an integer, got {}", excerpt(*v)));
    // Unsigned values past the signed range read as out of range, not as wrapped negatives.
    bool tooBig = v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX);
    std::int64_t n = tooBig ? INT64_MAX : v->get<std::int64_t>();
    if (n < lo || n > hi) fail(key, fmt::format("{} is outside {} to {}", excerpt(*v), lo, hi));
    // The narrowing loses nothing only while callers pass bounds that fit 32 bits. The largest in
    // this table is 2,000,000,000, below the maximum of 2,147,483,647.
    return std::int32_t(n);
}

// There is no required form: an absent field takes the fallback. 0, 1 and "true" are refused.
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

// Matching is exact, including case. The fallback goes through the same test, so a default that is
// not among `choices` fails each file that leaves the field out.
std::string FieldReader::choice(std::string_view key, std::optional<std::string_view> fallback,
                                std::span<const std::string_view> choices) {
    std::string value =
        text(key, fallback ? std::optional<std::string>(std::string(*fallback)) : std::nullopt);
    if (std::find(choices.begin(), choices.end(), value) == choices.end())
        fail(key, fmt::format("{} is not {}", excerpt(value), listOf(choices)));
    return value;
}

// Must run after the last read of the object, because a field not yet asked for counts as unknown.
// The library keeps keys sorted, so the first one reported is first by name, not by place in the
// file.
void FieldReader::checkUnknown(std::string_view owner) const {
    for (const auto& [key, value] : object_.items())
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            std::vector<std::string_view> names(known_.begin(), known_.end());
            // The key comes from the file and can be of any length, so it is shortened like a
            // quoted value.
            fail(cut(key), fmt::format("unknown field ({} takes {})", owner, listOf(names)));
        }
}

// Three names give "plain", "blocking" or "rewarded"; a single name stands alone, and an empty
// list gives an empty text.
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

constexpr float kMaxWidth = kTrackWidth;  // world units

// readBlock turns these names into a BlockKind and takes what it does not match as Plain, so a
// name added here needs a branch there too.
constexpr std::string_view kBlockTypes[] = {"plain", "blocking", "rewarded"};
// Likewise, readSkillGate takes each name other than "range" as the fire rate.
constexpr std::string_view kSkills[] = {"fire-rate", "range"};

PieceSettings readBlock(FieldReader& f, glm::vec3 at) {
    BlockSettings s{.at = at};
    s.value = f.integer("value", std::nullopt, -1'000'000'000, 1'000'000'000);
    // The range spans both signs, so zero has to be refused separately. -5 passes for a plain
    // block, but not for the other two types.
    if (s.value == 0) f.fail("value", "a block's value is not 0");
    std::string type = f.choice("type", "plain", kBlockTypes);
    s.kind = type == "blocking"   ? BlockKind::Blocking
             : type == "rewarded" ? BlockKind::Rewarded
                                  : BlockKind::Plain;
    // The player's rule tests rewarded and blocking before the sign: a negative one would not hurt.
    if (s.value < 0 && s.kind != BlockKind::Plain)
        f.fail("value", fmt::format("a {} block's value is above 0", type));
    return s;
}

PieceSettings readSkillGate(FieldReader& f, glm::vec3 at) {
    SkillGateSettings s{.at = at};
    s.skill = f.choice("skill", std::nullopt, kSkills) == "range" ? Skill::Range : Skill::FireRate;
    s.amount = f.number("amount", 1.0f, -100, 100);
    s.balancing = f.boolean("balancing", false);
    s.width = f.number("width", 7.2f, 1, kMaxWidth);
    return s;
}

// Braced initializers run left to right, so when both fields are bad the error names "value".
PieceSettings readMultiplyGate(FieldReader& f, glm::vec3 at) {
    return MultiplyGateSettings{.at = at,
                                .value = f.number("value", 2.0f, 0.1f, 100),
                                .width = f.number("width", 7.2f, 1, kMaxWidth)};
}

PieceSettings readBulletGate(FieldReader& f, glm::vec3 at) {
    BulletGateSettings s{.at = at};
    s.volley = f.integer("volley", 3, 1, 5);
    // The range alone would let 2 and 4 through.
    if (s.volley % 2 == 0) f.fail("volley", fmt::format("{} is not 1, 3 or 5", s.volley));
    s.width = f.number("width", 7.2f, 1, kMaxWidth);
    return s;
}

PieceSettings readFireRatePickup(FieldReader& f, glm::vec3 at) {
    return FireRatePickupSettings{
        .at = at, .fireRate = f.number("fireRate", 0.2f, 0.02f, 5), .free = f.boolean("free", true)};
}

PieceSettings readHexagon(FieldReader& f, glm::vec3 at) {
    return HexagonSettings{.at = at, .value = f.integer("value", 20, 1, 100'000)};
}

PieceSettings readWall(FieldReader& f, glm::vec3 at) {
    WallSettings s{.at = at};
    s.value = f.integer("value", 100, 1, 2'000'000'000);
    s.columns = f.integer("columns", 7, 1, 20);
    s.rows = f.integer("rows", 4, 1, 10);
    s.width = f.number("width", 10, 1, kMaxWidth);
    return s;
}

// Eight kinds share this reader and the same settings type, so the settings alone cannot tell a
// hammer from a saw; the table's builder makes the difference.
PieceSettings readHazard(FieldReader& f, glm::vec3 at) {
    return HazardSettings{.at = at, .phase = f.number("phase", 0, -1000, 1000)};
}

PieceSettings readSpikeRows(FieldReader& f, glm::vec3 at) {
    SpikeRowSettings s{.at = at};
    s.rows = f.integer("rows", 4, 4, 12);  // fewer rows restart before their fall ends and climb
    s.spikesPerRow = f.integer("spikesPerRow", 8, 1, 32);
    s.width = f.number("width", 14, 1, kMaxWidth);
    s.pushBack = f.integer("pushBack", 4, 0, 40);
    return s;
}

PieceSettings readCutter(FieldReader& f, glm::vec3 at) {
    return CutterSettings{.at = at, .pushBack = f.integer("pushBack", 5, 0, 40)};
}

PieceSettings readCenterLine(FieldReader& f, glm::vec3 at) {
    return LaneStripSettings{.at = at, .length = f.number("length", 8, 0.5f, 500)};
}

PieceSettings readLimitZone(FieldReader& f, glm::vec3 at) {
    LimitZoneSettings s{.at = at};
    s.length = f.number("length", 10, 0.5f, 500);
    s.left = f.number("left", -4.5f, -kLaneLimit, kLaneLimit);
    s.right = f.number("right", 4.5f, -kLaneLimit, kLaneLimit);
    // This also catches swapped edges: left 3 and right -3 give -6. A file that sets only left to
    // 3.5 meets the default right of 4.5, a lane of 1, and the error names "right" though the file
    // never gave it.
    if (s.right - s.left < 2.0f)
        f.fail("right", fmt::format("the lane from {} to {} is too narrow for the player", s.left, s.right));
    return s;
}

PieceSettings readProp(FieldReader& f, glm::vec3 at) {
    std::span<const std::string_view> names = propNames();
    std::string name = f.choice("prop", std::nullopt, names);
    // The position in propNames() becomes the PropKind, so the names must stay in the enum's
    // order. choice has already refused unknown names, so the search finds one.
    auto index = std::find(names.begin(), names.end(), name) - names.begin();
    return PropSettings{.at = at, .prop = PropKind(index), .out = f.number("out", 3, 0.5f, 30)};
}

/// The kind table's builder of the settings alternative T.
template <class T, Object& (*Build)(World&, const T&, Object*)>
constexpr auto build = buildAs<T, Build>;

// In each row the reader must return the same settings type the builder is instantiated with:
// buildAs unpacks it with std::get, which throws on any other alternative. Rows without a
// PieceMode are for shooting levels only.
const PieceKind kKinds[] = {
    {"block", readBlock, build<BlockSettings, buildNumberBlock>},
    {"skill-gate", readSkillGate, build<SkillGateSettings, buildSkillGate>},
    {"multiply-gate", readMultiplyGate, build<MultiplyGateSettings, buildMultiplyGate>},
    {"bullet-gate", readBulletGate, build<BulletGateSettings, buildBulletGate>},
    {"fire-rate-pickup", readFireRatePickup, build<FireRatePickupSettings, buildFireRatePickup>},
    {"hexagon", readHexagon, build<HexagonSettings, buildMoneyHexagon>},
    {"wall", readWall, build<WallSettings, buildBrickWall>},
    {"hammer", readHazard, build<HazardSettings, buildHammer>},
    {"spinning-hammer", readHazard, build<HazardSettings, buildSpinningHammer>},
    {"spike-roller", readHazard, build<HazardSettings, buildSpikeRoller>},
    {"spinner", readHazard, build<HazardSettings, buildSpinner>},
    {"saw", readHazard, build<HazardSettings, buildSaw>},
    {"punch", readHazard, build<HazardSettings, buildPunch>},
    {"single-punch", readHazard, build<HazardSettings, buildSinglePunch>},
    {"rising-block", readHazard, build<HazardSettings, buildRisingBlock>},
    {"spike-rows", readSpikeRows, build<SpikeRowSettings, buildSpikeRows>},
    {"cutter", readCutter, build<CutterSettings, buildCutter>},
    {"center-line", readCenterLine, build<LaneStripSettings, buildCenterLine>, PieceMode::Both},
    {"limit-zone", readLimitZone, build<LimitZoneSettings, buildLimitZone>},
    {"prop", readProp, build<PropSettings, buildTrackProp>, PieceMode::Both},
};

}  // namespace

std::span<const PieceKind> pieceKinds() { return kKinds; }

// This table is searched before the runner's, so a name in both would resolve to the shooting
// kind. PieceMode is not looked at: a runner kind is found for a shooting level too. Null means
// neither table has the name.
const PieceKind* findPieceKind(std::string_view name) {
    for (const PieceKind& kind : kKinds)
        if (kind.name == name) return &kind;
    for (const PieceKind& kind : runnerPieceKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace content::levels

namespace content {

// Names of both modes, shooting kinds first, each group in its table's order. The views refer to
// the tables' own text, so nothing is copied.
std::vector<std::string_view> pieceKindNames() {
    std::vector<std::string_view> names;
    for (const levels::PieceKind& kind : levels::pieceKinds()) names.push_back(kind.name);
    for (const levels::PieceKind& kind : levels::runnerPieceKinds()) names.push_back(kind.name);
    return names;
}

}  // namespace content
