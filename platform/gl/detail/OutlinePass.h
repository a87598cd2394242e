#pragma once
// Inside the renderer only: the outline highlight. Each outlined object's
// meshes are marked in the stencil buffer, then drawn grown by the outline's
// width in pixels where they are not marked, so only a ring round the shape
// shows. With onTop the marking and the ring ignore depth, so the ring shows
// through walls; otherwise nearer geometry hides it.

#include <string>
#include <vector>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlProgram.h"
#include "platform/gl/detail/MeshPass.h"

namespace hw::gl {

class OutlinePass {
public:
    bool Build(std::string& error);
    void Draw(const ViewContext& view, GlResources& res);
    // Whether any outline would be drawn.
    static bool Any();

private:
    GlProgram mask_;   // the mesh as it is
    GlProgram grown_;  // the mesh grown along its smoothed normals
};

}  // namespace hw::gl
