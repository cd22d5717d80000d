// The game's sounds: every name has its clip, of a sensible length and level, without clicks.
#include "content/sound/clip_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sound/clip_names.h"

namespace content {
namespace {

using engine::AudioClip;
using engine::ClipBuild;
using engine::ClipLibrary;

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

class GameClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = new ClipLibrary(clipRecipes()); }
    static void TearDownTestSuite() { delete library; }
    static ClipLibrary* library;
};
ClipLibrary* GameClips::library = nullptr;

TEST_F(GameClips, EveryNamedClipIsAudibleInItsLengthAndNeverClips) {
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
TEST_F(GameClips, OneShotsStartAndEndAtSilence) {
    for (const ClipCase& c : kClips) {
        if (c.name == clips::GameMusic) continue;
        SCOPED_TRACE(std::string(c.name));
        auto s = library->find(c.name)->samples();
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

TEST_F(GameClips, MusicLoopJoinsWithoutAClick) {
    auto s = library->find(clips::GameMusic)->samples();
    ASSERT_GT(s.size(), 1000u);
    // The jump from the last sample to the first must look like any other step of the tune.
    float typicalStep = 0.0f;
    for (size_t i = 1; i < 2000; ++i) typicalStep = std::max(typicalStep, std::fabs(s[i] - s[i - 1]));
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LT(seam, 0.02f);
    EXPECT_LE(seam, typicalStep * 1.5f);
}

// The game builds its clips on the workers, all at once: a recipe that shared state with another
// would come out different from the one made alone.
TEST_F(GameClips, MadeInTheBackgroundTheyAreTheSame) {
    const ClipLibrary background(clipRecipes(), ClipBuild::InBackground);
    ASSERT_EQ(background.all().size(), library->all().size());
    for (const auto& clip : library->all()) {
        SCOPED_TRACE(clip->name());
        const AudioClip* late = background.tryFind(clip->name());
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(late->samples(), clip->samples());  // waits for the late one
    }
}

}  // namespace
}  // namespace content
