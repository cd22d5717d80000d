#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <future>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace engine {
namespace {

constexpr int kMaxVoices = 128;
AudioEngine* deviceOwner = nullptr;  // SDL_mixer has one device per process

int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The device's copy of a clip. Loading touches no playing state, so it may run on any thread.
// When the device plays the clip's own format (mono 16-bit at its rate) the chunk reads the clip's
// samples where they are, and `shared` keeps them alive for as long as the chunk; otherwise the
// mixer converts a WAV image of the clip into a buffer of its own.
Mix_Chunk* convert(const AudioClip& clip, std::shared_ptr<const std::vector<int16_t>>& shared) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    std::shared_ptr<const std::vector<int16_t>> pcm = clip.pcm();
    if (rate == clip.sampleRate() && format == AUDIO_S16SYS && channels == 1 && !pcm->empty()) {
        // The mixer only reads a chunk's samples; the chunk does not own them.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->data()));
        if (Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, Uint32(pcm->size() * sizeof(int16_t)))) {
            shared = std::move(pcm);
            return chunk;
        }
    }
    const std::vector<uint8_t> wav = clip.toWav();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) log::error("audio: clip '{}' could not be converted: {}", clip.name(), Mix_GetError());
    return chunk;
}

// A voice on the silent loop, and what it is to play once its clip is ready.
struct Waiting {
    int channel;
    uint64_t serial;
    const AudioClip* clip;
    bool loop;
};

}  // namespace

struct AudioEngine::Device {
    std::mutex mutex;                                 // guards chunks, shared and converting
    std::unordered_map<uint64_t, Mix_Chunk*> chunks;  // by clip id
    // The clip samples that chunks read in place, by clip id; freed after their chunks.
    std::unordered_map<uint64_t, std::shared_ptr<const std::vector<int16_t>>> shared;
    std::unordered_set<uint64_t> converting;          // clip ids the worker has still to convert
    std::future<void> worker;                         // converting, on the workers
    std::vector<uint64_t> serials;  // of the voice each channel plays
    std::vector<float> volumes;     // 0..1, before the mute switch
    std::vector<Waiting> waiting;
    std::vector<uint8_t> silentSamples;
    Mix_Chunk* silence = nullptr;
    uint64_t nextSerial = 1;

    Device() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // A few milliseconds of zeros in the device's own format (signed 16-bit: zero is silence).
        silentSamples.assign(size_t(512 * std::max(channels, 1) * 2), 0);
        silence = Mix_QuickLoad_RAW(silentSamples.data(), Uint32(silentSamples.size()));
    }

    ~Device() {
        if (worker.valid()) worker.wait();
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks) Mix_FreeChunk(chunk);
        if (silence) Mix_FreeChunk(silence);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The device's copy of the clip; null when it failed, or (with `later` set) when the clip or
    // its copy is still being made.
    Mix_Chunk* chunkFor(const AudioClip& clip, bool& later) {
        {
            std::lock_guard lock(mutex);
            if (auto it = chunks.find(clip.id()); it != chunks.end()) return it->second;
            later = converting.contains(clip.id()) || !clip.ready();
            if (later) return nullptr;
        }
        std::shared_ptr<const std::vector<int16_t>> samples;
        Mix_Chunk* chunk = convert(clip, samples);
        std::lock_guard lock(mutex);
        chunks[clip.id()] = chunk;  // a failed clip stays null, so it is reported once
        if (samples) shared[clip.id()] = std::move(samples);
        return chunk;
    }

    void convertAll(const std::vector<const AudioClip*>& clips) {
        for (const AudioClip* clip : clips) {
            {
                std::lock_guard lock(mutex);
                if (!converting.contains(clip->id())) continue;
            }
            std::shared_ptr<const std::vector<int16_t>> samples;
            Mix_Chunk* chunk = convert(*clip, samples);  // waits for the clip's samples
            std::lock_guard lock(mutex);
            chunks[clip->id()] = chunk;
            if (samples) shared[clip->id()] = std::move(samples);
            converting.erase(clip->id());
        }
    }

    // A channel that is not sounding; the mixer is asked for more when all are busy.
    int freeChannel() {
        const int count = int(serials.size());
        for (int ch = 0; ch < count; ++ch) {
            if (!Mix_Playing(ch)) return ch;
        }
        if (count >= kMaxVoices) return -1;
        const int grown = Mix_AllocateChannels(std::min(count * 2, kMaxVoices));
        serials.resize(size_t(grown), 0);
        volumes.resize(size_t(grown), 0.0f);
        return grown > count ? count : -1;
    }
};

AudioEngine::AudioEngine(const AudioSettings& settings) {
    // The device is opened mono: every clip is mono and nothing pans, and a stereo output hears the
    // same on both sides whether we or the system copy it across, but mono chunks take half the
    // memory, or none (see convert). SDL may still hand us stereo; the chunks then follow.
    if (deviceOwner) {
        silentReason_ = "another AudioEngine holds the sound device";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silentReason_ = fmt::format("no audio driver: {}", SDL_GetError());
    } else if (Mix_OpenAudio(settings.sampleRate, AUDIO_S16SYS, 1, settings.bufferFrames) != 0) {
        silentReason_ = fmt::format("no sound device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!silentReason_.empty()) {
        log::warn("audio: running silent ({})", silentReason_);
        return;
    }
    device_ = std::make_unique<Device>();
    const int voices = Mix_AllocateChannels(std::clamp(settings.voices, 1, kMaxVoices));
    device_->serials.assign(size_t(voices), 0);
    device_->volumes.assign(size_t(voices), 0.0f);
    deviceOwner = this;
    log::debug("audio: device open on driver '{}'", driverName());
}

AudioEngine::~AudioEngine() {
    if (device_) deviceOwner = nullptr;
}

bool AudioEngine::hasDevice() const { return device_ != nullptr; }
const std::string& AudioEngine::silentReason() const { return silentReason_; }

std::string AudioEngine::driverName() const {
    const char* name = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

Voice AudioEngine::playOneShot(const AudioClip* clip, float volume) { return play(clip, volume, false); }

Voice AudioEngine::play(const AudioClip* clip, float volume, bool loop) {
    if (!device_ || !clip) return {};
    bool later = false;
    Mix_Chunk* chunk = device_->chunkFor(*clip, later);
    if (later) chunk = device_->silence;
    const int ch = chunk ? device_->freeChannel() : -1;
    if (ch < 0) {
        if (chunk) log::debug("audio: every voice is busy, '{}' is dropped", clip->name());
        return {};
    }
    // The volume goes on before the sound starts, so no buffer is mixed at the last one's level.
    device_->volumes[size_t(ch)] = volume;
    Mix_Volume(ch, muted_ ? 0 : mixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop || later ? -1 : 0) < 0) {
        log::error("audio: '{}' did not start: {}", clip->name(), Mix_GetError());
        return {};
    }
    const uint64_t serial = device_->nextSerial++;
    device_->serials[size_t(ch)] = serial;
    if (later) device_->waiting.push_back({ch, serial, clip, loop});
    return Voice{ch, serial};
}

void AudioEngine::update() {
    if (!device_ || device_->waiting.empty()) return;
    std::erase_if(device_->waiting, [this](const Waiting& w) {
        if (!isPlaying(Voice{w.channel, w.serial})) return true;  // stopped while it waited
        bool later = false;
        Mix_Chunk* chunk = device_->chunkFor(*w.clip, later);
        if (later) return false;
        // On the same channel, so the voice keeps its handle, its volume and the mute.
        if (!chunk || Mix_PlayChannel(w.channel, chunk, w.loop ? -1 : 0) < 0) Mix_HaltChannel(w.channel);
        return true;
    });
}

bool AudioEngine::isPlaying(Voice voice) const {
    if (!device_ || voice.channel < 0 || voice.channel >= int(device_->serials.size())) return false;
    return device_->serials[size_t(voice.channel)] == voice.serial && Mix_Playing(voice.channel);
}

void AudioEngine::stop(Voice voice) {
    if (isPlaying(voice)) Mix_HaltChannel(voice.channel);
}

void AudioEngine::stopAll() {
    if (device_) Mix_HaltChannel(-1);
}

void AudioEngine::setVolume(Voice voice, float volume) {
    if (!isPlaying(voice)) return;
    device_->volumes[size_t(voice.channel)] = volume;
    if (!muted_) Mix_Volume(voice.channel, mixVolume(volume));
}

int AudioEngine::playingCount() const { return device_ ? Mix_Playing(-1) : 0; }

void AudioEngine::setMuted(bool muted) {
    muted_ = muted;
    if (!device_) return;
    for (size_t ch = 0; ch < device_->volumes.size(); ++ch) {
        Mix_Volume(int(ch), muted ? 0 : mixVolume(device_->volumes[ch]));
    }
}

bool AudioEngine::muted() const { return muted_; }

void AudioEngine::prepare(const AudioClip& clip) {
    bool later = false;
    if (device_) device_->chunkFor(clip, later);
}

void AudioEngine::prepareInBackground(std::vector<const AudioClip*> clips) {
    if (!device_ || device_->worker.valid()) return;
    {
        std::lock_guard lock(device_->mutex);
        for (const AudioClip* clip : clips)
            if (!device_->chunks.contains(clip->id())) device_->converting.insert(clip->id());
    }
    device_->worker = Workers::shared().run([device = device_.get(), clips = std::move(clips)] { device->convertAll(clips); });
}

}  // namespace engine
