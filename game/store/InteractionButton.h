#pragma once
// InteractionButton: forwards a button press to otherFunc.

#include "platform/objects/Component.h"
#include "platform/objects/EventList.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class InteractionButton : public hw::Component {
public:
    hw::EventList otherFunc;

    void MyFunc();

    static void Bind(hw::TypeBuilder<InteractionButton>& b);
};
