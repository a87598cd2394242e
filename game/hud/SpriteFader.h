#pragma once
// SpriteFader: a slideshow on the object's sprite renderer that cross-fades through its
// sprites forever.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {
class Sprite;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

class SpriteFader : public hw::Component {
public:
    std::vector<hw::AssetRef<hw::Sprite>> sprites;

private:
    hw::Ref<hw::SpriteRenderer> spriteRenderer;
    int currentIndex = 0;

public:
    void Start() override;

    static void Bind(hw::TypeBuilder<SpriteFader>& b);
};
