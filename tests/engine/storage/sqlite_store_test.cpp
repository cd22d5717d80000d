// What only the SQLite store does: its journal waits for checkpoint(), and a commit the disk
// refuses is logged and kept in memory until a later one succeeds.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/storage/preferences.h"
#include "engine/storage/store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(SqliteStore, TheJournalGrowsUntilACheckpointFoldsItIn) {
    test::ScratchDir dir;
    const fs::path file = dir / "prefs.db";
    const fs::path wal = file.string() + "-wal";
    Preferences prefs = Preferences::open(file).value();
    // SQLite's automatic checkpoint would fold the journal in at 1000 pages; each of these
    // commits adds at least one page of 4096 bytes (plus a 24-byte frame header).
    for (int i = 0; i < 1200; ++i) {
        prefs.setInt("frame", i);
        ASSERT_TRUE(prefs.commitIfDirty());
    }
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 1100u * (4096 + 24)) << "an automatic checkpoint ran";

    EXPECT_TRUE(prefs.checkpoint());
    EXPECT_EQ(fs::file_size(wal), 0u);
    // The main file says WAL in its header (bytes 18 and 19 are 2), so the mode holds.
    std::string header = test::readFile(file).substr(0, 20);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

/// Caps the size of every file this process writes, as a full disk would, while it lives.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST(SqliteStore, ACommitTheDiskRefusesIsKeptAndRetried) {
    test::ScratchDir dir;
    const fs::path file = dir / "prefs.db";
    Preferences prefs = Preferences::open(file).value();
    prefs.setInt("coins", 10);
    ASSERT_TRUE(prefs.checkpoint());

    const std::string big(2 << 20, 'x');  // far past the cap below
    {
        FileSizeCap cap(256 << 10);
        test::ErrorRecorder errors;
        prefs.setInt("coins", 90);
        prefs.setString("receipt", big);  // one purchase: both keys or neither
        EXPECT_FALSE(prefs.commitIfDirty());
        EXPECT_FALSE(errors.errors.empty()) << "the failure is logged";
        EXPECT_TRUE(prefs.isDirty());
        EXPECT_EQ(prefs.getInt("coins"), 90) << "memory keeps the new values";
    }
    {
        Preferences reader = Preferences::open(dir / "prefs.db").value();
        EXPECT_EQ(reader.getInt("coins"), 10) << "nothing of the refused purchase was stored";
        EXPECT_FALSE(reader.hasKey("receipt"));
    }
    EXPECT_TRUE(prefs.commitIfDirty()) << "room again: the next frame stores it whole";
    prefs.close();
    Preferences reopened = Preferences::open(file).value();
    EXPECT_EQ(reopened.getInt("coins"), 90);
    EXPECT_EQ(reopened.getString("receipt").size(), big.size());
}

TEST(SqliteStore, MissingFoldersAreCreated) {
    test::ScratchDir dir;
    const fs::path file = dir.path() / "save" / "slot" / "prefs.db";
    Preferences::open(file)->setInt("a", 1);
    EXPECT_EQ(Preferences::open(file)->getInt("a"), 1);
}

}  // namespace
}  // namespace engine
