/*
 * Reads a JSON object from a file into a world service and answers text lookups from it. Lookups
 * never fail outward: a missing key or a value that is not a string gives the caller's fallback
 * and a warning. The service is created either explicitly or by the first request for it.
 */
#include "game/common/build_settings.h"

#include <fstream>

#include "engine/core/log.h"

namespace game {

BuildSettings::BuildSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::log::warn("build settings {} not found; every setting takes its fallback", file.string());
        return;
    }
    // With exceptions off, malformed input yields a discarded value, which is not an object, so
    // bad syntax and a top-level array both end in the branch below.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        engine::log::error("build settings {} are not a JSON object; every setting takes its fallback",
                           file.string());
        return;
    }
    values_ = std::move(parsed);
}

BuildSettings& BuildSettings::install(engine::World& world, const std::filesystem::path& file) {
    return world.addService(std::make_unique<BuildSettings>(file));
}

BuildSettings& BuildSettings::of(engine::World& world) {
    if (auto* settings = world.service<BuildSettings>()) return *settings;
    return install(world, defaultFile());
}

std::filesystem::path BuildSettings::defaultFile() {
    return std::filesystem::path(ARDENT_DATA_DIR) / "settings.json";
}

std::string BuildSettings::text(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) {
        engine::log::warn("build setting '{}' is missing; using '{}'", key, fallback);
        return std::string(fallback);
    }
    return it->get<std::string>();
}

std::string BuildSettings::textIn(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
    auto object = values_.find(section);
    auto it = object != values_.end() && object->is_object() ? object->find(key) : values_.end();
    // The order of these tests matters: without a usable section, `it` belongs to values_, and
    // `object` may be an end iterator that must not be dereferenced for object->end().
    if (object == values_.end() || !object->is_object() || it == object->end() || !it->is_string()) {
        engine::log::warn("build setting '{}' of '{}' is missing; using '{}'", key, section, fallback);
        return std::string(fallback);
    }
    return it->get<std::string>();
}

}  // namespace game
