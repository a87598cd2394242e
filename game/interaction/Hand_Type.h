#pragma once
// Hand_Type: the tool hands. As an item's need, Any accepts whatever hand is held; the names
// are shown to the player ("Clean Needed!").

namespace Hestrel {

enum class Hand_Type {
    Free = 0,
    Repair = 1,
    Build = 2,
    Clean = 3,
    Any = 4,
};

}  // namespace Hestrel
