#include "game/player/MapMarker.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Hestrel {

void MapMarker::LateUpdate() {
    hw::Transform* who = player.Get();
    hw::Camera* camera = mapCamera.Get();
    auto* marker = gameObject()->GetComponent<hw::RectTransform>();
    hw::RectTransform* picture = marker ? marker->parentRect() : nullptr;
    if (!who || !camera || !picture || camera->orthographicSize <= 0) return;
    // The picture shows the camera's view at its own proportions (a square texture in a
    // square image), not the screen's: the half-height is orthographicSize.
    const hw::Vector2 size = picture->size();
    if (size.x <= 0 || size.y <= 0) return;
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * size.x / size.y;
    const hw::Vector3 at = camera->WorldToView(who->position());
    const float x = hw::Mathf::Clamp(at.x / halfWidth, -1.0f, 1.0f) * size.x / 2;
    const float y = hw::Mathf::Clamp(at.y / halfHeight, -1.0f, 1.0f) * size.y / 2;
    marker->SetAnchoredPosition({x, y});
    const hw::Vector3 ahead = camera->WorldToView(who->position() + who->forward()) - at;
    if (ahead.x * ahead.x + ahead.y * ahead.y < 1e-8f) return;
    // The arrow is drawn pointing up; a turn to the right is clockwise on the map.
    const float degrees = std::atan2(ahead.x, ahead.y) * hw::Mathf::Rad2Deg;
    transform()->SetLocalRotation(hw::Quaternion::Euler(0, 0, -degrees));
}

void MapMarker::Bind(hw::TypeBuilder<MapMarker>& b) {
    b.Field("player", &MapMarker::player).Required();
    b.Field("mapCamera", &MapMarker::mapCamera).Required();
}

}  // namespace Hestrel
