#include "game/hud/UiRotate.h"

#include "platform/reflect/TypeBuilder.h"

void UiRotate::Bind(hw::TypeBuilder<UiRotate>& b) {
    b.Field("rotationSpeed", &UiRotate::rotationSpeed);
}
