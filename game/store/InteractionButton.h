#pragma once
// InteractionButton: forwards a button press to otherFunc.

#include "platform/core/Component.h"
#include "platform/reflect/EventList.h"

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
