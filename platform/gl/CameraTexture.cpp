/*
 * Registers CameraTexture's sprite and picture size with the type system under their field names.
 */
#include "platform/gl/CameraTexture.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void CameraTexture::Bind(TypeBuilder<CameraTexture>& b) {
    b.Field("sprite", &CameraTexture::sprite);
    b.Field("width", &CameraTexture::width);
    b.Field("height", &CameraTexture::height);
}

}  // namespace hw
