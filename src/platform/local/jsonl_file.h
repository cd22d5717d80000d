#pragma once
// An append-only file of JSON lines: what the local services write down for tests, tools and a
// person reading along. One object a line, flushed at once, so a run that is killed keeps every
// line it wrote. A file that cannot be written is logged once and then ignored.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform::local {

class JsonlFile {
public:
    /// An empty path writes nothing.
    explicit JsonlFile(std::filesystem::path file);

    void append(const nlohmann::json& line);
    const std::filesystem::path& path() const { return path_; }
    int lines() const { return lines_; }

private:
    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
    int lines_ = 0;
};

/// One line of a stand-in's call log: `fields` (what was called: "kind", "op", ...) with the
/// frame, the time in seconds to the millisecond and the fields of `detail` (an object) added.
nlohmann::json callLine(std::int64_t frame, double seconds, nlohmann::json fields,
                        const nlohmann::json& detail = nullptr);

}  // namespace platform::local
