/*
 * Holds an on/off state that clicks and callers change through Set, which asks the group for
 * leave, stores the state, updates the checkmark and then raises the event.
 */
#include "platform/ui/Toggle.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace hw {

void Toggle::Bind(TypeBuilder<Toggle>& b) {
    b.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    b.Field("graphic", &Toggle::graphic);
    b.Field("group", &Toggle::group_);
    b.Field("onValueChanged", &Toggle::onValueChanged);
    b.Method("SetIsOn", &Toggle::SetIsOn);
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    group_ = g;
    // A toggle that joins while on and active switches the others off; otherwise joining changes
    // nothing.
    if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The last toggle that is on refuses to go off while both it and its group are active.
    if (!value && g && !g->allowSwitchOff && g->isActiveAndEnabled() && isActiveAndEnabled() &&
        !g->AnyTogglesOnBesides(*this))
        return;
    isOn_ = value;
    // isOn_ is already true here, so the toggles the group now turns off find another one on and
    // are not refused.
    if (value && g) g->NotifyToggleOn(*this);
    ShowCheckmark();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckmark() {
    if (Graphic* check = graphic.Get()) check->SetCanvasAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace hw
