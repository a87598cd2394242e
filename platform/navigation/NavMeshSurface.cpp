/*
 * Binds the surface's bake settings as plain fields with no setters: a new value is not checked
 * here and counts from the next bake.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void NavMeshSurface::Bind(TypeBuilder<NavMeshSurface>& b) {
    b.Field("agentRadius", &NavMeshSurface::agentRadius);
    b.Field("agentHeight", &NavMeshSurface::agentHeight);
    b.Field("agentClimb", &NavMeshSurface::agentClimb);
    b.Field("agentSlope", &NavMeshSurface::agentSlope);
    b.Field("cellSize", &NavMeshSurface::cellSize);
    b.Field("layerMask", &NavMeshSurface::layerMask);
}

}  // namespace hw
