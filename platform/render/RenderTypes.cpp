#include "platform/render/RenderTypes.h"

#include "platform/assets/Asset.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace hw {

void RegisterRenderTypes() {
    RegisterEnum<FilterMode>("FilterMode", {"Point", "Bilinear"});
    RegisterEnum<TextureWrapMode>("TextureWrapMode", {"Repeat", "Clamp"});
    AssetDatabase::RegisterLoader<Texture2D>(
        [](const std::string& path, std::string& error) { return Texture2D::LoadFile(path, error); });
    AssetDatabase::RegisterLoader<Sprite>(
        [](const std::string& path, std::string& error) { return Sprite::LoadFile(path, error); });
}

}  // namespace hw
