// Programs build from good sources, and a fault at any step comes back as a value that names it.
#include "engine/render/gl/gl_program.h"

#include <GLES3/gl3.h>

#include "engine/render/gl_fixture.h"

namespace engine::render::testing {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
out vec4 vColor;
void main() { gl_Position = vec4(aPos, 1.0); vColor = vec4(1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";
// Reads an input that the vertex stage never writes: each stage compiles, the pair cannot link.
constexpr const char* kUnmatchedFragment = R"(#version 300 es
precision mediump float;
in vec4 vMissing;
out vec4 oColor;
void main() { oColor = vMissing; }
)";
constexpr const char* kBroken = "#version 300 es\nvoid main() { this is not glsl; }\n";

using GlProgramTest = GlTest;

TEST_F(GlProgramTest, BuildsOrSaysWhichStepFailed) {
    struct Case {
        const char* name;
        const char *vertex, *fragment;
        const char* failedStep;  // null: it links
    };
    const Case cases[] = {
        {"good", kVertex, kFragment, nullptr},
        {"broken vertex", kBroken, kFragment, "vertex shader did not compile"},
        {"broken fragment", kVertex, kBroken, "fragment shader did not compile"},
        {"unmatched stages", kVertex, kUnmatchedFragment, "program did not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlProgram built = buildGlProgram(c.vertex, c.fragment);
        EXPECT_EQ(bool(built), c.failedStep == nullptr);
        if (c.failedStep) {
            EXPECT_EQ(built.id, 0u);
            EXPECT_NE(built.error.find(c.failedStep), std::string::npos) << built.error;
        } else {
            EXPECT_TRUE(built.error.empty()) << built.error;
            EXPECT_TRUE(glIsProgram(built.id));
            glDeleteProgram(built.id);
        }
    }
}

}  // namespace
}  // namespace engine::render::testing
