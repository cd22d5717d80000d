#include "content/track/track.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "content/art/art.h"
#include "content/art/palette.h"
#include "content/art/scenery.h"
#include "engine/core/workers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "game/common/tags.h"
#include "game/run/shooting/target_hits.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

Object& drawn(World& w, const char* name, MeshPtr mesh, glm::vec4 color, Object* parent) {
    Object& o = w.createObject(name, parent);
    auto& mr = o.addComponent<r::MeshRenderer>();
    mr.mesh = std::move(mesh);
    mr.material.color = color;
    return o;
}

/// A painted mark on the track: a box of the given size and colour, centred at `position`.
struct Mark {
    glm::vec3 position;  ///< in the parent's space
    glm::vec3 size;
    glm::vec4 color;
};

/// Marks never move, so they are baked into one mesh for each `stretch` of track along z: a level
/// draws a handful of meshes for its hundreds of stripes and bands, and the far ones still cull.
void bakeMarks(World& w, const char* name, const std::vector<Mark>& marks, float from, float stretch,
               Object* parent) {
    const r::MeshData& box = *Art::get().cube;
    std::vector<r::MeshData> meshes;
    for (const Mark& mark : marks) {
        size_t k = size_t(std::max(0.0f, (mark.position.z - from) / stretch));
        if (meshes.size() <= k) meshes.resize(k + 1);
        glm::mat4 place = glm::scale(glm::translate(glm::mat4(1.0f), mark.position), mark.size);
        r::primitives::append(meshes[k], box, place, &mark.color);
    }
    for (r::MeshData& mesh : meshes)
        if (!mesh.indices.empty())
            drawn(w, name, std::make_shared<r::MeshData>(std::move(mesh)), glm::vec4(1), parent);
}

// The levels draw their clouds from overlapping runs of seeds, so each cloud is made once and
// shared by every level (and every later load of the scene) that shows it.
MeshPtr cloudMesh(uint32_t seed) {
    static std::mutex mutex;
    static std::unordered_map<uint32_t, MeshPtr> made;
    std::lock_guard lock(mutex);
    MeshPtr& mesh = made[seed];
    if (!mesh) mesh = std::make_shared<r::MeshData>(scenery::cloud(seed));
    return mesh;
}

struct IslandPlace {
    uint32_t seed;
    float radius;  ///< world units
    glm::vec3 position;
    float yawDegrees;
    MeshPtr mesh;  ///< made by makeIslandMeshes
};

// The island meshes are most of a level's build and depend on their seed alone: the caller and
// the free workers make them side by side (the caller alone when every worker is busy, instead
// of waiting behind their queue).
void makeIslandMeshes(std::vector<IslandPlace>& islands) {
    engine::Workers::shared().parallelFor(islands.size(), [&islands](std::size_t i) {
        IslandPlace& island = islands[i];
        island.mesh = std::make_shared<r::MeshData>(scenery::island(island.seed, island.radius));
    });
}

}  // namespace

LevelLook dayLook() { return {}; }

LevelLook eveningLook(uint32_t seed) {
    LevelLook look;
    look.environment.skyTop = palette::looks::Evening.skyTop;
    look.environment.skyHorizon = palette::looks::Evening.skyHorizon;
    look.seed = seed;
    look.rail = palette::looks::Evening.rail;
    return look;
}

namespace {

/// One named look as a designer writes it: its colours, a light and the islands it usually has.
struct LookRecipe {
    std::string_view name;
    palette::Look colors;
    glm::vec3 light;    ///< sun colour times strength
    glm::vec3 ambient;  ///< ambient light on faces pointing up; faces pointing down get 5/6 of it
    float fogStart;     ///< world units from the camera
    int islands;
};

// Bright, toy-like skies in the game's palette; night stays a saturated blue so the numbers read.
const LookRecipe kLooks[] = {
    {"day", palette::looks::Day, glm::vec3(0.45f), glm::vec3(0.6f), 75, 18},
    {"evening", palette::looks::Evening, glm::vec3(0.45f), glm::vec3(0.6f), 75, 18},
    {"dawn", palette::looks::Dawn, {0.5f, 0.42f, 0.36f}, {0.62f, 0.58f, 0.6f}, 70, 14},
    {"mint", palette::looks::Mint, glm::vec3(0.45f), {0.58f, 0.64f, 0.62f}, 80, 22},
    {"sunset", palette::looks::Sunset, {0.55f, 0.4f, 0.3f}, {0.66f, 0.56f, 0.54f}, 65, 16},
    {"night", palette::looks::Night, {0.32f, 0.34f, 0.5f}, {0.5f, 0.52f, 0.66f}, 60, 12},
    {"candy", palette::looks::Candy, glm::vec3(0.45f), {0.64f, 0.58f, 0.66f}, 75, 24},
};

constexpr std::string_view kLookNames[] = {"day", "evening", "dawn", "mint", "sunset", "night", "candy"};
static_assert(std::size(kLookNames) == std::size(kLooks));

}  // namespace

std::span<const std::string_view> lookNames() { return kLookNames; }

std::optional<LevelLook> namedLook(std::string_view name, uint32_t seed) {
    for (const LookRecipe& recipe : kLooks) {
        if (recipe.name != name) continue;
        LevelLook look;
        r::Environment& e = look.environment;
        e.skyTop = recipe.colors.skyTop;
        e.skyHorizon = recipe.colors.skyHorizon;
        e.fogStart = recipe.fogStart;
        e.lightColor = recipe.light;
        e.ambientTop = recipe.ambient;
        e.ambientBottom = recipe.ambient * (5.0f / 6.0f);
        look.sea = recipe.colors.sea;
        look.rail = recipe.colors.rail;
        look.islands = recipe.islands;
        look.seed = seed;
        return look;
    }
    return std::nullopt;
}

void buildScenery(World& w, const LevelLook& look, float length, Object* parent) {
    // Islands stand off the track on both sides, nearer ones smaller, none on the lane.
    uint32_t s = look.seed * 7919u;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    };
    std::vector<IslandPlace> islands(size_t(std::max(look.islands, 0)));
    for (int i = 0; i < look.islands; ++i) {
        IslandPlace& island = islands[size_t(i)];
        float side = i % 2 ? 1.0f : -1.0f;
        // Large and near, so that both sides of the track stay full of land.
        island.radius = 7.0f + next() * 5.0f;
        island.seed = s % 997u + uint32_t(i);
        float x = side * (kTrackWidth * 0.5f + island.radius + 1.5f + next() * 9.0f);
        island.position = {x, kTrackY - 2.6f,
                           -10.0f + (length + 60.0f) * (float(i) + next()) / float(look.islands)};
        island.yawDegrees = next() * 360.0f;
    }
    makeIslandMeshes(islands);
    scenery::Palette palette;
    palette.sea = look.sea;
    Object& sea =
        drawn(w, "Sea", std::make_shared<r::MeshData>(scenery::sea({700, length + 500}, 48, palette)),
              glm::vec4(1), parent);
    sea.transform().setPosition({0, kTrackY - 3.0f, length * 0.5f});
    for (IslandPlace& island : islands) {
        Object& o = drawn(w, "Island", island.mesh, glm::vec4(1), parent);
        o.transform().setPosition(island.position);
        o.transform().setEulerAngles({0, island.yawDegrees, 0});
    }
    for (int i = 0; i < 8; ++i) {
        Object& c = drawn(w, "Cloud", cloudMesh(look.seed + uint32_t(i)), glm::vec4(1), parent);
        float side = i % 2 ? 1.0f : -1.0f;
        c.transform().setPosition(
            {side * (35.0f + next() * 30.0f), 18.0f + next() * 12.0f, 40.0f + float(i) * (length / 6.0f)});
    }
}

void buildTrack(World& w, const LevelLook& look, float from, float to, Object* parent,
                std::string_view surfaceTag) {
    Art& art = Art::get();
    float length = to - from;
    Object& track = drawn(w, "Track", art.cube, palette::Snow, parent);
    track.setTag(std::string(surfaceTag));
    track.transform().setPosition({0, kTrackY - 0.5f, from + length * 0.5f});
    track.transform().setLocalScale({kTrackWidth, 1.0f, length});
    // The ground is one long collider, so bodies never catch on seams.
    track.addComponent<engine::BoxCollider>();
    std::vector<Mark> stripes, bands;
    for (float z = from; z < to; z += 8.0f)
        stripes.push_back(
            {{0, kTrackY + 0.005f, z + 2.0f}, {kTrackWidth, 0.02f, 4.0f}, palette::TrackStripe});
    for (float side : {-1.0f, 1.0f}) {
        Object& rail = drawn(w, "Rail", art.cube, look.rail, parent);
        rail.transform().setPosition(
            {side * (kTrackWidth * 0.5f + 0.3f), kTrackY + 0.2f, from + length * 0.5f});
        rail.transform().setLocalScale({0.6f, 1.4f, length});
        for (float z = from; z < to; z += 6.0f)  // white bands on the rails
            bands.push_back({{side * (kTrackWidth * 0.5f + 0.3f), kTrackY + 0.2f, z},
                             {0.62f, 1.42f, 2.0f},
                             palette::White});
    }
    constexpr float kStretch = 48.0f;  // world units of track per baked mesh
    bakeMarks(w, "Stripes", stripes, from, kStretch, parent);
    bakeMarks(w, "RailBands", bands, from, kStretch, parent);
}

Object& buildFinishLine(World& w, float z, Object* parent) {
    Object& line = w.createObject("FinishLine", parent);
    line.setTag(std::string(game::tags::FinishLine));
    line.transform().setPosition({0, kTrackY + 1.0f, z});
    auto& trigger = line.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {kTrackWidth, 2.0f, 1.0f};
    std::vector<Mark> chequer;
    for (int i = 0; i < 16; ++i) {
        for (int row = 0; row < 2; ++row) {
            bool dark = (i + row) % 2 == 0;
            chequer.push_back(
                {{-kTrackWidth * 0.5f + (float(i) + 0.5f) * kTrackWidth / 16.0f, -0.99f, float(row) - 0.5f},
                 {kTrackWidth / 16.0f, 0.02f, 1.0f},
                 dark ? palette::Navy : palette::White});
        }
    }
    bakeMarks(w, "Chequer", chequer, 0.0f, std::numeric_limits<float>::infinity(), &line);  // one mesh
    return line;
}

}  // namespace content
