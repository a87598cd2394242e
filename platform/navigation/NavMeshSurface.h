#pragma once
// NavMeshSurface: marks what the navigation mesh is baked from.
//
// Walkable input is every enabled, non-trigger collider on the surface's
// object and its children that is static (no Rigidbody, or a kinematic one)
// and not a CharacterController, on a layer in `layerMask`. Recast keeps the
// parts an agent of `agentRadius` and `agentHeight` fits on, no steeper than
// `agentSlope` degrees, joined by steps up to `agentClimb`. A scene may hold
// several surfaces; their inputs are baked together with the first one's
// agent settings (a mismatch is warned about).
//
// The mesh is baked when a scene loads (NavigationSystem::SceneLoaded) or
// when NavigationSystem::Bake is called, and cached on disk by a hash of
// its inputs.

#include <cstdint>

#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

namespace hw {

template <class T>
class TypeBuilder;

class NavMeshSurface : public Component {
public:
    static void Bind(TypeBuilder<NavMeshSurface>& b);

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    // Voxel size; 0 means a third of the agent radius.
    float cellSize = 0.0f;
    int layerMask = -1;
};

}  // namespace hw
