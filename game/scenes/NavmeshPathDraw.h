#pragma once
// NavmeshPathDraw: a guide line along the walkable path to destination, redrawn every
// recalculationTime seconds until Stop().

#include "platform/core/Component.h"
#include "platform/navigation/NavMesh.h"

namespace hw {
class LineRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

class NavmeshPathDraw : public hw::Component {
public:
    hw::Ref<hw::Transform> destination;
    bool recalculatePath = true;
    float recalculationTime = 0.1f;
    int groundLayers = 0;  // layer mask

private:
    hw::NavMeshPath path;
    hw::Ref<hw::LineRenderer> lr;
    float time = 0;
    bool stopped = false;

public:
    void Draw();
    void Stop();

    void Awake() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<NavmeshPathDraw>& b);
};
