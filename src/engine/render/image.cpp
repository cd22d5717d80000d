/*
 * Looks up single pixels of an RGBA8 picture and saves the picture as a PNG in two stages,
 * encoding to a byte vector and then writing that to disk, either of which can fail.
 */
#include "engine/render/image.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine::render {

glm::ivec4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(0);
    // In a picture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The cast makes
    // the whole product size_t, so it cannot overflow int.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool writePng(const Image& image, const std::string& path) {
    FAIL_IF(image.empty(), "writePng: empty image", false);
    // Encoded in memory and written here, so that a short write (a full disk) is seen as failure.
    std::vector<uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    int encoded = stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                         image.width * 4);
    FAIL_IF(encoded == 0 || png.empty(), fmt::format("writePng: cannot encode {}", path), false);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FAIL_IF(!file, fmt::format("writePng: cannot open {}: {}", path, std::strerror(errno)), false);
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose stands left of && so that it runs even after a short fwrite. It flushes buffered
    // bytes, so a full disk may show up only here.
    written = std::fclose(file) == 0 && written;
    if (!written) {
        engine::log::error("writePng: cannot write {}: {}", path, std::strerror(errno));
        std::remove(path.c_str());  // no half picture left behind
    }
    return written;
}

}  // namespace engine::render
