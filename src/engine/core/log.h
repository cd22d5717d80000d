#pragma once
// Logging for the engine and the game: spdlog underneath, one logger, a hook for mirrors.
//
// Chatty lines go to debug level and cost nothing while it is off (the macros below check the
// level before formatting). Errors that content or a caller can cause log and return:
// FAIL_IF / FAIL_NULL. Programmer errors that can never happen assert.

#include <spdlog/spdlog.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

/// Called for every line that passes the level, as it is logged (an info or debug line reaches
/// standard error a moment later, from the log's own thread). Returns an id for unsubscribe.
using Hook = std::function<void(Level, std::string_view)>;
int subscribe(Hook hook);
void unsubscribe(int id);

/// Debug lines are off unless ARDENT_LOG=debug or setDebug(true).
void setDebug(bool on);
bool debugEnabled();

/// Sends a formatted line to the log and the hooks.
void write(Level level, std::string_view message);

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) {
    if (debugEnabled()) write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) {
    write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace engine::log

/// Logs the file, line and message, and returns (with the value given, if any) when cond holds.
#define FAIL_IF(cond, msg, ...)                                         \
    do {                                                                \
        if (cond) {                                                     \
            ::engine::log::error("{}:{}: {}", __FILE__, __LINE__, msg); \
            return __VA_ARGS__;                                         \
        }                                                               \
    } while (0)

/// Logs and returns when a reference reads as none.
#define FAIL_NULL(ref, ...) FAIL_IF(!(ref), #ref " is missing", __VA_ARGS__)
