#include "game/player/CameraScript.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace Hestrel {

void CameraScript::Bind(hw::TypeBuilder<CameraScript>& b) {
    b.Field("viewTarget", &CameraScript::viewTarget);
    b.Field("distanceSpeed", &CameraScript::distanceSpeed);
    b.Field("collisionOffset", &CameraScript::collisionOffset);
    b.Field("height", &CameraScript::height);
    b.Field("horizontalRotationSpeed", &CameraScript::horizontalRotationSpeed);
    b.Field("verticalRotationSpeed", &CameraScript::verticalRotationSpeed);
    b.Field("rotationDampening", &CameraScript::rotationDampening);
    b.Field("minVerticalAngle", &CameraScript::minVerticalAngle);
    b.Field("maxVerticalAngle", &CameraScript::maxVerticalAngle);
    b.Field("useRMBToAim", &CameraScript::useRMBToAim);
    b.Field("h", &CameraScript::h);
    b.Field("v", &CameraScript::v);
    b.Field("newPosition", &CameraScript::newPosition);
    b.Field("newRotation", &CameraScript::newRotation);
    b.Field("smoothRotation", &CameraScript::smoothRotation);
    b.Field("cameraTransform", &CameraScript::cameraTransform);
    b.Field("fCamShakeImpulse", &CameraScript::fCamShakeImpulse);
    b.Field("firstPosition", &CameraScript::firstPosition);
    b.Field("camera", &CameraScript::camera);
    b.Field("t", &CameraScript::t);
    b.Method("ReAssign", &CameraScript::ReAssign);
    b.Method("shakeCamera", &CameraScript::shakeCamera);
}

}  // namespace Hestrel
