#pragma once
// A line through a list of points, drawn as a ribbon facing the camera whose
// width and colour run from the start values to the end values. Points are in
// world space, or in the object's own space when useWorldSpace is false.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace hw {

class LineRenderer : public Renderer {
public:
    using Super = Renderer;
    static void Bind(TypeBuilder<LineRenderer>& b);

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are placed at the origin; negative counts become 0.
    void SetPositionCount(int count);
    // Out-of-range indices are refused with an error.
    void SetPosition(int index, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Width at a fraction 0..1 along the line.
    float WidthAt(float t) const;

private:
    std::vector<Vector3> positions_;
};

}  // namespace hw
