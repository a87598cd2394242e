/*
 * Keeps the view as two angles, h for heading and v for pitch, and rebuilds the camera's rotation
 * from them in each LateUpdate. A frame first takes over a turn made from outside, then adds the
 * look axes, limits the angles, eases smoothRotation towards the result and writes it to the
 * transform. The local rotation left there is remembered for the next frame's comparison. The
 * shake is separate: it shifts the main camera's position for as long as fCamShakeImpulse lasts.
 */
#include "game/player/CameraScript.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

#include "game/core/SaveKeys.h"

namespace Hestrel {

namespace {

float Sensitivity() {
    return hw::PlayerPrefs::GetFloat(game::SaveKeys::MouseSensivity, game::SaveKeys::MouseSensivityDefault,
                                     game::SaveKeys::MouseSensivityMin, game::SaveKeys::MouseSensivityMax);
}

// One turn past a full circle either way is folded back once, then the angle is held in range.
float WrapAndClamp(float angle, float lo, float hi) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return hw::Mathf::Clamp(angle, lo, hi);
}

}  // namespace

void CameraScript::Awake() { Instance = this; }

void CameraScript::Start() {
    cameraTransform = transform();
    camera = gameObject()->GetComponent<hw::Camera>();
    t = viewTarget;
    if (hw::Camera* main = hw::Camera::main()) firstPosition = main->transform()->localPosition();
}

void CameraScript::LateUpdate() {
    AdoptOutsideTurn();
    h += hw::Input::GetAxis("Mouse X") * horizontalRotationSpeed * Sensitivity();
    v -= hw::Input::GetAxis("Mouse Y") * verticalRotationSpeed * Sensitivity();
    h = WrapAndClamp(h, -360, 360);
    v = WrapAndClamp(v, minVerticalAngle, maxVerticalAngle);

    newRotation = hw::Quaternion::Euler(v, h, 0);
    // With the default dampening of 0.75, steps is about 133 and f about 0.15, so each frame
    // covers some 15% of the turn that is left. A dampening of 1 gives f of about 0.08, a slower
    // follow.
    float steps = 100 / rotationDampening;
    float f = 1 / (1 + 80 * std::exp(-0.02f * steps));
    smoothRotation = hw::Quaternion::Slerp(smoothRotation, newRotation, f);
    // Easing between two level rotations can bring in a little roll, so the result is rebuilt from
    // pitch and heading alone.
    hw::Vector3 e = smoothRotation.eulerAngles();
    smoothRotation = hw::Quaternion::Euler(e.x, e.y, 0);
    if (hw::Transform* turned = cameraTransform.Get()) {
        turned->SetRotation(smoothRotation);
        appliedLocal_ = turned->localRotation();
        applied_ = true;
    }

    if (fCamShakeImpulse > 0) shakeCamera();
}

// Undoes a change made to viewTarget after Start, which saved the first target in t.
void CameraScript::ReAssign() { viewTarget = t; }

void CameraScript::AdoptOutsideTurn() {
    hw::Transform* turned = cameraTransform.Get();
    if (!turned || !applied_) return;
    // The small tolerance keeps rounding from counting as a turn.
    if (hw::Quaternion::Angle(turned->localRotation(), appliedLocal_) < 0.01f) return;
    hw::Vector3 e = turned->rotation().eulerAngles();
    // Angles above 180 are folded to negative ones: a pitch of 350 becomes -10, inside the limits,
    // where 350 itself would be clamped to the maximum.
    h = e.y > 180 ? e.y - 360 : e.y;
    v = hw::Mathf::Clamp(e.x > 180 ? e.x - 360 : e.x, minVerticalAngle, maxVerticalAngle);
    newRotation = hw::Quaternion::Euler(v, h, 0);
    // The smoothing restarts from the new view; otherwise the camera would ease over from the old
    // one.
    smoothRotation = newRotation;
}

void CameraScript::shakeCamera() {
    float reach = fCamShakeImpulse;
    if (hw::Camera* main = hw::Camera::main()) {
        hw::Transform* eye = main->transform();
        // Each axis moves by at most a quarter of the impulse: 0.05 either way at 0.2.
        hw::Vector3 offset(hw::Random::Range(-reach, reach) * 0.25f,
                           hw::Random::Range(-reach, reach) * 0.25f,
                           hw::Random::Range(-reach, reach) * 0.25f);
        eye->SetLocalPosition(eye->localPosition() + offset);
    }
    fCamShakeImpulse -= 4 * hw::Time::deltaTime() * fCamShakeImpulse;
    // The decay is a share of what is left (0.2 becomes 0.184 in a 0.02 s frame), so it needs this
    // cut to end. The cut also catches the negative value that a frame longer than a quarter
    // second produces.
    if (fCamShakeImpulse != 0 && fCamShakeImpulse < 0.01f) fCamShakeImpulse = 0;
}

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
