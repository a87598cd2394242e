/*
 * Turns anchors, pivot, sizeDelta and anchored position into the local x and y of the object's
 * Transform, and answers questions about the resulting rectangle. ApplyIn does the writing and
 * keeps what it wrote in applied_, so that anchoredPosition can tell when something else has moved
 * the Transform since. LaidOut gives the rect that children are laid out in and stores its size
 * for ContainsLaidOut. Parents must be applied before children: ApplyChainRect sees to that for
 * one element, and GetWorldCorners, ScreenRect and ScreenToLocal run it before they convert
 * points.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace hw {

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
// Each axis has its own fraction, and nothing is clamped, so a pivot outside 0..1 still gives a
// point.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t.x), Mathf::LerpUnclamped(a.y, b.y, t.y)};
}
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Bind(TypeBuilder<RectTransform>& b) {
    b.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    b.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    b.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    b.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    b.Property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
    b.Property("size", &RectTransform::size);
}

// Adds any movement made since the last layout to the stored value. With 10 stored and 50 written,
// a Transform now at x = 65 reads as 10 + 15 = 25. Before the first layout there is nothing to
// compare with, so the stored value is returned.
Vector2 RectTransform::anchoredPosition() const {
    if (!hasApplied_ || !transform()) return anchoredPosition_;
    Vector3 lp = transform()->localPosition();
    return anchoredPosition_ + Vector2{lp.x - applied_.x, lp.y - applied_.y};
}

namespace {
// A change of a rect's shape moves what the pointer can hit, like a move of its transform.
template <class V>
void Edit(V& field, V value) {
    // Writing the same value again is not counted as an edit.
    if (!(field == value)) Transform::NoteTrackedEdit();
    field = value;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    anchoredPosition_ = anchoredPosition();
    Edit(anchorMin_, v);
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchoredPosition_ = anchoredPosition();
    Edit(anchorMax_, v);
    Apply();
}

// Both anchors change before the single Apply, so no layout runs with one new and one old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchoredPosition_ = anchoredPosition();
    Edit(anchorMin_, min);
    Edit(anchorMax_, max);
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    anchoredPosition_ = anchoredPosition();
    Edit(pivot_, v);
    Apply();
}

// No Apply is needed, since the element's own position depends on its anchors, pivot and parent
// rect but not on sizeDelta. Children that depend on this size move when they are next laid out.
void RectTransform::SetSizeDelta(Vector2 v) { Edit(sizeDelta_, v); }

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    // Forgets the last written position, so that a move made before this call is not added to the
    // new value.
    hasApplied_ = false;
    Apply();
}

// Climbs to the root on each call. In a parent 800 wide, anchors 0.25 to 0.75 with sizeDelta -20
// give 400 - 20 = 380; when the two anchors are equal, the size is simply sizeDelta.
Vector2 RectTransform::size() const {
    if (isCanvasRoot()) return GetComponent<Canvas>()->size();
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : ScreenSize();
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Solves the formula in size() for sizeDelta: for 600 in a parent 800 wide with anchors 0 and 1,
// it stores -200.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : ScreenSize();
    Vector2 d = sizeDelta_;
    if (axis == RectAxis::Horizontal)
        d.x = value - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = value - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Edit(sizeDelta_, d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float value) {
    // Takes in outside movement first, because only one axis is replaced below and the other must
    // keep its present position.
    anchoredPosition_ = anchoredPosition();
    const Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_;
    bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = value;
        // The inset is measured to the element's edge but the position to its pivot, hence the
        // pivot term. From the right edge with inset 10, width 100 and pivot 0.5 this gives -10 -
        // 50 = -60.
        anchoredPosition_.x = fromEnd ? -inset - value * (1 - pivot_.x) : inset + value * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = value;
        anchoredPosition_.y = fromEnd ? -inset - value * (1 - pivot_.y) : inset + value * pivot_.y;
    }
    if (!(min == anchorMin_) || !(max == anchorMax_) || !(delta == sizeDelta_))
        Transform::NoteTrackedEdit();
    // Outside movement is already part of anchoredPosition_ here; without this reset ApplyIn would
    // add it a second time.
    hasApplied_ = false;
    Apply();
}

RectTransform* RectTransform::parentRect() const {
    if (!transform()) return nullptr;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* r = p->gameObject()->GetComponent<RectTransform>()) return r;
    return nullptr;
}

// Looks only at the topmost RectTransform, so a canvas nested lower down is not returned.
Canvas* RectTransform::rootCanvas() const {
    const RectTransform* top = this;
    while (RectTransform* p = top->parentRect()) top = p;
    return top->GetComponent<Canvas>();
}

bool RectTransform::isCanvasRoot() const {
    return GetComponent<Canvas>() != nullptr && parentRect() == nullptr;
}

Vector2 RectTransform::AnchorReference() const {
    Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
    RectTransform* parent = parentRect();
    if (!parent) return Mul(t, ScreenSize());
    Rect pr = parent->rect();
    return {pr.x + t.x * pr.width, pr.y + t.y * pr.height};
}

// Lays out this element alone. The parent's rect is worked out from its fields, but the parent's
// Transform is not written; ApplyChain does that.
void RectTransform::Apply() {
    if (!transform()) return;
    if (RectTransform* parent = parentRect()) {
        const Rect pr = parent->rect();
        ApplyIn(&pr);
    } else {
        ApplyIn(nullptr);
    }
}

void RectTransform::ApplyIn(const Rect* parent) {
    if (!transform()) return;
    if (!parent) {
        // A root canvas is positioned by Canvas::Place, and its anchors are not used.
        if (Canvas* canvas = GetComponent<Canvas>()) {
            canvas->Place();
            return;
        }
    }
    // The order matters: outside movement is read before the Transform is overwritten, and
    // applied_ is updated afterwards. Otherwise the next read would take the layout's own move for
    // someone else's. Starting from the present local position leaves z as it was.
    Vector2 ap = anchoredPosition();
    anchoredPosition_ = ap;
    const Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
    const Vector2 ref = parent ? Vector2{parent->x + t.x * parent->width, parent->y + t.y * parent->height}
                               : Mul(t, ScreenSize());
    Vector3 lp = transform()->localPosition();
    lp.x = ref.x + ap.x;
    lp.y = ref.y + ap.y;
    transform()->SetLocalPosition(lp);
    applied_ = {lp.x, lp.y};
    hasApplied_ = true;
}

// Gives the same size as size(), but from the parent rect passed in, without climbing the tree.
Rect RectTransform::LaidOut(const Rect* parent) {
    Canvas* canvas = parent ? nullptr : GetComponent<Canvas>();
    const Vector2 parentSize = parent ? Vector2{parent->width, parent->height} : ScreenSize();
    laidSize_ = canvas ? canvas->size() : Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * laidSize_.x, -pivot_.y * laidSize_.y, laidSize_.x, laidSize_.y};
}

bool RectTransform::ContainsLaidOut(Vector2 p) const {
    const Transform* t = transform();
    if (!t) return false;
    // Uses the stored size and the Transform as they are, so the answer is only as fresh as the
    // last LaidOut.
    const Rect r{-pivot_.x * laidSize_.x, -pivot_.y * laidSize_.y, laidSize_.x, laidSize_.y};
    const Vector3 l = t->InverseTransformPoint({p.x, p.y, t->position().z});
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

void RectTransform::ApplyChain() { ApplyChainRect(); }

Rect RectTransform::ApplyChainRect() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // Top down, each rect handed to the next, as the layout pass does.
    Rect parent;
    bool top = true;
    // The chain was gathered from this element upwards, so it is walked backwards. The last rect
    // computed is this element's own, which is what gets returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->ApplyIn(top ? nullptr : &parent);
        parent = (*it)->LaidOut(top ? nullptr : &parent);
        top = false;
    }
    return parent;
}

void RectTransform::Awake() {
    if (transform()) transform()->SetTracked(true);
    // Copies and scene loads bring the Transform's position along; the layout fields rule.
    hasApplied_ = false;
    Apply();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    const Rect r = ApplyChainRect();
    Transform* t = transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect() {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 p) {
    ApplyChain();
    Vector3 l = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) {
    Rect r = rect();
    Vector2 l = ScreenToLocal(p);
    // Closed on every side: a touch on the border of a button counts.
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

}  // namespace hw
