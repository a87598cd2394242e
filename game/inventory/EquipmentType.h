#pragma once
// EquipmentType: decorations stand on the floor, posters hang on walls.

#include "game/core/EnumNames.h"

enum class EquipmentType {
    Decoration = 0,
    Poster = 1,
};
inline constexpr auto kEquipmentTypeNames =
    game::EnumNames<EquipmentType::Poster>({"Decoration", "Poster"});
