#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/synth.h"

namespace engine {
namespace {

struct ClipCase {
    std::string_view name;
    float minSeconds, maxSeconds;
    float maxPeak;  // below full scale; the sounds that repeat fast are kept quieter
};

const ClipCase kClips[] = {
    {clips::NumberCollect, 0.1f, 0.4f, 0.95f}, {clips::BrickSound, 0.2f, 0.6f, 0.95f},
    {clips::WinSound, 0.4f, 1.5f, 0.95f},      {clips::WinCheer, 1.0f, 3.0f, 0.95f},
    {clips::NumAddsound, 0.03f, 0.15f, 0.95f}, {clips::Shoot, 0.03f, 0.12f, 0.35f},
    {clips::FinishSound, 0.6f, 2.0f, 0.95f},   {clips::HeartAudio, 0.2f, 0.8f, 0.95f},
    {clips::Hammer, 0.1f, 0.6f, 0.95f},        {clips::Spike, 0.1f, 0.6f, 0.95f},
    {clips::Punch, 0.1f, 0.6f, 0.95f},         {clips::ButtonClick, 0.02f, 0.12f, 0.95f},
    {clips::GameMusic, 8.0f, 16.0f, 0.95f},
};

class ClipLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = new ClipLibrary; }
    static void TearDownTestSuite() { delete library; }
    static ClipLibrary* library;
};
ClipLibrary* ClipLibraryTest::library = nullptr;

TEST_F(ClipLibraryTest, EveryNamedClipIsAudibleInItsLengthAndNeverClips) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(std::string(c.name));
        const AudioClip* clip = library->find(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
        EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
        EXPECT_LT(clip->peak(), c.maxPeak);
        EXPECT_GT(clip->peak(), 0.1f);
        EXPECT_GT(clip->rms(), 0.01f);
        for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s));
    }
    EXPECT_EQ(library->all().size(), std::size(kClips));
}

// A one-shot that starts or ends away from zero clicks; the envelopes must land on silence.
TEST_F(ClipLibraryTest, OneShotsStartAndEndAtSilence) {
    for (const ClipCase& c : kClips) {
        if (c.name == clips::GameMusic) continue;
        SCOPED_TRACE(std::string(c.name));
        auto s = library->find(c.name)->samples();
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

TEST_F(ClipLibraryTest, MusicLoopJoinsWithoutAClick) {
    auto s = library->find(clips::GameMusic)->samples();
    ASSERT_GT(s.size(), 1000u);
    // The jump from the last sample to the first must look like any other step of the tune.
    float typicalStep = 0.0f;
    for (size_t i = 1; i < 2000; ++i) typicalStep = std::max(typicalStep, std::fabs(s[i] - s[i - 1]));
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LT(seam, 0.02f);
    EXPECT_LE(seam, typicalStep * 1.5f);
}

// Built on worker threads, every clip is there at once under its name and ends up sample for
// sample the clip built in the constructor.
TEST_F(ClipLibraryTest, BackgroundBuildMakesTheSameClips) {
    const ClipLibrary background(ClipBuild::InBackground);
    ASSERT_EQ(background.all().size(), library->all().size());
    for (const auto& clip : library->all()) {
        SCOPED_TRACE(clip->name());
        const AudioClip* late = background.tryFind(clip->name());
        ASSERT_NE(late, nullptr);
        auto a = clip->samples(), b = late->samples();  // waits for the late one
        EXPECT_TRUE(late->ready());
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
        EXPECT_EQ(late->sampleRate(), clip->sampleRate());
    }
}

// Asked for later, the clips are there by name but not made until asked; a clip put in before
// then keeps its own samples, and the rest end up as the constructor would have made them.
TEST_F(ClipLibraryTest, ClipsBuiltWhenAskedWaitForTheAsking) {
    ClipLibrary later(ClipBuild::WhenAsked);
    ASSERT_EQ(later.all().size(), library->all().size());
    for (const auto& clip : later.all()) EXPECT_FALSE(clip->ready()) << clip->name();
    later.add(AudioClip(std::string(clips::Shoot), {0.25f, -0.25f}, synth::kRate));
    later.buildInBackground();
    later.buildInBackground();  // a second ask starts nothing more
    for (const auto& clip : library->all()) {
        SCOPED_TRACE(clip->name());
        const std::vector<float> made = later.find(clip->name())->samples();  // waits for it
        if (clip->name() == clips::Shoot)
            EXPECT_EQ(made.size(), 2u);
        else
            EXPECT_EQ(made, clip->samples());
    }
}

TEST_F(ClipLibraryTest, UnknownNameLogsAnErrorAndReadsAsNull) {
    testing::LogCounter logs;
    EXPECT_EQ(library->find("NoSuchClip"), nullptr);
    EXPECT_EQ(logs.errors, 1);
    EXPECT_EQ(library->tryFind("NoSuchClip"), nullptr);
    EXPECT_EQ(logs.errors, 1);
}

TEST_F(ClipLibraryTest, AddReplacesAClipOfTheSameName) {
    ClipLibrary own;
    const size_t before = own.all().size();
    const AudioClip* clip = own.add(testing::sineClip(0.1f));
    EXPECT_EQ(own.all().size(), before + 1);
    const AudioClip* again = own.add(testing::sineClip(0.2f));
    EXPECT_EQ(clip, again);
    EXPECT_EQ(own.all().size(), before + 1);
    EXPECT_NEAR(own.find("test-sine")->lengthSeconds(), 0.2f, 1e-3f);
}

TEST(AudioClipTest, WavImageHoldsTheSamplesAsSixteenBitPcm) {
    const AudioClip clip("c", {0.0f, 0.5f, -1.0f, 2.0f}, 22050);
    const std::vector<uint8_t> wav = clip.toWav();
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    const auto at = [&](size_t i) { return int16_t(wav[i] | (wav[i + 1] << 8)); };
    EXPECT_EQ(at(24) & 0xffff, 22050);  // low half of the rate
    EXPECT_EQ(at(44), 0);
    EXPECT_EQ(at(46), 16384);
    EXPECT_EQ(at(48), -32767);
    EXPECT_EQ(at(50), 32767);  // out-of-range samples are clamped, not wrapped
    EXPECT_NEAR(clip.lengthSeconds(), 4.0f / 22050, 1e-7f);
}

}  // namespace
}  // namespace engine
