#pragma once
// What the second advert network tells about one paid impression: the response information (which
// adapter served it) and the ad value (the revenue in whole micro-units of a currency, and how
// precise the figure is). The network's adverts hand these to the analytics manager.

#include <cstdint>
#include <string>

namespace platform {

struct ResponseInfo {
    std::string mediationAdapterClassName;
    std::string loadedAdSourceInstanceName;
};

struct AdValue {
    enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
};

/// "Unknown", "Estimated", "PublisherProvided" or "Precise".
const char* precisionName(AdValue::Precision precision);

}  // namespace platform
