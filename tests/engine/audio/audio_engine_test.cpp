#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "audio_test_util.h"
#include "engine/audio/audio_source_state.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Waits in real time (the dummy driver mixes at the device's pace) until the voice ends.
double secondsUntilSilent(const AudioEngine& audio, Voice voice, double limit = 3.0) {
    const auto begin = Clock::now();
    while (audio.isPlaying(voice)) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        if (elapsed > limit) return elapsed;
        std::this_thread::sleep_for(2ms);
    }
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

class DummyDeviceTest : public ::testing::Test {
protected:
    testing::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    AudioSettings settings(bool openNow = true) const {
        AudioSettings s;
        s.bufferFrames = 512;
        s.openNow = openNow;
        return s;
    }
};

TEST_F(DummyDeviceTest, OneShotPlaysForAboutItsLength) {
    AudioEngine audio(settings());
    ASSERT_TRUE(audio.hasDevice()) << audio.silentReason();
    EXPECT_EQ(audio.driverName(), "dummy");
    const AudioClip clip = testing::sineClip(0.25f);
    const Voice voice = audio.playOneShot(&clip, 0.8f);
    ASSERT_TRUE(voice);
    EXPECT_TRUE(audio.isPlaying(voice));
    EXPECT_EQ(audio.playingCount(), 1);
    const double took = secondsUntilSilent(audio, voice);
    EXPECT_GT(took, 0.2);
    EXPECT_LT(took, 0.6);  // its length plus a buffer or two of latency
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(DummyDeviceTest, LoopPlaysPastItsLengthUntilStopped) {
    AudioEngine audio(settings());
    const AudioClip clip = testing::sineClip(0.05f);
    const Voice voice = audio.play(&clip, 1.0f, /*loop=*/true);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(audio.isPlaying(voice));
    audio.stop(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
}

// A channel is reused by the next sound once free; the old handle must not claim the new sound.
TEST_F(DummyDeviceTest, EndedVoiceDoesNotReadAsPlayingWhenItsChannelIsReused) {
    AudioSettings one = settings();
    one.voices = 1;
    AudioEngine audio(one);
    const AudioClip shortClip = testing::sineClip(0.03f), longClip = testing::sineClip(1.0f);
    const Voice first = audio.playOneShot(&shortClip);
    secondsUntilSilent(audio, first);
    const Voice second = audio.playOneShot(&longClip);
    ASSERT_EQ(second.channel, first.channel);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    audio.stop(first);  // a stale handle stops nothing
    EXPECT_TRUE(audio.isPlaying(second));
}

TEST_F(DummyDeviceTest, VoicesGrowWhenAllAreBusy) {
    AudioSettings two = settings();
    two.voices = 2;
    AudioEngine audio(two);
    const AudioClip clip = testing::sineClip(0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(audio.playOneShot(&clip, 0.1f));
    EXPECT_EQ(audio.playingCount(), 5);
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0);
}

// With every channel busy a new sound is dropped, and nothing that plays is cut; a channel freed
// is the next one given.
TEST_F(DummyDeviceTest, SoundIsDroppedWhenEveryVoiceIsBusy) {
    AudioEngine audio(settings());
    const AudioClip clip = testing::sineClip(0.05f);
    std::vector<Voice> voices;
    for (Voice v; (v = audio.play(&clip, 0.0f, /*loop=*/true));) voices.push_back(v);
    EXPECT_EQ(voices.size(), 128u);
    EXPECT_FALSE(audio.playOneShot(&clip));
    EXPECT_EQ(audio.playingCount(), 128);
    audio.stop(voices[77]);
    const Voice next = audio.playOneShot(&clip);
    EXPECT_EQ(next.channel, voices[77].channel);
    EXPECT_TRUE(audio.isPlaying(next));
    EXPECT_FALSE(audio.isPlaying(voices[77]));
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(DummyDeviceTest, DisabledSourceStaysSilent) {
    AudioEngine audio(settings());
    const AudioClip clip = testing::sineClip(1.0f);
    AudioSourceState source(&audio);
    source.clip = &clip;

    source.setEnabled(false);
    source.play();
    source.playOneShot(&clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);

    source.setEnabled(true);
    source.play();
    source.playOneShot(&clip);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 2);
    source.setEnabled(false);  // disabling stops the clip and its one-shots
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(DummyDeviceTest, SourcePlayRestartsRatherThanStacking) {
    AudioEngine audio(settings());
    const AudioClip clip = testing::sineClip(1.0f);
    AudioSourceState source(&audio);
    source.clip = &clip;
    source.loop = true;
    source.play();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 1);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(DummyDeviceTest, SecondEngineRunsSilentWhileTheFirstHoldsTheDevice) {
    AudioEngine first(settings());
    ASSERT_TRUE(first.hasDevice());
    AudioEngine second(settings());
    EXPECT_FALSE(second.hasDevice());
    const AudioClip clip = testing::sineClip(0.1f);
    EXPECT_FALSE(second.playOneShot(&clip));
    EXPECT_TRUE(first.playOneShot(&clip));
}

// A clip still being made: its voice starts at once and the sound comes in when the clip is filled.
AudioClip lateClip() { return AudioClip("late", AudioClip::Later{}); }
std::vector<float> samplesOf(const AudioClip& clip) { return clip.samples(); }

// Calls update() as a frame would until the voice ends; seconds it took.
double secondsUntilSilentUpdating(AudioEngine& audio, Voice voice, double limit = 3.0) {
    const auto begin = Clock::now();
    double elapsed = 0;
    while (audio.isPlaying(voice) && elapsed < limit) {
        audio.update();
        std::this_thread::sleep_for(2ms);
        elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    return elapsed;
}

// The disk driver writes what the mixer makes (signed 16-bit, mono as asked for) to a file.
struct DiskCase {
    const char* label;
    bool muted;
    float volume;
    int minPeak, maxPeak;    // of the written samples, full scale 32767
    bool late = false;       // the clip is filled after it starts, and the switches are set meanwhile
    bool openLater = false;  // played, and the switches set, before the device opens
};

class DiskOutputTest : public ::testing::TestWithParam<DiskCase> {};

int peakWrittenBy(const DiskCase& c) {
    const std::string path =
        (std::filesystem::temp_directory_path() / fmt::format("ardent-audio-{}.raw", c.label)).string();
    {
        testing::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        testing::ScopedEnv file("SDL_DISKAUDIOFILE", path);
        AudioEngine audio({.openNow = !c.openLater});
        if (c.openLater) {
            const AudioClip clip = testing::sineClip(0.15f, 0.5f);
            const Voice voice = audio.playOneShot(&clip, 1.0f);
            audio.setVolume(voice, c.volume);
            audio.setMuted(c.muted);
            EXPECT_FALSE(audio.hasDevice());
            EXPECT_TRUE(audio.isPlaying(voice));
            audio.openDevice();
            EXPECT_TRUE(audio.hasDevice()) << audio.silentReason();
            EXPECT_TRUE(audio.isPlaying(voice));  // the handle given out before still holds
            secondsUntilSilent(audio, voice);
        } else if (c.late) {
            AudioClip clip = lateClip();
            const Voice voice = audio.playOneShot(&clip, 1.0f);
            audio.setVolume(voice, c.volume);
            audio.setMuted(c.muted);
            std::this_thread::sleep_for(50ms);
            audio.update();
            clip.fill(samplesOf(testing::sineClip(0.15f, 0.5f)));
            secondsUntilSilentUpdating(audio, voice);
        } else {
            const AudioClip clip = testing::sineClip(0.15f, 0.5f);
            audio.setMuted(c.muted);
            const Voice voice = audio.playOneShot(&clip, c.volume);
            EXPECT_TRUE(audio.isPlaying(voice));  // muted voices still run, at zero volume
            secondsUntilSilent(audio, voice);
        }
    }
    std::ifstream in(path, std::ios::binary);
    int peak = 0;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(int(s)));
    std::filesystem::remove(path);
    return peak;
}

TEST_P(DiskOutputTest, MixedOutputFollowsVolumeAndMute) {
    const DiskCase& c = GetParam();
    const int peak = peakWrittenBy(c);
    EXPECT_GE(peak, c.minPeak);
    EXPECT_LE(peak, c.maxPeak);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, DiskOutputTest,
    ::testing::Values(DiskCase{"full", false, 1.0f, 15000, 17500}, DiskCase{"half", false, 0.5f, 7000, 9000},
                      DiskCase{"muted", true, 1.0f, 0, 0},
                      DiskCase{"late_half", false, 0.5f, 7000, 9000, true},
                      DiskCase{"late_muted", true, 1.0f, 0, 0, true},
                      DiskCase{"opened_later_half", false, 0.5f, 7000, 9000, false, true},
                      DiskCase{"opened_later_muted", true, 1.0f, 0, 0, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A clip may die while its voice plays: the device's copy, or the samples it shares with the
// clip when the device runs at the clip's rate, outlive it. (The mixer reads them on SDL's
// thread; the shared samples are checked to be alive as well as heard.)
TEST(DiskOutput, AClipDestroyedWhilePlayingStillSoundsToTheEnd) {
    for (int rate : {AudioClip::kDefaultSampleRate, 22050}) {
        SCOPED_TRACE(rate);
        const std::string path =
            (std::filesystem::temp_directory_path() / fmt::format("ardent-audio-dies-{}.raw", rate)).string();
        {
            testing::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            testing::ScopedEnv file("SDL_DISKAUDIOFILE", path);
            AudioSettings settings;
            settings.sampleRate = rate;
            AudioEngine audio(settings);
            ASSERT_TRUE(audio.hasDevice()) << audio.silentReason();
            auto clip = std::make_unique<AudioClip>(testing::sineClip(0.15f, 0.5f));
            const Voice voice = audio.playOneShot(clip.get());
            const std::weak_ptr<const std::vector<int16_t>> samples = clip->pcm();
            clip.reset();
            if (rate == AudioClip::kDefaultSampleRate) {
                EXPECT_FALSE(samples.expired());
            }
            EXPECT_GT(secondsUntilSilent(audio, voice), 0.1);
        }
        std::ifstream in(path, std::ios::binary);
        int peak = 0;
        int16_t s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(int(s)));
        std::filesystem::remove(path);
        EXPECT_GE(peak, 15000);
        EXPECT_LE(peak, 17500);
    }
}

TEST_F(DummyDeviceTest, VoiceOfALateClipWaitsThenPlaysItOnce) {
    AudioEngine audio(settings());
    AudioClip clip = lateClip();
    const Voice voice = audio.playOneShot(&clip);
    ASSERT_TRUE(voice);
    std::this_thread::sleep_for(100ms);
    audio.update();
    EXPECT_TRUE(audio.isPlaying(voice));  // waiting on its silent loop, not ended
    clip.fill(samplesOf(testing::sineClip(0.1f)));
    const double took = secondsUntilSilentUpdating(audio, voice);
    EXPECT_GT(took, 0.05);
    EXPECT_LT(took, 0.5);  // the one-shot's length, not a loop
}

TEST_F(DummyDeviceTest, LateClipStoppedWhileWaitingNeverSounds) {
    AudioEngine audio(settings());
    AudioClip clip = lateClip();
    const Voice voice = audio.play(&clip, 1.0f, /*loop=*/true);
    audio.stop(voice);
    clip.fill(std::vector<float>(4410, 0.25f));
    audio.update();
    EXPECT_FALSE(audio.isPlaying(voice));
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(DummyDeviceTest, ClipsConvertedInTheBackgroundPlayAsTheyBecomeReady) {
    AudioEngine audio(settings());
    AudioClip looped = lateClip(), once = lateClip();
    audio.prepareInBackground({&looped, &once});
    const Voice loopVoice = audio.play(&looped, 1.0f, /*loop=*/true);
    const Voice onceVoice = audio.playOneShot(&once);
    once.fill(samplesOf(testing::sineClip(0.1f)));
    looped.fill(samplesOf(testing::sineClip(0.05f)));
    EXPECT_LT(secondsUntilSilentUpdating(audio, onceVoice), 1.0);
    std::this_thread::sleep_for(200ms);  // several lengths of the looped clip
    audio.update();
    EXPECT_TRUE(audio.isPlaying(loopVoice));
    audio.stop(loopVoice);
    EXPECT_EQ(audio.playingCount(), 0);
}

// Voices kept until the device opens are told apart, can be stopped while kept, and the rest
// start on the channels their handles name.
TEST_F(DummyDeviceTest, VoicesAskedForBeforeTheDeviceOpensStartWhenItDoes) {
    AudioEngine audio(settings(/*openNow=*/false));
    const AudioClip music = testing::sineClip(0.05f), click = testing::sineClip(0.05f);
    const Voice loop = audio.play(&music, 1.0f, /*loop=*/true);
    const Voice stopped = audio.playOneShot(&click);
    ASSERT_TRUE(loop && stopped);
    EXPECT_NE(loop.channel, stopped.channel);
    EXPECT_EQ(audio.playingCount(), 2);
    audio.stop(stopped);
    EXPECT_FALSE(audio.isPlaying(stopped));
    audio.openDevice();
    audio.openDevice();  // once
    ASSERT_TRUE(audio.hasDevice()) << audio.silentReason();
    std::this_thread::sleep_for(200ms);  // several lengths of the loop
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_EQ(audio.playingCount(), 1);
    audio.stop(loop);
    EXPECT_EQ(audio.playingCount(), 0);
}

// The device opens on a worker and the engine takes it over in an update; an engine that goes
// while its device is still opening closes it, so the next one gets the device.
TEST_F(DummyDeviceTest, ADeviceOpenedInTheBackgroundIsTakenOverByAnUpdate) {
    {
        AudioEngine gone(settings(/*openNow=*/false));
        gone.openDeviceInBackground();
    }
    AudioEngine audio(settings(/*openNow=*/false));
    const AudioClip music = testing::sineClip(0.05f);
    const Voice loop = audio.play(&music, 1.0f, /*loop=*/true);
    audio.openDeviceInBackground();
    for (auto begin = Clock::now(); !audio.hasDevice() && Clock::now() - begin < 5s;) {
        EXPECT_TRUE(audio.isPlaying(loop));  // kept until the device is taken over
        audio.update();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(audio.hasDevice()) << audio.silentReason();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(audio.isPlaying(loop));
}

TEST(NoDeviceTest, EngineRunsSilentAndSaysSoOnce) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    testing::LogCounter logs;
    AudioEngine audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.silentReason().empty());
    EXPECT_EQ(audio.driverName(), "");
    EXPECT_EQ(logs.warnings, 1);

    const AudioClip clip = testing::sineClip(0.1f);
    const Voice voice = audio.playOneShot(&clip);
    EXPECT_FALSE(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
    AudioSourceState source(&audio);
    source.clip = &clip;
    source.play();
    source.setVolume(0.3f);
    audio.setMuted(true);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(logs.warnings, 1);
    EXPECT_EQ(logs.errors, 0);
}

TEST(NoDeviceTest, SourceWithoutAnEngineIsHarmless) {
    AudioSourceState source;
    const AudioClip clip = testing::sineClip(0.1f);
    source.clip = &clip;
    source.play();
    source.playOneShot(&clip);
    source.setEnabled(false);
    source.setEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
