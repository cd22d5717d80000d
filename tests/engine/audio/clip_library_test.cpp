#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/synth.h"

namespace engine {
namespace {

// A library of the tests' recipes, built in the constructor, shared by the suite.
class ClipLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = new ClipLibrary(testing::recipes::kAll); }
    static void TearDownTestSuite() { delete library; }
    static ClipLibrary* library;
};
ClipLibrary* ClipLibraryTest::library = nullptr;

TEST_F(ClipLibraryTest, HoldsTheClipOfEveryRecipeInTheirOrder) {
    ASSERT_EQ(library->all().size(), std::size(testing::recipes::kAll));
    for (size_t i = 0; i < std::size(testing::recipes::kAll); ++i) {
        const ClipRecipe& recipe = testing::recipes::kAll[i];
        SCOPED_TRACE(std::string(recipe.name));
        const AudioClip& clip = *library->all()[i];
        EXPECT_EQ(clip.name(), recipe.name);
        EXPECT_EQ(library->find(recipe.name), &clip);
        EXPECT_EQ(clip.sampleRate(), synth::kRate);
        // As the device hears the recipe's buffer: rounded once to 16 bits.
        EXPECT_EQ(clip.samples(), AudioClip("", recipe.make().samples, synth::kRate).samples());
    }
}

TEST(ClipLibraryWithoutRecipes, IsEmptyAndBuildsNothing) {
    for (ClipBuild build : {ClipBuild::Now, ClipBuild::InBackground, ClipBuild::WhenAsked}) {
        ClipLibrary empty({}, build);
        empty.buildInBackground();
        EXPECT_TRUE(empty.all().empty());
        EXPECT_EQ(empty.tryFind(testing::recipes::Blip), nullptr);
    }
}

// Built on worker threads, every clip is there at once under its name and ends up sample for
// sample the clip built in the constructor.
TEST_F(ClipLibraryTest, BackgroundBuildMakesTheSameClips) {
    const ClipLibrary background(testing::recipes::kAll, ClipBuild::InBackground);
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
    ClipLibrary later(testing::recipes::kAll, ClipBuild::WhenAsked);
    ASSERT_EQ(later.all().size(), library->all().size());
    for (const auto& clip : later.all()) EXPECT_FALSE(clip->ready()) << clip->name();
    later.add(AudioClip(std::string(testing::recipes::Hit), {0.25f, -0.25f}, synth::kRate));
    later.buildInBackground();
    later.buildInBackground();  // a second ask starts nothing more
    for (const auto& clip : library->all()) {
        SCOPED_TRACE(clip->name());
        const std::vector<float> made = later.find(clip->name())->samples();  // waits for it
        if (clip->name() == testing::recipes::Hit)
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
    ClipLibrary own(testing::recipes::kAll);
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
