#pragma once
// TaskItem: one task of the chain, a data asset. isDone, isAssigned and Amount are run-time
// state reloaded from the saved settings.

#include <string>

#include "platform/assets/Asset.h"

namespace hw {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace hw

struct TaskItem {
    static constexpr const char* kAssetKind = "TaskItem";

    std::string Starting_SceneObject;
    std::string Starting_Event_Name;
    int ID = 0;
    std::string Title;
    std::string Description;
    hw::AssetRef<hw::Sprite> Icon;
    bool isDone = false;
    bool isAssigned = false;
    int CoinAmount = 0;
    // Experience a finish gives: the player grows with the house, and the catalogue's
    // pieces that need more experience come within reach as the chain goes on.
    int ExperienceAmount = 1;
    bool ShowMarker = false;
    std::string MarkerName;
    int Amount = 1;
    int TotalAmount = 1;
    std::string ObjectiveName;
    std::string End_SceneObject;
    std::string End_Event_Name;
    int NextTaskIDToAssign = 0;  // 0 ends the chain

    static void Bind(hw::TypeBuilder<TaskItem>& b);
};
