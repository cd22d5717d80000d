#pragma once
// The thread that puts the log's info and debug lines on standard error (log.h), for what tunes it.

#include <chrono>

namespace engine::log {

/// How long after its last line the log's thread keeps looking for lines by itself (every few
/// milliseconds, so that logging one wakes nobody) before it sleeps until the next one wakes it.
/// Ten seconds; tests shorten it.
void setWriterQuietSpell(std::chrono::milliseconds spell);

}  // namespace engine::log
