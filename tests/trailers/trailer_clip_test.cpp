// The trailers' video files: pictures written by our Theora writer come back from the engine's
// reader frame by frame, as many as went in and in their colours; the four shipped trailers are
// whole clips of the length the tool films; damaged files are refused; the video player loops a
// clip in one sprite; and the decoder's libraries, opened with the first clip, are found from any
// thread, while a device without them opens no clip and says which library it lacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/video_clip.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/video_player.h"
#include "support/scratch_dir.h"
#include "trailers/theora_writer.h"

namespace {

using engine::render::Image;
using engine::render::VideoClip;
using engine::render::VideoLibraries;

constexpr int kW = 64, kH = 96;

/// Frame `i`: the top half red, the bottom half blue, a white square stepping right by 2 px a frame.
Image testFrame(int i) {
    Image img{kW, kH, std::vector<uint8_t>(size_t(kW * kH * 4), 255)};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &img.rgba[size_t(y * kW + x) * 4];
            bool square = x >= 2 * i && x < 2 * i + 16 && y >= 40 && y < 56;
            if (square) continue;
            p[0] = y < kH / 2 ? 220 : 30;
            p[1] = 40;
            p[2] = y < kH / 2 ? 30 : 220;
        }
    return img;
}

/// A shipped trailer: 45 frames of 180 x 320.
std::filesystem::path shippedTrailer() { return engine::render::dataFile("trailers/orbdash.ogv"); }

/// Points clips at other decoder libraries while it lives, and keeps the error lines logged meanwhile.
class OtherLibraries {
public:
    explicit OtherLibraries(VideoLibraries names)
        : hook_(engine::log::subscribe([this](engine::log::Level level, std::string_view line) {
              std::lock_guard lock(mutex_);
              if (level == engine::log::Level::Error) errors_.emplace_back(line);
          })) {
        engine::render::useVideoLibraries(std::move(names));
    }
    ~OtherLibraries() {
        engine::render::useVideoLibraries(engine::render::defaultVideoLibraries());
        engine::log::unsubscribe(hook_);
    }
    std::vector<std::string> errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> errors_;
    int hook_;
};

void expectNear(glm::ivec4 got, glm::ivec3 want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST(TrailerClip, WrittenFramesComeBackOneByOneInTheirColours) {
    testsupport::ScratchDir dir;
    const auto file = dir.path() / "test.ogv";
    constexpr int kFrames = 20;
    {
        auto writer = trailers::TheoraWriter::create(
            file, {.width = kW, .height = kH, .framesPerSecond = 15, .quality = 48, .keyframeEvery = 8});
        ASSERT_TRUE(writer);
        for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(writer->add(testFrame(i)));
        EXPECT_FALSE(writer->add(Image{kW / 2, kH, std::vector<uint8_t>(size_t(kW / 2 * kH * 4))}))
            << "a picture of another size is refused";
        ASSERT_TRUE(writer->finish());
    }
    auto clip = VideoClip::open(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width(), kW);
    EXPECT_EQ(clip->height(), kH);
    EXPECT_DOUBLE_EQ(clip->framesPerSecond(), 15.0);
    Image frame;
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(clip->nextFrame(frame));
        ASSERT_EQ(frame.width, kW);
        ASSERT_EQ(frame.height, kH);
        expectNear(frame.pixel(kW - 4, 10), {220, 40, 30}, 24);
        expectNear(frame.pixel(kW - 4, kH - 10), {30, 40, 220}, 24);
        expectNear(frame.pixel(2 * i + 8, 48), {255, 255, 255}, 30);  // the square has moved with the frame
    }
    EXPECT_FALSE(clip->nextFrame(frame)) << "no frame past the last";
    EXPECT_EQ(clip->framesRead(), kFrames);
    clip->rewind();
    ASSERT_TRUE(clip->nextFrame(frame));
    expectNear(frame.pixel(8, 48), {255, 255, 255}, 30);  // the first frame again
}

TEST(TrailerClip, ShippedTrailersAreWholePortraitClipsOfThreeSeconds) {
    for (const char* name : {"orbdash.ogv", "tallyquest.ogv", "glimmerpath.ogv", "quorvel-keep.ogv"}) {
        SCOPED_TRACE(name);
        const auto file = engine::render::dataFile(std::filesystem::path("trailers") / name);
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_LT(std::filesystem::file_size(file), 300u * 1024u);
        auto clip = VideoClip::open(file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->width(), 180);
        EXPECT_EQ(clip->height(), 320);
        Image first, frame;
        ASSERT_TRUE(clip->nextFrame(first));
        int frames = 1;
        bool moves = false;
        while (clip->nextFrame(frame)) {
            ++frames;
            moves = moves || frame.rgba != first.rgba;
        }
        EXPECT_EQ(frames, 45);
        EXPECT_DOUBLE_EQ(double(frames) / clip->framesPerSecond(), 3.0);
        EXPECT_TRUE(moves) << "the picture never changes";
    }
}

TEST(TrailerClip, DamagedFilesAreRefused) {
    testsupport::ScratchDir dir;
    const auto file = dir.path() / "whole.ogv";
    {
        auto writer = trailers::TheoraWriter::create(file, {.width = kW, .height = kH});
        ASSERT_TRUE(writer);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(writer->add(testFrame(i)));
        ASSERT_TRUE(writer->finish());
    }
    std::ifstream in(file, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a video", "OggS is not enough to be a video file at all"},
        {"cut inside the headers", whole.substr(0, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(VideoClip::fromBytes(c.bytes, c.name));
    }
    EXPECT_FALSE(VideoClip::open(dir.path() / "missing.ogv"));
    // Cut after the headers: the frames that are whole still come, then the clip ends.
    auto cut = VideoClip::fromBytes(whole.substr(0, whole.size() - 40), "cut");
    ASSERT_TRUE(cut);
    Image frame;
    int frames = 0;
    while (cut->nextFrame(frame) && frames < 10) ++frames;
    EXPECT_LT(frames, 4);
}

TEST(TrailerClip, PlayerLoopsTheClipInOneSprite) {
    testsupport::ScratchDir dir;
    const auto file = dir.path() / "loop.ogv";
    {
        auto writer =
            trailers::TheoraWriter::create(file, {.width = kW, .height = kH, .framesPerSecond = 10});
        ASSERT_TRUE(writer);
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(writer->add(testFrame(i)));
        ASSERT_TRUE(writer->finish());
    }
    engine::World world;
    auto& ui = engine::ui::UiSystem::install(world, engine::ui::UiSettings{.draw = false});
    engine::Object& o = world.createObject("Trailer");
    auto& image = o.addComponent<engine::ui::Image>();
    auto& player = o.addComponent<engine::ui::VideoPlayer>();
    ASSERT_TRUE(player.setClip(file));
    EXPECT_EQ(image.sprite, player.sprite());
    EXPECT_EQ(image.shape, engine::ui::ShapeKind::Sprite);
    EXPECT_EQ(ui.spriteSize(player.sprite()), glm::vec2(kW, kH));
    // 2.5 s of a 1 s clip at 10 frames a second: 25 frames shown, round the loop twice.
    for (int f = 0; f < 150; ++f) world.frame(1.0f / 60.0f);
    EXPECT_NEAR(player.framesShown(), 26, 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(image.sprite, player.sprite()) << "one sprite for every frame";
    EXPECT_EQ(ui.spriteSize(player.sprite() + 1), std::nullopt) << "no sprite was added per frame";
    EXPECT_FALSE(player.setClip(dir.path() / "missing.ogv"));
    EXPECT_EQ(player.clip(), file) << "a clip that cannot be read leaves the one playing";
}

TEST(TrailerClip, WithoutTheDecoderLibrariesNoClipOpensAndTheErrorNamesTheLibrary) {
    const VideoLibraries device = engine::render::defaultVideoLibraries();
    struct Case {
        const char* name;
        VideoLibraries libraries;
        std::string named;  // the library the error has to name
    };
    const Case cases[] = {
        {"no Theora library",
         {"libardent-absent-theoradec.so.1", device.ogg},
         "libardent-absent-theoradec.so.1"},
        {"no Ogg library", {device.theora, "libardent-absent-ogg.so.0"}, "libardent-absent-ogg.so.0"},
        // A library that is there but is not the decoder: the first function it lacks is named.
        {"a library without the decoder's functions", {device.ogg, device.ogg}, device.ogg + " lacks th_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::ui::UiSystem::install(world, engine::ui::UiSettings{.draw = false});
        engine::Object& o = world.createObject("Trailer");
        auto& image = o.addComponent<engine::ui::Image>();
        auto& player = o.addComponent<engine::ui::VideoPlayer>();
        {
            OtherLibraries missing(c.libraries);
            EXPECT_FALSE(VideoClip::open(shippedTrailer()));
            EXPECT_FALSE(VideoClip::open(shippedTrailer())) << "the second clip is refused too";
            EXPECT_FALSE(player.setClip(shippedTrailer()));
            for (int f = 0; f < 10; ++f) world.frame(1.0f / 60.0f);
            EXPECT_FALSE(player.isPlaying());
            EXPECT_EQ(player.framesShown(), 0);
            EXPECT_EQ(image.sprite, 0u) << "the image is left as it was";
            const auto errors = missing.errors();
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find(c.named), std::string::npos) << errors.front();
            EXPECT_NE(errors.front().find("orbdash.ogv"), std::string::npos)
                << "and the clip: " << errors.front();
        }
        // With the device's own libraries back, the same player plays the clip.
        ASSERT_TRUE(player.setClip(shippedTrailer()));
        EXPECT_TRUE(player.isPlaying());
        EXPECT_NE(image.sprite, 0u);
    }
}

TEST(TrailerClip, ClipsOpenAndDecodeOnSeveralThreadsAtOnce) {
    std::ifstream in(shippedTrailer(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // Names this process has not opened yet (the development packages' names for the same
    // libraries), so the threads race for the first opening of the decoder.
    OtherLibraries fresh({"libtheoradec.so", "libogg.so"});
    constexpr int kThreads = 8;
    std::latch go(kThreads);
    std::vector<int> frames(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            go.arrive_and_wait();
            auto clip = VideoClip::fromBytes(bytes, "thread " + std::to_string(t));
            if (!clip) return;
            Image frame;
            frames[size_t(t)] = 0;
            while (clip->nextFrame(frame)) ++frames[size_t(t)];
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(frames, std::vector<int>(kThreads, 45));
    EXPECT_EQ(fresh.errors(), std::vector<std::string>{});
}

}  // namespace
