#include "engine/render/image.h"

#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace engine::render {

glm::ivec4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(0);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool writePng(const Image& image, const std::string& path) {
    FAIL_IF(image.empty(), "writePng: empty image", false);
    int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    FAIL_IF(ok == 0, fmt::format("writePng: cannot write {}", path), false);
    return true;
}

}  // namespace engine::render
