#pragma once
// DependencyStatus: the analytics service's dependency check; only Available lets it start.

#include "game/core/EnumNames.h"

enum class DependencyStatus {
    Available = 0,
    UnavailableMissing = 1,
    UnavailableUpdating = 2,
    UnavailableOther = 3,
};
inline constexpr auto kDependencyStatusNames = game::EnumNames<DependencyStatus::UnavailableOther>(
    {"Available", "UnavailableMissing", "UnavailableUpdating", "UnavailableOther"});
