#include "engine/audio/clip_library.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace engine {

ClipLibrary::ClipLibrary(ClipRecipes recipes, ClipBuild build) : recipes_(recipes.begin(), recipes.end()) {
    const auto begin = std::chrono::steady_clock::now();
    for (const ClipRecipe& recipe : recipes_) {
        if (build != ClipBuild::Now)
            clips_.push_back(
                std::make_unique<AudioClip>(std::string(recipe.name), AudioClip::Later{}, synth::kRate));
        else
            clips_.push_back(synthesize(recipe));
    }
    if (build == ClipBuild::InBackground) buildInBackground();
    buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (build == ClipBuild::Now) log::debug("audio: built {} clips in {:.1f} ms", clips_.size(), buildMs_);
}

std::unique_ptr<AudioClip> ClipLibrary::synthesize(const ClipRecipe& recipe) {
    return std::make_unique<AudioClip>(std::string(recipe.name), std::move(recipe.make().samples),
                                       synth::kRate);
}

ClipLibrary::~ClipLibrary() { waitForBuilding(); }

// The clips take from a millisecond to most of a hundred (the music) each and share nothing, so
// each is a job of its own on the workers.
void ClipLibrary::buildInBackground() {
    if (buildStarted_) return;
    buildStarted_ = true;
    const auto begin = std::chrono::steady_clock::now();
    // The first clips are the recipes' own, in their order: add() replaces a clip in its place.
    std::vector<std::pair<AudioClip*, const ClipRecipe*>> later;
    for (size_t i = 0; i < recipes_.size(); ++i)
        if (!clips_[i]->ready())
            later.emplace_back(clips_[i].get(), &recipes_[i]);  // one added meanwhile is made
    auto left = std::make_shared<std::atomic<int>>(int(later.size()));
    for (const auto& job : later) {
        building_.push_back(Workers::shared().run([clip = job.first, make = job.second->make, left, begin] {
            clip->fill(std::move(make().samples));
            if (--*left == 0) {
                const auto ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin);
                log::debug("audio: built the clips in the background in {:.1f} ms", ms.count());
            }
        }));
    }
}

void ClipLibrary::waitForBuilding() {
    for (auto& job : building_) job.wait();
    building_.clear();
}

const AudioClip* ClipLibrary::tryFind(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name() == name) return clip.get();
    }
    return nullptr;
}

const AudioClip* ClipLibrary::find(std::string_view name) const {
    const AudioClip* clip = tryFind(name);
    if (!clip) log::error("audio: no clip named '{}'", name);
    return clip;
}

const AudioClip* ClipLibrary::add(AudioClip clip) {
    waitForBuilding();  // a clip being filled must not be replaced under its worker
    for (auto& existing : clips_) {
        if (existing->name() == clip.name()) {
            *existing = std::move(clip);
            return existing.get();
        }
    }
    clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return clips_.back().get();
}

}  // namespace engine
