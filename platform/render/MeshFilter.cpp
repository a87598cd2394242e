/*
 * Exposes the filter's mesh reference to the type builder as "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void MeshFilter::Bind(TypeBuilder<MeshFilter>& b) { b.Field("mesh", &MeshFilter::mesh_); }

}  // namespace hw
