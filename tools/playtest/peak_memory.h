#pragma once
// A process's peak resident set, as the kernel keeps it for the program it runs now.
//
// Not getrusage's ru_maxrss: a child started with vfork or posix_spawn shares its parent's memory
// until it execs, and the kernel carries that memory's peak into the child's maximum, so a small
// program spawned by a large one reads as large as its parent. /proc's VmHWM starts again at exec.

#include <sys/types.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace playtest {

/// VmHWM of `pid` (0: this process) in KiB; 0 when it cannot be read (the process has ended).
inline long peakResidentKiB(pid_t pid = 0) {
    std::ifstream status(pid == 0 ? std::string("/proc/self/status")
                                  : "/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        long kib = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kib) == 1) return kib;
    }
    return 0;
}

}  // namespace playtest
