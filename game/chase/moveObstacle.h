#pragma once
// moveObstacle: spins its object slowly about its vertical axis.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class moveObstacle : public hw::Component {
public:
    float speed = 5;  // degrees per second

    void Update() override;

    static void Bind(hw::TypeBuilder<moveObstacle>& b);
};
