#pragma once
// Writes RGBA pictures as an Ogg Theora file: one video stream, 4:2:0, at a fixed frame rate and
// quality. Every picture must have the size the writer was made with.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace trailers {

struct TheoraSettings {
    int width = 180, height = 320;  ///< pixels of the picture
    int framesPerSecond = 15;
    int quality = 30;  ///< 0 (smallest) to 63 (best)
    int keyframeEvery = 32;
};

class TheoraWriter {
public:
    /// Null (logged) when the file cannot be made or the encoder refuses the settings.
    static std::unique_ptr<TheoraWriter> create(const std::filesystem::path& file,
                                                const TheoraSettings& settings);
    ~TheoraWriter();

    /// False (logged) when the picture has another size or the file cannot be written.
    bool add(const engine::render::Image& picture);
    /// Ends the stream and closes the file; false when something could not be written.
    bool finish();
    int frames() const { return frames_; }

    struct State;

private:
    explicit TheoraWriter(std::unique_ptr<State> state);
    bool encode(const engine::render::Image& picture, bool last);
    std::unique_ptr<State> state_;
    std::unique_ptr<engine::render::Image> held_;  // the latest picture, encoded once the next comes
    int frames_ = 0;
    bool finished_ = false;
};

/// Halves a picture's width and height by averaging each 2 by 2 block.
engine::render::Image halve(const engine::render::Image& picture);

}  // namespace trailers
