#include "engine/audio/audio_engine.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace engine {
namespace {

// One engine holds the device: a second would mix over the first, and on a phone there is one
// output to mix for.
AudioEngine* deviceOwner = nullptr;

using Samples = std::shared_ptr<const std::vector<int16_t>>;

// The device's copy of a clip. Making it touches no playing state, so it may run on any thread.
// A clip at the device's rate is played from its own samples, which the copy then shares; one at
// another rate is converted by SDL into samples of its own. Null when the conversion failed.
Samples convert(const AudioClip& clip, int deviceRate) {
    Samples pcm = clip.pcm();
    if (clip.sampleRate() == deviceRate || pcm->empty()) return pcm;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), AUDIO_S16SYS, 1, deviceRate) < 0) {
        log::error("audio: clip '{}' could not be converted: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    cvt.len = int(pcm->size() * sizeof(int16_t));
    std::vector<uint8_t> bytes(size_t(cvt.len) * size_t(cvt.len_mult));
    std::copy_n(reinterpret_cast<const uint8_t*>(pcm->data()), size_t(cvt.len), bytes.begin());
    cvt.buf = bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        log::error("audio: clip '{}' could not be converted: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    auto out = std::make_shared<std::vector<int16_t>>(size_t(cvt.len_cvt) / sizeof(int16_t));
    std::copy_n(bytes.data(), out->size() * sizeof(int16_t), reinterpret_cast<uint8_t*>(out->data()));
    return out;
}

// The device's own thread asks for each buffer here, with the device locked.
void SDLCALL fillBuffer(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
}

// A voice waiting, silent, for its clip, and what it is to play once the clip is ready.
struct Waiting {
    int channel;
    uint64_t serial;
    const AudioClip* clip;
};

}  // namespace

struct AudioEngine::Device {
    SDL_AudioDeviceID id = 0;  // 0 until open
    int rate;
    Mixer mixer;  // read by the device's thread: touched only with the device locked
    std::array<uint64_t, Mixer::kMaxChannels> serials{};  // of the voice each channel plays
    std::vector<Waiting> waiting;
    std::mutex mutex;  // guards copies and converting
    // By clip id; kept while the device is open, as the mixer reads them in place.
    std::unordered_map<uint64_t, Samples> copies;
    std::unordered_set<uint64_t> converting;  // clip ids the worker has still to convert
    std::future<void> worker;                 // converting, on the workers

    Device(int rate, int voices) : rate(rate), mixer(voices) {}

    ~Device() {
        if (worker.valid()) worker.wait();
        if (!id) return;
        SDL_CloseAudioDevice(id);  // waits for the callback: nothing below is read after this
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Holds off the device's thread for as long as it lives.
    struct Locked {
        SDL_AudioDeviceID id;
        explicit Locked(SDL_AudioDeviceID id) : id(id) { SDL_LockAudioDevice(id); }
        ~Locked() { SDL_UnlockAudioDevice(id); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
    };
    Locked lock() const { return Locked(id); }

    // The device's copy of the clip; null when it failed, or (with `later` set) when the clip or
    // its copy is still being made.
    const std::vector<int16_t>* copyFor(const AudioClip& clip, bool& later) {
        {
            std::lock_guard lock(mutex);
            if (auto it = copies.find(clip.id()); it != copies.end()) return it->second.get();
            later = converting.contains(clip.id()) || !clip.ready();
            if (later) return nullptr;
        }
        Samples copy = convert(clip, rate);
        std::lock_guard lock(mutex);
        // A failed clip stays null, so it is reported once; a copy made meanwhile on the worker
        // is kept, as a voice may already read it.
        return copies.try_emplace(clip.id(), std::move(copy)).first->second.get();
    }

    void convertAll(const std::vector<const AudioClip*>& clips) {
        for (const AudioClip* clip : clips) {
            {
                std::lock_guard lock(mutex);
                if (!converting.contains(clip->id())) continue;
            }
            Samples copy = convert(*clip, rate);  // waits for the clip's samples
            std::lock_guard lock(mutex);
            copies.try_emplace(clip->id(), std::move(copy));
            converting.erase(clip->id());
        }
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
    // The device is opened in the clips' own format, mono 16-bit: every clip is mono and nothing
    // pans. SDL converts our buffers to what the hardware takes (stereo, floats, another rate),
    // so the mixer never resamples and a clip at the device's rate is played where it lies.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {nullptr, fmt::format("no audio driver: {}", SDL_GetError())};
    auto device = std::make_unique<Device>(settings.sampleRate, settings.voices);
    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = Uint16(std::clamp(settings.bufferFrames, 64, 8192));
    want.callback = fillBuffer;
    want.userdata = &device->mixer;
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device->id) {
        Opened failed{nullptr, fmt::format("no sound device: {}", SDL_GetError())};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    SDL_PauseAudioDevice(device->id, 0);  // devices open paused; it mixes silence until voices start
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
    {
        auto locked = device_->lock();
        device_->mixer.setMuted(muted_);
    }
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
    int ch = -1;
    {
        auto locked = device_->lock();
        ch = device_->mixer.freeChannel();  // stays free: only this thread starts voices
    }
    if (ch < 0) {
        log::debug("audio: every voice is busy, '{}' is dropped", clip->name());
        return {};
    }
    return start(Voice{ch, nextSerial_++}, *clip, volume, loop);
}

// A clip not ready yet starts a silent voice, and update() gives it the clip once it is.
Voice AudioEngine::start(Voice voice, const AudioClip& clip, float volume, bool loop) {
    const int ch = voice.channel;
    bool later = false;
    const std::vector<int16_t>* samples = device_->copyFor(clip, later);
    if (!samples && !later) return {};
    auto locked = device_->lock();
    if (later)
        device_->mixer.startWaiting(ch, loop, volume);
    else
        device_->mixer.start(ch, *samples, loop, volume);
    device_->serials[size_t(ch)] = voice.serial;
    if (later) device_->waiting.push_back({ch, voice.serial, &clip});
    return voice;
}

// Kept voices take the channels the device will give them: the lowest free, from the first.
Voice AudioEngine::keep(const AudioClip* clip, float volume, bool loop) {
    int ch = 0;
    while (std::any_of(kept_.begin(), kept_.end(), [ch](const Kept& k) { return k.voice.channel == ch; }))
        ++ch;
    if (ch >= std::clamp(settings_.voices, 1, Mixer::kMaxChannels)) return {};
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
        const std::vector<int16_t>* samples = device_->copyFor(*w.clip, later);
        if (later) return false;
        // On the same channel, so the voice keeps its handle, its volume and the mute.
        auto locked = device_->lock();
        if (samples)
            device_->mixer.setSamples(w.channel, *samples);
        else
            device_->mixer.halt(w.channel);
        return true;
    });
}

bool AudioEngine::isPlaying(Voice voice) const {
    if (!opened_) return keptAt(voice) < kept_.size();
    if (!device_ || voice.channel < 0 || voice.channel >= Mixer::kMaxChannels) return false;
    if (device_->serials[size_t(voice.channel)] != voice.serial) return false;
    auto locked = device_->lock();
    return device_->mixer.playing(voice.channel);
}

void AudioEngine::stop(Voice voice) {
    if (size_t k = keptAt(voice); k < kept_.size()) kept_.erase(kept_.begin() + std::ptrdiff_t(k));
    if (!device_ || !isPlaying(voice)) return;
    auto locked = device_->lock();
    device_->mixer.halt(voice.channel);
}

void AudioEngine::stopAll() {
    kept_.clear();
    if (!device_) return;
    auto locked = device_->lock();
    device_->mixer.haltAll();
}

void AudioEngine::setVolume(Voice voice, float volume) {
    if (size_t k = keptAt(voice); k < kept_.size()) kept_[k].volume = volume;
    if (!device_ || !isPlaying(voice)) return;
    auto locked = device_->lock();
    device_->mixer.setVolume(voice.channel, volume);
}

int AudioEngine::playingCount() const {
    if (!device_) return int(kept_.size());
    auto locked = device_->lock();
    return device_->mixer.playingCount();
}

void AudioEngine::setMuted(bool muted) {
    muted_ = muted;
    if (!device_) return;
    auto locked = device_->lock();
    device_->mixer.setMuted(muted);
}

bool AudioEngine::muted() const { return muted_; }

void AudioEngine::prepare(const AudioClip& clip) {
    bool later = false;
    if (device_) device_->copyFor(clip, later);
}

void AudioEngine::prepareInBackground(std::vector<const AudioClip*> clips) {
    if (!opened_) toPrepare_ = std::move(clips);  // converted once the device is open
    if (!device_ || device_->worker.valid()) return;
    {
        std::lock_guard lock(device_->mutex);
        for (const AudioClip* clip : clips)
            if (!device_->copies.contains(clip->id())) device_->converting.insert(clip->id());
    }
    device_->worker = Workers::shared().run(
        [device = device_.get(), clips = std::move(clips)] { device->convertAll(clips); });
}

}  // namespace engine
