#pragma once
// The analytics layer's dependency check result: only Available lets it start.

namespace hw {

enum class AnalyticsStatus {
    Available = 0,
    UnavailableMissing = 1,   // the data folder is missing and cannot be made
    UnavailableUpdating = 2,  // never reported by this layer; kept for callers' switches
    UnavailableOther = 3,     // the event file cannot be written, or its name is refused
};

const char* ToString(AnalyticsStatus status);

}  // namespace hw
