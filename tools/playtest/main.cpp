// ardentfall-playtest: the bot plays every level of the game headless, then the endless track, each
// in a child process of its own (the same binary with `--level N` or `--endless`), as many at once
// as `--jobs`, and prints one line per level in level order, then `N passed, N failed`; the exit
// code is 1 when any level failed. A level passes when the run reached its finale and banked, with
// its end number and cash inside the level's band (bands.txt beside the levels, playtest/bands.h).
// The bot plays each level from several starts, its start tap a frame later each time (the game's
// fixed physics step meets the tap differently): every start must pass, and the line gives the
// spread of the figures over them. Each level is also played by the `straight` bot, which never
// steers: a level it completes is marked too easy. `--level N --bench` plays that level in this
// process and adds the frame and memory figures that `make bench` reads. The number runner's levels
// and its endless track follow, a line each (runner_bot.h), held to their bands (runner_bands.h).

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/levels/level_file.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "playtest/bands.h"
#include "playtest/bot.h"
#include "playtest/peak_memory.h"
#include "playtest/result_line.h"
#include "playtest/runner_bands.h"
#include "playtest/runner_bot.h"
#include "playtest/session.h"
#include "temp_folder.h"

extern char** environ;

// Every process of the playtest opens a GL context, and Mesa leaks a few bytes at exit.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

namespace fs = std::filesystem;
using playtest::LevelResult;
using playtest::Strategy;

struct Options {
    int level = 0;         ///< 0: every level
    bool endless = false;  ///< the endless track only
    std::string bands = playtest::bandsFile().string();
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    bool bench = false;
    bool noDraw = false;
    bool easyCheck = true;
    std::string scene{playtest::kMainScene};
    std::string strategy = "player";
    std::string needle = "claim";
    float timeout = 180;
    uint64_t seed = 1;
    bool child = false;        ///< print one result line (the parent reads it back)
    bool countLevels = false;  ///< print `levels N`
    std::string data;          ///< keep the store and the logs of a single level here
    bool trace = false;
    bool evening = false;  ///< with --child --data: play on from the stored level until killed
    int delay = 0;         ///< with --child: frames the start tap waits
    int starts = 6;        ///< starts per shooting level, the start tap 0, 1, ... frames later
    int runnerLevel = -1;  ///< the runner level to play (0: the runner's endless track); -1: all
    bool runner = true;    ///< play the runner's levels too
    bool shooting = true;  ///< play the shooting levels
    /// Each runner track is played once per delay: its outcome must not hang on the tap's frame.
    std::vector<int> delays{0, 7, 23};
    bool countRunner = false;
    std::string frameTimes;  ///< with --bench: each recorded frame's time is written here
};

playtest::SessionSettings sessionFor(const Options& o, int level, const fs::path& folder) {
    return {.scene = o.scene,
            .level = level,
            .seed = o.seed,
            .dataFolder = folder,
            .draw = !o.noDraw,
            .endless = o.endless};
}

playtest::BotSettings botFor(const Options& o, Strategy strategy) {
    return {.strategy = strategy,
            .needle = *playtest::needleAnswerFromName(o.needle),
            .timeoutSeconds = o.timeout,
            .trace = o.trace,
            .startDelayFrames = o.delay};
}

/// One level in this process; a run that cannot start counts as failed.
LevelResult playHere(const Options& o, int level, Strategy strategy) {
    LevelResult result{level, o.runnerLevel >= 0 ? o.runnerLevel == 0 : o.endless, strategy, {}};
    tools::TempFolder folder("ardent-playtest");
    fs::path where = o.data.empty() ? folder.path() : fs::path(o.data);
    if (o.runnerLevel >= 0) {
        auto runtime = playtest::startRunner(sessionFor(o, level, where),
                                             {.level = o.runnerLevel, .endless = o.runnerLevel == 0});
        if (!runtime) {
            result.run.outcome = playtest::Outcome::Failed;
            result.run.reason = "the game did not start";
            return result;
        }
        result.run = playtest::playRunner(*runtime, botFor(o, strategy), o.delay);
        result.run.number = result.run.numberAtPanel.value_or(result.run.number);  // before any multiplier
        return result;
    }
    auto runtime = playtest::startLevel(sessionFor(o, level, where));
    if (!runtime) {
        result.run.outcome = playtest::Outcome::Failed;
        result.run.reason = "the game did not start";
        return result;
    }
    playtest::Bot bot(*runtime, botFor(o, strategy));
    result.run = bot.play();
    return result;
}

/// A player's evening on one store, for the kill test: from the stored level, round after round,
/// an upgrade bought when the cash allows, a level played to its bank (the needle claimed and
/// declined in turn) and the reload. Never returns: the test kills it at a random moment.
[[noreturn]] void eveningHere(const Options& o) {
    auto runtime = playtest::startLevel(sessionFor(o, 0, fs::path(o.data)));
    if (!runtime) std::exit(1);
    for (int round = 0;; ++round) {
        playtest::BotSettings settings = botFor(o, Strategy::Player);
        settings.needle = round % 2 ? playtest::NeedleAnswer::ClaimEarned : playtest::NeedleAnswer::Decline;
        playtest::Bot bot(*runtime, settings);
        bot.idle(0.5f);
        // The number upgrade, when there is cash for it: short of cash the button asks for an advert.
        engine::Preferences& prefs = engine::preferences(runtime->world());
        if (prefs.getInt(game::prefs::TotalCash) >= prefs.getInt(game::prefs::PlayerNumIncreasePrice))
            bot.tapNamed("BaseNum_Btn");
        bot.idle(0.5f);
        playtest::RunResult run = bot.play();
        if (run.outcome == playtest::Outcome::Completed)
            bot.idle(3);  // the bank's reload
        else
            runtime->world().loadSceneNow(std::string(playtest::kMainScene));  // a lost run: again
        bot.idle(1);
    }
}

struct LevelCount {
    int levels = 0;
    bool endless = false;  ///< the scene holds the endless track
};

LevelCount countLevelsHere(const Options& o) {
    tools::TempFolder folder("ardent-playtest");
    auto runtime = playtest::startLevel(sessionFor(o, 1, folder.path()));
    if (!runtime) return {};
    return {playtest::levelCount(runtime->world()), playtest::hasEndlessTrack(runtime->world())};
}

// --- Children ---

struct Child {
    pid_t pid = -1;
    int out = -1;  ///< read end of its standard output
    std::string output;
    fs::path log;
};

std::vector<std::string> childArguments(const Options& o, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"ardentfall-playtest",
                                  "--child",
                                  "--scene",
                                  o.scene,
                                  "--needle",
                                  o.needle,
                                  "--timeout",
                                  std::to_string(o.timeout),
                                  "--seed",
                                  std::to_string(o.seed)};
    if (o.noDraw) args.push_back("--no-draw");
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

/// Starts this binary with `args`; its standard output comes back through a pipe, its log goes
/// to `log`.
std::optional<Child> spawn(const std::vector<std::string>& args, const fs::path& log) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    child.log = log;
    int failed = posix_spawn(&child.pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    child.out = pipeEnds[0];
    return child;
}

/// Runs every argument list as a child, at most `jobs` at once; the outputs in the same order.
/// A child that ends without a clean exit gets "crashed: ..." and its log in place of output.
std::vector<std::string> runChildren(const std::vector<std::vector<std::string>>& tasks, int jobs,
                                     const fs::path& logs) {
    std::vector<std::string> outputs(tasks.size());
    std::map<int, std::pair<size_t, Child>> running;  // by pipe
    size_t next = 0;
    while (next < tasks.size() || !running.empty()) {
        while (next < tasks.size() && int(running.size()) < jobs) {
            auto child = spawn(tasks[next], logs / ("child-" + std::to_string(next) + ".log"));
            if (child)
                running.emplace(child->out, std::pair{next, std::move(*child)});
            else
                outputs[next] = "crashed: could not start";
            ++next;
        }
        std::vector<pollfd> fds;
        for (auto& [fd, entry] : running) fds.push_back({fd, POLLIN, 0});
        if (fds.empty()) continue;
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        for (const pollfd& p : fds) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto& [index, child] = running.at(p.fd);
            char buffer[4096];
            ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n > 0) {
                child.output.append(buffer, size_t(n));
                continue;
            }
            close(p.fd);
            int status = 0;
            waitpid(child.pid, &status, 0);
            bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            outputs[index] =
                clean ? child.output
                      : fmt::format("crashed: {} {} (log {})", WIFSIGNALED(status) ? "signal" : "exit",
                                    WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
                                    child.log.string());
            running.erase(p.fd);
        }
    }
    return outputs;
}

/// The file name of runner level `level` (1-based), as the game reads them: in file-name order.
std::string runnerFile(int level) {
    const content::LevelSet& set = content::runnerLevels();
    if (level < 1 || size_t(level) > set.levels.size()) return {};
    return fs::path(set.levels[size_t(level) - 1].file).filename().string();
}

LevelResult resultOf(const std::string& output, int level, bool endless, Strategy strategy) {
    if (auto parsed = playtest::parseChildLine(output)) return *parsed;
    LevelResult failed{level, endless, strategy, {}};
    failed.run.outcome = playtest::Outcome::Failed;
    failed.run.reason = output.starts_with("crashed") ? output : "no result line";
    return failed;
}

// --- The modes ---

int childMode(const Options& o) {
    if (o.countLevels) {
        LevelCount count = countLevelsHere(o);
        std::printf("levels %d endless %d\n", count.levels, count.endless ? 1 : 0);
        return 0;
    }
    if (o.countRunner) {
        tools::TempFolder folder("ardent-playtest");
        auto runtime = playtest::startRunner(sessionFor(o, 1, folder.path()), {});
        std::printf("runner levels %d endless %d\n",
                    runtime ? playtest::runnerLevelCount(runtime->world()) : 0,
                    runtime && playtest::hasRunnerEndless(runtime->world()) ? 1 : 0);
        return 0;
    }
    if (o.evening) eveningHere(o);
    LevelResult r =
        playHere(o, o.runnerLevel >= 0 ? o.runnerLevel : o.level, *playtest::strategyFromName(o.strategy));
    std::printf("%s\n", playtest::childLine(r).c_str());
    std::fflush(stdout);
    return 0;
}

/// What to play: every level from the first, or the one asked for, and the endless track.
struct Plan {
    int first = 1, last = 0;
    bool endless = false;
};

std::optional<Plan> planFor(const Options& o, const fs::path& logs) {
    if (o.level > 0) return Plan{o.level, o.level, false};
    if (o.endless) return Plan{1, 0, true};
    std::vector<std::string> out = runChildren({childArguments(o, {"--count-levels"})}, 1, logs);
    int count = 0, endless = 0;
    if (std::sscanf(out[0].c_str(), "levels %d endless %d", &count, &endless) != 2) {
        std::fprintf(stderr, "the level count could not be read: %s\n", out[0].c_str());
        return std::nullopt;
    }
    return Plan{1, count, endless != 0};
}

/// The bands of the levels; none (every level then fails for want of one) when they cannot be read.
playtest::Bands bandsFor(const Options& o) {
    playtest::BandsLoad load = playtest::loadBands(o.bands);
    if (!load.bands) std::fprintf(stderr, "no bands: %s\n", load.error.c_str());
    return load.bands ? *load.bands : playtest::Bands{};
}

/// Each recorded frame's main-thread time in us, one a line, for a caller that weighs several
/// plays of the same run; nothing without a path. False, and said, when the file cannot be written.
bool writeFrameTimes(const std::string& path, const std::vector<double>& frameMicros) {
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::trunc);
    for (double us : frameMicros) out << fmt::format("{:.1f}\n", us);
    out.close();
    if (!out) std::fprintf(stderr, "the frame times could not be written to %s\n", path.c_str());
    return bool(out);
}

/// The number runner's level `o.runnerLevel` played straight down the middle, here: its result
/// line and its frame figure. A straight run is not weighed against the level's band.
int runnerBenchMode(const Options& o) {
    LevelResult r = playHere(o, o.runnerLevel, Strategy::Straight);
    std::vector<std::string> faults = playtest::runnerFaults(r, nullptr);
    faults.pop_back();  // "no band": the only fault besides why the run did not complete
    std::printf("%s\n", playtest::runnerLine(r, o.runnerLevel == 0, false, faults).c_str());
    std::printf("%s\n", playtest::benchLine(r.run.frameMicros, "runner level").c_str());
    const bool written = writeFrameTimes(o.frameTimes, r.run.frameMicros);
    return r.run.outcome == playtest::Outcome::Completed && written ? 0 : 1;
}

/// The runner's tracks to play: its levels (1-based) and 0 for its endless track.
std::vector<int> runnerTracks(const Options& o, const fs::path& logs) {
    if (!o.runner || o.bench || ((o.level > 0 || o.endless) && o.runnerLevel < 0)) return {};
    if (o.runnerLevel >= 0) return {o.runnerLevel};
    std::vector<std::string> out = runChildren({childArguments(o, {"--count-runner"})}, 1, logs);
    int count = 0, endless = 0;
    if (std::sscanf(out[0].c_str(), "runner levels %d endless %d", &count, &endless) != 2) {
        std::fprintf(stderr, "the runner's level count could not be read: %s\n", out[0].c_str());
        return {-1};
    }
    std::vector<int> tracks;
    for (int level = 1; level <= count; ++level) tracks.push_back(level);
    if (endless) tracks.push_back(0);
    return tracks;
}

int parentMode(const Options& o) {
    if (o.bench && o.runnerLevel > 0) return runnerBenchMode(o);
    tools::TempFolder logs("ardent-playtest-logs");
    // --level N plays that shooting level alone, --runner-level N that runner track alone.
    std::optional<Plan> plan = o.shooting && o.runnerLevel < 0 ? planFor(o, logs.path()) : Plan{1, 0, false};
    if (!plan) return 1;
    const playtest::Bands bands = bandsFor(o);
    const int first = plan->first;
    // The endless track is played last, under the number after the last level's.
    const int endlessSlot = plan->last + 1;
    const std::vector<int> runner = runnerTracks(o, logs.path());
    if (!runner.empty() && runner.front() < 0) return 1;
    const playtest::BandsLoad runnerBands = playtest::loadBands(playtest::runnerBandsFile());
    if (!runner.empty() && !runnerBands.bands) std::fprintf(stderr, "%s\n", runnerBands.error.c_str());
    std::vector<std::vector<std::string>> tasks;
    // The level (or the endless slot) of each task, whether it is the straight check, its start.
    struct Task {
        int level;
        bool check;
        int delay;
    };
    std::vector<Task> what;
    const Strategy main = *playtest::strategyFromName(o.strategy);
    const bool easyCheck = o.easyCheck && main != Strategy::Straight;
    for (int level = first; level <= endlessSlot; ++level) {
        const bool endless = level == endlessSlot;
        if (endless && !plan->endless) break;
        std::vector<std::string> which = endless ? std::vector<std::string>{"--endless"}
                                                 : std::vector<std::string>{"--level", std::to_string(level)};
        // The straight check from the first start only; the bench plays its first start here, below.
        if (easyCheck) {
            std::vector<std::string> args = which;
            args.insert(args.end(), {"--strategy", playtest::strategyName(Strategy::Straight)});
            tasks.push_back(childArguments(o, args));
            what.push_back({level, true, 0});
        }
        for (int delay = o.bench ? 1 : 0; delay < o.starts; ++delay) {
            std::vector<std::string> args = which;
            args.insert(args.end(),
                        {"--strategy", playtest::strategyName(main), "--delay", std::to_string(delay)});
            tasks.push_back(childArguments(o, args));
            what.push_back({level, false, delay});
        }
    }
    const size_t shootingTasks = tasks.size();
    const Strategy runnerMain = main == Strategy::Reckless ? Strategy::Player : main;
    auto runnerTask = [&](int track, int delay, Strategy s) {
        tasks.push_back(childArguments(o, {"--runner-level", std::to_string(track), "--delay",
                                           std::to_string(delay), "--strategy", playtest::strategyName(s)}));
    };
    for (int track : runner) {
        for (int delay : o.delays) runnerTask(track, delay, runnerMain);
        if (easyCheck) runnerTask(track, o.delays.front(), Strategy::Straight);
    }
    // The benchmark's level runs in this process, alone: a game played beside it would share its
    // cores and caches, and its frames would measure both. The other starts follow it.
    std::optional<LevelResult> benched;
    if (o.bench) benched = playHere(o, first, main);
    std::vector<std::string> outputs = runChildren(tasks, o.jobs, logs.path());

    std::map<int, std::vector<LevelResult>> played;  // by level, in start order
    std::map<int, std::vector<int>> delays;
    std::map<int, LevelResult> straight;
    if (benched) {
        played[first].push_back(*benched);
        delays[first].push_back(0);
    }
    for (size_t i = 0; i < shootingTasks; ++i) {
        const Task& t = what[i];
        LevelResult r =
            resultOf(outputs[i], t.level, t.level == endlessSlot, t.check ? Strategy::Straight : main);
        if (t.check) {
            straight[t.level] = r;
            continue;
        }
        played[t.level].push_back(r);
        delays[t.level].push_back(t.delay);
    }
    int passed = 0, failed = 0;
    for (auto& [level, runs] : played) {
        auto s = straight.find(level);
        bool tooEasy = s != straight.end() && s->second.run.outcome == playtest::Outcome::Completed &&
                       !s->second.run.finale.empty();
        std::string file;
        for (const LevelResult& r : runs)
            if (!r.run.levelFile.empty()) file = r.run.levelFile;
        const playtest::LevelBand* band = bands.find(file);
        std::printf("%s\n", playtest::spreadLine(runs, delays[level], tooEasy, band).c_str());
        bool ok = true;
        for (const LevelResult& r : runs) {
            ok = ok && playtest::faults(r, band).empty();
            if (!playtest::faults(r, band).empty() && r.run.reason.starts_with("crashed")) logs.keep = true;
        }
        (ok ? passed : failed) += 1;
    }
    // The runner's tracks, in the order asked for: the track, then its straight check.
    // A track's line shows its run at the first delay; a fault at another delay is named with it.
    for (size_t i = shootingTasks, t = 0; t < runner.size(); ++t) {
        std::string file = runner[t] == 0 ? "infinite.json" : runnerFile(runner[t]);
        const playtest::LevelBand* band = runnerBands.bands ? runnerBands.bands->find(file) : nullptr;
        LevelResult r;
        std::vector<std::string> faults;
        for (size_t d = 0; d < o.delays.size(); ++d) {
            LevelResult at = resultOf(outputs[i++], runner[t], runner[t] == 0, runnerMain);
            if (d == 0) r = at;
            for (std::string& f : playtest::runnerFaults(at, band))
                if (d == 0 || std::find(faults.begin(), faults.end(), f) == faults.end())
                    faults.push_back(d == 0 ? f : fmt::format("{} (tap {} frames later)", f, o.delays[d]));
        }
        bool tooEasy = false;
        if (easyCheck)
            tooEasy = resultOf(outputs[i++], runner[t], runner[t] == 0, Strategy::Straight).run.outcome ==
                      playtest::Outcome::Completed;
        std::printf("%s\n", playtest::runnerLine(r, runner[t] == 0, tooEasy, faults).c_str());
        (faults.empty() ? passed : failed) += 1;
        if (!faults.empty() && r.run.reason.starts_with("crashed")) logs.keep = true;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    bool written = true;
    if (benched) {
        std::printf("%s\n%s\n", playtest::benchLine(benched->run.frameMicros).c_str(),
                    playtest::memoryLine(playtest::peakResidentKiB()).c_str());
        written = writeFrameTimes(o.frameTimes, benched->run.frameMicros);
    }
    return failed == 0 && written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"Ardentfall playtest: a bot plays every level headless"};
    cli.add_option("--level", o.level, "play only this level (1-based)")->check(CLI::PositiveNumber);
    cli.add_flag("--endless", o.endless, "play only the endless track");
    cli.add_option("--bands", o.bands, "the bands the levels' ends must lie in");
    cli.add_option("--jobs", o.jobs, "levels played at once")->check(CLI::PositiveNumber);
    cli.add_flag("--bench", o.bench,
                 "with --level: also print the frame time and the peak memory; with --runner-level: "
                 "play that runner level down the middle and print its frame time");
    cli.add_option("--frame-times", o.frameTimes,
                   "with --bench: write each recorded frame's time (us) to this file, one a line");
    cli.add_flag("--no-draw", o.noDraw, "skip drawing the world (faster; the interface still draws)");
    cli.add_flag("!--no-easy-check", o.easyCheck, "skip the straight run that marks a level too easy");
    cli.add_option("--scene", o.scene, "the scene whose levels are played");
    cli.add_option("--strategy", o.strategy, "player, straight or reckless")
        ->check(CLI::IsMember({"player", "straight", "reckless"}));
    cli.add_option("--needle", o.needle, "the level-end panel: claim, claim-closed or decline")
        ->check(CLI::IsMember({"claim", "claim-closed", "decline"}));
    cli.add_option("--timeout", o.timeout, "seconds of game time a level may take");
    cli.add_flag("--evening", o.evening,
                 "with --child --data: play on from the stored level, buying upgrades, until killed");
    cli.add_option("--seed", o.seed, "seed of the game's random source");
    cli.add_option("--data", o.data,
                   "with --child: keep the level's preference store and logs in this folder");
    cli.add_flag("--trace", o.trace, "with --child: log the bot's lane choices and every heart lost");
    cli.add_option("--starts", o.starts, "starts per shooting level, the start tap a frame later each time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--delay", o.delay, "with --child: frames the start tap waits")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--runner-level", o.runnerLevel,
                   "play only this runner level (0: the runner's endless track)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("!--no-runner", o.runner, "skip the runner's levels");
    cli.add_flag("!--no-shooting", o.shooting, "skip the shooting levels");
    cli.add_option("--delays", o.delays, "each runner track is played once per delay (frames before the tap)")
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--count-runner", o.countRunner, "print the number of runner levels")->group("");
    cli.add_flag("--child", o.child, "play one level and print its result line")->group("");
    cli.add_flag("--count-levels", o.countLevels, "print the number of levels")->group("");
    CLI11_PARSE(cli, argc, argv);
    if (o.delays.empty()) o.delays = {0};
    if (o.bench && o.level == 0 && o.runnerLevel <= 0) {
        std::fprintf(stderr, "--bench plays one level: give --level N or --runner-level N\n");
        return 2;
    }
    if (o.child) {
        if (o.level == 0 && !o.endless && o.runnerLevel < 0 && !o.countLevels && !o.countRunner && !o.evening)
            return 2;
        return childMode(o);
    }
    return parentMode(o);
}
