#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Pcm = std::vector<int16_t>;

Pcm mixed(Mixer& mixer, size_t frames) {
    Pcm out(frames, int16_t(12345));  // not silence, so a sample left unwritten shows
    mixer.mix(out.data(), frames);
    return out;
}

struct SumCase {
    const char* label;
    int16_t a, b;
    float volumeA, volumeB;
    bool muted;
    int16_t expected;
};

class MixerSumTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(MixerSumTest, VoicesAreSummedAtTheirVolumesAndClamped) {
    const SumCase& c = GetParam();
    const Pcm a(64, c.a), b(64, c.b);
    Mixer mixer(4);
    mixer.start(0, a, false, c.volumeA);
    mixer.start(1, b, false, c.volumeB);
    mixer.setMuted(c.muted);
    EXPECT_EQ(mixed(mixer, 64), Pcm(64, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerSumTest,
                         ::testing::Values(SumCase{"sum", 1000, -3000, 1.0f, 1.0f, false, -2000},
                                           SumCase{"full_scale_alone", 32767, 0, 1.0f, 1.0f, false, 32767},
                                           SumCase{"clamped_high", 30000, 30000, 1.0f, 1.0f, false, 32767},
                                           SumCase{"clamped_low", -30000, -30000, 1.0f, 1.0f, false, -32768},
                                           SumCase{"halved", 20000, 20000, 0.5f, 0.5f, false, 20000},
                                           SumCase{"quarter", 8000, 0, 0.25f, 1.0f, false, 2000},
                                           SumCase{"silent_voice", 20000, 9000, 0.0f, 1.0f, false, 9000},
                                           SumCase{"volume_above_one_is_one", 30000, 0, 3.0f, 1.0f, false,
                                                   30000},
                                           SumCase{"muted", 20000, 9000, 1.0f, 1.0f, true, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Which samples a voice plays over several buffers: loops wrap as often as they end, a voice
// that ends leaves silence after it, and buffers longer than the mixer's working block are filled
// all the way.
struct RunCase {
    const char* label;
    size_t clipLength;
    bool loop;
    std::vector<size_t> buffers;  // frames asked for in turn
};

class MixerRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(MixerRunTest, PlaysItsSamplesInOrderThenSilence) {
    const RunCase& c = GetParam();
    Pcm clip(c.clipLength);
    for (size_t i = 0; i < clip.size(); ++i) clip[i] = int16_t(i + 1);
    Mixer mixer(2);
    mixer.start(1, clip, c.loop, 1.0f);

    Pcm heard, expected;
    size_t t = 0;
    for (size_t frames : c.buffers) {
        const Pcm out = mixed(mixer, frames);
        heard.insert(heard.end(), out.begin(), out.end());
        for (size_t i = 0; i < frames; ++i, ++t) {
            const bool sounding = !clip.empty() && (c.loop || t < clip.size());
            expected.push_back(sounding ? clip[t % clip.size()] : int16_t(0));
        }
    }
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(mixer.playing(1), c.loop && !clip.empty());
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerRunTest,
                         ::testing::Values(RunCase{"ends_mid_buffer", 5, false, {8, 8}},
                                           RunCase{"ends_on_a_buffer_edge", 8, false, {8, 8}},
                                           RunCase{"ends_past_the_working_block", 300, false, {1000}},
                                           RunCase{"loop_wraps_within_a_buffer", 3, true, {8}},
                                           RunCase{"loop_wraps_across_buffers", 5, true, {3, 4, 9}},
                                           RunCase{"long_loop_over_long_buffers", 700, true, {1024, 1024}},
                                           RunCase{"empty_clip_ends_at_once", 0, false, {4}},
                                           RunCase{"empty_loop_ends_at_once", 0, true, {4}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Mixer, HaltedVoiceIsSilentFromTheNextBufferAndItsChannelFree) {
    const Pcm low(32, 100), high(32, 1000);
    Mixer mixer(2);
    mixer.start(0, low, true, 1.0f);
    mixer.start(1, high, true, 1.0f);
    EXPECT_EQ(mixed(mixer, 4), Pcm(4, 1100));
    mixer.halt(1);
    EXPECT_FALSE(mixer.playing(1));
    EXPECT_EQ(mixer.freeChannel(), 1);
    EXPECT_EQ(mixed(mixer, 4), Pcm(4, 100));
    mixer.haltAll();
    EXPECT_EQ(mixer.playingCount(), 0);
    EXPECT_EQ(mixed(mixer, 4), Pcm(4, 0));
}

// Muting runs the voices on at zero volume: after it, a voice is where it would have been.
TEST(Mixer, MutedVoicesKeepTheirPlace) {
    Pcm clip(16);
    for (size_t i = 0; i < clip.size(); ++i) clip[i] = int16_t(i + 1);
    Mixer mixer(1);
    mixer.start(0, clip, false, 1.0f);
    mixer.setMuted(true);
    EXPECT_EQ(mixed(mixer, 10), Pcm(10, 0));
    EXPECT_TRUE(mixer.playing(0));
    mixer.setMuted(false);
    EXPECT_EQ(mixed(mixer, 8), Pcm({11, 12, 13, 14, 15, 16, 0, 0}));
    EXPECT_FALSE(mixer.playing(0));
}

// A voice whose clip is not ready sounds nothing but reads as playing, and keeps its volume and
// loop when the samples come.
TEST(Mixer, WaitingVoiceStartsItsSamplesWhenGiven) {
    const Pcm clip{1000, 2000};
    Mixer mixer(1);
    mixer.startWaiting(0, /*loop=*/true, 0.5f);
    EXPECT_EQ(mixed(mixer, 4), Pcm(4, 0));
    EXPECT_TRUE(mixer.playing(0));
    EXPECT_TRUE(mixer.waiting(0));
    mixer.setSamples(0, clip);
    EXPECT_FALSE(mixer.waiting(0));
    EXPECT_EQ(mixed(mixer, 5), Pcm({500, 1000, 500, 1000, 500}));

    mixer.halt(0);
    mixer.setSamples(0, clip);  // a halted voice is not brought back
    EXPECT_FALSE(mixer.playing(0));
}

// The lowest free channel is given; when every one is busy they double, up to the most there are.
TEST(Mixer, ChannelsGrowWhenAllAreBusyUpToTheMost) {
    const Pcm clip(8, 1);
    Mixer mixer(3);
    std::vector<int> given;
    for (int i = 0; i < Mixer::kMaxChannels; ++i) {
        const int ch = mixer.freeChannel();
        ASSERT_EQ(ch, i);
        mixer.start(ch, clip, true, 1.0f);
        given.push_back(mixer.channels());
    }
    EXPECT_EQ(given[2], 3);
    EXPECT_EQ(given[3], 6);
    EXPECT_EQ(given[6], 12);
    EXPECT_EQ(mixer.channels(), Mixer::kMaxChannels);
    EXPECT_EQ(mixer.freeChannel(), -1);
    EXPECT_EQ(mixer.playingCount(), Mixer::kMaxChannels);
    EXPECT_EQ(mixed(mixer, 2), Pcm(2, int16_t(Mixer::kMaxChannels)));  // every channel is mixed

    mixer.halt(40);
    EXPECT_EQ(mixer.freeChannel(), 40);
}

}  // namespace
}  // namespace engine
