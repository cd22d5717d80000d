#include "platform/local/jsonl_file.h"

#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace platform::local {

struct JsonlFile::Output {
    std::filesystem::path path;
    std::ofstream stream;
    bool failed = false;  // after opening, only the writer thread reads and sets it
};

namespace {

void put(JsonlFile::Output& out, const nlohmann::json& line) {
    if (out.failed) return;
    out.stream << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.stream.flush();
    if (!out.stream) {
        engine::log::error("writing {} failed; later lines are dropped", out.path.string());
        out.failed = true;
    }
}

/// One thread for the lines of every file, taken in the order they were appended.
class LineWriter {
public:
    static LineWriter& instance() {
        static LineWriter writer;
        return writer;
    }

    ~LineWriter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        for (Pending& p : queue_) put(*p.out, p.line);
    }

    void add(std::shared_ptr<JsonlFile::Output> out, nlohmann::json line) {
        std::unique_lock lock(mutex_);
        // At exit the thread writes what is queued before it ends, and the destructor what comes after.
        if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { run(); });
        queue_.push_back({std::move(out), std::move(line)});
        ++appended_;
        // A writer at work takes this line with its next batch; only a waiting one needs waking.
        bool wake = idle_;
        idle_ = false;
        lock.unlock();
        if (wake) wake_.notify_one();
    }

    void settle() {
        std::unique_lock lock(mutex_);
        uint64_t target = appended_;
        written_cv_.wait(lock, [&] { return written_ >= target; });
    }

private:
    struct Pending {
        std::shared_ptr<JsonlFile::Output> out;
        nlohmann::json line;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            idle_ = queue_.empty();
            wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            if (queue_.empty()) return;  // stopping, with nothing left
            std::vector<Pending> batch;
            batch.swap(queue_);
            lock.unlock();
            for (Pending& p : batch) put(*p.out, p.line);
            size_t count = batch.size();
            batch.clear();  // lets go of files that closed meanwhile, outside the lock
            lock.lock();
            written_ += count;
            written_cv_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, written_cv_;
    std::vector<Pending> queue_;
    uint64_t appended_ = 0, written_ = 0;
    bool idle_ = false, stopping_ = false;
    std::thread thread_;
};

}  // namespace

JsonlFile::JsonlFile(std::filesystem::path file) : path_(std::move(file)) {
    LineWriter::instance();  // made first, so it outlives every file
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
    if (out_) settle();
}

void JsonlFile::append(nlohmann::json line) {
    ++lines_;
    if (out_) LineWriter::instance().add(out_, std::move(line));
}

void JsonlFile::settle() { LineWriter::instance().settle(); }

std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file) {
    JsonlFile::settle();
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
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
