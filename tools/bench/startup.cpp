// startup: from the start of the game's process to its first frame of the menu, headless. The
// game runs as a child, answering its script driver: the answer to `scene` comes once the first
// frame of the main scene has run.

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

extern char** environ;

namespace bench {
namespace {

/// Milliseconds until the game answers its first query, or a negative number on failure.
double oneStart(const std::filesystem::path& prefs) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string prefsArg = prefs.string();
    const char* argv[] = {ARDENTFALL_GAME,  "--headless", "--scene", "Ardentfall", "--prefs",
                          prefsArg.c_str(), "--script",   "-",       nullptr};
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, ARDENTFALL_GAME, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) return -1;
    const char script[] = "frames 1\nscene\nquit\n";  // answered once the first frame has run
    ssize_t written = write(toChild[1], script, sizeof script - 1);
    close(toChild[1]);
    char c = 0;
    double ms = -1;
    while (written > 0 && read(fromChild[0], &c, 1) == 1)
        if (c == '\n') {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
    close(fromChild[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

}  // namespace

void startup() {
    auto prefs = std::filesystem::temp_directory_path() / "ardentfall-bench-startup.db";
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
        double ms = oneStart(prefs);
        if (ms < 0) {
            std::printf("startup: failed (the game did not answer)\n");
            return;
        }
        runs.push_back(ms);
    }
    std::filesystem::remove(prefs);
    std::sort(runs.begin(), runs.end());
    std::printf("startup: %.0f ms (median of %zu; fastest %.0f ms)\n", runs[runs.size() / 2], runs.size(),
                runs.front());
}

}  // namespace bench
