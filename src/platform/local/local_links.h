#pragma once
// The local links: each address asked for is checked and opened by the device (xdg-open, given
// the address as one argument; never a shell), or, when headless, only written down. Every
// request is a line of links.jsonl in the folder it is given, opened or refused.

#include <filesystem>

#include "platform/links.h"
#include "platform/local/frame_queue.h"
#include "platform/local/jsonl_file.h"

namespace platform::local {

class LocalLinks : public Links {
public:
    static constexpr std::string_view kLogFile = "links.jsonl";

    LocalLinks(engine::World& world, const std::filesystem::path& logFolder);
    static LocalLinks& install(engine::World& world, const std::filesystem::path& logFolder);

    bool open(const std::string& url) override;

private:
    engine::World& world_;
    JsonlFile log_;
    FrameQueue queue_;
};

}  // namespace platform::local
