#pragma once
// SpriteFlip: flips its sprite renderer (keys G and F) and tells the material.

#include "platform/objects/Component.h"

namespace hw {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

class SpriteFlip : public hw::Component {
public:
    bool flippedX = false;

private:
    hw::Ref<hw::SpriteRenderer> m_Sprite;
    bool m_Initialized = false;

public:
    void flip(bool flipX);

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<SpriteFlip>& b);
};
