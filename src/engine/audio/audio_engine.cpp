#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace engine {
namespace {

// The mixer library is opened with the device rather than linked: it brings a score of codec
// libraries with it, and loading those with the game's own would hold up its first frame.
struct Mixer {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
};
Mixer mix;

/// Opens the mixer library once; an empty answer when it is there, else what went wrong.
std::string openMixer() {
    static const std::string error = [] {
        void* lib = SDL_LoadObject(ARDENT_MIXER_LIBRARY);
        if (!lib) return fmt::format("no sound library: {}", SDL_GetError());
        std::string missing;
        auto find = [&]<class F>(F& fn, const char* name) {
            fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
            if (!fn && missing.empty()) missing = name;
        };
        find(mix.OpenAudio, "Mix_OpenAudio");
        find(mix.CloseAudio, "Mix_CloseAudio");
        find(mix.QuerySpec, "Mix_QuerySpec");
        find(mix.AllocateChannels, "Mix_AllocateChannels");
        find(mix.Volume, "Mix_Volume");
        find(mix.PlayChannel, "Mix_PlayChannel");
        find(mix.HaltChannel, "Mix_HaltChannel");
        find(mix.Playing, "Mix_Playing");
        find(mix.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        find(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
        find(mix.FreeChunk, "Mix_FreeChunk");
        // The library stays loaded for the process: chunks and the device outlive any one engine.
        return missing.empty() ? std::string() : fmt::format("the sound library lacks {}", missing);
    }();
    return error;
}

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
    mix.QuerySpec(&rate, &format, &channels);
    std::shared_ptr<const std::vector<int16_t>> pcm = clip.pcm();
    if (rate == clip.sampleRate() && format == AUDIO_S16SYS && channels == 1 && !pcm->empty()) {
        // The mixer only reads a chunk's samples; the chunk does not own them.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->data()));
        if (Mix_Chunk* chunk = mix.QuickLoad_RAW(bytes, Uint32(pcm->size() * sizeof(int16_t)))) {
            shared = std::move(pcm);
            return chunk;
        }
    }
    const std::vector<uint8_t> wav = clip.toWav();
    Mix_Chunk* chunk = mix.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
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
    std::unordered_set<uint64_t> converting;  // clip ids the worker has still to convert
    std::future<void> worker;                 // converting, on the workers
    std::vector<uint64_t> serials;            // of the voice each channel plays
    std::vector<float> volumes;               // 0..1, before the mute switch
    std::vector<Waiting> waiting;
    std::vector<uint8_t> silentSamples;
    Mix_Chunk* silence = nullptr;

    Device() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        mix.QuerySpec(&rate, &format, &channels);
        // A few milliseconds of zeros in the device's own format (signed 16-bit: zero is silence).
        silentSamples.assign(size_t(512 * std::max(channels, 1) * 2), 0);
        silence = mix.QuickLoad_RAW(silentSamples.data(), Uint32(silentSamples.size()));
    }

    ~Device() {
        if (worker.valid()) worker.wait();
        mix.HaltChannel(-1);
        for (auto& [id, chunk] : chunks) mix.FreeChunk(chunk);
        if (silence) mix.FreeChunk(silence);
        mix.CloseAudio();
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
            if (!mix.Playing(ch)) return ch;
        }
        if (count >= kMaxVoices) return -1;
        const int grown = mix.AllocateChannels(std::min(count * 2, kMaxVoices));
        serials.resize(size_t(grown), 0);
        volumes.resize(size_t(grown), 0.0f);
        return grown > count ? count : -1;
    }
};

AudioEngine::AudioEngine(const AudioSettings& settings) : settings_(settings) {
    if (settings.openNow)
        openDevice();
    else
        silentReason_ = "the sound device is not open yet";
}

AudioEngine::~AudioEngine() {
    if (opening_.valid()) opening_.get();  // a device still opening is closed as it comes
    if (deviceOwner == this) deviceOwner = nullptr;
}

void AudioEngine::openDevice() {
    if (opened_ || opening_.valid()) return;
    if (!claimDevice()) return;
    adopt(openWith(settings_));
}

void AudioEngine::openDeviceInBackground() {
    if (opened_ || opening_.valid()) return;
    if (!claimDevice()) return;
    opening_ = Workers::shared().run([settings = settings_] {
        Opened opened = openWith(settings);
        SDL_TLSCleanup();  // what SDL keeps for this thread (its error text); the worker is not SDL's
        return opened;
    });
}

bool AudioEngine::claimDevice() {
    if (!deviceOwner) {
        deviceOwner = this;
        return true;
    }
    adopt({nullptr, "another AudioEngine holds the sound device"});
    return false;
}

// Touches nothing of the engine's, so that it may run on a worker.
AudioEngine::Opened AudioEngine::openWith(const AudioSettings& settings) {
    // The device is opened mono: every clip is mono and nothing pans, and a stereo output hears the
    // same on both sides whether we or the system copy it across, but mono chunks take half the
    // memory, or none (see convert). SDL may still hand us stereo; the chunks then follow.
    if (std::string noMixer = openMixer(); !noMixer.empty()) return {nullptr, std::move(noMixer)};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {nullptr, fmt::format("no audio driver: {}", SDL_GetError())};
    if (mix.OpenAudio(settings.sampleRate, AUDIO_S16SYS, 1, settings.bufferFrames) != 0) {
        Opened failed{nullptr, fmt::format("no sound device: {}", Mix_GetError())};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    auto device = std::make_unique<Device>();
    const int voices = mix.AllocateChannels(std::clamp(settings.voices, 1, kMaxVoices));
    device->serials.assign(size_t(voices), 0);
    device->volumes.assign(size_t(voices), 0.0f);
    return {std::move(device), {}};
}

void AudioEngine::adopt(Opened opened) {
    opened_ = true;
    device_ = std::move(opened.device);
    silentReason_ = std::move(opened.silentReason);
    if (!device_) {
        if (deviceOwner == this) deviceOwner = nullptr;
        log::warn("audio: running silent ({})", silentReason_);
        kept_.clear();
        return;
    }
    log::debug("audio: device open on driver '{}'", driverName());
    for (const Kept& k : std::exchange(kept_, {}))
        start(k.voice, *k.clip, k.volume, k.loop);  // the handles given out stay good
    if (!toPrepare_.empty()) prepareInBackground(std::exchange(toPrepare_, {}));
}

bool AudioEngine::hasDevice() const { return device_ != nullptr; }
const std::string& AudioEngine::silentReason() const { return silentReason_; }

std::string AudioEngine::driverName() const {
    const char* name = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

Voice AudioEngine::playOneShot(const AudioClip* clip, float volume) { return play(clip, volume, false); }

Voice AudioEngine::play(const AudioClip* clip, float volume, bool loop) {
    if (!clip) return {};
    if (!opened_) return keep(clip, volume, loop);
    if (!device_) return {};
    const int ch = device_->freeChannel();
    if (ch < 0) {
        log::debug("audio: every voice is busy, '{}' is dropped", clip->name());
        return {};
    }
    return start(Voice{ch, nextSerial_++}, *clip, volume, loop);
}

// A clip not ready yet starts on the silent loop, and update() puts it on the same channel.
Voice AudioEngine::start(Voice voice, const AudioClip& clip, float volume, bool loop) {
    const int ch = voice.channel;
    bool later = false;
    Mix_Chunk* chunk = device_->chunkFor(clip, later);
    if (later) chunk = device_->silence;
    if (!chunk) return {};
    // The volume goes on before the sound starts, so no buffer is mixed at the last one's level.
    device_->volumes[size_t(ch)] = volume;
    mix.Volume(ch, muted_ ? 0 : mixVolume(volume));
    if (mix.PlayChannel(ch, chunk, loop || later ? -1 : 0) < 0) {
        log::error("audio: '{}' did not start: {}", clip.name(), Mix_GetError());
        return {};
    }
    device_->serials[size_t(ch)] = voice.serial;
    if (later) device_->waiting.push_back({ch, voice.serial, &clip, loop});
    return voice;
}

// Kept voices take the channels the device will give them: the lowest free, from the first.
Voice AudioEngine::keep(const AudioClip* clip, float volume, bool loop) {
    int ch = 0;
    while (std::any_of(kept_.begin(), kept_.end(), [ch](const Kept& k) { return k.voice.channel == ch; }))
        ++ch;
    if (ch >= std::clamp(settings_.voices, 1, kMaxVoices)) return {};
    const Voice voice{ch, nextSerial_++};
    kept_.push_back({voice, clip, volume, loop});
    return voice;
}

size_t AudioEngine::keptAt(Voice voice) const {
    auto same = [voice](const Kept& k) {
        return k.voice.serial == voice.serial && k.voice.channel == voice.channel;
    };
    return size_t(std::find_if(kept_.begin(), kept_.end(), same) - kept_.begin());
}

void AudioEngine::update() {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        adopt(opening_.get());
    if (!device_ || device_->waiting.empty()) return;
    std::erase_if(device_->waiting, [this](const Waiting& w) {
        if (!isPlaying(Voice{w.channel, w.serial})) return true;  // stopped while it waited
        bool later = false;
        Mix_Chunk* chunk = device_->chunkFor(*w.clip, later);
        if (later) return false;
        // On the same channel, so the voice keeps its handle, its volume and the mute.
        if (!chunk || mix.PlayChannel(w.channel, chunk, w.loop ? -1 : 0) < 0) mix.HaltChannel(w.channel);
        return true;
    });
}

bool AudioEngine::isPlaying(Voice voice) const {
    if (!opened_) return keptAt(voice) < kept_.size();
    if (!device_ || voice.channel < 0 || voice.channel >= int(device_->serials.size())) return false;
    return device_->serials[size_t(voice.channel)] == voice.serial && mix.Playing(voice.channel);
}

void AudioEngine::stop(Voice voice) {
    if (size_t k = keptAt(voice); k < kept_.size()) kept_.erase(kept_.begin() + std::ptrdiff_t(k));
    if (device_ && isPlaying(voice)) mix.HaltChannel(voice.channel);
}

void AudioEngine::stopAll() {
    kept_.clear();
    if (device_) mix.HaltChannel(-1);
}

void AudioEngine::setVolume(Voice voice, float volume) {
    if (size_t k = keptAt(voice); k < kept_.size()) kept_[k].volume = volume;
    if (!device_ || !isPlaying(voice)) return;
    device_->volumes[size_t(voice.channel)] = volume;
    if (!muted_) mix.Volume(voice.channel, mixVolume(volume));
}

int AudioEngine::playingCount() const { return device_ ? mix.Playing(-1) : int(kept_.size()); }

void AudioEngine::setMuted(bool muted) {
    muted_ = muted;
    if (!device_) return;
    for (size_t ch = 0; ch < device_->volumes.size(); ++ch) {
        mix.Volume(int(ch), muted ? 0 : mixVolume(device_->volumes[ch]));
    }
}

bool AudioEngine::muted() const { return muted_; }

void AudioEngine::prepare(const AudioClip& clip) {
    bool later = false;
    if (device_) device_->chunkFor(clip, later);
}

void AudioEngine::prepareInBackground(std::vector<const AudioClip*> clips) {
    if (!opened_) toPrepare_ = std::move(clips);  // converted once the device is open
    if (!device_ || device_->worker.valid()) return;
    {
        std::lock_guard lock(device_->mutex);
        for (const AudioClip* clip : clips)
            if (!device_->chunks.contains(clip->id())) device_->converting.insert(clip->id());
    }
    device_->worker = Workers::shared().run(
        [device = device_.get(), clips = std::move(clips)] { device->convertAll(clips); });
}

}  // namespace engine
