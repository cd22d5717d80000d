#pragma once
// The main scene's promotion and advert objects: the audio-advert manager with its icon placed in
// the bottom-left corner above the banner, the in-game advertising object (inactive until remote
// configuration switches it on) holding the run's camera, the home screen's cross-promotion slot,
// the rate-us panel opened from the settings, and the notification texts. The hub checks the switch at
// its first frame and again each time the remote settings are read.

namespace engine {
class Object;
class World;
}  // namespace engine
namespace game {
class GameManager;
}

namespace content {

inline constexpr int kAudioIconXOffset = 12, kAudioIconYOffset = 80;  ///< dp: clear of the banner

/// After the run rig (the hub's MainCamera) and the scene's analytics.
void addPromoObjects(engine::World& world, game::GameManager& hub, engine::Object& canvas);

}  // namespace content
