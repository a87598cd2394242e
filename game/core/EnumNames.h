#pragma once
// The names of a game enumeration, written beside it in value order (0, 1, 2, ...). Scene
// files, the task chain and the player's screen read enumerators by these names, so each
// list is checked against its enum's last enumerator where it is written:
//
//     enum class Side { Left = 0, Right = 1 };
//     inline constexpr auto kSideNames = game::EnumNames<Side::Right>({"Left", "Right"});
//
// An enumerator put in the middle moves the last one and stops the build until its name
// is written in the same place.

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

template <auto Last, std::size_t N>
constexpr std::array<std::string_view, N> EnumNames(const std::string_view (&names)[N]) {
    static_assert(N == static_cast<std::size_t>(Last) + 1, "one name for each enumerator");
    std::array<std::string_view, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = names[i];
    return out;
}

}  // namespace game
