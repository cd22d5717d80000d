/*
 * Holds the values the advert code shares and supplies its identifiers. The flags live in one
 * record per world, reached through accessors that return references, so a caller reads and writes
 * them in place. The session count and the rating answer go to the preferences store instead,
 * through the current world. Identifiers come from a settings file that adverts() parses on the
 * first lookup and keeps; each getter then copies one string out of it. useFile() drops the parsed
 * copy, so the next lookup reads the newly chosen file.
 */
#include "game/services/ad_constants.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "game/common/build_settings.h"
#include "game/common/pref_keys.h"
#include "game/common/world_state.h"
#include "game/services/ad_controller.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// AdConstants

int AdConstants::getGameSession() {
    engine::World* world = engine::World::current();
    FAIL_NULL(world, 0);
    return engine::preferences(*world).getInt(prefs::GameSession, 0);
}

// Reads, adds one and writes back, so a store without the key goes from 0 to 1.
// AdController::onCreate calls it after its duplicate check, which keeps a later scene's copy from
// counting again.
void AdConstants::CountGameSession() {
    engine::World* world = engine::World::current();
    FAIL_NULL(world);
    auto& store = engine::preferences(*world);
    store.setInt(prefs::GameSession, store.getInt(prefs::GameSession, 0) + 1);
}

void AdConstants::DebugGreen(std::string_view text) { engine::log::info("<color=green>{}</color>", text); }

// The bold tag nests inside the colour tag, so the two close in reverse order: "Hi", "red" and
// true give <color=red><b>Hi</b></color>. The text goes in unescaped, so tags within it stay
// active.
std::string AdConstants::Colorize(std::string_view text, std::string_view colour, bool bold) {
    std::string out = "<color=" + std::string(colour) + ">";
    if (bold) out += "<b>";
    out += text;
    if (bold) out += "</b>";
    return out + "</color>";
}

void AdConstants::userHasRatedApp() {
    engine::World* world = engine::World::current();
    FAIL_NULL(world);
    auto& store = engine::preferences(*world);
    store.setInt(prefs::RateKey, 0);
    store.save();
    // Reads the reference directly rather than through Instance(), because having no controller is
    // acceptable here and should not log an error.
    if (AdController* controller = AdController::instance.get())
        controller->DestroyBannerAd(AdController::BannerAdTypes::BANNER);
}

namespace {

struct AdFlags : engine::Service {
    int adDelay = 10, AdDelayReward = 1;
    bool showRewardedAd = true, showBannerAd = true, showNativeBannerAd = true;
    bool isShowingLPIntersititialReward = false, sawRewarded = false, resumeFromAds = false;
};

// Every accessor below goes through this lookup, so the references they return belong to the
// current world's record and should not be kept across a change of world.
AdFlags& flags() { return worldState<AdFlags>(); }

}  // namespace

int& AdConstants::adDelay() { return flags().adDelay; }
int& AdConstants::AdDelayReward() { return flags().AdDelayReward; }
bool& AdConstants::showRewardedAd() { return flags().showRewardedAd; }
bool& AdConstants::showBannerAd() { return flags().showBannerAd; }
bool& AdConstants::showNativeBannerAd() { return flags().showNativeBannerAd; }
bool& AdConstants::isShowingLPIntersititialReward() { return flags().isShowingLPIntersititialReward; }
bool& AdConstants::sawRewarded() { return flags().sawRewarded; }
bool& AdConstants::resumeFromAds() { return flags().resumeFromAds; }

// ---------------------------------------------------------------------------------------------
// AdsIds

namespace {

std::optional<std::filesystem::path> overrideFile;
// Empty means not read yet. A failed read stores an empty object instead, so the two states stay
// distinct.
std::optional<nlohmann::json> loaded;

const nlohmann::json& adverts() {
    if (!loaded) {
        std::filesystem::path file = overrideFile.value_or(BuildSettings::defaultFile());
        std::ifstream in(file);
        // The last argument turns parse exceptions off: malformed text gives a discarded value,
        // which fails is_object() below just as the null value for an unopened file does.
        nlohmann::json all = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if (all.is_object() && all.contains("adverts") && all["adverts"].is_object()) {
            loaded = all["adverts"];
        } else {
            engine::log::error("{} has no \"adverts\" object; every advert identifier is empty",
                               file.string());
            // Remembering the failure keeps later lookups from opening the file and logging this
            // error again; each of them then logs only its own missing key.
            loaded = nlohmann::json::object();
        }
    }
    return *loaded;
}

std::string text(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    // A value of another type counts as missing, so an identifier written as a bare number in the
    // file is not converted.
    if (it == object.end() || !it->is_string()) {
        engine::log::error("advert setting '{}' is missing", key);
        return {};
    }
    return it->get<std::string>();
}

/// The second network's form: prefix, publisher number, a slash, the unit number.
std::string secondNetworkUnit(std::string_view unitKey) {
    const nlohmann::json& all = adverts();
    auto it = all.find("secondNetwork");
    if (it == all.end() || !it->is_object()) {
        engine::log::error("advert setting 'secondNetwork' is missing");
        return {};
    }
    // With unitPrefix "p-", publisher "12" and a unit of "7" the result is "p-12/7". The slash is
    // added here, so the settings must not contain it.
    return text(*it, "unitPrefix") + text(*it, "publisher") + "/" + text(*it, unitKey);
}

}  // namespace

std::string AdsIds::SDKKey() { return text(adverts(), "sdkKey"); }
std::string AdsIds::InterstitialAdUnitId() { return text(adverts(), "interstitialUnit"); }
std::string AdsIds::RewardedAdUnitId() { return text(adverts(), "rewardedUnit"); }
std::string AdsIds::BannerAdUnitId() { return text(adverts(), "bannerUnit"); }
std::string AdsIds::MrecAdUnitIdAdmob() { return secondNetworkUnit("mrecUnit"); }
std::string AdsIds::AppOpenAdTier1() { return secondNetworkUnit("appOpenTier1"); }
std::string AdsIds::AppOpenAdTier2() { return secondNetworkUnit("appOpenTier2"); }
std::string AdsIds::AppOpenAdTier3() { return secondNetworkUnit("appOpenTier3"); }
std::string AdsIds::CollapsibleBannerUnitIdAdmob() { return secondNetworkUnit("collapsibleBannerUnit"); }
std::string AdsIds::AudioAdAppKey() { return text(adverts(), "audioAppKey"); }
std::string AdsIds::AudioIconPlacement() { return text(adverts(), "audioIconPlacement"); }

std::vector<std::string> AdsIds::TestDeviceIds() {
#ifdef NDEBUG
    return {};  // release builds never mark a device as a test device
#else
    std::vector<std::string> out;
    const nlohmann::json& all = adverts();
    // The list is optional: a missing one gives an empty result without a log line, and entries
    // that are not strings are skipped.
    if (auto it = all.find("testDeviceIds"); it != all.end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
#endif
}

void AdsIds::useFile(const std::filesystem::path& settingsFile) {
    overrideFile = settingsFile;
    // Without this reset a file parsed earlier would go on answering. Strings already handed out
    // are copies and keep their old values.
    loaded.reset();
}

}  // namespace game
