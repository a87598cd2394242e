/*
 * Keeps a camera above the player and turned with them, and lets two button methods change its
 * orthographic size in fixed steps.
 */
#include "game/player/Minimap.h"

#include "platform/log/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace Hestrel {

namespace {

hw::Camera* MapCamera(const hw::Component& map) {
    auto* camera = map.gameObject()->GetComponent<hw::Camera>();
    if (!camera) hw::Debug::LogError("Minimap on '" + map.gameObject()->name() + "' has no camera to zoom");
    return camera;
}

}  // namespace

void Minimap::LateUpdate() {
    if (!player) return;
    hw::Vector3 p = player->position();
    // Only x and z follow the player; the camera's own height is kept.
    transform()->SetPosition(hw::Vector3(p.x, transform()->position().y, p.z));
    // A pitch of 90 looks straight down, and taking the player's yaw turns the map with them.
    transform()->SetRotation(hw::Quaternion::Euler(90, player->eulerAngles().y, 0));
}

void Minimap::Click_ZoomIn() {
    // The limit is tested before the step: 35 goes to 30 and stops there, so sizes stay in range
    // when they start on a multiple of 5 within it.
    if (hw::Camera* camera = MapCamera(*this); camera && camera->orthographicSize > kSmallest)
        camera->orthographicSize -= kZoomStep;
}

void Minimap::Click_ZoomOut() {
    if (hw::Camera* camera = MapCamera(*this); camera && camera->orthographicSize < kLargest)
        camera->orthographicSize += kZoomStep;
}

void Minimap::Bind(hw::TypeBuilder<Minimap>& b) {
    b.Field("player", &Minimap::player).Required();
    b.Method("Click_ZoomIn", &Minimap::Click_ZoomIn);
    b.Method("Click_ZoomOut", &Minimap::Click_ZoomOut);
}

}  // namespace Hestrel
