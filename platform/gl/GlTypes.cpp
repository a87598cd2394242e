/*
 * Paints the renderer's built-in pictures in code and puts them into the asset database under
 * fixed paths, so a lookup by path finds them with no image file. Each picture is provided twice,
 * as a texture and as a sprite made from that same texture object.
 */
#include "platform/gl/GlTypes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/gl/CameraTexture.h"
#include "platform/loader/AssetCheck.h"
#include "platform/objects/TypeRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace hw {

namespace {

// Coverage of a disc between radii inner and outer (fractions of the half size).
std::shared_ptr<Texture2D> Disc(int size, float inner, float outer) {
    // Texels are white even where alpha is 0, so filtering does not darken the rim. With size 128
    // and outer 0.98 the rim lies at 62.72 texels: alpha is 1 up to 62.22 and 0 from 63.22.
    auto t = std::make_shared<Texture2D>(size, size, Color::clear());
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(outer * half - r + 0.5f, 0.0f, 1.0f);
            // Skipped for a full disc: at an odd size the centre texel has r = 0 and would get
            // alpha 0.5.
            if (inner > 0) a = std::min(a, std::clamp(r - inner * half + 0.5f, 0.0f, 1.0f));
            t->SetPixel(x, y, Color{1, 1, 1, a});
        }
    t->wrapMode = TextureWrapMode::Clamp;
    return t;
}

void ProvideBoth(const std::string& path, std::shared_ptr<Texture2D> tex) {
    AssetDatabase::Provide<Texture2D>(path, tex);
    AssetDatabase::Provide<Sprite>(path, Sprite::Create(tex));
}

}  // namespace

void RegisterGlTypes() {
    TypeRegistry::Get<CameraTexture>();
    // Scenes name these without files behind them: check them by loading.
    CheckAssetsOnLoad<Sprite>();
    CheckAssetsOnLoad<Texture2D>();
    CheckAssetsOnLoad<Mesh>();
    ProvideBoth("builtin/Circle", Disc(128, 0, 0.98f));
    ProvideBoth("builtin/Ring", Disc(128, 0.78f, 0.98f));
    ProvideBoth("builtin/White", std::make_shared<Texture2D>(4, 4, Color::white()));
    // Each target gets a texture of its own, numbered from 1 as in the paths.
    for (int i = 1; i <= kCameraTargets; ++i)
        ProvideBoth("builtin/Target" + std::to_string(i), std::make_shared<Texture2D>(4, 4, Color::black()));
}

}  // namespace hw
