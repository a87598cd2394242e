#pragma once
// Puganay: a balloon that pops when the player touches it. Granny, when there is one, hears
// the bang and goes to look, as she does to a broken plate: a lure.

#include "platform/objects/Component.h"

namespace hw {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace hw

class Puganay : public hw::Component {
public:
    void OnTriggerEnter(hw::Collider* other) override;

    static void Bind(hw::TypeBuilder<Puganay>& b);

private:
    bool popped = false;
};
