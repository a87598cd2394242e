#pragma once
// Selectable: the base of the controls (button, toggle, slider, input field,
// dropdown). It tints its target graphic by state: disabled when it or a
// canvas group above it is not interactable, pressed while held, selected
// after a press, highlighted while hovered, else normal. Colour changes are
// immediate. A press selects it; a press elsewhere deselects it.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace hw {

template <class T>
class TypeBuilder;
class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    static void Bind(TypeBuilder<ColorBlock>& b);
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    static void Bind(TypeBuilder<Selectable>& b);

    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, enabled, and every canvas group above lets it be.
    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    void Select();
    // Applies the state's colour to the target graphic (the UI system does this every frame).
    void RefreshTint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace hw
