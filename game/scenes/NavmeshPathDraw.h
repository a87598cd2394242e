#pragma once
// NavmeshPathDraw: a guide line along the walkable path to destination, redrawn every
// recalculationTime seconds until Stop().
//
// Both ends are put at ground height first: a point over a collider of groundLayers
// takes the height of that collider's object (its position, not the point hit), so the
// path search starts from the floor even when the destination floats. The line is kept
// in world space and holds the path's corners; a path that cannot be found leaves it
// empty. A scene's mesh is baked only after its objects wake, so a line made with its
// scene is first drawn on its first frame instead. Without a line renderer on the
// object the path is still computed and a warning says so once.

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMesh.h"
#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

namespace hw {
class LineRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

class NavmeshPathDraw : public hw::Component {
public:
    // The material a line without one is given.
    static constexpr const char* kPathMaterial = "materials/material/path_mat.json";

    hw::Ref<hw::Transform> destination;
    bool recalculatePath = true;
    float recalculationTime = 0.1f;
    hw::LayerMask groundLayers;

private:
    hw::NavMeshPath path;
    hw::Ref<hw::LineRenderer> lr;
    float time = 0;
    bool stopped = false;
    bool drawOnStart = false;

public:
    void Draw();
    void Stop();

    const hw::NavMeshPath& currentPath() const { return path; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<NavmeshPathDraw>& b);

private:
    hw::Vector3 OnGround(hw::Vector3 point) const;
};
