/*
 * Computes a walkable path from this object to its destination and hands the corners to a line
 * renderer. Awake finds the renderer and either draws at once or leaves the first drawing to
 * Start; after that Update repeats Draw on a timer. The stopped flag ties them together: Stop sets
 * it, Update obeys it and Draw clears it.
 */
#include "game/scenes/NavmeshPathDraw.h"

#include "platform/log/Debug.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"

void NavmeshPathDraw::Bind(hw::TypeBuilder<NavmeshPathDraw>& b) {
    b.Field("destination", &NavmeshPathDraw::destination);
    b.Field("recalculatePath", &NavmeshPathDraw::recalculatePath);
    b.Field("recalculationTime", &NavmeshPathDraw::recalculationTime);
    b.Field("groundLayers", &NavmeshPathDraw::groundLayers);
    // path (hw::NavMeshPath) is run-time state with no scene form.
    b.Field("lr", &NavmeshPathDraw::lr);
    b.Field("time", &NavmeshPathDraw::time);
    b.Field("stopped", &NavmeshPathDraw::stopped);
    b.Method("Draw", &NavmeshPathDraw::Draw);
    b.Method("Stop", &NavmeshPathDraw::Stop);
}

void NavmeshPathDraw::Awake() {
    // The renderer is taken from this same object, whatever the bound field held.
    lr = GetComponent<hw::LineRenderer>();
    if (hw::LineRenderer* line = lr.Get()) {
        line->useWorldSpace = true;
        if (!line->sharedMaterial())
            if (auto material = hw::Material::Load(kPathMaterial))
                line->SetSharedMaterial(material);
    } else {
        hw::Debug::LogWarning("NavmeshPathDraw on '" + gameObject()->name() +
                              "' has no LineRenderer; the guide line cannot show");
    }
    path.ClearCorners();
    // Only a world that has a navigation system but no mesh yet puts the drawing off; with no
    // system at all Draw runs straight away.
    const hw::NavigationSystem* navigation = hw::NavigationSystem::Of(gameObject()->world());
    if (navigation && !navigation->hasNavMesh())
        drawOnStart = true;
    else
        Draw();
}

void NavmeshPathDraw::Start() {
    if (!drawOnStart) return;
    drawOnStart = false;
    Draw();
}

// Only the height changes: (2, 5, 3) over a floor object placed at height 0 becomes (2, 0, 3).
// With nothing below, the point comes back as it was.
hw::Vector3 NavmeshPathDraw::OnGround(hw::Vector3 point) const {
    hw::RaycastHit hit;
    // Triggers are not ground: the window triggers stand on the floor's layer.
    if (hw::Physics::Raycast(point, hw::Vector3::down(), hit, hw::Physics::kInfinity, groundLayers,
                             hw::QueryTriggerInteraction::Ignore) &&
        hit.collider)
        point.y = hit.collider->transform()->position().y;
    return point;
}

// Also restarts a stopped line. Without a destination it returns before touching the flag, so a
// stopped line stays stopped.
void NavmeshPathDraw::Draw() {
    hw::Transform* target = destination.Get();
    if (!target) return;
    stopped = false;
    const hw::Vector3 end = OnGround(target->position());
    const hw::Vector3 start = OnGround(transform()->position());
    hw::NavMesh::CalculatePath(start, end, hw::NavMesh::AllAreas, path);
    if (hw::LineRenderer* line = lr.Get()) line->SetPositions(path.corners);
}

void NavmeshPathDraw::Update() {
    if (!recalculatePath || stopped) return;
    time += hw::Time::deltaTime();
    if (time >= recalculationTime) {
        // The excess is dropped: with 0.1 s set and frames of 0.04 s, the third frame reaches
        // 0.12, redraws and counts from 0 again.
        time = 0;
        Draw();
    }
}

// Empties the visible line only; currentPath() still returns the last path computed.
void NavmeshPathDraw::Stop() {
    stopped = true;
    if (hw::LineRenderer* line = lr.Get()) line->SetPositionCount(0);
}
