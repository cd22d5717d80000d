// Building a level object from its data: the root and its rules at once, the drawn contents at
// the root's first enable.

#include "content/levels/level_builder.h"

#include <algorithm>

#include "content/art/glyph_templates.h"
#include "content/levels/level_kinds.h"
#include "content/track/billboards.h"
#include "content/track/run_objects.h"
#include "content/track/runner_objects.h"
#include "content/track/track.h"
#include "engine/core/log.h"
#include "game/common/glyph_looks.h"
#include "game/common/tags.h"
#include "game/runner/track_values.h"
#include "game/stage/object_mover.h"

namespace content {

namespace {

using engine::Object;
using engine::World;

constexpr float kTrackBehind = 40;   // world units of track behind the start
constexpr float kSceneryPast = 100;  // world units of scenery past the finish line

using FinaleBuilder = Object& (*)(World&, const FinaleSettings&, Object*);

FinaleBuilder finaleBuilder(FinaleKind kind) {
    switch (kind) {
        case FinaleKind::BricksWall:
            return buildBricksWallFinale;
        case FinaleKind::ValuedWalls:
            return buildValuedWallsFinale;
        case FinaleKind::Cylinder:
            return buildCylinderFinale;
        case FinaleKind::BreakWall:
            return buildBreakWallFinale;
        case FinaleKind::Hexagon:
            return buildHexagonFinale;
        case FinaleKind::BlockingNumber:
            return buildBlockingNumberFinale;
        case FinaleKind::InfiniteHexagon:
            return buildInfiniteHexagonFinale;
        case FinaleKind::RunnerWalls:
        case FinaleKind::GreaterNumber:
        case FinaleKind::Stairs:
        case FinaleKind::CrowdClash:
        case FinaleKind::HoleTrack:
            break;  // built apart, with the runner's settings
    }
    return buildBricksWallFinale;
}

LevelLook lookOf(const LevelLookChoice& choice) {
    std::optional<LevelLook> look = namedLook(choice.sky, choice.seed);
    if (!look) {  // the loader checks the name; a hand-made LevelData may not
        engine::log::error("level look \"{}\" is unknown; the day look stands in", choice.sky);
        look = namedLook("day", choice.seed);
    }
    if (choice.islands >= 0) look->islands = choice.islands;
    return *look;
}

/// The track from `from` to `to`, left out along the runner's gaps.
void buildTrackAroundGaps(World& w, const LevelLook& look, const LevelData& level, float from, float to,
                          Object& into) {
    std::vector<std::pair<float, float>> gaps;
    for (const LevelPiece& piece : level.pieces)
        if (auto* gap = std::get_if<GapSettings>(&piece.settings))
            gaps.emplace_back(gap->z, gap->z + gap->length);
    std::sort(gaps.begin(), gaps.end());
    // The runner's edge probes look for the ground; the shooting run's dollars land on "Track".
    std::string_view tag = level.runner ? game::tags::Ground : game::tags::Track;
    for (auto [start, end] : gaps) {
        if (start > from) buildTrack(w, look, from, start, &into, tag);
        from = std::max(from, end);
    }
    if (to > from) buildTrack(w, look, from, to, &into, tag);
}

void buildContents(World& w, const LevelData& level, Object& into) {
    LevelLook look = lookOf(level.look);
    // The hole track lays its own floor, with its holes, past the crowd's start.
    float trackEnd = level.finale.kind == FinaleKind::HoleTrack ? level.length + kHoleTrackFloor
                                                                : level.length + kFinaleDepth;
    buildTrackAroundGaps(w, look, level, -kTrackBehind, trackEnd, into);
    buildScenery(w, look, level.length + kSceneryPast, &into);
    buildFinishLine(w, level.length, &into);
    buildAdBillboards(w, level.length, &into);
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        const LevelPiece& piece = level.pieces[i];
        const levels::PieceKind* kind = levels::findPieceKind(piece.kind);
        if (!kind) {
            engine::log::error("{}: piece {}: no builder for kind \"{}\"", level.file, i, piece.kind);
            continue;
        }
        kind->build(w, piece.settings, &into);
    }
    if (isRunnerFinale(level.finale.kind)) {
        RunnerFinaleSettings finale{
            .z = level.length, .values = level.finale.values, .targets = level.finale.targets};
        if (level.finale.kind == FinaleKind::RunnerWalls) buildRunnerWallsFinale(w, finale, &into);
        if (level.finale.kind == FinaleKind::GreaterNumber) buildGreaterNumberFinale(w, finale, &into);
        if (level.finale.kind == FinaleKind::Stairs) buildStairFinale(w, finale, &into);
        if (level.finale.kind == FinaleKind::CrowdClash) buildCrowdClashFinale(w, finale, &into);
        if (level.finale.kind == FinaleKind::HoleTrack) buildHoleTrackFinale(w, finale, &into);
        // Under the whole track, not only its gaps: whatever way the runner leaves it, the run fails.
        float from = -kTrackBehind, to = level.length + kFinaleDepth;
        buildGapFail(w, GapSettings{.z = from, .length = to - from}, &into);
        return;
    }
    FinaleSettings finale{.z = level.length, .values = level.finale.values, .value = level.finale.value};
    finaleBuilder(level.finale.kind)(w, finale, &into);
}

}  // namespace

void LevelContents::onEnable() { build(); }

void LevelContents::build() {
    if (built_) return;
    built_ = true;
    // Made under a hidden holder, then shown whole: building under an active object would create
    // each rule the moment it is added, before the builder has wired its fields.
    World& w = world();
    Object& holder = w.createObject("Contents", &object());
    holder.setActive(false);
    buildContents(w, level, holder);
    holder.setActive(true);
}

Object& buildLevelObject(World& w, const LevelData& level, Object* parent) {
    Object& root = w.createObject(level.name, parent);
    root.setActive(false);
    if (level.runner) {
        auto& manager = root.addComponent<game::LevelManager>();
        manager.Playerspeed = level.speed;
        manager.newSkyboxMaterial = lookOf(level.look).environment;
        manager.red = game::glyphMaterial(game::looks::Red);
        manager.Blue = game::glyphMaterial(game::looks::Blue);
    } else {
        auto& manager = root.addComponent<game::LevelManagerShooter>();
        manager.Playerspeed = level.speed;
        manager.newSkyboxMaterial = lookOf(level.look).environment;
    }
    root.addComponent<LevelContents>().level = level;
    return root;
}

}  // namespace content
