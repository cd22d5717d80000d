// draw: a run-like frame against an empty one, at 540x960 on whatever GL the machine has.

#include <cstdio>

#include "bench.h"
#include "bench/bench_scene.h"
#include "engine/render/gl/window.h"
#include "engine/render/glyph/glyph_library.h"
#include "engine/render/renderer.h"

namespace bench {

void draw() {
    auto window = engine::render::Window::open({"Ardentfall bench", 540, 960, false, false});
    if (!window) {
        std::printf("draw: skipped (no GL context)\n");
        return;
    }
    auto renderer = engine::render::Renderer::create();
    auto glyphs = engine::render::GlyphLibrary::load();
    if (!renderer) {
        std::printf("draw: skipped (the renderer could not start)\n");
        return;
    }
    auto result = benchmarkDraw(*window, *renderer, glyphs.get(), 120);
    std::printf("%s\n", result.line().c_str());
}

}  // namespace bench
