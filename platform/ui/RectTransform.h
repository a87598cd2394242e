#pragma once
// RectTransform: a UI element's rectangle, laid out in its parent's rectangle.
//
// The element's corners sit at its anchors (fractions of the parent's rect)
// plus offsets: size = parent size x (anchorMax - anchorMin) + sizeDelta, and
// the pivot lies anchoredPosition away from the point the anchors give it.
// A root canvas's rect is the screen in canvas units (see Canvas).
//
// The object's Transform stays the truth for where things are: world
// positions of UI elements are screen pixels (origin lower-left, y up), so a
// tween or game code that moves the Transform moves the element and the next
// read of anchoredPosition reflects it. Layout writes the Transform's local
// x and y; z, rotation and scale are left to their owners.

#include <array>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/Rect.h"

namespace hw {

template <class T>
class TypeBuilder;
class Canvas;

enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    static void Bind(TypeBuilder<RectTransform>& b);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // The rect in the element's own space, the pivot at the origin.
    Rect rect() const;
    Vector2 size() const;
    // Sets one side's size, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors one edge of the parent and places the element `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in screen pixels (lower-left, upper-left, upper-right, lower-right),
    // laid out afresh through the parents first.
    std::array<Vector3, 4> GetWorldCorners();
    // The smallest screen rect holding the corners.
    Rect ScreenRect();
    bool ContainsScreenPoint(Vector2 screenPoint);
    // A screen point in this element's rect space (pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screenPoint);

    // The nearest ancestor with a RectTransform, or null.
    RectTransform* parentRect() const;
    // The canvas at the top of this element's chain, or null.
    Canvas* rootCanvas() const;
    bool isCanvasRoot() const;
    // Where the pivot sits, in the parent's rect space, when anchoredPosition is 0.
    Vector2 AnchorReference() const;

    // Writes the layout into the Transform (the UI system does this every
    // frame, parents first). Lays out the chain of parents above too.
    void Apply();
    void ApplyChain();
    // The layout pass's own steps, given the rect of the nearest parent element
    // (null at a root): sizes come down the tree instead of being worked out
    // up to the canvas for every element.
    void ApplyIn(const Rect* parentRect);
    // The rect as laid out, kept for the pointer's raycast after the pass.
    Rect LaidOut(const Rect* parentRect);
    // ContainsScreenPoint on the rect as last laid out, for a tree nothing has
    // changed in since the pass.
    bool ContainsLaidOut(Vector2 screenPoint) const;

    void Awake() override;

private:
    // ApplyChain, giving this element's rect.
    Rect ApplyChainRect();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
    Vector2 applied_{};     // the local x, y last written
    bool hasApplied_ = false;
    Vector2 laidSize_{};    // the size the last layout pass gave
};

}  // namespace hw
