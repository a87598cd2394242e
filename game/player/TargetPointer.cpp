#include "game/player/TargetPointer.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"

namespace Hestrel {

void TargetPointer::Bind(hw::TypeBuilder<TargetPointer>& b) {
    b.Field("arrow", &TargetPointer::arrow);
    b.Field("size", &TargetPointer::size);
    b.Field("PointedTarget", &TargetPointer::PointedTarget);
    b.Field("hoverOnScreen", &TargetPointer::hoverOnScreen);
    b.Field("distanceAbove", &TargetPointer::distanceAbove);
    b.Field("blindSpot", &TargetPointer::blindSpot);
    b.Field("hoverAngle", &TargetPointer::hoverAngle);
    b.Field("xCenter", &TargetPointer::xCenter);
    b.Field("yCenter", &TargetPointer::yCenter);
    b.Field("halfSize", &TargetPointer::halfSize);
    b.Field("screenSlope", &TargetPointer::screenSlope);
    b.Field("errorless", &TargetPointer::errorless);
    b.Field("cam", &TargetPointer::cam);
}

}  // namespace Hestrel
