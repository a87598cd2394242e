#pragma once
// CanvasGroup: fades and switches off a whole UI subtree. Alphas multiply
// through nested groups; an element is interactable only if every group above
// it is, and takes pointers only if every group above it blocks raycasts.
// ignoreParentGroups stops the walk at this group. Disabled groups count for nothing.

#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;
class SceneObject;

class CanvasGroup : public Component {
public:
    static void Bind(TypeBuilder<CanvasGroup>& b);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above (and on) an object make of it.
    static float GroupAlpha(const SceneObject& object);
    static bool GroupsInteractable(const SceneObject& object);
    static bool GroupsBlockRaycasts(const SceneObject& object);
};

}  // namespace hw
