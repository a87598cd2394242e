#pragma once
// ScrollRect: a viewport onto a larger content rect, moved by dragging and by
// the wheel. Clamped (and Elastic, which here behaves as Clamped) keep the
// content covering the viewport; a content smaller than the viewport sits at
// its top-left. Normalised positions run 0..1: vertical 1 is the top,
// horizontal 0 the left. The viewport defaults to the scroll rect's own rect.

#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ValueEvent.h"

namespace hw {

template <class T>
class TypeBuilder;
class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static void Bind(TypeBuilder<ScrollRect>& b);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    float scrollSensitivity = 20;
    ValueEvent<Vector2> onValueChanged;

    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float t);
    bool dragging() const { return dragging_; }

    // Keeps the content within bounds (the UI system does this every frame).
    void Clamp();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    // Content bounds in the viewport's rect space.
    Rect ContentBounds();
    void MoveContent(Vector2 anchoredPosition);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace hw
