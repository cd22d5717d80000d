// The whole game killed at random moments of a player's evening: boot, menu, upgrade purchases,
// runs, the complete panel and the bank, in a child process of the real game on one store, each
// killed with SIGKILL. After every kill the store is whole and nothing committed went back: the
// level counter never falls, cash plus what upgrades cost never falls (a purchase moves cash into
// an upgrade whole, or not at all), and a level counted since the last look has paid its reward.
// Every few kills a fresh game boots from the store to its menu.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWorkers = 6, kKillsEach = 17;  // 102 kills
constexpr int kBootCheckEvery = 4;

/// What the kill left in the store, read as a fresh process would, without writing.
struct Stored {
    bool whole = false;
    int level = 0, cash = 0, price = 0;
};

Stored readStore(const fs::path& file) {
    Stored out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 2000);
    auto text = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            value = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(s);
        return value;
    };
    out.whole = text("PRAGMA integrity_check") == "ok";
    auto number = [&](const char* key) {
        std::string v = text((std::string("SELECT value FROM prefs WHERE key = '") + key + "'").c_str());
        return v.empty() ? 0 : std::stoi(v);
    };
    out.level = number("CurrentLevel");
    out.cash = number("TotalCash");
    out.price = number("PlayerNumIncreasePrice");
    sqlite3_close(db);
    return out;
}

pid_t spawnQuiet(const std::vector<std::string>& args, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// A fresh game boots from the store to its menu and quits: empty, or what went wrong (the
/// driver's answer, the exit status and the end of the game's log).
std::string bootsToTheMenu(const fs::path& store) {
    fs::path script = store.parent_path() / "boot.script", log = store.parent_path() / "boot.log";
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return "no script";
    std::fputs("wait 8\nfind MainMenu\nquit\n", f);
    std::fclose(f);
    std::string command = std::string(ARDENTFALL_GAME) + " --headless --prefs '" + store.string() +
                          "' --script '" + script.string() + "' 2>'" + log.string() + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return "not started";
    char line[256] = {};
    std::string answers;
    while (std::fgets(line, sizeof line, out)) answers += line;
    int status = pclose(out);
    if (status == 0 && answers.rfind("MainMenu active", 0) == 0) return {};
    std::string all;
    if (FILE* l = std::fopen(log.c_str(), "r")) {
        while (std::fgets(line, sizeof line, l)) all += line;
        std::fclose(l);
    }
    return "answered '" + answers + "', exit " + std::to_string(status) + ", log ends:\n" +
           all.substr(all.size() > 1500 ? all.size() - 1500 : 0);
}

struct Worker {
    int kills = 0;
    std::vector<std::string> faults;
};

void killOver(int id, const fs::path& folder, Worker& worker) {
    std::mt19937 random(20270102u + unsigned(id));
    // The first seconds are the boot, the menu and the purchases; a level and its bank take tens
    // of seconds: short lives land in the first, long ones in the level end.
    std::uniform_int_distribution<int> shortLife(300, 8000), longLife(15000, 40000);
    std::bernoulli_distribution longOne(0.4);
    fs::path store = folder / "prefs.db";
    Stored last{true, 0, 0, 0};
    int firstPrice = -1;
    for (int round = 0; round < kKillsEach; ++round) {
        pid_t child = spawnQuiet({ARDENTFALL_PLAYTEST, "--child", "--evening", "--no-draw", "--data",
                                  folder.string(), "--seed", std::to_string(id * 1000 + round)},
                                 folder / "child.log");
        if (child < 0) {
            worker.faults.push_back("the game could not be started");
            return;
        }
        int life = longOne(random) ? longLife(random) : shortLife(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(life));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status))
            worker.faults.push_back("round " + std::to_string(round) + ": the game ended by itself");
        ++worker.kills;

        Stored now = readStore(store);
        std::string at = "worker " + std::to_string(id) + " round " + std::to_string(round) + ": ";
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find("damaged") != std::string::npos)
                worker.faults.push_back(at + "the store was moved aside");
        if (!fs::exists(store)) continue;  // killed before the store was first made
        if (!now.whole) worker.faults.push_back(at + "the integrity check failed");
        if (firstPrice < 0 && now.price > 0) firstPrice = now.price;
        auto wealth = [&](const Stored& s) {
            return int64_t(s.cash) + (s.price > 0 && firstPrice > 0 ? int64_t(s.price - firstPrice) : 0);
        };
        if (now.level < last.level) worker.faults.push_back(at + "the level counter went back");
        if (wealth(now) < wealth(last))
            worker.faults.push_back(at + "cash went back (or a purchase half-stored)");
        if (now.level > last.level && wealth(now) <= wealth(last))
            worker.faults.push_back(at + "a level was counted without its reward");
        last = now;
        if (round % kBootCheckEvery == kBootCheckEvery - 1) {
            std::string why = bootsToTheMenu(store);
            if (!why.empty()) worker.faults.push_back(at + "a fresh game did not boot to its menu: " + why);
        }
    }
}

TEST(WholeGameKill, NoKillDamagesTheStoreOrTakesBackWhatWasEarned) {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the game's GL driver leaks a few bytes at exit
    testsupport::ScratchDir dir;
    std::vector<Worker> workers(kWorkers);
    std::vector<std::thread> threads;
    for (int id = 0; id < kWorkers; ++id) {
        fs::path folder = dir / ("player" + std::to_string(id));
        fs::create_directories(folder);
        threads.emplace_back([id, folder, &workers] { killOver(id, folder, workers[size_t(id)]); });
    }
    for (std::thread& t : threads) t.join();
    int kills = 0, levels = 0;
    for (int id = 0; id < kWorkers; ++id) {
        kills += workers[size_t(id)].kills;
        for (const std::string& fault : workers[size_t(id)].faults) ADD_FAILURE() << fault;
        levels += readStore(dir / ("player" + std::to_string(id)) / "prefs.db").level;
    }
    EXPECT_GE(kills, 100);
    EXPECT_GT(levels, 0) << "no level was ever banked: the kills tested little";
    std::printf("%d kills, %d levels banked between them\n", kills, levels);
}

}  // namespace
