#pragma once
// LayoutGroup: places its active children in a row or column (see
// VerticalLayoutGroup, HorizontalLayoutGroup). Children are anchored to the
// group's upper-left corner and placed from the start edge, `spacing` apart,
// inside `padding`; when they take less room than there is, childAlignment
// shifts them. With childControlWidth/Height the group sets the children's
// sizes: across the line, the room there is; along it, their preferred size
// (a LayoutElement's, a text's, or their own), spread to fill the room when
// childForceExpand is set. The UI system lays groups out every frame.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/TextAnchor.h"

namespace hw {

template <class T>
class TypeBuilder;
class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    static void Bind(TypeBuilder<RectOffset>& b);
};

class LayoutGroup : public Component {
public:
    static void Bind(TypeBuilder<LayoutGroup>& b);

    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    bool vertical() const { return vertical_; }
    // The children it places, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The size its children and padding want.
    Vector2 PreferredSize() const;
    void Arrange();

    // What a layout asks of an element: a LayoutElement's preferred size, a
    // nested group's or a text's, else its current size.
    static Vector2 PreferredSizeOf(RectTransform& element);

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace hw
