#pragma once
// Settings of the build (assets/settings.json, copied beside the binaries as data/settings.json):
// texts such as the privacy-policy address that differ per build, not per player.
//
// A world service: the app or a test installs one from a file; a world without one reads the
// default file once on first use. A missing file or key reads as the fallback, logged once.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game {

class BuildSettings : public engine::Service {
public:
    /// Reads `file`; a missing or unreadable file leaves every key at its fallback.
    explicit BuildSettings(const std::filesystem::path& file);

    static BuildSettings& install(engine::World& world, const std::filesystem::path& file);
    /// The world's settings; reads data/settings.json beside the binaries when none is installed.
    static BuildSettings& of(engine::World& world);
    static std::filesystem::path defaultFile();

    std::string text(std::string_view key, std::string_view fallback = {}) const;
    /// A text of the object `section` ("crossPromotion"), by its key.
    std::string textIn(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

private:
    nlohmann::json values_ = nlohmann::json::object();
};

namespace settings {
inline constexpr std::string_view PrivacyPolicyUrl = "privacyPolicyUrl";
inline constexpr std::string_view ApplicationId = "applicationId";
/// The store's app-details page, the application identifier appended.
inline constexpr std::string_view StorePageUrl = "storePageUrl";
/// The store pages of the sibling games, by the game's name.
inline constexpr std::string_view CrossPromotion = "crossPromotion";
}  // namespace settings

}  // namespace game
