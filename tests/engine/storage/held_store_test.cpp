// What is at the store's path but cannot be ours, or is held by someone else, is never moved,
// shown as empty or overwritten.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/storage/preferences.h"
#include "engine/storage/store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Puts things that are not a usable store at the store's path, or has someone else hold the store,
// and checks what Preferences::open does. Something that is not a regular file must stay as it is,
// with preferences still working for the run. A store held by another process must be refused with
// an empty optional, and one locked for a moment must be waited for. The tests of a held store
// first write a value and close, so that a later read can tell the real store from an empty one.
struct NotAFileCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*make)(const fs::path& at);
};

const NotAFileCase kNotFiles[] = {
    {"Folder",
     [](const fs::path& at) {
         fs::create_directory(at);
         test::writeFile(at / "photo.jpg", "the player's own file");
     }},
    {"NamedPipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"LinkToADevice", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
};

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(NotAFileTest, IsLeftAloneAndTheRunKeepsPreferencesInMemory) {
    test::ScratchDir dir;
    fs::path file = dir / "prefs.db";
    GetParam().make(file);
    // symlink_status looks at the link itself. status would follow it to the device, and a link
    // replaced by something else could go unnoticed.
    fs::file_type before = fs::symlink_status(file).type();
    test::ErrorRecorder errors;
    {
        std::optional<Preferences> prefs = Preferences::open(file);
        ASSERT_TRUE(prefs) << "the game still runs";
        prefs->setInt("coins", 5);
        // The commit must report success although the path cannot take a store, so the game's
        // frame code needs no special case.
        EXPECT_TRUE(prefs->commitIfDirty());
        EXPECT_EQ(prefs->getInt("coins"), 5);
    }
    EXPECT_TRUE(errors.any(file.string())) << "says why";
    EXPECT_EQ(fs::symlink_status(file).type(), before) << "nothing was moved or replaced";
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    // Guards the target of the link as well: moving or replacing what the link points to would
    // break the machine's own device.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (fs::is_directory(file)) {
        EXPECT_EQ(test::readFile(file / "photo.jpg"), "the player's own file");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAFileTest, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

/// A second process of the game with the store open until it is killed; returns its pid once the
/// store is open.
pid_t otherCopyHolding(const fs::path& file) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        // Lives on the child's stack, and the loop below never leaves the block, so the store
        // stays open until the process dies.
        std::optional<Preferences> prefs = Preferences::open(file);
        char ok = prefs ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        // pause returns after a handled signal, hence the loop.
        for (;;) pause();
    }
    char answer = 0;
    // Blocks until the child has tried to open the store; without this wait the caller could open
    // it first.
    EXPECT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    close(ready[0]);
    close(ready[1]);
    // The caller must kill the child and wait for it, since it never ends by itself.
    return child;
}

TEST(HeldStore, ASecondCopyOfTheGameRefusesTheStoreTheFirstHolds) {
    test::ScratchDir dir;
    fs::path file = dir / "prefs.db";
    {
        Preferences seed = Preferences::open(file).value();
        // Committed and released when the block ends, before the fork, so the child can take the
        // store.
        seed.setInt("TotalCash", 13373724);
    }
    pid_t first = otherCopyHolding(file);
    {
        test::ErrorRecorder errors;
        EXPECT_FALSE(Preferences::open(file)) << "the second copy must not run on the first one's store";
        EXPECT_TRUE(errors.any("in use by another running copy")) << ::testing::PrintToString(errors.errors);
    }
    // SIGKILL runs no destructor, so only the system can release what the child held. The waitpid
    // makes sure the child is gone before the store is opened again.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);

    std::optional<Preferences> after = Preferences::open(file);
    ASSERT_TRUE(after) << "the lock ends with the process that held it";
    EXPECT_EQ(after->getInt("TotalCash"), 13373724);
}

TEST(HeldStore, AStoreLockedBrieflyAtStartIsWaitedForNotShownAsEmpty) {
    test::ScratchDir dir;
    fs::path file = dir / "prefs.db";
    {
        Preferences seed = Preferences::open(file).value();
        seed.setInt("TotalCash", 900);
    }
    // Another program holds a write lock on the file for half a second.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The thread uses the same connection while this one is inside Preferences::open, so nothing
    // here may touch it before the join.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::optional<Preferences> prefs = Preferences::open(file);
    // Joined before the close, because the thread still needs the connection for its COMMIT.
    release.join();
    sqlite3_close(other);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("TotalCash"), 900) << "the player's progress, not an empty store";
    prefs->setInt("TotalCash", 950);
    // A successful commit alone would not tell the file from memory, but the value of 900 read
    // above came from the file.
    EXPECT_TRUE(prefs->commitIfDirty()) << "and it is the file that keeps what is earned";
}

}  // namespace
}  // namespace engine
