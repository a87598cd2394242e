#pragma once
// TargetPointer: an arrow drawn over the game view pointing at PointedTarget: on the screen
// edge when it is off screen, hovering above it when it is on screen.

#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class Camera;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class TargetPointer : public hw::Component {
public:
    static inline hw::Ref<TargetPointer> Instance;

    hw::AssetRef<hw::Texture2D> arrow;
    float size = 30;
    hw::Ref<hw::SceneObject> PointedTarget;
    bool hoverOnScreen = true;
    float distanceAbove = 20;
    float blindSpot = 0.5f;
    float hoverAngle = 270;
    float xCenter = 0;
    float yCenter = 0;
    float halfSize = 0;
    float screenSlope = 0;
    bool errorless = false;
    hw::Ref<hw::Camera> cam;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    static void Bind(hw::TypeBuilder<TargetPointer>& b);

private:
    // Where an off-screen arrow sits on the border, in GUI pixels.
    hw::Vector2 EdgePoint(float X, float Y, float w, float h) const;
};

}  // namespace Hestrel
