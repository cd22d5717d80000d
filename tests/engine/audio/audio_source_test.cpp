/*
 * Checks that a sound source follows the life of its object through enabling, hiding, destroying
 * and cloning, and that clips can be looked up by name. The fixture's tests share one setup and
 * compare the source's own isPlaying() with the engine's count of playing voices. The last two
 * tests build their own worlds, one whose clips are made in the background and one with no audio
 * service installed.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_test_util.h"
#include "engine/audio/audio_service.h"

namespace engine {
namespace {

// A world with sound on the dummy driver and one object carrying a source of a long clip.
class AudioSourceTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in order, and SDL reads this variable
    // when its audio starts.
    testing::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    World world;
    AudioService& audio = AudioService::install(world, testing::recipes::kAll);
    AudioClip clip = testing::sineClip(2.0f);

    AudioSource& addSource(Object& object, bool playOnEnable) {
        auto& source = object.addComponent<AudioSource>();
        source.clip = &clip;
        source.loop = true;
        source.playOnEnable = playOnEnable;
        return source;
    }
    // Counts voices across the whole engine, so it also shows a voice that its source no longer
    // reports.
    int playing() const { return audio.engine.playingCount(); }
};

TEST_F(AudioSourceTest, PlayOnEnableFollowsEnableAndHide) {
    Object& object = world.createObject("Music");
    // Hidden before the source is added, so playOnEnable is already set when the object first
    // becomes active.
    object.setActive(false);
    AudioSource& source = addSource(object, true);
    EXPECT_FALSE(source.isPlaying());

    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(playing(), 0);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
    Object& object = world.createObject("Button");
    AudioSource& source = addSource(object, false);
    source.setEnabled(false);
    source.play();
    source.playOneShot(&clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(playing(), 0);

    source.setEnabled(true);  // no playOnEnable: enabling alone stays quiet
    EXPECT_FALSE(source.isPlaying());
    source.play();
    source.playOneShot(&clip);
    EXPECT_TRUE(source.isPlaying());
    // One looping voice from play() and one from playOneShot(); the stop() below must end both.
    EXPECT_EQ(playing(), 2);
    source.stop();
    EXPECT_EQ(playing(), 0);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    Object& object = world.createObject("Coin");
    // The source loops, so its voice cannot run out by itself and a count of 0 must come from the
    // destruction.
    addSource(object, false).play();
    EXPECT_EQ(playing(), 1);
    world.destroy(object);
    world.frame(1.0f / 60);
    EXPECT_EQ(playing(), 0);
}

TEST_F(AudioSourceTest, CloneCopiesTheFieldsAndPlaysOnItsOwn) {
    Object& original = world.createObject("Music");
    AudioSource& source = addSource(original, true);  // active already: playOnEnable has passed
    source.volume = 0.4f;
    // Started by hand, while the clone below must start by itself from the playOnEnable it copied.
    source.play();
    Object& copy = world.clone(original);
    AudioSource* cloned = copy.getComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->clip, &clip);
    EXPECT_TRUE(cloned->loop);
    EXPECT_FLOAT_EQ(cloned->volume, 0.4f);
    EXPECT_TRUE(cloned->isPlaying());
    source.stop();
    EXPECT_TRUE(cloned->isPlaying());
    EXPECT_EQ(playing(), 1);
}

TEST_F(AudioSourceTest, ServiceFindsItsClipsByName) {
    EXPECT_NE(AudioService::clip(world, testing::recipes::Loop), nullptr);
    // Counts from here, so the one error expected belongs to the unknown name alone.
    testing::LogCounter logs;
    EXPECT_EQ(AudioService::clip(world, "Nope"), nullptr);
    EXPECT_EQ(logs.errors, 1);
    EXPECT_EQ(&AudioService::install(world), &audio);  // installing again keeps the first
}

// Built in the background, a clip may be played before it exists; the world's frames bring it in,
// and a one-shot then ends after its own length instead of waiting for ever.
TEST(AudioServiceInBackground, OneShotPlayedBeforeItsClipIsBuiltSoundsOnce) {
    testing::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    World world;
    AudioService& audio = AudioService::install(world, testing::recipes::kAll, {}, ClipBuild::InBackground);
    Object& object = world.createObject("Button");
    auto& source = object.addComponent<AudioSource>();
    source.playOneShot(AudioService::clip(world, testing::recipes::Blip));
    // The voice counts as playing from the call on, whether or not its samples exist yet.
    ASSERT_EQ(audio.engine.playingCount(), 1);
    const auto begin = std::chrono::steady_clock::now();
    // Blip lasts 0.05 s, so three seconds leave ample room for building it, and a voice that never
    // ends fails the test instead of hanging it. The sleep lets real time pass, since the step
    // given to frame() is fixed.
    while (audio.engine.playingCount() > 0 &&
           std::chrono::steady_clock::now() - begin < std::chrono::seconds(3)) {
        world.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(audio.engine.playingCount(), 0);
    const AudioClip* loop = AudioService::clip(world, testing::recipes::Loop);
    ASSERT_NE(loop, nullptr);
    EXPECT_GT(loop->lengthSeconds(), 8.0f);  // waits for the long clip, which is there in the end
}

TEST(AudioSourceWithoutService, StaysSilentAndHarmless) {
    World world;
    Object& object = world.createObject("Lonely");
    const AudioClip clip = testing::sineClip(0.1f);
    auto& source = object.addComponent<AudioSource>();
    source.clip = &clip;
    source.play();
    source.playOneShot(&clip);
    EXPECT_FALSE(source.isPlaying());
    // Subscribed after the play calls, so only the failed lookup is counted.
    testing::LogCounter logs;
    EXPECT_EQ(AudioService::clip(world, testing::recipes::Blip), nullptr);
    EXPECT_EQ(logs.errors, 1);
}

}  // namespace
}  // namespace engine
