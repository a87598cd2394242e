/*
 * Holds a material's shader name, render queue, keywords and named properties, and builds
 * materials from JSON. Load goes through the asset database and records the asset path, which
 * FieldTraits then uses to write a material reference as a string and to load it back. LoadFile
 * reads a file and hands its text to FromJson, which fills the property tables directly. The
 * public setters raise version_, so a holder can compare it with a remembered value to notice a
 * change.
 */
#include "platform/render/Material.h"

#include <cmath>
#include <fstream>

#include "platform/datafile/DataFile.h"

#include "platform/log/Debug.h"

namespace hw {
namespace {

// Accepts an array of minimum to n numbers and writes just the elements present, so the caller's
// preset values stand for the rest. On failure some of out may already be overwritten.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minimum) {
    if (!j.is_array() || j.size() < minimum || j.size() > n) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// Goes through SetShaderName so that an empty name becomes "Standard" here too.
Material::Material(std::string shaderName) { SetShaderName(std::move(shaderName)); }

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

// The property tables are copied, so later edits to one material don't reach the other, while the
// textures they point to stay shared. The copy counts its changes from 0.
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->name_ = source.name_ + " (Instance)";
    copy->version_ = 0;
    return copy;
}

void Material::SetShaderName(std::string s) {
    shader_ = s.empty() ? "Standard" : std::move(s);
    ++version_;
}

void Material::SetRenderQueue(int q) {
    // Held to -1..5000: 6000 becomes 5000 and -7 becomes -1.
    renderQueue_ = q < -1 ? -1 : (q > 5000 ? 5000 : q);
    ++version_;
}

// A name counts if any of the five property tables has it; keywords are not looked at.
bool Material::HasProperty(const std::string& p) const {
    return colors_.count(p) || floats_.count(p) || ints_.count(p) || vectors_.count(p) ||
           textures_.count(p);
}

void Material::SetColor(const std::string& p, Color c) {
    colors_[p] = c;
    ++version_;
}
Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    if (it != colors_.end()) return it->second;
    // A property stored as a vector can be read as a colour, with x, y, z, w taken as r, g, b, a.
    // A colour entry of the same name wins.
    auto v = vectors_.find(p);
    if (v != vectors_.end()) return {v->second.x, v->second.y, v->second.z, v->second.w};
    return Color::clear();
}

void Material::SetFloat(const std::string& p, float v) {
    floats_[p] = v;
    ++version_;
}
// A float entry wins over an int entry of the same name; GetInt looks the other way round. An
// unknown name gives 0 in both.
float Material::GetFloat(const std::string& p) const {
    if (auto it = floats_.find(p); it != floats_.end()) return it->second;
    if (auto it = ints_.find(p); it != ints_.end()) return static_cast<float>(it->second);
    return 0;
}

void Material::SetInt(const std::string& p, int v) {
    ints_[p] = v;
    ++version_;
}
int Material::GetInt(const std::string& p) const {
    if (auto it = ints_.find(p); it != ints_.end()) return it->second;
    // lround has no meaningful result for NaN or infinity, so those fall through to 0. Other
    // values round to nearest, halves away from zero: 2.6 gives 3 and -2.5 gives -3.
    if (auto it = floats_.find(p); it != floats_.end() && std::isfinite(it->second))
        return static_cast<int>(std::lround(it->second));
    return 0;
}

void Material::SetTexture(const std::string& p, std::shared_ptr<const Texture2D> texture,
                          std::string texturePath) {
    // Updates the entry in place, so an offset or scale already set under this name survives a
    // change of texture.
    auto& t = textures_[p];
    t.texture = std::move(texture);
    t.texturePath = std::move(texturePath);
    ++version_;
}
void Material::SetTextureOffset(const std::string& p, Vector2 offset) {
    // Creates the entry when missing, so an offset can be set before the texture; HasProperty is
    // true from then on.
    textures_[p].offset = offset;
    ++version_;
}
Vector2 Material::GetTextureOffset(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vector2{0, 0} : it->second.offset;
}
Vector2 Material::GetTextureScale(const std::string& p) const {
    auto it = textures_.find(p);
    // Scale 1, with offset 0 above, leaves texture coordinates unchanged for an unknown name.
    return it == textures_.end() ? Vector2{1, 1} : it->second.scale;
}

void Material::EnableKeyword(const std::string& k) {
    // Only a real change raises the version; enabling a keyword twice counts once. The value
    // setters above raise it even when the value is the same.
    if (keywords_.insert(k).second) ++version_;
}
void Material::DisableKeyword(const std::string& k) {
    if (keywords_.erase(k)) ++version_;
}
bool Material::IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

// Every section is optional and unrecognised top-level keys are ignored. The first bad value
// abandons the new material and returns null with its place in error, such as "bad value at
// /colors/_Tint", so no half-filled material gets out.
std::shared_ptr<Material> Material::FromJson(const std::string& text, std::string& error) {
    Json j;
    if (!datafile::ParseObject(text, "a material", j, error)) return nullptr;
    auto m = std::make_shared<Material>();
    auto bad = [&](const std::string& where) {
        error = "bad value at " + where;
        return nullptr;
    };
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) return bad("/shader");
        m->SetShaderName(j["shader"].get<std::string>());
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) return bad("/name");
        m->name_ = j["name"].get<std::string>();
    }
    if (j.contains("renderQueue")) {
        if (!j["renderQueue"].is_number_integer()) return bad("/renderQueue");
        m->SetRenderQueue(j["renderQueue"].get<int>());
    }
    auto section = [&](const char* key) -> const Json* {
        // Tested first because operator[] on a non-const Json object would insert a null entry for
        // a missing key.
        if (!j.contains(key)) return nullptr;
        return &j[key];
    };
    if (const Json* s = section("colors")) {
        if (!s->is_object()) return bad("/colors");
        for (const auto& [k, v] : s->items()) {
            // Alpha is preset to 1, so three numbers give an opaque colour: [1, 0, 0] is stored as
            // (1, 0, 0, 1).
            float c[4] = {0, 0, 0, 1};
            if (!ReadFloats(v, c, 4, 3)) return bad("/colors/" + k);
            m->colors_[k] = {c[0], c[1], c[2], c[3]};
        }
    }
    if (const Json* s = section("floats")) {
        if (!s->is_object()) return bad("/floats");
        for (const auto& [k, v] : s->items()) {
            // Whole numbers are accepted here as well, while "ints" below refuses anything written
            // with a fraction, even 1.0.
            if (!v.is_number()) return bad("/floats/" + k);
            m->floats_[k] = v.get<float>();
        }
    }
    if (const Json* s = section("ints")) {
        if (!s->is_object()) return bad("/ints");
        for (const auto& [k, v] : s->items()) {
            if (!v.is_number_integer()) return bad("/ints/" + k);
            m->ints_[k] = v.get<int>();
        }
    }
    if (const Json* s = section("vectors")) {
        if (!s->is_object()) return bad("/vectors");
        for (const auto& [k, v] : s->items()) {
            // Two to four numbers are allowed and the missing ones stay 0: [2, 3] is stored as (2,
            // 3, 0, 0).
            float c[4] = {0, 0, 0, 0};
            if (!ReadFloats(v, c, 4, 2)) return bad("/vectors/" + k);
            m->vectors_[k] = {c[0], c[1], c[2], c[3]};
        }
    }
    if (const Json* s = section("textures")) {
        if (!s->is_object()) return bad("/textures");
        for (const auto& [k, v] : s->items()) {
            if (!v.is_object()) return bad("/textures/" + k);
            MaterialTexture t;
            if (v.contains("texture")) {
                if (!v["texture"].is_string()) return bad("/textures/" + k + "/texture");
                t.texturePath = v["texture"].get<std::string>();
                // An empty path is allowed and keeps the entry without a texture, so its offset
                // and scale still apply.
                if (!t.texturePath.empty()) {
                    std::string why;
                    // Textures load as part of parsing, so one that can't be loaded fails the
                    // whole material, with the database's reason appended to the place.
                    t.texture = AssetDatabase::Load<Texture2D>(t.texturePath, &why);
                    if (!t.texture) {
                        error = "/textures/" + k + "/texture: " + why;
                        return nullptr;
                    }
                }
            }
            // Used when the key is absent; when present, each must be an array of exactly two
            // numbers.
            float o[2] = {0, 0}, sc[2] = {1, 1};
            if (v.contains("offset") && !ReadFloats(v["offset"], o, 2, 2))
                return bad("/textures/" + k + "/offset");
            if (v.contains("scale") && !ReadFloats(v["scale"], sc, 2, 2))
                return bad("/textures/" + k + "/scale");
            t.offset = {o[0], o[1]};
            t.scale = {sc[0], sc[1]};
            m->textures_[k] = std::move(t);
        }
    }
    if (const Json* s = section("keywords")) {
        if (!s->is_array()) return bad("/keywords");
        for (size_t i = 0; i < s->size(); ++i) {
            if (!(*s)[i].is_string()) return bad("/keywords/" + std::to_string(i));
            m->keywords_.insert((*s)[i].get<std::string>());
        }
    }
    // SetShaderName and SetRenderQueue may have raised the count while parsing; a loaded material
    // starts at 0.
    m->version_ = 0;
    return m;
}

std::shared_ptr<Material> Material::LoadFile(const std::string& fullPath, std::string& error) {
    std::string path = fullPath;
    std::string text;
    // The exact path is tried first and ".json" added only if that file exists. If neither opens,
    // ReadText is given the path as it was asked for.
    if (!std::ifstream(path)) {
        // Resource-style names leave the extension off.
        if (std::ifstream(path + ".json")) path += ".json";
    }
    if (!datafile::ReadText(path, text, error)) return nullptr;
    auto m = FromJson(text, error);
    if (!m) return nullptr;
    // An unnamed material is called after its file, cut at the first dot:
    // "materials/Brick.lit.json" gives "Brick".
    if (m->name_.empty()) {
        auto slash = fullPath.find_last_of('/');
        std::string stem = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
        if (auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
        m->name_ = stem;
    }
    return m;
}

std::shared_ptr<Material> Material::Load(const std::string& assetPath) {
    // The database hands out const assets; a material is shared and meant to be changed
    // (it was made mutable, so this cast is sound).
    auto m = std::const_pointer_cast<Material>(AssetDatabase::Load<Material>(assetPath));
    // Filled only while empty, so a material reached again through another path keeps the first
    // one. FieldTraits below writes this path.
    if (m && m->assetPath_.empty()) m->assetPath_ = assetPath;
    return m;
}

// A reference is written as its asset path. A material without one, such as one built in code, is
// written as an empty Value and can't be restored from it.
Value FieldTraits<std::shared_ptr<Material>>::ToValue(const std::shared_ptr<Material>& m) {
    if (!m || m->assetPath().empty()) return Value();
    return Value(m->assetPath());
}

// An empty Value or empty path is a valid null reference and clears out. A value that isn't a
// string, or a path that fails to load, returns false and leaves out as it was.
bool FieldTraits<std::shared_ptr<Material>>::FromValue(const Value& v,
                                                       std::shared_ptr<Material>& out) {
    if (v.IsNone()) return out = nullptr, true;
    const std::string* path = v.As<std::string>();
    if (!path) return false;
    if (path->empty()) return out = nullptr, true;
    auto m = Material::Load(*path);
    if (!m) return false;
    out = std::move(m);
    return true;
}

}  // namespace hw
