/*
 * Appends JSON objects to files, one per line, through a single background writer that all files
 * share. An append queues the line together with a shared hold on the stream, and the writer
 * formats, writes and flushes it. Reading back drains that queue first, so earlier appends are
 * visible.
 */
#include "platform/local/jsonl_file.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/background_queue.h"
#include "engine/core/log.h"

namespace platform::local {

struct JsonlFile::Output {
    std::filesystem::path path;
    std::ofstream stream;
    bool failed = false;  // after opening, touched only where the queued lines are written
};

namespace {

void put(JsonlFile::Output& out, const nlohmann::json& line) {
    if (out.failed) return;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw on the writer thread.
    out.stream << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.stream.flush();
    if (!out.stream) {
        engine::log::error("writing {} failed; later lines are dropped", out.path.string());
        out.failed = true;
    }
}

struct Pending {
    std::shared_ptr<JsonlFile::Output> out;
    nlohmann::json line;
};

/// One thread for the lines of every file, taken in the order they were appended.
engine::BackgroundQueue<Pending>& lineWriter() {
    static engine::BackgroundQueue<Pending> writer([](Pending& p) { put(*p.out, p.line); });
    return writer;
}

}  // namespace

JsonlFile::JsonlFile(std::filesystem::path file) : path_(std::move(file)) {
    lineWriter();  // made first, so it outlives every file
    if (path_.empty()) return;
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    auto out = std::make_shared<Output>();
    out->path = path_;
    out->stream.open(path_, std::ios::app);
    if (!out->stream) {
        engine::log::error("cannot write {}; its lines are dropped", path_.string());
        return;
    }
    out_ = std::move(out);
}

JsonlFile::~JsonlFile() {
    // Waits for the whole queue, other files' lines included. A file that never opened has nothing
    // queued and skips the wait.
    if (out_) settle();
}

void JsonlFile::append(nlohmann::json line) {
    ++lines_;
    // Lines are counted even when there is no output, so lines() tells what was appended, not what
    // was written. The copied out_ keeps the stream alive until the line is handled.
    if (out_) lineWriter().post({out_, std::move(line)});
}

void JsonlFile::settle() { lineWriter().drain(); }

std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file) {
    JsonlFile::settle();
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // parse throws on a line that is not valid JSON, a blank one included.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// 12.34567 seconds is stored as 12.346. Fields of `detail` go in last, so one named "frame" or "t"
// replaces the value set here; a null `detail` adds nothing.
nlohmann::json callLine(std::int64_t frame, double seconds, nlohmann::json fields,
                        const nlohmann::json& detail) {
    fields["frame"] = frame;
    fields["t"] = std::round(seconds * 1000.0) / 1000.0;
    if (detail.is_object())
        for (const auto& [key, value] : detail.items()) fields[key] = value;
    return fields;
}

}  // namespace platform::local
