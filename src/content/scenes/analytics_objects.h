#pragma once
// The analytics objects of the scenes.
//
// The main scene's: the cloud analytics manager with its three remote entries (the advert
// settings JSON, the in-game advert switch, the audio advert level; their designer values are the
// shipped remote settings), its revenue milestones, the remote configuration manager, and, once per
// launch, the session-length manager. Bound: each start-up attempt of the analytics manager starts
// a remote fetch (one chain at a time); each settled fetch runs the remote manager's value().
//
// The consent scene's, which live from there on: the play-time tracker and the game-analytics
// wrapper (so the launch count counts launches, not scene loads).

namespace engine {
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kRemoteAdsSettings = "ads_settings";
inline constexpr const char* kRemoteInGameAd = "ingame_ad";
inline constexpr const char* kRemoteAudioAdLevel = "audio_ad_level";

void addSceneAnalytics(engine::World& world);
void addLaunchAnalytics(engine::World& world);

}  // namespace content
