#pragma once
// DependencyStatus: the analytics service's dependency check; only Available lets it start.

enum class DependencyStatus {
    Available = 0,
    UnavailableMissing = 1,
    UnavailableUpdating = 2,
    UnavailableOther = 3,
};
