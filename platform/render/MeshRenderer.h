#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's materials
// (one material per submesh; this model has one submesh, so the first).

#include "platform/render/Renderer.h"

namespace hw {

class MeshRenderer : public Renderer {
public:
    using Super = Renderer;
};

}  // namespace hw
