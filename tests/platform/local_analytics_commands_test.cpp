// The script commands that steer the local analytics and remote configuration: each changes what
// the services then do, and bad arguments are answered, not taken.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/debug/script_driver.h"
#include "engine/core/world.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_remote_config.h"
#include "support/scratch_dir.h"

namespace {

using platform::local::LocalRemoteConfig;

struct Services {
    // Declared first because the log's initialiser below needs both folder and world, and so that
    // the folder is destroyed last, after the world whose services write into it.
    testsupport::ScratchDir dir;
    engine::World world;
    platform::local::AnalyticsLog* log = &platform::local::installLocalAnalytics(world, dir.path());
    LocalRemoteConfig* remote = nullptr;

    Services() {
        // The temporary stream closes at the end of this statement, so the file is whole before
        // the service is given its path. "ads" holds a string, "level" a number.
        std::ofstream(dir.path() / "shipped.json") << R"({"ads":"{}","level":2})";
        auto service = std::make_unique<LocalRemoteConfig>(world, dir.path() / "shipped.json",
                                                           dir.path() / LocalRemoteConfig::kFileName);
        // Taken before the move, which leaves the unique_ptr empty. The world's installed service
        // is the owner from then on; this pointer is for the tests to look through.
        remote = service.get();
        platform::RemoteConfig::install(world, std::move(service));
    }
    // Returns what the script printed, which is empty when every command was taken. Each call has
    // a driver of its own, so line numbers in errors start again at 1.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        engine::ScriptDriver driver(world, in, out, true);
        platform::local::addAnalyticsCommands(driver, world);
        while (!driver.finished()) driver.pump();
        return out.str();
    }
    /// One fetch and its activation; the status it ended with.
    platform::FetchStatus fetch() {
        // Both requests get a frame to be answered in. The activation is asked for whatever the
        // fetch came to, so a test can see that a failed or pending one changes no value.
        remote->fetch(0, [](const platform::FetchCompletion&) {});
        world.frame(1.0f / 60);
        remote->activate([](bool) {});
        world.frame(1.0f / 60);
        return remote->info().lastFetchStatus;
    }
    std::string active(const std::string& key) const {
        for (const auto& [name, value] : remote->allValues())
            if (name == key) return value.text;
        // A marker instead of an empty string, so that an absent key is not confused with an empty
        // value.
        return "<none>";
    }
};

TEST(LocalAnalyticsCommands, RemoteCommandsWriteTheFileAndScriptTheNextFetch) {
    Services s;
    EXPECT_EQ(
        s.run("remote set {\"level\": 7, \"new\": [1, 2]}\nremote next pending\nremote next throttled 30\n"),
        "");
    // The two "remote next" lines wait in order, one for each fetch: this one meets "pending", the
    // next "throttled".
    EXPECT_EQ(s.fetch(), platform::FetchStatus::Pending);
    // The file already says 7, but a fetch that is still pending brings nothing to activate, so
    // the shipped 2 stands.
    EXPECT_EQ(s.active("level"), "2");
    EXPECT_EQ(s.fetch(), platform::FetchStatus::Failure);
    EXPECT_EQ(s.remote->info().failureReason, platform::FetchFailureReason::Throttled);
    // The script asked for 30 s. This is wall-clock time, which the frames do not move, so testing
    // for more than 20 s leaves 10 s of slack for a slow run.
    EXPECT_GT(s.remote->info().throttledEndTime, std::chrono::system_clock::now() + std::chrono::seconds(20));
    EXPECT_EQ(s.fetch(), platform::FetchStatus::Failure);  // still held back
    // Counts requests, not successes: the pending, the throttled and the held-back fetch make 3.
    EXPECT_EQ(s.remote->fetches(), 3);
}

TEST(LocalAnalyticsCommands, AFetchLaysTheFileOverTheShippedValuesInTheirOrder) {
    Services s;
    EXPECT_EQ(s.run("remote set {\"level\": 7, \"new\": [1, 2]}\n"), "");
    EXPECT_EQ(s.fetch(), platform::FetchStatus::Success);
    std::vector<std::string> keys;
    for (const auto& [name, value] : s.remote->allValues()) keys.push_back(name);
    // A key known from the shipped file keeps its place when its value is replaced; a new key
    // comes after them.
    EXPECT_EQ(keys, (std::vector<std::string>{"ads", "level", "new"}));
    EXPECT_EQ(s.active("level"), "7");
    // The value is kept as compact JSON text, so the space typed after the comma is gone.
    EXPECT_EQ(s.active("new"), "[1,2]");
    EXPECT_EQ(s.run("remote clear\n"), "");
    // Clearing shows after the next fetch. That fetch starts again from the shipped values and not
    // from the active ones, so "level" falls back to 2 and "new" disappears.
    EXPECT_EQ(s.fetch(), platform::FetchStatus::Success);
    EXPECT_EQ(s.active("level"), "2");
    EXPECT_EQ(s.active("new"), "<none>");
}

TEST(LocalAnalyticsCommands, AnalyticsCommandsFailTheChecksAndRefuseEvents) {
    Services s;
    EXPECT_EQ(s.run("analytics deps fail\nanalytics refuse game on\nanalytics refuse cloud on\n"), "");
    auto* cloud = platform::CloudAnalytics::of(s.world);
    // Starts as the value the check must not give, so the test also fails if the callback is not
    // called. No frame runs in between: the answer comes inside the call.
    platform::DependencyStatus status = platform::DependencyStatus::Available;
    cloud->checkDependencies([&](platform::DependencyStatus st) { status = st; });
    EXPECT_NE(status, platform::DependencyStatus::Available);
    // These calls return an error, so true means refused and false means the event was taken.
    EXPECT_TRUE(cloud->logEvent("x", platform::EventParams::object()));
    auto* game = platform::GameAnalytics::of(s.world);
    game->initialize();
    EXPECT_TRUE(game->customEvent("y", platform::EventParams::object()));
    // Attribution was not named in any refuse command and must still take events, which shows that
    // refusing works per service.
    EXPECT_FALSE(platform::Attribution::of(s.world)->sendEvent("z", platform::EventParams::object()));
    EXPECT_EQ(s.run("analytics refuse cloud off\n"), "");
    EXPECT_FALSE(cloud->logEvent("a_name_far_longer_than_forty_characters_is_kept_whole", {}));
    // The file is read directly below, not through readJsonLines, so the lines still waiting for
    // the writing thread have to be settled first.
    platform::local::JsonlFile::settle();
    std::ifstream in(s.dir.path() / std::string(platform::local::analytics::FileName));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The refused events "x" and "y" leave no line. The long name is written uncut, and its empty
    // parameters still appear as an object.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"event":"z","params":{},"service":"attribution"})",
            R"({"event":"a_name_far_longer_than_forty_characters_is_kept_whole","params":{},"service":"cloud"})"}));
}

TEST(LocalAnalyticsCommands, BadArgumentsAreAnsweredAndChangeNothing) {
    Services s;
    // Seven bad lines in one script: each gets its own answer and none stops the ones after it. A
    // throttle without seconds and one of -3 get the same usage line.
    std::string out = s.run(
        "remote set [1]\nremote next sometimes\nremote next throttled\nremote next throttled -3\n"
        "analytics deps maybe\nanalytics refuse nobody on\nremote\n");
    EXPECT_EQ(
        out,
        "error: line 1: remote set takes one JSON object\n"
        "error: line 2: unknown outcome 'sometimes' (completed, cancelled, faulted, throttled, pending)\n"
        "error: line 3: usage: remote next throttled SECONDS\n"
        "error: line 4: usage: remote next throttled SECONDS\n"
        "error: line 5: usage: analytics deps ok|fail | analytics refuse SERVICE on|off\n"
        "error: line 6: unknown service 'nobody' (cloud, attribution, game)\n"
        "error: line 7: usage: remote next OUTCOME [SECONDS] | remote set JSON | remote clear\n");
    // An array is valid JSON but not an object, and it is turned down before any file is made.
    EXPECT_FALSE(std::filesystem::exists(s.dir.path() / LocalRemoteConfig::kFileName));
    // A plain success shows that none of the refused "remote next" lines left an outcome waiting
    // for this fetch.
    EXPECT_EQ(s.fetch(), platform::FetchStatus::Success);
}

}  // namespace
