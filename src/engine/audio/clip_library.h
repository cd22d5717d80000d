#pragma once
// The clips a game names, made by our own synthesizer and found by name.
//
// The library holds no sound of its own: it is filled from a table of recipes (a name and the
// function that synthesizes it) that the game hands over, and builds each clip once. It owns its
// clips; callers hold plain pointers, valid for the library's life. Nothing is loaded from disk,
// so building cannot fail; a name that is not here logs an error and reads as null. Built in the
// background, every clip is there (named, not ready) at once and its samples are made on the
// background workers; the library waits for them before it goes.

#include <future>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine {

/// One named clip and how to make it. `make` runs on a worker when the clips are built in the
/// background, alongside the other recipes: it must share no state with them.
struct ClipRecipe {
    std::string_view name;  ///< refers to storage that outlives the library (a literal)
    synth::Buffer (*make)();
};
using ClipRecipes = std::span<const ClipRecipe>;

/// When the library makes its clips' samples: in its constructor, on the workers from the
/// constructor on, or on the workers once buildInBackground() is called (a game that starts
/// leaves the cores to what its first frame needs, and asks for the sounds after it).
enum class ClipBuild { Now, InBackground, WhenAsked };

class ClipLibrary {
public:
    /// Builds a clip of every recipe, in their order (a few tens of milliseconds in a release
    /// build for the game's, most of it the music), or starts building them and returns at once.
    explicit ClipLibrary(ClipRecipes recipes = {}, ClipBuild build = ClipBuild::Now);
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

    /// The clip of one recipe, made on the calling thread.
    static std::unique_ptr<AudioClip> synthesize(const ClipRecipe& recipe);

private:
    void waitForBuilding();

    std::vector<ClipRecipe> recipes_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::future<void>> building_;  // one per clip still being made in the background
    bool buildStarted_ = false;
    double buildMs_ = 0.0;
};

}  // namespace engine
