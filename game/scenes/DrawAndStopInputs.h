#pragma once
// DrawAndStopInputs: keys S and A stop and redraw the guide line.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class NavmeshPathDraw;

class DrawAndStopInputs : public hw::Component {
public:
    hw::Ref<NavmeshPathDraw> navmeshDraw;

    void Update() override;

    static void Bind(hw::TypeBuilder<DrawAndStopInputs>& b);
};
