#pragma once
// HorizontalLayoutGroup: children left to right (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace hw {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    using Super = LayoutGroup;
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace hw
