#include "engine/audio/clip_library.h"

#include <atomic>
#include <chrono>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace engine {

ClipLibrary::ClipLibrary(ClipBuild build) {
    const auto begin = std::chrono::steady_clock::now();
    for (std::string_view name : synthesizedClipNames()) {
        if (build != ClipBuild::Now)
            clips_.push_back(std::make_unique<AudioClip>(std::string(name), AudioClip::Later{}, synth::kRate));
        else if (auto clip = synthesizeClip(name))
            clips_.push_back(std::move(clip));
    }
    if (build == ClipBuild::InBackground) buildInBackground();
    buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (build == ClipBuild::Now) log::debug("audio: built {} clips in {:.1f} ms", clips_.size(), buildMs_);
}

ClipLibrary::~ClipLibrary() { waitForBuilding(); }

// The clips take from a millisecond to most of a hundred (the music) each and share nothing, so
// each is a job of its own on the workers.
void ClipLibrary::buildInBackground() {
    if (buildStarted_) return;
    buildStarted_ = true;
    const auto begin = std::chrono::steady_clock::now();
    std::vector<AudioClip*> later;
    for (const auto& clip : clips_)
        if (!clip->ready()) later.push_back(clip.get());  // a clip added meanwhile is made already
    auto left = std::make_shared<std::atomic<int>>(int(later.size()));
    for (AudioClip* clip : later) {
        building_.push_back(Workers::shared().run([clip, left, begin] {
            std::unique_ptr<AudioClip> made = synthesizeClip(clip->name());
            clip->fill(made ? made->pcm() : nullptr);
            if (--*left == 0) {
                const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin);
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
