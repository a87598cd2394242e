#pragma once
// The UI's part of the frame. Add one per world: world.AddSystem<UISystem>(world).
//
// PointerEvents (step 4): routes each pointer
// (every touch, or the mouse's primary button when no finger is down) to the
// top-most element under it that takes pointers: canvases by sorting order,
// within a canvas the later in hierarchy order. An element takes pointers
// when its Graphic is enabled with raycastTarget set, the point is inside its
// rect and every RectMask2D above, and no canvas group above stops raycasts.
// Events: enter/exit as the element under a pointer changes; down, then up to
// whatever took the down; click when released over the same element; drags
// (begin, drag, end); wheel scrolls. A locked cursor points at nothing.
// Then the selected element gets its per-frame update (typing).
// A pointer that has not moved, with no press, release or wheel, over a tree in
// which nothing changed (no object, component, parent, transform, rect or
// registered field of the UI, nor the screen size) is over what it was over:
// it is neither laid out nor raycast again. When it must look, the canvases are
// laid out first if anything changed since the last layout.
//
// BeginGUI / EndGUI (step 9): lays out after the frame's changes (the frame's
// one layout, as a rule) and brackets the immediate-mode GUI pass (see GUI).

#include <cstdint>
#include <map>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/EngineSystem.h"
#include "platform/objects/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIDrawList.h"

namespace hw {

class World;
class Canvas;
class Graphic;
class Component;
class SceneObject;

class UISystem : public EngineSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // The UI system of a component's world, or null.
    static UISystem* Of(const Component& component);

    void PointerEvents() override;
    void BeginGUI() override;
    void EndGUI() override;
    void SceneLoaded() override;

    // Lays out every canvas: places roots, fits content, arranges groups,
    // writes every element's rect into its transform, refreshes control tints.
    void Layout();
    // Root canvases that are on, bottom first.
    std::vector<Canvas*> Canvases() const;
    // A canvas's enabled graphics on active objects, in draw order.
    std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& canvas) const;
    // The top-most graphic taking pointers at a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    // Everything the canvases draw this frame, bottom first (effects under their graphic).
    UIDrawList BuildDrawList() const;

    SceneObject* selected() const;
    void SetSelected(SceneObject* object);

private:
    // What the UI's look is made of, to tell that nothing in it changed.
    struct Stamp {
        std::uint64_t edits = 0, tracked = 0, reflected = 0;
        int width = 0, height = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<SceneObject>> hovered;  // the element under it and its parents
        Vector2 last;
        bool hasLast = false;
        bool seen = false;
        bool down = false;
        bool useDragThreshold = true;
        // The last raycast: where, over what tree, and what it hit.
        bool hasHit = false;
        Vector2 hitAt;
        Stamp hitStamp;
        Ref<SceneObject> hit;
    };
    Stamp Now() const;
    Graphic* RaycastAt(Vector2 screenPoint, bool laidOut) const;
    SceneObject* Hit(Pointer& p, Vector2 position, bool button, Vector2 scroll);
    void Process(Pointer& p, Vector2 position, SceneObject* hit, bool pressed, bool released,
                 bool canceled, Vector2 scroll);
    void Hover(Pointer& p, SceneObject* hit);
    void Press(Pointer& p, SceneObject* hit);
    void Drag(Pointer& p);
    void Release(Pointer& p, SceneObject* hit, bool canceled);

    World& world_;
    std::map<int, Pointer> pointers_;
    Ref<SceneObject> selected_;
    Stamp laidOut_;  // as the last layout left it
    bool hasLayout_ = false;
};

}  // namespace hw
