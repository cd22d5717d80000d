#pragma once
// A short video read from an Ogg Theora file: its picture size and frame rate, and its frames one
// by one as RGBA pictures, from the first to the last and round again after a rewind. The whole
// file is read into memory when opened (our clips are a few hundred kilobytes at most).
//
// Only the first Theora stream of the file is read; other streams (sound) are skipped.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine::render {

class VideoClip {
public:
    /// Null (and a logged reason) when the file is missing or holds no readable Theora stream, or
    /// the decoder's libraries are missing.
    static std::unique_ptr<VideoClip> open(const std::filesystem::path& file);
    /// The same from the file's bytes; `name` is what log lines call it.
    static std::unique_ptr<VideoClip> fromBytes(std::string bytes, std::string name);
    ~VideoClip();

    int width() const;   ///< pixels of the picture shown
    int height() const;  ///< pixels
    double framesPerSecond() const;
    /// Decodes the next frame into `out` (its size set to the picture's); false at the end of the
    /// clip or on a damaged packet (logged), and `out` is left as it was.
    bool nextFrame(Image& out);
    /// Frames decoded since the start or the last rewind.
    int framesRead() const;
    /// Back to the first frame.
    void rewind();
    const std::string& name() const;

    struct State;

private:
    explicit VideoClip(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

/// The decoder's libraries, opened with the first clip (and kept open), not linked.
struct VideoLibraries {
    std::string theora, ogg;
};
/// The device's own: the Debian sonames on the desktop, the packaged names on Android.
VideoLibraries defaultVideoLibraries();
/// The libraries the next clips open with, each pair opened once (a test names ones that are not
/// there to play a device without them). While one is missing or lacks a function, no clip opens.
void useVideoLibraries(VideoLibraries names);

/// A file name relative to the data folder (the mirror of assets/), or as it is when absolute.
std::filesystem::path dataFile(const std::filesystem::path& file);

}  // namespace engine::render
