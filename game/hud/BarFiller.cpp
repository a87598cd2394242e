#include "game/hud/BarFiller.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BarFiller::Bind(hw::TypeBuilder<BarFiller>& b) {
    b.Field("loadingBar", &BarFiller::loadingBar).Required();
    b.Field("loadingText", &BarFiller::loadingText).Required();
    b.Field("loadingProgress", &BarFiller::loadingProgress);
    b.Field("loadDuration", &BarFiller::loadDuration);
}
