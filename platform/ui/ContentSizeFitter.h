#pragma once
// ContentSizeFitter: sizes its rect to what its content asks (its layout
// group's or text's preferred size) on the axes set to PreferredSize, so a
// scroll list's content grows with its rows. Applied every frame by the UI system.

#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    static void Bind(TypeBuilder<ContentSizeFitter>& b);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

}  // namespace hw
