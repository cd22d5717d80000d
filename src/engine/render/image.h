// An RGBA8 picture in memory, top row first: what screenshots read back, what PNGs are written from.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;              // pixels
    int height = 0;             // pixels
    std::vector<uint8_t> rgba;  // width * height * 4, row 0 is the top of the picture

    bool empty() const { return rgba.empty(); }
    /// Pixel (x from the left, y from the top) as 0..255 RGBA; zero outside the picture.
    glm::ivec4 pixel(int x, int y) const;
};

/// Writes a PNG; false (and a log line) on failure.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine::render
