// A shared offscreen window and renderer for tests that draw: opening a GL context costs tens of
// milliseconds, so one per test binary.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/gl/window.h"
#include "engine/render/renderer.h"

namespace engine::render::testing {

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no GL ES 3.0 context here";
    }
    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<Renderer> renderer;
    friend struct GlTestAccess;
};

struct GlTestAccess {
    static void close() {
        GlTest::renderer.reset();
        GlTest::window.reset();
    }
};

}  // namespace engine::render::testing
