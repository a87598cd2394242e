/*
 * Supplies the parts that drawable elements share: binding, lookup of the rect and canvas, the
 * final colour, and a draw command already filled in. A subclass's Populate starts from
 * BaseCommand, changes what differs and appends the result. Awake makes sure a RectTransform
 * exists, since the corners are read from it.
 */
#include "platform/ui/Graphic.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void Graphic::Bind(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color);
    b.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    RectTransform* r = rectTransform();
    return r ? r->rootCanvas() : nullptr;
}

Color Graphic::DrawnColor() const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    // Alphas multiply: 0.5 in color, 0.5 in the tint and 0.5 from the groups, with crossAlpha_ at
    // 1, give 0.125.
    c.a *= crossAlpha_;
    if (gameObject()) c.a *= CanvasGroup::GroupAlpha(*gameObject());
    return c;
}

void Graphic::Populate(UIDrawList&) const {}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

UIDrawCommand Graphic::BaseCommand(UIDrawCommand::Kind kind) const {
    UIDrawCommand cmd;
    cmd.kind = kind;
    cmd.object = gameObject();
    cmd.color = DrawnColor();
    if (RectTransform* r = rectTransform()) {
        auto c = r->GetWorldCorners();
        for (size_t i = 0; i < 4; ++i) cmd.corners[i] = {c[i].x, c[i].y};
    }
    // The polygon starts as the full quad; a subclass that shows less has to replace it.
    cmd.polygon.assign(cmd.corners.begin(), cmd.corners.end());
    cmd.clipped = RectMask2D::ClipRect(*gameObject(), cmd.clip);
    return cmd;
}

}  // namespace hw
