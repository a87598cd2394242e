#pragma once
// Message: a floating pop-up message. A spawned copy grows, holds, shrinks and destroys
// itself; StayTime adds to the hold.

#include "platform/objects/Component.h"

namespace hw {
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class Message : public hw::Component {
public:
    hw::Ref<hw::Text> Info;
    float StayTime = 0;

    void OnEnable() override;

    static void Bind(hw::TypeBuilder<Message>& b);
};
