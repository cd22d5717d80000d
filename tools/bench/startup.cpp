// startup: from the start of the game's process to its first frame of the menu, headless. The
// game runs as a child, answering its script driver: the answer to `scene` comes once the first
// frame of the main scene has run. Its floor, a bare window that draws one triangle
// (floor_window/), is spawned and timed the same way, in turns with the game; its peak resident
// set, read while it waits for the end of its input, is the memory floor.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.h"
#include "playtest/peak_memory.h"

extern char** environ;

namespace bench {
namespace {

struct Start {
    double ms = -1;    ///< until the first line of its answer; negative on failure
    long peakKiB = 0;  ///< its peak resident set; 0 when it had ended before it was read
};

/// Spawns `argv` with the game's script on its input and times it to its first answer.
Start oneStart(const std::vector<const char*>& argv) {
    int toChild[2], fromChild[2];
    // Close-on-exec: a child holding the write end of its own input would never see it end.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) return {};
    const char script[] = "frames 1\nscene\nquit\n";  // answered once the first frame has run
    ssize_t written = write(toChild[1], script, sizeof script - 1);
    char c = 0;
    double ms = -1;
    while (written > 0 && read(fromChild[0], &c, 1) == 1)
        if (c == '\n') {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
    // The bare window waits for the end of its input: its peak can be read before it goes. (The
    // game quits on its script's last line; its peak is the playtest's memory figure instead.)
    long peakKiB = ms < 0 ? 0 : playtest::peakResidentKiB(pid);
    close(toChild[1]);
    close(fromChild[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {ms, peakKiB};
}

std::vector<const char*> gameCommand(const std::string& prefs) {
    return {ARDENTFALL_GAME, "--headless", "--scene", "Ardentfall", "--prefs",
            prefs.c_str(),   "--script",   "-",       nullptr};
}

}  // namespace

void startup(Results& results) {
    auto prefs = std::filesystem::temp_directory_path() / "ardentfall-bench-startup.db";
    const std::string prefsArg = prefs.string();
    std::vector<double> game, floor;
    std::vector<long> floorPeaks;
    for (int i = 0; i < 7; ++i) {
        Start g = oneStart(gameCommand(prefsArg));
        Start f = oneStart({ARDENTFALL_FLOOR_WINDOW, nullptr});
        if (g.ms < 0) {
            std::printf("startup: failed (the game did not answer)\n");
            return;
        }
        game.push_back(g.ms);
        if (f.ms >= 0) floor.push_back(f.ms);
        if (f.peakKiB > 0) floorPeaks.push_back(f.peakKiB);
    }
    // The store's lock file stays beside a store for good; the starts have all ended here.
    std::filesystem::remove(prefs);
    std::filesystem::remove(prefsArg + ".lock");
    double fastest = *std::min_element(game.begin(), game.end());
    double ms = median(game);
    std::printf("startup: %.0f ms (median of %zu; fastest %.0f ms)\n", ms, game.size(), fastest);
    if (floor.empty()) {
        std::printf("startup floor: failed (the bare window did not answer)\n");
        return;
    }
    double floorMs = median(floor);
    std::printf("startup floor: %.0f ms (a bare window; median of %zu, in turns with the game)\n", floorMs,
                floor.size());
    printRatio("startup/floor", ms / floorMs, 1.5);
    if (floorPeaks.empty()) return;  // the memory figure then measures the floor on its own
    std::sort(floorPeaks.begin(), floorPeaks.end());
    results.floorPeakKiB = floorPeaks[floorPeaks.size() / 2];
}

long floorWindowPeakKiB() {
    Start f = oneStart({ARDENTFALL_FLOOR_WINDOW, nullptr});
    return f.ms < 0 ? 0 : f.peakKiB;
}

}  // namespace bench
