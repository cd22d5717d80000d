// A store file that cannot be read is moved aside, logged, and replaced by an empty store that
// works; the game never crashes on it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

#include "engine/storage/preferences.h"
#include "engine/storage/store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Breaks a store file in one of several ways, opens it through Preferences::open and checks that
// the broken bytes end up beside it under a ".damaged-" name while a fresh store takes the path.
// Each entry of the damage table is a function that writes the file; the parameterised test runs
// once per entry in a new scratch folder. That test opens the path twice: the first open must move
// the file and log, the second must find the value saved in between and log nothing. The plain
// tests at the end cover damage that happens twice and a file of zero length.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, not from the test that called it.
    // sqlite3_open creates the file when it is missing, which the damages built from SQL alone
    // rely on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each char keeps
// the low 8 bits of one 32-bit draw.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

/// A real store of several pages, folded into one file.
void writeGoodStore(const fs::path& file) {
    Preferences prefs = Preferences::open(file).value();
    // 300 values of 200 characters are 60000 bytes of text, so the file is long enough for the
    // damages that halve it or overwrite the bytes from 4096 to 8191.
    for (int i = 0; i < 300; ++i) prefs.setString("key" + std::to_string(i), std::string(200, 'v'));
    // Closing commits the 300 pending values, so they are in the file before a damage touches it.
    prefs.close();
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

const DamageCase kDamages[] = {
    {"RandomBytes", [](const fs::path& f) { test::writeFile(f, randomBytes(8192, 1)); }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& f) {
         // The length is given because the 16th byte of the header is a NUL, where a plain C
         // string would end. 16 + 8176 makes 8192 bytes, the same size as the case above.
         test::writeFile(f, std::string("SQLite format 3\0", 16) + randomBytes(8176, 2));
     }},
    {"TruncatedToHalf",
     [](const fs::path& f) {
         writeGoodStore(f);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const fs::path& f) {
         writeGoodStore(f);
         // A SQLite header is 100 bytes long, so 60 cuts through it.
         fs::resize_file(f, 60);
     }},
    {"ScribbledPages",
     [](const fs::path& f) {
         writeGoodStore(f);
         std::string bytes = test::readFile(f);
         std::string noise = randomBytes(4096, 3);
         // The noise replaces as many bytes as it brings, so the file keeps its length and its
         // first 4096 bytes, header included.
         bytes.replace(4096, noise.size(), noise);  // page 2 onward, the table's pages
         test::writeFile(f, bytes);
     }},
    {"OtherTables", [](const fs::path& f) { runSql(f, "CREATE TABLE scores (x);"); }},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); PRAGMA user_version = 1;");
     }},
    {"NewerSchemaVersion",
     [](const fs::path& f) {
         runSql(f,
                "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
                "PRAGMA user_version = 2;");
     }},
    {"RowThatIsNotOurs",
     [](const fs::path& f) {
         // The value column has no declared type, so SQLite keeps 'many' as text while the row's
         // type column says int.
         runSql(f,
                "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
                "INSERT INTO prefs VALUES ('coins', 'int', 'many');"
                "PRAGMA user_version = 1;");
     }},
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
protected:
    test::ScratchDir dir_;
    // Built from dir_, so it must stay declared after it.
    fs::path file_ = dir_ / "prefs.db";
};

TEST_P(DamagedStoreTest, IsMovedAsideLoggedAndReplacedByAWorkingStore) {
    GetParam().damage(file_);
    // Read before the open, which moves the file away.
    std::string before = test::readFile(file_);
    fs::path aside = file_.string() + ".damaged-1";
    {
        test::ErrorRecorder errors;
        Preferences prefs = Preferences::open(file_).value();
        EXPECT_TRUE(errors.any(file_.string())) << "the error names the file";
        EXPECT_TRUE(errors.any(aside.string())) << "and says where it went";
        // key0 comes from the good store and coins from the foreign row: nothing of the damaged
        // file may show through.
        EXPECT_FALSE(prefs.hasKey("key0"));
        EXPECT_FALSE(prefs.hasKey("coins"));
        prefs.setInt("coins", 25);
        EXPECT_TRUE(prefs.commitIfDirty());
    }
    ASSERT_TRUE(fs::exists(aside));
    if (!before.empty()) {
        EXPECT_TRUE(test::readFile(aside) == before) << "kept as it was found";
    }

    // A new recorder, so that the errors of the first open do not count against the second.
    test::ErrorRecorder errors;
    Preferences again = Preferences::open(file_).value();
    EXPECT_EQ(again.getInt("coins"), 25) << "the new store persists";
    EXPECT_TRUE(errors.errors.empty()) << ::testing::PrintToString(errors.errors);
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStore, EachDamageKeepsItsOwnCopy) {
    test::ScratchDir dir;
    fs::path file = dir / "prefs.db";
    test::writeFile(file, "first");
    Preferences::open(file)->close();
    // Overwrites the new store that the first open left at the path, so the next open meets damage
    // again and must pick the next free number.
    test::writeFile(file, "second");
    Preferences::open(file)->close();

    EXPECT_EQ(test::readFile(file.string() + ".damaged-1"), "first");
    EXPECT_EQ(test::readFile(file.string() + ".damaged-2"), "second");
}

TEST(DamagedStore, AnEmptyFileIsANewStoreNotADamagedOne) {
    test::ScratchDir dir;
    fs::path file = dir / "prefs.db";
    test::writeFile(file, "");
    test::ErrorRecorder errors;
    Preferences prefs = Preferences::open(file).value();
    prefs.setInt("a", 1);
    prefs.close();
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    EXPECT_EQ(Preferences::open(file)->getInt("a"), 1);
}

}  // namespace
}  // namespace engine
