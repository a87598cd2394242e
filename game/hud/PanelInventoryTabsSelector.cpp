/*
 * Switches tabs by clearing every outline and page first and then turning on the chosen pair. Tabs
 * and TabContents are matched by index, so both lists must keep the same order.
 */
#include "game/hud/PanelInventoryTabsSelector.h"

#include <string>

#include "platform/log/Debug.h"
#include "platform/ui/Outline.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

void PanelInventoryTabsSelector::Bind(hw::TypeBuilder<PanelInventoryTabsSelector>& b) {
    b.Field("Tabs", &PanelInventoryTabsSelector::Tabs);
    b.Field("TabContents", &PanelInventoryTabsSelector::TabContents);
    b.Method("Select", &PanelInventoryTabsSelector::Select);
}

namespace {

void Outline(const hw::Ref<hw::SceneObject>& tab, bool on) {
    if (!tab) return;
    if (auto* outline = tab->GetComponent<hw::Outline>()) outline->SetEnabled(on);
}

}  // namespace

void PanelInventoryTabsSelector::Select(int index) {
    for (const auto& tab : Tabs) Outline(tab, false);
    for (const auto& page : TabContents)
        if (page) page->SetActive(false);
    // The index must fit both lists: with 4 tabs and 3 pages, index 3 is logged and refused. The
    // clearing above has already run, so a refused index leaves no tab outlined and no page shown.
    if (index < 0 || static_cast<std::size_t>(index) >= Tabs.size() ||
        static_cast<std::size_t>(index) >= TabContents.size()) {
        hw::Debug::LogError("PanelInventoryTabsSelector on '" + gameObject()->name() + "': no tab " +
                            std::to_string(index));
        return;
    }
    Outline(Tabs[static_cast<std::size_t>(index)], true);
    if (auto& page = TabContents[static_cast<std::size_t>(index)]) page->SetActive(true);
}
