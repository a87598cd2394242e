/*
 * Slides a material's texture by an offset that grows with frame time. Start finds the material,
 * and Update does the moving.
 */
#include "game/world/WaterScript.h"

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace Hestrel {

void WaterScript::Start() {
    // A renderer's material replaces one set through the bound field; without a renderer, the
    // bound one stays in use.
    if (auto* renderer = gameObject()->GetComponent<hw::Renderer>()) waterMaterial = renderer->material();
    if (!waterMaterial)
        hw::Debug::LogWarning("WaterScript on '" + gameObject()->name() +
                            "' has no renderer material to scroll");
}

void WaterScript::Update() {
    // At the default speed of 0.5, two seconds add 1 to offset.x.
    offset.x += speed * hw::Time::deltaTime();
    if (waterMaterial) waterMaterial->SetTextureOffset("_MainTex", {offset.x, offset.y});
}

void WaterScript::Bind(hw::TypeBuilder<WaterScript>& b) {
    b.Field("speed", &WaterScript::speed);
    b.Field("waterMaterial", &WaterScript::waterMaterial);
    b.Field("offset", &WaterScript::offset);
}

}  // namespace Hestrel
