#pragma once
// The analytics lines a game run wrote into its data folder, as "service/event" in order: what
// the scenario tests compare against.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/analytics_recorder.h"
#include "platform/local/jsonl_file.h"

namespace testsupport {

inline std::vector<std::string> recordedEvents(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const nlohmann::json& j :
         platform::local::readJsonLines(folder / std::string(game::analytics::FileName)))
        out.push_back(j["service"].get<std::string>() + "/" + j["event"].get<std::string>());
    return out;
}

}  // namespace testsupport
