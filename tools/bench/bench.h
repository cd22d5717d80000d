#pragma once
// The benchmarks that `make bench` runs. Each prints one line `NAME: VALUE UNIT (details)`;
// figures are CPU time of the main thread, headless, start-up excluded.

#include <ctime>

namespace bench {

/// CPU seconds the calling thread has used.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace bench
