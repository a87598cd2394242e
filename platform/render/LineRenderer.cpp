/*
 * Stores a line's points in whichever space they were given and converts them only when
 * WorldPositions is called, so switching useWorldSpace reinterprets the stored points instead of
 * moving them.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, because -1 as a size_t would ask for a huge list. Shrinking drops
    // points from the end; growing keeps the existing ones.
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) +
                        " out of bounds (count " + std::to_string(positionCount()) + ")");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Without a transform there is nothing to convert by, so the points come back as stored.
    if (useWorldSpace || !transform()) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) out.push_back(transform()->TransformPoint(p));
    return out;
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

void LineRenderer::Bind(TypeBuilder<LineRenderer>& b) {
    b.Field("positions", &LineRenderer::positions_);
    b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    b.Field("loop", &LineRenderer::loop);
    b.Field("startWidth", &LineRenderer::startWidth);
    b.Field("endWidth", &LineRenderer::endWidth);
    b.Field("startColor", &LineRenderer::startColor);
    b.Field("endColor", &LineRenderer::endColor);
    // Writing this property resizes the same list that the "positions" field holds.
    b.Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount);
}

}  // namespace hw
