#include "platform/local/jsonl_file.h"

#include <cmath>

#include "engine/core/log.h"

namespace platform::local {

JsonlFile::JsonlFile(std::filesystem::path file) : path_(std::move(file)) {
    if (path_.empty()) return;
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::app);
    if (!out_) {
        engine::log::error("cannot write {}; its lines are dropped", path_.string());
        failed_ = true;
    }
}

void JsonlFile::append(const nlohmann::json& line) {
    ++lines_;
    if (path_.empty() || failed_) return;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        engine::log::error("writing {} failed; later lines are dropped", path_.string());
        failed_ = true;
    }
}

nlohmann::json callLine(std::int64_t frame, double seconds, nlohmann::json fields,
                        const nlohmann::json& detail) {
    fields["frame"] = frame;
    fields["t"] = std::round(seconds * 1000.0) / 1000.0;
    if (detail.is_object())
        for (const auto& [key, value] : detail.items()) fields[key] = value;
    return fields;
}

}  // namespace platform::local
