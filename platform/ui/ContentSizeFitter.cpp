/*
 * Resizes the object's rect to its preferred size on the constrained axes, and does nothing
 * without a RectTransform.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void ContentSizeFitter::Bind(TypeBuilder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    b.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    // Measured once, before either axis changes, so the height applied does not take account of
    // the new width.
    Vector2 want = LayoutGroup::PreferredSizeOf(*r);
    if (horizontalFit != FitMode::Unconstrained)
        r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
    if (verticalFit != FitMode::Unconstrained)
        r->SetSizeWithCurrentAnchors(RectAxis::Vertical, want.y);
}

}  // namespace hw
