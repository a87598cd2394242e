/*
 * Moves a content rect behind a viewport in answer to drags, the wheel and normalised positions.
 * These all end in MoveContent, which drops movement on locked axes, sets the anchored position,
 * clamps it and then raises onValueChanged. Bounds are compared in the viewport's rect space,
 * where ContentBounds expresses the content's rect. A drag works from the pointer and content
 * positions saved when it began.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void ScrollRect::Bind(TypeBuilder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("movementType", &ScrollRect::movementType);
    b.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    b.Field("onValueChanged", &ScrollRect::onValueChanged);
}

// Without a viewport the scroll rect's own RectTransform serves, and that can be null too.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    // Corners 0 and 2 are opposite each other; the min and fabs below keep the rect positive if a
    // flip swaps them.
    auto corners = c->GetWorldCorners();
    Vector2 lo = v->ScreenToLocal({corners[0].x, corners[0].y});
    Vector2 hi = v->ScreenToLocal({corners[2].x, corners[2].y});
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
            std::fabs(hi.y - lo.y)};
}

void ScrollRect::MoveContent(Vector2 target) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) target.x = now.x;
    if (!vertical) target.y = now.y;
    // A request that changes nothing raises no event. Listeners are told after Clamp, so they see
    // the position that was settled on.
    if (target == now) return;
    c->SetAnchoredPosition(target);
    Clamp();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == ScrollMovementType::Unrestricted) return;
    Rect view = v->rect();
    Rect b = ContentBounds();
    // The content's own scale maps viewport units back to its anchored position.
    float scale = 1;
    if (c->transform() && v->transform()) {
        float cs = c->transform()->lossyScale().x, vs = v->transform()->lossyScale().x;
        if (cs > 1e-6f && vs > 1e-6f) scale = vs / cs;
    }
    Vector2 shift{};
    // Content that fits is held to the left edge. Larger content is moved only when it leaves a
    // gap: with the viewport's left at 0 and the content's at 30, the shift is -30.
    if (b.width <= view.width)
        shift.x = view.xMin() - b.xMin();
    else if (b.xMin() > view.xMin())
        shift.x = view.xMin() - b.xMin();
    else if (b.xMax() < view.xMax())
        shift.x = view.xMax() - b.xMax();
    // The same vertically, but content that fits is held to the top edge.
    if (b.height <= view.height)
        shift.y = view.yMax() - b.yMax();
    else if (b.yMax() < view.yMax())
        shift.y = view.yMax() - b.yMax();
    else if (b.yMin() > view.yMin())
        shift.y = view.yMin() - b.yMin();
    // Ignores rounding noise, so content already in place is not rewritten on every call. The
    // write below bypasses MoveContent and so raises no event.
    if (std::fabs(shift.x) < 1e-4f && std::fabs(shift.y) < 1e-4f) return;
    c->SetAnchoredPosition(c->anchoredPosition() + shift * scale);
}

// Measures how far the content's bottom lies below the viewport's. With a view 200 high from -100
// and content 500 high from -250, the excess is 300 and the result 150 / 300 = 0.5. Content that
// fits counts as being at the top.
float ScrollRect::verticalNormalizedPosition() {
    Rect view = View() ? View()->rect() : Rect{};
    Rect b = ContentBounds();
    float excess = b.height - view.height;
    if (excess <= 0) return 1;
    return Mathf::Clamp01((view.yMin() - b.yMin()) / excess);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    RectTransform* c = content.Get();
    if (!c || !View()) return;
    Rect view = View()->rect();
    Rect b = ContentBounds();
    float excess = b.height - view.height;
    if (excess <= 0) return;
    // The reverse of the getter: in that example t = 1 asks for a content bottom at -400, which
    // brings its top to 100, level with the viewport's.
    float wantMin = view.yMin() - Mathf::Clamp01(t) * excess;
    MoveContent(c->anchoredPosition() + Vector2{0, wantMin - b.yMin()});
}

float ScrollRect::horizontalNormalizedPosition() {
    Rect view = View() ? View()->rect() : Rect{};
    Rect b = ContentBounds();
    float excess = b.width - view.width;
    // Content that fits sits at the left, which is 0 here, whereas the vertical getter answers 1
    // for the top.
    if (excess <= 0) return 0;
    return Mathf::Clamp01((view.xMin() - b.xMin()) / excess);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    RectTransform* c = content.Get();
    if (!c || !View()) return;
    Rect view = View()->rect();
    Rect b = ContentBounds();
    float excess = b.width - view.width;
    if (excess <= 0) return;
    float wantMin = view.xMin() - Mathf::Clamp01(t) * excess;
    MoveContent(c->anchoredPosition() + Vector2{wantMin - b.xMin(), 0});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || e.button != 0) return;
    dragging_ = true;
    // Starts from where the button went down, so movement made before the drag was recognised is
    // not lost.
    pointerStart_ = View()->ScreenToLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 now = View()->ScreenToLocal(e.position);
    // Measured from the start of the drag instead of adding up steps, so pulling past a limit
    // builds up no error: the content meets the pointer again on the way back.
    MoveContent(contentStart_ + (now - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vector2 d = e.scrollDelta;
    // The wheel turned away from the user shows what is above.
    d.y = -d.y;
    // With one axis enabled, the stronger wheel direction drives it: (3, 1) in a vertical list
    // scrolls by 3.
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    MoveContent(content->anchoredPosition() + d * scrollSensitivity);
}

}  // namespace hw
