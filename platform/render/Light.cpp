/*
 * Gathers the enabled lights of the current world, searching again on each call and returning an
 * empty list when there is no world, and binds Light's fields by name.
 */
#include "platform/render/Light.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"

namespace hw {

std::vector<Light*> Light::ActiveLights() {
    std::vector<Light*> out;
    if (World* w = World::Current())
        for (Light* l : w->FindObjectsOfType<Light>())
            if (l->enabled()) out.push_back(l);
    return out;
}

void Light::Bind(TypeBuilder<Light>& b) {
    b.Field("type", &Light::type);
    b.Field("color", &Light::color);
    b.Field("intensity", &Light::intensity);
    b.Field("range", &Light::range);
    b.Field("spotAngle", &Light::spotAngle);
    b.Field("shadows", &Light::shadows);
    b.Field("cullingMask", &Light::cullingMask);
}

}  // namespace hw
