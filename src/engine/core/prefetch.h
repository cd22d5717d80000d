#pragma once
// Asking for memory ahead of its use. A frame walks objects and components that lie scattered in
// memory and are mostly out of the caches by the next frame; read one after another, each miss
// waits for the one before, while asked for ahead they overlap. Used where a walk showed as misses.

#include <cstddef>

namespace engine {

/// Starts loading every cache line of `object` (its static type's size) without waiting for it.
template <class T>
void prefetch(const T& object) {
    const char* bytes = reinterpret_cast<const char*>(&object);
    for (size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(bytes + at);
}

}  // namespace engine
