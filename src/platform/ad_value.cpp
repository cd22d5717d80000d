/*
 * Turns an advert value's precision into a constant string.
 */
#include "platform/ad_value.h"

namespace platform {

const char* precisionName(AdValue::Precision precision) {
    switch (precision) {
        case AdValue::Precision::Estimated:
            return "Estimated";
        case AdValue::Precision::PublisherProvided:
            return "PublisherProvided";
        case AdValue::Precision::Precise:
            return "Precise";
        case AdValue::Precision::Unknown:
            break;
    }
    // A number cast from outside the enum, such as 7, also ends here.
    return "Unknown";
}

}  // namespace platform
