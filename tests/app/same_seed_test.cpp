// Same seed, same script, same run: the game started twice headless with one seed and one script
// of taps and drags (boot, menu, an upgrade, a run steered left and right) leaves the same
// analytics, the same advert log, the same stored preferences and the same picture.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript =
    "wait 6\n"
    "press BaseNum_Btn\n"  // the number upgrade on the home screen
    "wait 1\n"
    "tap 540 1500\n"  // free screen: the run starts
    "wait 2\n"
    "drag 540 700 300 700 0.6\n"
    "wait 2\n"
    "drag 300 700 800 700 0.8\n"
    "wait 3\n"
    "screenshot {}/shot.png\n"
    "quit\n";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> storedRows(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type || ' ' || value FROM prefs", -1, &s, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

/// Plays the script once in a fresh folder; false when the game did not run it to its end.
bool playOnce(const fs::path& folder, uint64_t seed) {
    fs::create_directories(folder);
    std::string script = kScript;
    script.replace(script.find("{}"), 2, folder.string());
    { std::ofstream(folder / "run.script") << script; }
    std::string command = std::string(ARDENTFALL_GAME) + " --headless --seed " + std::to_string(seed) +
                          " --prefs '" + (folder / "prefs.db").string() + "' --script '" +
                          (folder / "run.script").string() + "' >/dev/null 2>'" + (folder / "log").string() +
                          "'";
    return std::system(command.c_str()) == 0;
}

TEST(SameSeed, TwoRunsOfOneScriptLeaveTheSameTraces) {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver leaks a few bytes at exit
    testsupport::ScratchDir dir;
    ASSERT_TRUE(playOnce(dir / "first", 42)) << readAll(dir / "first" / "log");
    ASSERT_TRUE(playOnce(dir / "second", 42)) << readAll(dir / "second" / "log");
    // The script reached the game: its press asked for the upgrade's advert, which paid.
    EXPECT_NE(readAll(dir / "first" / "analytics.jsonl").find("Rewarded_BaseNumberIncrease_Home_Closed"),
              std::string::npos);
    for (const char* file : {"analytics.jsonl", "adverts.jsonl"}) {
        std::string a = readAll(dir / "first" / file), b = readAll(dir / "second" / file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, b) << file << " differs";
    }
    auto first = storedRows(dir / "first" / "prefs.db");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, storedRows(dir / "second" / "prefs.db"));
    std::string shot = readAll(dir / "first" / "shot.png");
    EXPECT_FALSE(shot.empty());
    EXPECT_TRUE(shot == readAll(dir / "second" / "shot.png")) << "the pictures differ";
}

}  // namespace
