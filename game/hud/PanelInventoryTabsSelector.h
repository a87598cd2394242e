#pragma once
// PanelInventoryTabsSelector: tab buttons with matching pages; the selected tab is outlined
// and only its page shown.

#include <vector>

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class PanelInventoryTabsSelector : public hw::Component {
public:
    std::vector<hw::Ref<hw::SceneObject>> Tabs;
    std::vector<hw::Ref<hw::SceneObject>> TabContents;

    void Select(int index);

    static void Bind(hw::TypeBuilder<PanelInventoryTabsSelector>& b);
};
