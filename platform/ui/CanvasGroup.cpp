/*
 * Answers what the canvas groups on an object and its ancestors add up to: an alpha, and whether
 * it may interact or block raycasts. All three queries share one upward walk and differ only in
 * the callback, which returns false to stop early.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

namespace {
// Visits the enabled groups from the object upward until one ignores its parents.
template <class Fn>
void ForGroups(const SceneObject& object, Fn&& fn) {
    // Read in place: this runs for every graphic drawn and every raycast.
    for (Transform* t = object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (c->isDestroyed() || !c->enabled() || !Component::IsKind<CanvasGroup>(*c)) continue;
            const CanvasGroup& g = static_cast<const CanvasGroup&>(*c);
            if (!fn(g)) return;
            // This also skips later groups on the same object, not just those on its parents.
            if (g.ignoreParentGroups) return;
        }
    }
}
}  // namespace

void CanvasGroup::Bind(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        // Each alpha is clamped before multiplying, so two nested groups at 0.5 give 0.25 and an
        // alpha of 2 counts as 1.
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsInteractable(const SceneObject& object) {
    bool ok = true;
    // The assigned value is also the return value, so the first group that refuses ends the walk.
    // With no groups the answer is true.
    ForGroups(object, [&](const CanvasGroup& g) { return ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) { return ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace hw
