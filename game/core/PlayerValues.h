#pragma once
// PlayerValues: a cached copy of the saved standing. The saved settings are the truth;
// the copy is refreshed only by AdvancedGameManager::UpdatePlayerValues.

#include <string>

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

struct PlayerValues {
    float Health = 0;  // carried, never read
    int Money = 0;
    int Experience = 0;
    std::string Name;

    static void Bind(hw::TypeBuilder<PlayerValues>& b);
};

}  // namespace Hestrel
