#pragma once
// The road a level runs on and the world around it: the striped track with its rails over the
// sea, islands and clouds off the track, and the finish line; and the named looks a level file
// chooses between. Positions in world units; the track's surface lies at y = -8, the lane runs
// from x = -7.6 to 7.6.

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

inline constexpr float kTrackY = -8.0f;
inline constexpr float kTrackWidth = 17.0f;
inline constexpr float kLaneLimit = 7.6f;

/// What changes from level to level around the track.
struct LevelLook {
    engine::render::Environment environment;  ///< sky, fog and light
    uint32_t seed = 1;                        ///< places islands and clouds
    int islands = 18;
    glm::vec4 rail{1.0f, 0.541f, 0.169f, 1.0f};   ///< FF8A2B
    glm::vec4 sea{0.110f, 0.753f, 0.918f, 1.0f};  ///< 1CC0EA
};

/// Two looks of the game: blue sky over a turquoise sea, and the violet evening.
LevelLook dayLook();
LevelLook eveningLook(uint32_t seed);

/// The names a level file may give its look ("day", "evening", "dawn", ...), in a fixed order.
std::span<const std::string_view> lookNames();
/// The look called `name` (its own island count), placed by `seed`; none for an unknown name.
std::optional<LevelLook> namedLook(std::string_view name, uint32_t seed = 1);

/// Sea, islands and clouds for a track `length` long from z = 0.
void buildScenery(engine::World& world, const LevelLook& look, float length,
                  engine::Object* parent = nullptr);
/// The track from z = `from` to z = `to` with stripes and rails; its surface object carries
/// `surfaceTag`: "Track" where dropped dollars land, "Ground" under the runner's edge probes.
void buildTrack(engine::World& world, const LevelLook& look, float from, float to,
                engine::Object* parent = nullptr, std::string_view surfaceTag = "Track");
/// A chequered finish line across the track at `z`: a trigger tagged "FinishLine".
engine::Object& buildFinishLine(engine::World& world, float z, engine::Object* parent = nullptr);

}  // namespace content
