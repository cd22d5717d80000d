/*
 * Reads the text of a remote value as a number or a boolean, and places the configuration service
 * in the world.
 */
#include "platform/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

std::optional<double> ConfigValue::number() const {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars skips no whitespace, hence the trimming above. The whole rest must parse: " 2.5 "
    // gives 2.5, while "2.5x" and blank text give nothing. It also accepts "inf" and "nan", which
    // isfinite then turns away.
    auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool ConfigValue::boolean() const {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Nothing is trimmed here, unlike in number(): "TRUE" reads true, " true" reads false.
    return lower == "true" || lower == "1";
}

RemoteConfig& RemoteConfig::install(engine::World& world, std::unique_ptr<RemoteConfig> service) {
    return world.addService<RemoteConfig>(std::move(service));
}

}  // namespace platform
