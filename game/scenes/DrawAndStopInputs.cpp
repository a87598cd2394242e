#include "game/scenes/DrawAndStopInputs.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/scenes/NavmeshPathDraw.h"

void DrawAndStopInputs::Bind(hw::TypeBuilder<DrawAndStopInputs>& b) {
    b.Field("navmeshDraw", &DrawAndStopInputs::navmeshDraw).Required();
}
