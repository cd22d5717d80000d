#pragma once
// Advert billboards beside the track: a navy frame on two posts, angled toward the runway, with a
// face the in-game advertising service draws on (platform::InGameAdSurface). Until the service
// fills it the face stays a blank white board.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

inline constexpr float kBillboardSpacing = 55.0f;  ///< world units between boards, sides alternating
inline constexpr float kBillboardFirst = 30.0f;    ///< the first board's distance down the track

/// Boards from kBillboardFirst to 10 units before `length`, under `parent`.
void buildAdBillboards(engine::World& world, float length, engine::Object* parent);

}  // namespace content
