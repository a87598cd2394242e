#include "game/scenes/NavmeshPathDraw.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/LineRenderer.h"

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
