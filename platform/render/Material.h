#pragma once
// A material: a shader name, named properties (colours, floats, ints,
// vectors, textures with offset and scale) and shader keywords.
//
// Materials are shared: every renderer that names the same material asset
// holds the same object, so a change to it shows on all of them. A renderer's
// `material()` is its own copy instead (see Renderer). Material fields of
// components hold std::shared_ptr<Material>, set from an asset path in scene
// files; a copy made from an asset keeps that path for saving.
//
// Material files are JSON:
//   { "shader": "Standard",
//     "colors":   { "_Color": [1, 1, 1, 1] },
//     "floats":   { "_Exposure": 1 },
//     "ints":     { "_Flip": 1 },
//     "vectors":  { "_Tiling": [1, 1, 0, 0] },
//     "textures": { "_MainTex": { "texture": "tex/water.png", "offset": [0, 0], "scale": [1, 1] } },
//     "keywords": ["_EMISSION"],
//     "renderQueue": 2000 }
// Reading a property that was never set gives its default (0, black,
// no texture, offset 0, scale 1) and is not an error.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture2D.h"

namespace hw {

struct MaterialTexture {
    std::shared_ptr<const Texture2D> texture;
    std::string texturePath;  // the asset it came from, when it came from one
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

class Material {
public:
    static constexpr const char* kAssetKind = "Material";

    Material() = default;
    explicit Material(std::string shaderName);
    // A copy shares nothing but textures with its source.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(std::string shaderName = "Standard");
    // A copy named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);
    static std::shared_ptr<Material> LoadFile(const std::string& fullPath, std::string& error);
    static std::shared_ptr<Material> FromJson(const std::string& text, std::string& error);
    // Loads the shared material of an asset path (null, with an error logged, when it cannot).
    static std::shared_ptr<Material> Load(const std::string& assetPath);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& shaderName() const { return shader_; }
    void SetShaderName(std::string s);
    // The asset path this material (or the material it was copied from) was loaded from.
    const std::string& assetPath() const { return assetPath_; }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q);

    bool HasProperty(const std::string& property) const;

    void SetColor(const std::string& property, Color c);
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float v);
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int v);
    int GetInt(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<const Texture2D> texture,
                    std::string texturePath = {});
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    Vector2 GetTextureScale(const std::string& property) const;

    // "_Color" and "_MainTex", the names most shaders use.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    // What the renderer reads.
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, MaterialTexture>& textures() const { return textures_; }
    // Grows on every change, so a drawer can tell when to refresh what it keeps.
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    std::string shader_ = "Standard";
    std::string assetPath_;
    int renderQueue_ = -1;  // -1: the shader's own
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, MaterialTexture> textures_;
    std::set<std::string> keywords_;
    std::uint64_t version_ = 0;
};

// Material fields: set from an asset path; written back as the path they came from.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() {
        return {ValueKind::Asset, std::type_index(typeid(Material)), {}, Material::kAssetKind};
    }
    static Value ToValue(const std::shared_ptr<Material>& m);
    static bool FromValue(const Value& v, std::shared_ptr<Material>& out);
};

}  // namespace hw
