/*
 * Places a group's children in a row or a column and works out how much room the group itself
 * wants. LayoutChildren picks the children that count, and both PreferredSize and Arrange start
 * from it, so measuring and placing agree on who takes part. PreferredSizeOf and PreferredSize
 * call each other, which carries sizes up from nested groups. Arrange measures first, then spreads
 * spare room, then places. The code speaks of "along" (the direction of the run) and "across", and
 * vertical_ decides which of x and y each one is.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hw {

void RectOffset::Bind(TypeBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left);
    b.Field("right", &RectOffset::right);
    b.Field("top", &RectOffset::top);
    b.Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Bind(TypeBuilder<LayoutGroup>& b) {
    b.Field("padding", &LayoutGroup::padding);
    b.Field("spacing", &LayoutGroup::spacing);
    b.Field("childAlignment", &LayoutGroup::childAlignment);
    b.Field("childControlWidth", &LayoutGroup::childControlWidth);
    b.Field("childControlHeight", &LayoutGroup::childControlHeight);
    b.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    b.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

// The result follows the order of the Transform's children, which is therefore the order on
// screen. A disabled LayoutElement has no say: its ignoreLayout counts only while the component is
// enabled.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        SceneObject* o = child->gameObject();
        if (!o->activeSelf() || o->isDestroying()) continue;
        auto* r = o->GetComponent<RectTransform>();
        if (!r) continue;
        if (auto* e = o->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

Vector2 LayoutGroup::PreferredSizeOf(RectTransform& element) {
    Vector2 size = element.size();
    SceneObject* o = element.gameObject();
    // An enabled nested group wins over a text on the same object; with neither, the current size
    // stands.
    if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled()) {
        size = g->PreferredSize();
    } else if (auto* t = o->GetComponent<Text>(); t && t->enabled()) {
        size = {t->preferredWidth(), t->preferredHeight()};
    }
    if (auto* e = o->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
        // Minimums come after the preferred size so that they win: preferred 50 with minimum 80
        // gives 80.
        if (e->minWidth >= 0) size.x = std::max(size.x, e->minWidth);
        if (e->minHeight >= 0) size.y = std::max(size.y, e->minHeight);
    }
    return size;
}

// Lengths add up along the run, while across it the largest child decides. A column of 100x30 and
// 80x20 with spacing 5 and padding 10 on every side wants 100 + 20 = 120 wide and 30 + 20 + 5 + 20
// = 75 high.
Vector2 LayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        Vector2 p = PreferredSizeOf(*c);
        along += vertical_ ? p.y : p.x;
        across = std::max(across, vertical_ ? p.x : p.y);
    }
    // The count is unsigned, so the test also keeps an empty group from wrapping around at size()
    // - 1.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    float padAlong = vertical_ ? static_cast<float>(padding.top + padding.bottom)
                               : static_cast<float>(padding.left + padding.right);
    float padAcross = vertical_ ? static_cast<float>(padding.left + padding.right)
                                : static_cast<float>(padding.top + padding.bottom);
    return vertical_ ? Vector2{across + padAcross, along + padAlong}
                     : Vector2{along + padAlong, across + padAcross};
}

void LayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    auto children = LayoutChildren();
    // The spacing sum and the division by the child count below rely on there being at least one
    // child.
    if (children.empty()) return;
    Vector2 room = self->size();
    float roomW = room.x - static_cast<float>(padding.left + padding.right);
    float roomH = room.y - static_cast<float>(padding.top + padding.bottom);
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float roomAlong = vertical_ ? roomH : roomW;
    float roomAcross = vertical_ ? roomW : roomH;

    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        Vector2 s = controlAlong || controlAcross ? PreferredSizeOf(*c) : c->size();
        Vector2 own = c->size();
        // A direction the group does not control keeps the child's own length, even if
        // PreferredSizeOf said otherwise.
        if (!controlAlong) (vertical_ ? s.y : s.x) = vertical_ ? own.y : own.x;
        if (!controlAcross) (vertical_ ? s.x : s.y) = vertical_ ? own.x : own.y;
        else if (expandAcross) (vertical_ ? s.x : s.y) = roomAcross;
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    total += spacing * static_cast<float>(children.size() - 1);
    if (controlAlong && expandAlong && total < roomAlong) {
        // Spare room is shared equally, not in proportion: room 200, total 140 and three children
        // give each 20 more. Setting total to the room leaves no slack, so alignment no longer
        // shifts the run.
        float extra = (roomAlong - total) / static_cast<float>(children.size());
        for (Vector2& s : sizes) (vertical_ ? s.y : s.x) += extra;
        total = roomAlong;
    }

    // Where the run starts along the line, by the alignment.
    float slack = std::max(0.0f, roomAlong - total);
    // Slack is never negative, so a run too long for the room starts at the padding and overflows
    // at the far end. AnchorY is turned round because a column is measured down from the top.
    float alongShift = vertical_ ? (1 - AnchorY(childAlignment)) * slack : AnchorX(childAlignment) * slack;
    float cursor = static_cast<float>(vertical_ ? padding.top : padding.left) + alongShift;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Vector2 s = sizes[i];
        float acrossSize = vertical_ ? s.x : s.y;
        // Unlike the slack along the run, this may be negative: with AnchorX 0.5, a child 20 too
        // wide shifts by -10 and sticks out equally on both sides.
        float acrossSlack = roomAcross - acrossSize;
        float acrossShift = vertical_ ? AnchorX(childAlignment) * acrossSlack
                                      : (1 - AnchorY(childAlignment)) * acrossSlack;
        if (vertical_) {
            c->SetInsetAndSizeFromParentEdge(RectEdge::Top, cursor, s.y);
            c->SetInsetAndSizeFromParentEdge(RectEdge::Left,
                                             static_cast<float>(padding.left) + acrossShift, s.x);
            cursor += s.y + spacing;
        } else {
            c->SetInsetAndSizeFromParentEdge(RectEdge::Left, cursor, s.x);
            c->SetInsetAndSizeFromParentEdge(RectEdge::Top,
                                             static_cast<float>(padding.top) + acrossShift, s.y);
            cursor += s.x + spacing;
        }
    }
}

}  // namespace hw
