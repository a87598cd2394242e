/*
 * Gives each dependency check result its printable name; UnavailableOther, like a number outside
 * the enum, leaves the switch for the last return.
 */
#include "platform/analytics/AnalyticsStatus.h"

namespace hw {

const char* ToString(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Available: return "Available";
        case AnalyticsStatus::UnavailableMissing: return "UnavailableMissing";
        case AnalyticsStatus::UnavailableUpdating: return "UnavailableUpdating";
        case AnalyticsStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

}  // namespace hw
