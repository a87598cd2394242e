/*
 * Makes the rendering model known to the rest of the platform in one call. It registers the enums'
 * value names first, then a loader for each asset type that is read from a file, and last it
 * requests the type entries of the value types and components.
 */
#include "platform/render/RenderTypes.h"

#include "platform/assets/Asset.h"
#include "platform/loader/AssetCheck.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Rect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace hw {

void RegisterRenderTypes() {
    // Each call passes names without numbers, so only a name's position can tie it to an
    // enumerator. Keep every list in the order of its enum: a name inserted in the middle shifts
    // all those after it.
    RegisterEnum<FilterMode>("FilterMode", {"Point", "Bilinear"});
    RegisterEnum<TextureWrapMode>("TextureWrapMode", {"Repeat", "Clamp"});
    RegisterEnum<CameraClearFlags>("CameraClearFlags", {"Skybox", "SolidColor", "Depth", "Nothing"});
    RegisterEnum<LightType>("LightType", {"Directional", "Point", "Spot"});
    RegisterEnum<LightShadows>("LightShadows", {"None", "Hard", "Soft"});
    RegisterEnum<ParticleSystemCurveMode>("ParticleSystemCurveMode", {"Constant", "TwoConstants"});
    RegisterEnum<ParticleSystemSimulationSpace>("ParticleSystemSimulationSpace", {"Local", "World"});
    RegisterEnum<ParticleSystemScalingMode>("ParticleSystemScalingMode",
                                            {"Hierarchy", "Local", "Shape"});
    RegisterEnum<ParticleSystemStopAction>("ParticleSystemStopAction", {"None", "Disable", "Destroy"});
    RegisterEnum<PrimitiveType>("PrimitiveType",
                                {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"});

    // Loading a texture reads only the image's size and fails with a null result and a message in
    // error. The pixels are decoded later, so a file with a good header and a damaged body still
    // loads here, then logs an error and turns white when its pixels are first needed.
    AssetDatabase::RegisterLoader<Texture2D>(
        [](const std::string& path, std::string& error) { return Texture2D::LoadFile(path, error); });
    // Loaders are registered by type, so one image path can be asked for as a texture or as a
    // sprite.
    AssetDatabase::RegisterLoader<Sprite>(
        [](const std::string& path, std::string& error) { return Sprite::LoadFile(path, error); });
    AssetDatabase::RegisterLoader<Material>(
        [](const std::string& path, std::string& error) { return Material::LoadFile(path, error); });
    AssetDatabase::RegisterLoader<Mesh>(
        [](const std::string& path, std::string& error) { return Mesh::LoadFile(path, error); });
    // Read while a scene is checked, so a broken one is named there with its line.
    CheckAssetsOnLoad<Material>();

    // The results are dropped: these calls are made for their effect on the registry alone.
    // Renderer is requested ahead of the renderers derived from it.
    TypeRegistry::Get<Rect>();
    TypeRegistry::Get<MinMaxCurve>();
    TypeRegistry::Get<ParticleBurst>();
    TypeRegistry::Get<Camera>();
    TypeRegistry::Get<Light>();
    TypeRegistry::Get<Renderer>();
    TypeRegistry::Get<MeshFilter>();
    TypeRegistry::Get<MeshRenderer>();
    TypeRegistry::Get<SkinnedMeshRenderer>();
    TypeRegistry::Get<SpriteRenderer>();
    TypeRegistry::Get<LineRenderer>();
    TypeRegistry::Get<ParticleSystem>();
    TypeRegistry::Get<OutlineHighlight>();
}

}  // namespace hw
