#pragma once
// CollactableType: the two kinds of gain a money bag or a task can credit.

#include "game/core/EnumNames.h"

namespace Hestrel {

enum class CollactableType {
    Money = 0,
    Experience = 1,
};
inline constexpr auto kCollactableTypeNames =
    game::EnumNames<CollactableType::Experience>({"Money", "Experience"});

}  // namespace Hestrel
