#include "engine/audio/clip_library.h"

#include <chrono>

#include "engine/core/log.h"

namespace engine {

ClipLibrary::ClipLibrary() {
    const auto begin = std::chrono::steady_clock::now();
    for (std::string_view name : synthesizedClipNames()) {
        if (auto clip = synthesizeClip(name)) clips_.push_back(std::move(clip));
    }
    buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    log::debug("audio: built {} clips in {:.1f} ms", clips_.size(), buildMs_);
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
