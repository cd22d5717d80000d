// The shipped game started again and again on one device: the first start compiles its programs and
// keeps them, a later start takes them back as they are (no file is written again) and draws the
// home screen with them, and a kept file that was damaged is compiled and written whole again.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr float kHomeSeconds = 1.0f;

// Each kept program's file, by name, with the inode it has: a file written again is a new inode.
std::map<std::string, ino_t> keptFiles(const fs::path& folder) {
    std::map<std::string, ino_t> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0) files[entry.path().filename().string()] = st.st_ino;
    }
    return files;
}

class ProgramCacheStarts : public ::testing::Test {
protected:
    fs::path programs() const { return dir / "programs"; }

    // Starts the game on a store of its own, shows its home screen for a moment and quits. Returns
    // how many colours the last frame shows: a program that did not work leaves the clear colour.
    size_t startOnce(const std::string& store) {
        playtest::SessionSettings s;
        s.dataFolder = dir / store;
        fs::create_directories(s.dataFolder);
        s.programCache = programs();
        s.boot = false;  // straight to the home screen, the world drawn under it
        auto runtime = playtest::startLevel(s);
        if (!runtime) return 0;
        float shown = 0;
        playtest::stepUntil(
            *runtime, [&] { return (shown += 1 / 60.0f) >= kHomeSeconds; }, 2 * kHomeSeconds);
        engine::render::Image frame = runtime->drawing().renderer().readWindow();
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
            colours.insert(uint32_t(frame.rgba[i]) << 16 | uint32_t(frame.rgba[i + 1]) << 8 |
                           frame.rgba[i + 2]);
        return colours.size();
    }

    testsupport::ScratchDir dir;
};

TEST_F(ProgramCacheStarts, ALaterStartDrawsWithTheKeptProgramsAndADamagedOneIsKeptAgain) {
    EXPECT_GT(startOnce("first"), 100u);
    const std::map<std::string, ino_t> kept = keptFiles(programs());
    if (kept.empty()) GTEST_SKIP() << "this driver gives out no program binaries";
    EXPECT_EQ(kept.size(), 2u);  // the world's program and the interface's

    EXPECT_GT(startOnce("second"), 100u);
    EXPECT_EQ(keptFiles(programs()), kept);  // taken back, none compiled and written again

    const fs::path damaged = programs() / kept.begin()->first;
    const uintmax_t size = fs::file_size(damaged);
    fs::resize_file(damaged, size / 2);
    EXPECT_GT(startOnce("third"), 100u);
    EXPECT_EQ(fs::file_size(damaged), size);
    std::map<std::string, ino_t> after = keptFiles(programs());
    EXPECT_NE(after[kept.begin()->first], kept.begin()->second);
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(std::next(after.begin())->second, std::next(kept.begin())->second);  // the other, untouched
}

}  // namespace
