// The number runner's finales: the row of numbered walls, the greater number and the staircase.
// Their numbers are digit rows (content/art/digits.h), as every number of the runner's track.

#include <fmt/format.h>

#include <string>

#include "content/art/digits.h"
#include "content/art/palette.h"
#include "content/sound/clip_names.h"
#include "content/track/runner_objects.h"
#include "content/track/track.h"
#include "content/track/track_kit.h"
#include "engine/audio/audio_service.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/common/game_number.h"
#include "game/common/glyph_looks.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/runner/finales.h"
#include "game/stage/destroy_mesh.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;
using namespace kit;

constexpr float kFirstWall = 25, kWallStep = 15;  // past the finish line, world units
constexpr float kWallHeight = 6;
constexpr float kTargetGap = 40;                      // the greater number behind its run-up
constexpr float kFirstStep = 12;                      // the staircase behind its start
constexpr float kStepRise = 1.0f, kStepDepth = 5.0f;  // world units

std::u32string textOf(const std::string& s) { return {s.begin(), s.end()}; }

Object& tagged(World& w, const char* name, std::string_view tag, glm::vec3 at, Object* parent) {
    Object& o = w.createObject(name, parent);
    o.setTag(std::string(tag));
    o.transform().setLocalPosition(at);
    return o;
}

/// A slab of coloured blocks across the track, `rows` high.
Object& blockSlab(World& w, Object& parent, glm::vec4 tone, float height, const char* name = "Slab") {
    r::MeshData slab;
    const glm::vec4 light = glm::mix(tone, glm::vec4(1.0f), 0.3f);
    constexpr int kColumns = 6, kRows = 3;
    const glm::vec3 block{kTrackWidth / float(kColumns), height / float(kRows), 1.2f};
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            addBox(slab, block - glm::vec3(0.08f),
                   {-kTrackWidth * 0.5f + block.x * (float(col) + 0.5f), block.y * (float(row) + 0.5f), 0},
                   (row + col) % 2 ? tone : light);
    Object& o = drawn(w, name, share(std::move(slab)), r::Material{}, &parent);
    auto& look = *o.getComponent<r::MeshRenderer>();
    look.outline = true;
    look.material.emission = glm::vec3(tone) * 0.3f;
    return o;
}

/// A numbered wall: its value's digits on a plate (the first child, hidden when it bursts) in
/// front of the slab.
Object& numberedWall(World& w, Object& parent, float z, std::int32_t value, glm::vec4 tone, bool closing) {
    Object& wall = tagged(w, "RunnerWall", game::tags::CompleteObstacle, {0, kTrackY, z}, &parent);
    box(wall, {kTrackWidth, kWallHeight, 1.5f}, {0, kWallHeight * 0.5f, 0}, true);
    wall.addComponent<game::CompleteObstacleValue>().value = value;
    Object& plate = drawn(w, "Value", boxMesh({5.0f, 2.2f, 0.12f}, {0, 0, 0.08f}), flat(palette::Gunmetal),
                          &wall, {0, 3.4f, -0.75f});
    if (!closing) {
        Object& row = makeDigitRow(w, textOf(fmt::format("{}", value)), game::looks::Gold,
                                   {.lod = r::GlyphLod::Track, .scale = 1.2f, .shadow = false}, &plate);
        row.transform().setLocalPosition({0, -0.8f, -0.2f});
    }
    blockSlab(w, wall, tone, closing ? kWallHeight : 4.5f);
    auto& breakable = wall.addComponent<game::DestroyMesh>();
    breakable.IsCompleteObstacle = true;
    breakable.IsLast = closing;
    return wall;
}

}  // namespace

Object& buildRunnerWallsFinale(World& w, const RunnerFinaleSettings& s, Object* parent) {
    Object& root = w.createObject("RunnerWallsFinale", parent);
    buildRunnerFinish(w, s.z, &root);
    const glm::vec4 tones[] = {palette::Go,   palette::HazardYellow,  palette::Tangerine,
                               palette::Rose, palette::Purple.bottom, palette::Blue.bottom};
    float z = s.z + kFirstWall;
    for (size_t i = 0; i < s.values.size(); ++i, z += kWallStep)
        numberedWall(w, root, z, s.values[i], tones[i % std::size(tones)], false);
    // The closing wall stops a number that burst every wall before it.
    numberedWall(w, root, z, game::number::kMax, palette::Tangerine, true);
    return root;
}

Object& buildGreaterNumberFinale(World& w, const RunnerFinaleSettings& s, Object* parent) {
    Object& root = w.createObject("GreaterNumberFinale", parent);
    Object& runUp = tagged(w, "GreaterNumber", game::tags::GreaterNumber, {0, kTrackY, s.z}, &root);
    box(runUp, {kTrackWidth, 4, 1}, {0, 2, 0}, true);
    Object& target =
        tagged(w, "GreaterNumberTarget", game::tags::NumberFinish, {0, kTrackY, s.z + kTargetGap}, &root);
    stripedBase(w, target, {kTrackWidth, 3.0f}, {0, 0.05f, 0});
    box(target, {kTrackWidth, 8.0f, 2.0f}, {0, 4.0f, 0}, false);
    auto& finish = target.addComponent<game::GreaterNumberFinish>();
    for (float value : s.targets) {
        Object& number = w.createObject("Number", &target);
        number.transform().setLocalPosition({0, 0.5f, 0});
        Object& row = makeDigitRow(w, textOf(fmt::format("{:g}", value)), game::looks::Red,
                                   {.lod = r::GlyphLod::Track, .scale = 3.2f}, &number);
        game::NumbersInfo info{.number = number, .value = value, .allchilds = {}};
        for (size_t i = 0; i < row.childCount(); ++i)
            if (Object* digit = row.child(i)) {
                digit->addComponent<game::DestroyMesh>();
                info.allchilds.emplace_back(*digit);
            }
        number.setActive(false);  // the finish shows the one it picks
        finish.AllNumbers.push_back(std::move(info));
    }
    return root;
}

Object& buildStairFinale(World& w, const RunnerFinaleSettings& s, Object* parent) {
    Object& root = w.createObject("StairFinale", parent);
    Object& start = tagged(w, "FinishLineStair", game::tags::FinishLineStair, {0, kTrackY, s.z}, &root);
    box(start, {kTrackWidth, 4, 1}, {0, 2, 0}, true);
    // The staircase faces the runner: its forward axis points back along the track, the way it
    // slides, so its steps climb along its local -z.
    Object& stairs = w.createObject("Staircase", &root);
    stairs.transform().setLocalPosition({0, kTrackY, s.z + kFirstStep});
    stairs.transform().setLocalEulerAngles({0, 180, 0});
    auto& slide = stairs.addComponent<game::MoveIt>();
    slide.moveSpeed = s.stairSpeed;
    slide.setEnabled(false);  // the first step touched starts it
    const glm::vec4 tones[] = {palette::Go,   palette::HazardYellow,  palette::Tangerine,
                               palette::Rose, palette::Purple.bottom, palette::Blue.bottom};
    const engine::AudioClip* hit = engine::AudioService::clip(w, clips::NumberCollect);
    // A top step no number clears closes the staircase, so every climb ends on a step.
    std::vector<std::int32_t> values = s.values;
    values.push_back(game::number::kMax);
    for (size_t i = 0; i < values.size(); ++i) {
        const bool top = i + 1 == values.size();
        float rise = kStepRise * float(i + 1);
        Object& step = w.createObject(fmt::format("Step{}", i + 1), &stairs);
        step.transform().setLocalPosition({0, 0, -kStepDepth * float(i)});
        drawn(w, "Block", boxMesh({kTrackWidth, rise, kStepDepth}, {0, rise * 0.5f, 0}),
              flat(top ? palette::Gold.top : tones[i % std::size(tones)]), &step)
            .getComponent<r::MeshRenderer>()
            ->outline = true;
        box(step, {kTrackWidth, rise, kStepDepth}, {0, rise * 0.5f, 0}, false);
        auto& rule = step.addComponent<game::Colliding>();
        rule.NextValue = values[i];
        rule.Hitmusic = hit;
        if (top) continue;
        // The value stands on the riser, read from the runner's side.
        Object& label = w.createObject("Value", &step);
        label.transform().setLocalPosition({0, rise - 0.9f, kStepDepth * 0.5f + 0.05f});
        label.transform().setLocalEulerAngles({0, 180, 0});
        makeDigitRow(w, textOf(fmt::format("{}", values[i])), game::looks::Midnight,
                     {.lod = r::GlyphLod::Track, .scale = 0.55f, .shadow = false}, &label);
    }
    return root;
}

}  // namespace content
