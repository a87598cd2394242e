#pragma once
// EquipmentType: decorations stand on the floor, posters hang on walls.

enum class EquipmentType {
    Decoration = 0,
    Poster = 1,
};
