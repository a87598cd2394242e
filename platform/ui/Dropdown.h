#pragma once
// Dropdown: one choice from a list of options. A click opens the list over
// the canvas (one row per option, the current one marked, and a screen-wide
// catcher under it that closes the list); choosing a row sets the value and
// closes it. The caption shows the chosen option's text.
// SetValue reports a change; scene files and SetValueWithoutNotify do not.
// The value stays within the options (0 when there are none).

#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace hw {

class Text;
class Image;
class SceneObject;

struct DropdownOption {
    std::string text;
    AssetRef<Sprite> image;
    static void Bind(TypeBuilder<DropdownOption>& b);
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    using Super = Selectable;
    static void Bind(TypeBuilder<Dropdown>& b);

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<DropdownOption> options;
    ValueEvent<int> onValueChanged;
    // Rows of the open list; 0 uses the dropdown's own height.
    float itemHeight = 0;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& more);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const;
    // The open list's row for an option, or null.
    SceneObject* ItemObject(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);

    int value_ = 0;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
    std::vector<Ref<SceneObject>> items_;
};

}  // namespace hw
