#pragma once
// Every sound the game names, made by our own synthesizer once at start-up and found by name.
//
// The library owns its clips; callers hold plain pointers, valid for the library's life. Nothing
// is loaded from disk, so building cannot fail; a name that is not here logs an error and reads
// as null. Built in the background, every clip is there (named, not ready) at once and its samples
// are made on the background workers; the library waits for them before it goes.

#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// The names the game uses for its clips, declared once.
namespace clips {
inline constexpr std::string_view NumberCollect = "NumberCollect";
inline constexpr std::string_view BrickSound = "BrickSound";
inline constexpr std::string_view WinSound = "WinSound";
inline constexpr std::string_view WinCheer = "WinCheer";
inline constexpr std::string_view NumAddsound = "NumAddsound";
inline constexpr std::string_view Shoot = "Shoot";
inline constexpr std::string_view FinishSound = "FinishSound";
inline constexpr std::string_view HeartAudio = "heartaudio";
inline constexpr std::string_view Hammer = "hammer";
inline constexpr std::string_view Spike = "spike";
inline constexpr std::string_view Punch = "punch";
inline constexpr std::string_view ButtonClick = "ButtonClick";
inline constexpr std::string_view GameMusic = "GameMusic";  ///< loops seamlessly
}  // namespace clips

/// When the library makes its clips' samples: in its constructor, on the workers from the
/// constructor on, or on the workers once buildInBackground() is called (a game that starts
/// leaves the cores to what its first frame needs, and asks for the sounds after it).
enum class ClipBuild { Now, InBackground, WhenAsked };

class ClipLibrary {
public:
    /// Builds every named clip (a few tens of milliseconds in a release build, most of it the
    /// music), or starts building them and returns at once.
    explicit ClipLibrary(ClipBuild build = ClipBuild::Now);
    ~ClipLibrary();  ///< waits for the clips still being made
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    /// The clip of that name, or null (and an error in the log).
    const AudioClip* find(std::string_view name) const;
    /// Like find, but silent about a missing name.
    const AudioClip* tryFind(std::string_view name) const;

    /// Starts making the clips that are not made yet, on the workers; once.
    void buildInBackground();

    /// Adds or replaces a clip (once the background build is done); returns it.
    const AudioClip* add(AudioClip clip);

    const std::vector<std::unique_ptr<AudioClip>>& all() const { return clips_; }
    double buildMilliseconds() const { return buildMs_; }  ///< wall time the constructor took

private:
    void waitForBuilding();

    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::future<void>> building_;  // one per clip still being made in the background
    bool buildStarted_ = false;
    double buildMs_ = 0.0;
};

/// The synthesized clip of one of the names in `clips`, or null for any other name.
/// ClipLibrary calls this for each name; it is here for tools that want a single clip.
std::unique_ptr<AudioClip> synthesizeClip(std::string_view name);

/// Every name `synthesizeClip` knows, in a stable order.
const std::vector<std::string_view>& synthesizedClipNames();

}  // namespace engine
