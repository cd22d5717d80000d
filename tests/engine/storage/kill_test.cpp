// A writer killed at random moments never leaves half a transaction behind, and what was
// committed never goes back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/preferences.h"
#include "engine/storage/store_fixture.h"

namespace engine {
namespace {

/// Runs in the forked child, on its own connection: frame after frame, one transaction sets
/// three keys of three types to the same counter. Never returns; exits 3 if a commit fails.
[[noreturn]] void writeForever(const std::filesystem::path& file) {
    Preferences prefs = Preferences::open(file).value();
    for (std::int32_t n = prefs.getInt("a") + 1;; ++n) {
        prefs.setInt("a", n);
        prefs.setFloat("b", static_cast<float>(n));
        prefs.setString("c", std::to_string(n));
        if (!prefs.commitIfDirty()) _exit(3);
    }
}

TEST(KilledWriter, EveryCommittedTransactionIsWholeAndNothingGoesBack) {
    test::ScratchDir dir;
    const auto file = dir / "prefs.db";
    std::mt19937 random(20261229);
    // Up to 30 ms: the kill lands while the child forks, opens, or is deep in its commits.
    std::uniform_int_distribution<int> lifeMicros(0, 30000);
    std::int32_t last = 0;

    for (int round = 0; round < 200; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(file);

        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        Preferences prefs = Preferences::open(file).value();
        std::int32_t n = prefs.getInt("a");
        ASSERT_EQ(prefs.getFloat("b"), static_cast<float>(n)) << "round " << round;
        ASSERT_EQ(prefs.getString("c", "0"), std::to_string(n)) << "round " << round;
        ASSERT_GE(n, last) << "a committed value went back in round " << round;
        last = n;
    }
    EXPECT_GT(last, 20) << "the writer hardly ever committed: the kills tested little";
    for (const auto& name : dir.files()) {
        EXPECT_EQ(name.find("damaged"), std::string::npos) << "a kill damaged the store: " << name;
    }
}

}  // namespace
}  // namespace engine
