/*
 * Turns a play's text file into frame times, and folds several plays into a per-frame minimum from
 * which the median and worst are taken.
 */
#include "bench/frame_plays.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

std::optional<FastestFrames> fastestOverPlays(const std::vector<std::vector<double>>& plays) {
    if (plays.empty() || plays.front().empty()) return std::nullopt;
    const size_t n = plays.front().size();
    for (const std::vector<double>& play : plays)
        if (play.size() != n) return std::nullopt;
    std::vector<double> fastest = plays.front();
    // Plays {5, 9} and {7, 6} give {5, 6}: worst 6 at frame 1, median 5.5.
    for (const std::vector<double>& play : plays)
        for (size_t i = 0; i < n; ++i) fastest[i] = std::min(fastest[i], play[i]);
    FastestFrames f;
    f.frames = n;
    // Must precede the sort, which loses the frame order; among equal worst frames the earliest is
    // reported.
    f.worstFrame = size_t(std::max_element(fastest.begin(), fastest.end()) - fastest.begin());
    f.worst = fastest[f.worstFrame];
    // The median as the playtest's frame line takes it: the mean of the middle two of an even count.
    std::sort(fastest.begin(), fastest.end());
    f.median = n % 2 ? fastest[n / 2] : (fastest[n / 2 - 1] + fastest[n / 2]) / 2;
    return f;
}

std::vector<double> readFrameTimes(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<double> times;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double us = 0;
        std::string rest;
        // A blank line fails too; one bad line discards the file, as skipping it would shift later
        // frames' indices.
        if (!(fields >> us) || fields >> rest || us < 0) return {};
        times.push_back(us);
    }
    return in.bad() ? std::vector<double>{} : times;
}

}  // namespace bench
