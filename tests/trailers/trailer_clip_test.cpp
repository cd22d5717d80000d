// The trailers' video files: pictures written by our Theora writer come back from the engine's
// reader frame by frame, as many as went in and in their colours; the four shipped trailers are
// whole clips of the length the tool films; damaged files are refused; and the video player
// loops a clip in one sprite.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

}  // namespace
