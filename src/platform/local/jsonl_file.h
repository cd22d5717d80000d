#pragma once
// An append-only file of JSON lines: what the local services write down for tests, tools and a
// person reading along. One object a line. The lines of every file are written and flushed by one
// thread of their own, in the order they were appended, within a few milliseconds, so a frame that
// appends does not wait on the disk (a run that is killed loses at most those milliseconds); a
// reader calls settle() first, and the files are complete when the process ends. A file that
// cannot be written is logged once and then ignored.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform::local {

class JsonlFile {
public:
    /// An empty path writes nothing.
    explicit JsonlFile(std::filesystem::path file);
    /// Writes what is still queued.
    ~JsonlFile();
    JsonlFile(const JsonlFile&) = delete;
    JsonlFile& operator=(const JsonlFile&) = delete;

    /// Hands the line to the writer thread (pass a temporary: it is moved, not copied).
    void append(nlohmann::json line);
    const std::filesystem::path& path() const { return path_; }
    int lines() const { return lines_; }

    /// Writes every line appended so far, to any file, before it returns: call it before reading
    /// a file that lines were appended to.
    static void settle();

    struct Output;  // the stream, shared with the writer thread

private:
    std::filesystem::path path_;
    std::shared_ptr<Output> out_;
    int lines_ = 0;
};

/// Every line of a file that JsonlFile writes, parsed, once the lines appended so far are in it;
/// none when the file is missing.
std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file);

/// One line of a stand-in's call log: `fields` (what was called: "kind", "op", ...) with the
/// frame, the time in seconds to the millisecond and the fields of `detail` (an object) added.
nlohmann::json callLine(std::int64_t frame, double seconds, nlohmann::json fields,
                        const nlohmann::json& detail = nullptr);

}  // namespace platform::local
