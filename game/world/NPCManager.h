#pragma once
// NPCManager: every 10 s sends the civilians home after GoingHomeHour and out again after
// GoingOutHour.

#include <vector>

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class CivilianController;

class NPCManager : public hw::Component {
public:
    static inline hw::Ref<NPCManager> Instance;

    std::vector<hw::Ref<CivilianController>> Civilians;
    bool SendEveryoneToHome = false;
    float GoingOutHour = 8;
    float GoingHomeHour = 20;

    // Repeats every 10 s from 10 s after start.
    void CheckTimeAndDecide();

    void Awake() override;
    void Start() override;

    static void Bind(hw::TypeBuilder<NPCManager>& b);
};

}  // namespace Hestrel
