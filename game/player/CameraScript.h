#pragma once
// CameraScript: the first-person look. Turns the camera by the look axes times the saved
// sensitivity, smooths the turn, limits the pitch and shakes on a hit. Overlays disable it
// to freeze the view. A turn of the camera made by anything else between two frames (a
// cut-scene, the console's lookat) is kept: the look carries on from the new view.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class CameraScript : public hw::Component {
public:
    static inline hw::Ref<CameraScript> Instance;

    hw::Ref<hw::Transform> viewTarget;
    float distanceSpeed = 150;
    float collisionOffset = 0.3f;
    float height = 1.5f;
    float horizontalRotationSpeed = 250;
    float verticalRotationSpeed = 150;
    float rotationDampening = 0.75f;
    float minVerticalAngle = -60;
    float maxVerticalAngle = 60;
    bool useRMBToAim = false;
    float h = 0;
    float v = 0;
    hw::Vector3 newPosition;
    hw::Quaternion newRotation = hw::Quaternion(0, 0, 0, 0);
    hw::Quaternion smoothRotation =
        hw::Quaternion(0, 0, 0, 0);  // all zero until the first steps, as the smoothing expects
    hw::Ref<hw::Transform> cameraTransform;
    float fCamShakeImpulse = 0;
    hw::Vector3 firstPosition;
    hw::Ref<hw::Camera> camera;
    hw::Ref<hw::Transform> t;

    void ReAssign();
    void shakeCamera();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<CameraScript>& b);

private:
    // The camera's local rotation as this look left it; the body turning under the camera
    // leaves it alone, so a difference means someone else turned the camera.
    hw::Quaternion appliedLocal_;
    bool applied_ = false;

    void AdoptOutsideTurn();
};

}  // namespace Hestrel
