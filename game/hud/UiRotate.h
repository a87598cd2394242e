#pragma once
// UiRotate: a spinner turning its object about Z.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class UiRotate : public hw::Component {
public:
    float rotationSpeed = 100;  // degrees per second

    void Update() override;

    static void Bind(hw::TypeBuilder<UiRotate>& b);
};
