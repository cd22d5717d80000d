#pragma once
// A frame figure weighed over several plays of one run. The bot's plays are deterministic: the
// same frames do the same work in every play. The machine does not: it adds time to random frames
// of any one play (up to a few hundred us here), so one play's worst frame is often not the
// game's. A frame's cost is therefore its fastest over the plays; a frame that is slow in every
// play is the game's.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace bench {

struct FastestFrames {
    double median = 0;      ///< us: the median frame, each frame at its fastest
    double worst = 0;       ///< us: the slowest frame, at its fastest
    size_t worstFrame = 0;  ///< its index, from 0
    size_t frames = 0;
};

/// Each frame's fastest over `plays` (each a play's frame times in us, in frame order). None when
/// there is no play, a play has no frames, or the plays differ in length (they did not play the
/// same run, so their frames do not match).
std::optional<FastestFrames> fastestOverPlays(const std::vector<std::vector<double>>& plays);

/// A play's frame times as the playtest writes them (`--frame-times`): one number a line. Empty
/// when the file cannot be read or holds anything else.
std::vector<double> readFrameTimes(const std::filesystem::path& file);

}  // namespace bench
