// The value rules of engine::Preferences, run against both backends so they cannot drift apart.

#include "engine/storage/preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/storage/store_fixture.h"

namespace engine {
namespace {

// Checks how Preferences stores, reads, deletes and commits values. The parameterised tests run
// once on a memory map and once on a SQLite file; they set values, close and reopen the store, and
// read back what reached the backend. The plain tests after them use the memory backend alone,
// because they count its commits or make it refuse them. The last one drives commits through a
// World's frames instead of calling commitIfDirty itself.
enum class Backend { Memory, Sqlite };

class PreferencesTest : public ::testing::TestWithParam<Backend> {
protected:
    // Each call on the memory side wraps the same shared map in a new backend, so values outlive
    // the Preferences that wrote them just as the file does on the SQLite side.
    Preferences open() {
        if (GetParam() == Backend::Memory) {
            return Preferences(std::make_unique<MemoryPreferenceBackend>(stored_));
        }
        return Preferences::open(dir_ / "prefs.db").value();
    }
    /// Closes the store and opens it again from what reached the backend.
    void reopen(Preferences& prefs) {
        // The close must come first. It commits what is pending, and the assignment below runs
        // open() before it replaces the old object, so without it two stores would be open on one
        // path.
        prefs.close();
        prefs = open();
    }

    test::ScratchDir dir_;
    std::shared_ptr<PreferenceMap> stored_ = std::make_shared<PreferenceMap>();
};

TEST_P(PreferencesTest, EveryTypeRoundTripsAcrossReopen) {
    Preferences prefs = open();
    prefs.setInt("coins", 1234);
    prefs.setInt("min", std::numeric_limits<std::int32_t>::min());
    prefs.setInt("max", std::numeric_limits<std::int32_t>::max());
    prefs.setFloat("volume", 0.1f);
    prefs.setString("name", "Ardent");
    prefs.setString("blank", "");
    ASSERT_TRUE(prefs.commitIfDirty());
    EXPECT_FALSE(prefs.isDirty());
    reopen(prefs);

    EXPECT_EQ(prefs.getInt("coins"), 1234);
    EXPECT_EQ(prefs.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.getFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.getString("name"), "Ardent");
    // An empty text is a stored value, not an absent one: the key exists and the fallback is not
    // used.
    EXPECT_TRUE(prefs.hasKey("blank"));
    EXPECT_EQ(prefs.getString("blank", "fallback"), "");
}

TEST_P(PreferencesTest, CloseStoresWhatIsStillPending) {
    {
        Preferences prefs = open();
        prefs.setInt("level", 7);
        EXPECT_TRUE(prefs.isDirty());
    }  // no commit: the destructor closes, and closing commits
    // The first object is gone by now, so the 7 can only come from the backend.
    Preferences prefs = open();
    EXPECT_EQ(prefs.getInt("level"), 7);
}

TEST_P(PreferencesTest, AbsentKeysReadAsDefaults) {
    Preferences prefs = open();
    EXPECT_FALSE(prefs.hasKey("nothing"));
    EXPECT_EQ(prefs.getInt("nothing"), 0);
    EXPECT_EQ(prefs.getInt("nothing", 5), 5);
    EXPECT_EQ(prefs.getFloat("nothing"), 0.0f);
    EXPECT_EQ(prefs.getFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.getString("nothing"), "");
    EXPECT_EQ(prefs.getString("nothing", "none"), "none");
    EXPECT_FALSE(prefs.isDirty()) << "reading must not write";
}

TEST_P(PreferencesTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    Preferences prefs = open();
    prefs.setInt("i", 3);
    prefs.setFloat("f", 3.0f);
    prefs.setString("s", "3");
    prefs.setInt("changes", 1);
    prefs.setString("changes", "now a text");  // replaces the int
    reopen(prefs);

    // No conversion takes place between types: the int 3 under "i" reads as the caller's default
    // of -1.0 when asked for as a float, and the text "3" is not parsed as a number.
    EXPECT_EQ(prefs.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("i", "d"), "d");
    EXPECT_EQ(prefs.getInt("f", -1), -1);
    EXPECT_EQ(prefs.getString("f", "d"), "d");
    EXPECT_EQ(prefs.getInt("s", -1), -1);
    EXPECT_EQ(prefs.getFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getInt("changes", -1), -1);
    EXPECT_EQ(prefs.getString("changes"), "now a text");
}

TEST_P(PreferencesTest, DeleteKeyRemovesOnlyThatKey) {
    Preferences prefs = open();
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.commitIfDirty();
    // This key is already committed, so the deletion itself has to reach the backend, while "c"
    // below never got there.
    prefs.deleteKey("a");
    EXPECT_FALSE(prefs.hasKey("a"));
    prefs.setInt("c", 3);
    prefs.deleteKey("c");  // set and deleted within one frame
    reopen(prefs);

    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_EQ(prefs.getInt("a", -1), -1);
    EXPECT_FALSE(prefs.hasKey("c"));
    EXPECT_EQ(prefs.getInt("b"), 2);
}

TEST_P(PreferencesTest, DeleteAllKeepsOnlyWhatIsSetAfterIt) {
    Preferences prefs = open();
    prefs.setInt("a", 1);
    prefs.setString("b", "two");
    prefs.commitIfDirty();
    prefs.setInt("pending", 9);  // never committed before the wipe
    prefs.deleteAll();
    prefs.setFloat("c", 3.5f);
    // Reads see the wipe at once, before any commit.
    EXPECT_FALSE(prefs.hasKey("a"));
    reopen(prefs);

    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_FALSE(prefs.hasKey("pending"));
    // Set after the wipe but stored by the same commit, so the backend must clear first and write
    // second.
    EXPECT_EQ(prefs.getFloat("c"), 3.5f);

    // A wipe with nothing set after it must still count as a change, or the close would store
    // nothing and "c" would come back.
    prefs.deleteAll();
    reopen(prefs);
    EXPECT_FALSE(prefs.hasKey("c"));
}

TEST_P(PreferencesTest, FloatsComeBackBitForBit) {
    const float floats[] = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0x7fa00001u),  // NaN with a payload
    };
    Preferences prefs = open();
    for (size_t i = 0; i < std::size(floats); ++i) prefs.setFloat("f" + std::to_string(i), floats[i]);
    reopen(prefs);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default of 42 matches none of the floats in the table, so a value that was lost or
        // stored under another type shows up as a difference.
        float back = prefs.getFloat("f" + std::to_string(i), 42.0f);
        // Compared as bits because == cannot do it: NaN differs from itself, and -0.0 equals 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i;
    }
}

TEST_P(PreferencesTest, KeysAndTextsAreDataNeverSql) {
    // Quotes, spaces, an empty key, SQL fragments and text outside ASCII must all come back
    // unchanged. The key with a NUL is given its length, 3 + 1 + 6 = 10 bytes, since a C string
    // would stop after "nul" and equal the last key.
    const std::string keys[] = {
        "Image7",
        "it's",
        "say \"hi\"",
        "  spaced  out  ",
        "",
        "x'); DROP TABLE prefs; --",
        "a' OR '1'='1",
        "Ünïcödé 日本語 🎲",
        std::string("nul\0inside", 10),
        "nul",  // the part before the NUL above: must be a key of its own
    };
    Preferences prefs = open();
    // An ordinary row that would vanish if one of the keys ran as SQL and dropped the table.
    prefs.setInt("witness", 1);
    for (size_t i = 0; i < std::size(keys); ++i) {
        // The value holds both key and index, for example "it's=1", so two keys that fell together
        // or swapped places are noticed.
        prefs.setString(keys[i], keys[i] + "=" + std::to_string(i));
    }
    reopen(prefs);
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(prefs.getString(keys[i], "absent"), keys[i] + "=" + std::to_string(i)) << "key #" << i;
    }
    EXPECT_EQ(prefs.getInt("witness"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferencesTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST(PreferencesCommits, CleanFramesAndRepeatedValuesWriteNothing) {
    auto backend = std::make_unique<MemoryPreferenceBackend>();
    // Taken before the move. The backend stays at the same heap address when its pointer passes to
    // prefs, so the reference holds as long as prefs lives.
    MemoryPreferenceBackend& memory = *backend;
    Preferences prefs(std::move(backend));

    // With nothing changed the call succeeds without reaching the backend, which is why the count
    // is still 0.
    EXPECT_TRUE(prefs.commitIfDirty());
    EXPECT_EQ(memory.commitCount, 0);
    prefs.setInt("score", 10);
    prefs.setInt("best", 10);
    prefs.commitIfDirty();
    EXPECT_EQ(memory.commitCount, 1) << "one frame's changes are one commit";
    // The same 10 again is no change; the commit that follows is caused by the NaN, which is new.
    prefs.setInt("score", 10);
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.commitIfDirty();
    // NaN never equals itself, so a plain comparison of old and new would see a change here and
    // bring the count to 3.
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.commitIfDirty();
    EXPECT_EQ(memory.commitCount, 2) << "rewriting a value, even NaN, changes nothing";
}

TEST(PreferencesCommits, AFailedCommitKeepsValuesAndIsRetriedWhole) {
    auto backend = std::make_unique<MemoryPreferenceBackend>();
    MemoryPreferenceBackend& memory = *backend;
    Preferences prefs(std::move(backend));
    test::ErrorRecorder errors;

    memory.refuseCommits = true;
    prefs.setInt("gems", 5);
    prefs.setString("skin", "gold");
    EXPECT_FALSE(prefs.commitIfDirty());
    // Changed between two failures, so the retry has to carry the newest value and not the batch
    // that was refused first.
    prefs.setInt("gems", 4);
    EXPECT_FALSE(prefs.commitIfDirty());
    EXPECT_EQ(errors.errors.size(), 1u) << "a streak of failures logs once, not every frame";
    EXPECT_TRUE(prefs.isDirty());
    EXPECT_EQ(prefs.getInt("gems"), 4);
    // A refused commit leaves nothing behind, not even one of its two keys.
    EXPECT_TRUE(memory.stored()->empty());

    memory.refuseCommits = false;
    EXPECT_TRUE(prefs.commitIfDirty());
    // Both keys arrive: skin from before the first failure, and gems with 4, which replaced the 5
    // that was never stored.
    EXPECT_EQ(memory.stored()->size(), 2u);
    EXPECT_EQ(std::get<std::int32_t>(memory.stored()->at("gems")), 4);
    EXPECT_EQ(std::get<std::string>(memory.stored()->at("skin")), "gold");
}

TEST(PreferencesCommits, EveryFrameThatChangedAValueCommitsItWhetherTheWorldMovesOrStands) {
    World world;
    auto backend = std::make_unique<MemoryPreferenceBackend>();
    MemoryPreferenceBackend& memory = *backend;
    // The service in the world takes over the Preferences, so the test keeps a reference to the
    // installed object; the hook must change that one for the frame to commit it.
    Preferences& prefs = PreferencesService::install(world, Preferences(std::move(backend))).prefs;
    // The hook stores 100 in the moving pass and 101 in the halted one. With the same number
    // twice, the second pass would change nothing and commit nothing.
    for (bool halted : {false, true}) {
        SCOPED_TRACE(halted ? "halted (a full-screen advert)" : "moving");
        world.setHalted(halted);
        // Counted anew in each pass, so the check below sees the commits of this one frame only.
        int commits = memory.commitCount;
        // A hook of the halted frame, as a reward paid when an advert closes, changes a value.
        int hook = world.addHook(halted ? Phase::Halted : Phase::Animate,
                                 [&] { prefs.setInt("coins", 100 + halted); });
        // The test makes no commit call of its own: the frame must run the hook first and commit
        // afterwards, once, or the new value would miss this frame's commit.
        world.frame(1.0f / 60.0f);
        // Removed so that each pass runs with its own hook only.
        world.removeHook(hook);
        EXPECT_EQ(memory.commitCount, commits + 1);
        EXPECT_EQ(std::get<std::int32_t>(memory.stored()->at("coins")), 100 + halted);
    }
}

}  // namespace
}  // namespace engine
