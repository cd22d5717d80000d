#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log_writer.h"

namespace engine::log {
namespace {

/// Puts lines on standard error from a thread of its own, so that a frame that logs does not wait
/// for the formatting and the write. Each line keeps the moment it was logged; lines go out in the
/// order they came. Warnings and errors are written at once by the caller, after every line before
/// them, so the last words before a crash are never left in the queue.
///
/// Waking the writer is a system call that costs the caller more than the rest of the line, so
/// while lines keep coming the writer looks for them by itself every few milliseconds and nobody
/// wakes it. After a quiet spell it sleeps until the next line wakes it; a long queue wakes it too.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        std::lock_guard out(outMutex_);
        drain();
    }

    void later(spdlog::level::level_enum level, std::string_view text) {
        std::unique_lock lock(queueMutex_);
        if (stopping_) {  // at exit: no thread to hand it to
            lock.unlock();
            now(level, text);
            return;
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        queue_.push_back({spdlog::log_clock::now(), level, std::string(text)});
        bool wake = asleep_ || queue_.size() >= kWakeAt;
        asleep_ = false;
        lock.unlock();
        if (wake) wake_.notify_one();
    }

    void setQuietSpell(std::chrono::milliseconds spell) {
        {
            std::lock_guard lock(queueMutex_);
            quietSpell_ = spell;
        }
        wake_.notify_one();  // a writer still looking by itself goes by the new spell at once
    }

    void now(spdlog::level::level_enum level, std::string_view text) {
        std::lock_guard out(outMutex_);
        drain();
        spdlog::default_logger_raw()->log(level, "{}", text);
    }

private:
    struct Line {
        spdlog::log_clock::time_point at;
        spdlog::level::level_enum level;
        std::string text;
    };

    void run() {
        auto lastLine = std::chrono::steady_clock::now();
        for (;;) {
            {
                std::unique_lock lock(queueMutex_);
                if (queue_.empty() && !stopping_) {
                    if (std::chrono::steady_clock::now() - lastLine < quietSpell_) {
                        wake_.wait_for(lock, kLookEvery,
                                       [this] { return queue_.size() >= kWakeAt || stopping_; });
                    } else {
                        asleep_ = true;
                        wake_.wait(lock, [this] { return !asleep_ || stopping_; });
                    }
                }
                if (stopping_) return;  // the destructor writes what is left
                if (queue_.empty()) continue;
            }
            std::lock_guard out(outMutex_);
            drain();
            lastLine = std::chrono::steady_clock::now();
        }
    }

    /// Writes every queued line; the caller holds outMutex_.
    void drain() {
        std::vector<Line> lines;
        {
            std::lock_guard lock(queueMutex_);
            lines.swap(queue_);
        }
        for (const Line& line : lines) put(line);
    }

    static void put(const Line& line) {
        spdlog::default_logger_raw()->log(line.at, spdlog::source_loc{}, line.level, line.text);
    }

    std::mutex outMutex_;  ///< held while lines are written: one writer at a time, in order
    std::mutex queueMutex_;
    std::condition_variable wake_;
    static constexpr auto kLookEvery = std::chrono::milliseconds(8);
    static constexpr size_t kWakeAt = 256;  ///< queued lines that wake it at once

    std::vector<Line> queue_;
    bool asleep_ = false;  ///< the writer waits to be woken (guarded by queueMutex_)
    std::chrono::steady_clock::duration quietSpell_ = std::chrono::seconds(10);  ///< then it sleeps
    bool stopping_ = false;
    std::thread thread_;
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
