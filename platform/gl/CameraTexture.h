#pragma once
// Makes the camera on the same object draw into a texture instead of onto
// the screen (a minimap, a map). The texture is the one of `sprite`: every
// UI image, sprite renderer or material that shows that sprite's texture
// shows the camera's live picture instead. The picture is width x height
// pixels; the sprite's own image only has to exist (any size).
//
// Without a renderer (headless runs) it does nothing.

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"
#include "platform/render/Sprite.h"

namespace hw {

template <class T>
class TypeBuilder;

class CameraTexture : public Component {
public:
    static void Bind(TypeBuilder<CameraTexture>& b);

    AssetRef<Sprite> sprite;
    int width = 256;
    int height = 256;
};

}  // namespace hw
