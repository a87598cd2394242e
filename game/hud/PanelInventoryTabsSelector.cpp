#include "game/hud/PanelInventoryTabsSelector.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

void PanelInventoryTabsSelector::Bind(hw::TypeBuilder<PanelInventoryTabsSelector>& b) {
    b.Field("Tabs", &PanelInventoryTabsSelector::Tabs);
    b.Field("TabContents", &PanelInventoryTabsSelector::TabContents);
    b.Method("Select", &PanelInventoryTabsSelector::Select);
}
