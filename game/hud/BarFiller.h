#pragma once
// BarFiller: a self-running loading bar that fills over loadDuration seconds, shows the
// percentage and then switches itself off.

#include "platform/objects/Component.h"

namespace hw {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class BarFiller : public hw::Component {
public:
    hw::Ref<hw::Image> loadingBar;
    hw::Ref<hw::Text> loadingText;

private:
    float loadingProgress = 0;
    float loadDuration = 4;

public:
    void Update() override;

    static void Bind(hw::TypeBuilder<BarFiller>& b);
};
