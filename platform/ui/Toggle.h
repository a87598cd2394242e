#pragma once
// Toggle: an on/off switch. A click flips it (a toggle in a group that does
// not allow all off stays on). Its checkmark graphic shows only while on.
// Setting isOn through SetIsOn reports the change; scene files and copies set
// it silently.

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace hw {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    using Super = Selectable;
    static void Bind(TypeBuilder<Toggle>& b);

    Ref<Graphic> graphic;
    ValueEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool value, bool notify);
    void ShowCheckmark();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace hw
