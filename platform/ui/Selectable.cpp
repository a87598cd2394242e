/*
 * Keeps the interaction state of a control and shows it as a tint on its target graphic. Pointer
 * and selection handlers each change one flag and call RefreshTint, which asks currentState for
 * the state that wins and picks its colour. Selection belongs to the UISystem: Select only asks
 * for it, while selected_ changes in OnSelect and OnDeselect.
 */
#include "platform/ui/Selectable.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace hw {

void ColorBlock::Bind(TypeBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor);
    b.Field("highlightedColor", &ColorBlock::highlightedColor);
    b.Field("pressedColor", &ColorBlock::pressedColor);
    b.Field("selectedColor", &ColorBlock::selectedColor);
    b.Field("disabledColor", &ColorBlock::disabledColor);
    b.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    b.Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Bind(TypeBuilder<Selectable>& b) {
    b.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable);
    b.Field("transition", &Selectable::transition);
    b.Field("colors", &Selectable::colors);
    b.Field("targetGraphic", &Selectable::targetGraphic);
    b.Method("Select", &Selectable::Select);
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Turning the control off also ends a press and gives up the selection, so neither is still
    // there when it is turned on again.
    if (!value && gameObject()) {
        pointerDown_ = false;
        if (UISystem* ui = UISystem::Of(*this); ui && ui->selected() == gameObject())
            ui->SetSelected(nullptr);
    }
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::GroupsInteractable(*gameObject());
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one shows Disabled whatever its flags say.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    g->SetCanvasTint(c * colors.colorMultiplier);
}

void Selectable::Select() {
    if (UISystem* ui = UISystem::Of(*this)) ui->SetSelected(gameObject());
}

void Selectable::Awake() {
    // A graphic that was assigned is kept; the one on the same object is only a fallback.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    // A disabled control may miss the matching up or exit event, so both flags are cleared here.
    pointerDown_ = pointerInside_ = false;
    if (UISystem* ui = UISystem::Of(*this); ui && ui->selected() == gameObject())
        ui->SetSelected(nullptr);
    // Comes last, because a RefreshTint run while the selection is dropped would put a state
    // colour back.
    if (Graphic* g = targetGraphic.Get()) g->SetCanvasTint(Color::white());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable, so a press also ends if the control was turned off while
    // held.
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while the control is not interactable, so the highlight is right at the first
    // refresh after it becomes so.
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::OnSelect() {
    selected_ = true;
    RefreshTint();
}

void Selectable::OnDeselect() {
    selected_ = false;
    RefreshTint();
}

}  // namespace hw
