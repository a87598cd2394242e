#pragma once
// VerticalLayoutGroup: children top to bottom (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace hw {

class VerticalLayoutGroup : public LayoutGroup {
public:
    using Super = LayoutGroup;
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace hw
