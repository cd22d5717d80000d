#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace engine::log {
namespace {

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

void write(Level level, std::string_view message) {
    switch (level) {
        case Level::Debug:
            spdlog::debug("{}", message);
            break;
        case Level::Info:
            spdlog::info("{}", message);
            break;
        case Level::Warn:
            spdlog::warn("{}", message);
            break;
        case Level::Error:
            spdlog::error("{}", message);
            break;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.writing || s.hooks.empty()) return;
    s.writing = true;
    auto hooks = s.hooks;  // a hook may unsubscribe
    for (auto& [id, hook] : hooks) hook(level, message);
    s.writing = false;
}

}  // namespace engine::log
