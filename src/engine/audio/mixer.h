#pragma once
// Sums the voices that play on the sound device into its buffer, in the clips' own format: mono
// signed 16-bit at the device's rate (SDL converts that to whatever the hardware takes).
//
// Plain state with no device of its own, so the sums can be checked without one. The engine
// calls mix() from the device's callback, which SDL runs with the device locked, and every other
// call with the device locked too. mix() neither allocates nor frees: the channels are made up
// front, and a voice reads samples it does not own, which must stay put while it plays (the
// engine keeps every clip's samples for as long as its device is open).
//
// Voices are summed at their volumes and the sum is clamped to the 16-bit range: two loud sounds
// together saturate instead of wrapping round to the other side. A muted mixer goes on running
// its voices at zero volume, so a sound that is unmuted is where it would have been.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class Mixer {
public:
    static constexpr int kMaxChannels = 128;
    static constexpr int32_t kUnityGain = 1 << 16;  ///< the gain of volume 1

    /// `channels` at the start (clamped to 1..kMaxChannels); freeChannel() adds more.
    explicit Mixer(int channels);

    int channels() const { return channels_; }
    /// The lowest channel not sounding. When all are, their number is doubled (up to
    /// kMaxChannels) and the first new one is given; -1 when all kMaxChannels are busy.
    int freeChannel();

    /// Starts `samples` on a channel from their beginning at `volume` (0..1), replacing what it
    /// played. An empty clip ends at once, looped or not.
    void start(int channel, std::span<const int16_t> samples, bool loop, float volume);
    /// Starts a voice whose samples are not there yet: it sounds silent, and reads as playing,
    /// until setSamples() gives it some.
    void startWaiting(int channel, bool loop, float volume);
    /// Gives a waiting voice its samples, from their beginning; its volume and loop stay.
    void setSamples(int channel, std::span<const int16_t> samples);
    void halt(int channel);
    void haltAll();
    bool playing(int channel) const;
    bool waiting(int channel) const;
    int playingCount() const;  ///< waiting and muted voices too

    void setVolume(int channel, float volume);  ///< 0..1
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    /// Writes the next `frames` samples of the sum of every voice to `out`.
    void mix(int16_t* out, size_t frames);

private:
    struct Voice {
        const int16_t* data = nullptr;  // null while waiting
        size_t length = 0;
        size_t at = 0;  // the next sample to play
        int32_t gain = 0;
        bool loop = false;
        bool on = false;
    };
    static int32_t gainOf(float volume);
    void add(Voice& voice, int32_t* sum, size_t frames) const;
    Voice* at(int channel);
    const Voice* at(int channel) const;

    std::array<Voice, kMaxChannels> voices_{};
    int channels_;
    bool muted_ = false;
};

}  // namespace engine
