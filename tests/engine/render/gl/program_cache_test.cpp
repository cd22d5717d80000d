// A kept program comes back whole on the next build; a kept file that is damaged, or that the
// driver cannot take, is compiled anew and written over, and a folder that cannot be written only
// costs the compiling.
#include "engine/render/gl/program_cache.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/render/gl_fixture.h"
#include "support/scratch_dir.h"

namespace engine::render::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
void main() { gl_Position = vec4(aPos, 1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
out vec4 oColor;
void main() { oColor = uTint; }
)";
// Differs from kFragment only in the order of the channels, so stages, inputs and uniform match
// and only the source text tells the two programs apart.
constexpr const char* kOtherFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
out vec4 oColor;
void main() { oColor = uTint.bgra; }
)";

// Binary mode keeps the bytes exact for comparing and spoiling. A file that can't be opened reads
// as an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next build looks for it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The program linked and usable: its uniform is there to be set.
void expectUsable(const GlProgram& p) {
    // A failed ASSERT leaves only this helper, before the GL calls; the calling test runs on.
    ASSERT_TRUE(p) << p.error;
    GLint linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    // GL answers -1 for a uniform that is absent or optimised away; both fragment shaders use
    // uTint in their output, so it stays.
    EXPECT_GE(glGetUniformLocation(p.id, "uTint"), 0);
    // The program is deleted here, so pass each built one in once and don't use its id afterwards.
    glDeleteProgram(p.id);
}

class ProgramCacheTest : public GlTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the GL query below needs a current context.
        GlTest::SetUp();
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats <= 0) GTEST_SKIP() << "this driver gives out no program binaries";
    }
    testsupport::ScratchDir dir;
};

TEST_F(ProgramCacheTest, KeepsAProgramAndHandsItBackWhole) {
    ProgramCache cache(dir / "programs");
    GlProgram first = cache.build(kVertex, kFragment);
    EXPECT_FALSE(first.fromCache);
    expectUsable(first);
    const fs::path file = cache.fileFor(kVertex, kFragment);
    ASSERT_TRUE(fs::exists(file));
    const std::string kept = readAll(file);

    GlProgram again = cache.build(kVertex, kFragment);
    EXPECT_TRUE(again.fromCache);
    expectUsable(again);
    // A build served from the cache leaves the kept file's bytes as they were.
    EXPECT_EQ(readAll(file), kept);
    // Another source is another program, in a file of its own.
    GlProgram other = cache.build(kVertex, kOtherFragment);
    EXPECT_FALSE(other.fromCache);
    expectUsable(other);
    EXPECT_NE(cache.fileFor(kVertex, kOtherFragment), file);
    EXPECT_EQ(dir.files().size(), 1u);  // the one folder
    // One file for each of the two fragment shaders, and no leftover from writing them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "programs"), fs::directory_iterator()), 2);
}

TEST_F(ProgramCacheTest, ADamagedOrForeignFileIsCompiledAndWrittenOver) {
    // The cases below rely on this layout: the format is four bytes at 8 and the length four bytes
    // at 12. Cutting to 10 bytes therefore ends the file in the middle of the format.
    constexpr size_t kFormatAt = 8;  // after the file's magic
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"cut inside its header", [](std::string& b) { b.resize(10); }},
        {"a byte of the program changed", [](std::string& b) { b.back() ^= 0x5a; }},
        {"more bytes than it says", [](std::string& b) { b += "tail"; }},
        {"not a program", [](std::string& b) { b = "#version 300 es\nnot a program at all\n"; }},
        {"a length far past the end",
         [](std::string& b) {
             // Close to the top of 32 bits, so a check that adds an offset in 32-bit arithmetic
             // could wrap: 0xfffffff0 + 16 gives 0.
             const uint32_t huge = 0xfffffff0u;
             std::memcpy(b.data() + kFormatAt + 4, &huge, sizeof huge);
         }},
        {"a format this driver does not take",
         [](std::string& b) {
             const uint32_t other = 0x7eadbeefu;
             std::memcpy(b.data() + kFormatAt, &other, sizeof other);
         }},
    };
    ProgramCache cache(dir / "programs");
    expectUsable(cache.build(kVertex, kFragment));
    const fs::path file = cache.fileFor(kVertex, kFragment);
    const std::string good = readAll(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a new copy of the good bytes, so damage doesn't add up from case to
        // case.
        std::string spoilt = good;
        c.spoil(spoilt);
        writeAll(file, spoilt);
        GlProgram rebuilt = cache.build(kVertex, kFragment);
        EXPECT_FALSE(rebuilt.fromCache);
        expectUsable(rebuilt);
        // The first build has to refuse the spoilt file; this second one shows that it also
        // replaced it, since only a readable file can give fromCache.
        GlProgram next = cache.build(kVertex, kFragment);
        EXPECT_TRUE(next.fromCache);
        expectUsable(next);
    }
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCompiling) {
    // A plain file takes the folder's name, so the cache can neither create the folder nor put
    // files in it.
    writeAll(dir / "programs", "a file where the folder should be");
    ProgramCache cache(dir / "programs");
    // The second round shows that nothing was kept: it compiles again and still gives a usable
    // program.
    for (int i = 0; i < 2; ++i) {
        GlProgram built = cache.build(kVertex, kFragment);
        EXPECT_FALSE(built.fromCache);
        expectUsable(built);
    }
    EXPECT_EQ(dir.files(), std::vector<std::string>{"programs"});  // nothing half-written beside it

    // A cache made without a folder compiles as well.
    GlProgram uncached = ProgramCache().build(kVertex, kFragment);
    EXPECT_FALSE(uncached.fromCache);
    expectUsable(uncached);
}

}  // namespace
}  // namespace engine::render::testing
