#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/background_queue.h"
#include "engine/core/log_writer.h"

namespace engine::log {
namespace {

/// Puts lines on standard error from a thread of its own, so that a frame that logs does not wait
/// for the formatting and the write. Each line keeps the moment it was logged; lines go out in the
/// order they came. Warnings and errors are written at once by the caller, after every line before
/// them, so the last words before a crash are never left in the queue.
class Writer {
public:
    void later(spdlog::level::level_enum level, std::string_view text) {
        lines_.post({spdlog::log_clock::now(), level, std::string(text)});
    }
    void now(spdlog::level::level_enum level, std::string_view text) {
        lines_.drainThen([&] { spdlog::default_logger_raw()->log(level, "{}", text); });
    }
    void setQuietSpell(std::chrono::milliseconds spell) { lines_.setQuietSpell(spell); }

private:
    struct Line {
        spdlog::log_clock::time_point at;
        spdlog::level::level_enum level;
        std::string text;
    };

    BackgroundQueue<Line> lines_{[](Line& line) {
        spdlog::default_logger_raw()->log(line.at, spdlog::source_loc{}, line.level, line.text);
    }};
};

struct State {
    State() {
        // Standard output belongs to the script driver's answers; the log goes to standard error.
        spdlog::set_default_logger(spdlog::stderr_color_mt("ardentfall"));
        if (debug) spdlog::set_level(spdlog::level::debug);
    }
    std::map<int, Hook> hooks;
    int nextId = 1;
    bool debug = [] {
        const char* env = std::getenv("ARDENT_LOG");
        return env && std::string_view(env) == "debug";
    }();
    bool writing = false;        // a hook that logs does not reach the hooks again
    std::recursive_mutex mutex;  // worker threads (asset building) log too
    Writer writer;               // last: destroyed first, writing what is still queued
};

State& state() {
    static State s;
    return s;
}

// Before main, so that lines logged straight through spdlog go to standard error too.
const bool kLoggerReady = (state(), true);

}  // namespace

int subscribe(Hook hook) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().hooks[id] = std::move(hook);
    return id;
}

void unsubscribe(int id) {
    std::lock_guard lock(state().mutex);
    state().hooks.erase(id);
}

void setDebug(bool on) {
    state().debug = on;
    spdlog::set_level(on ? spdlog::level::debug : spdlog::level::info);
}

bool debugEnabled() { return state().debug; }

void setWriterQuietSpell(std::chrono::milliseconds spell) { state().writer.setQuietSpell(spell); }

void write(Level level, std::string_view message) {
    State& s = state();
    spdlog::level::level_enum l = level == Level::Debug  ? spdlog::level::debug
                                  : level == Level::Info ? spdlog::level::info
                                  : level == Level::Warn ? spdlog::level::warn
                                                         : spdlog::level::err;
    if (spdlog::default_logger_raw()->should_log(l)) {
        if (level == Level::Debug || level == Level::Info)
            s.writer.later(l, message);
        else
            s.writer.now(l, message);
    }
    std::lock_guard lock(s.mutex);
    if (s.writing || s.hooks.empty()) return;
    s.writing = true;
    auto hooks = s.hooks;  // a hook may unsubscribe
    for (auto& [id, hook] : hooks) hook(level, message);
    s.writing = false;
}

}  // namespace engine::log
