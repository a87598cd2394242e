/*
 * Turns a glTF model, text or binary, into a Model in the engine's left-handed frame. LoadFile
 * reads the bytes and hands them to FromMemory, which has tinygltf parse them through callbacks
 * that confine other files to the model's folder, and then runs Reader over the result. Reader
 * works in a fixed order, since later steps use what earlier ones checked or stored. Handedness is
 * changed by mirroring x in vertices, transforms, bind poses and animation keys alike. Bad content
 * is thrown as Fault and caught in FromMemory, so the caller gets a null pointer and a message.
 */
#include "platform/model/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace hw {
namespace {

namespace fs = std::filesystem;

// Not derived from std::exception, so the catch around the parse in FromMemory does not take it;
// the one around Reader::Read does. The tinygltf callbacks therefore report through their err
// strings and must not call Fail.
struct Fault {
    std::string text;
};

// Never returns, so the code after a check can rely on what was tested. The subscripts in Reader
// lean on this.
[[noreturn]] void Fail(std::string text) { throw Fault{std::move(text)}; }

// Brings its own leading blank, so it can follow a number directly: node 3 named arm reads "node 3
// 'arm'", and an unnamed one just "node 3".
std::string Quote(const std::string& name) { return name.empty() ? std::string() : " '" + name + "'"; }

// A .gltf's other files: read only below its own folder.
struct FileAccess {
    // When empty, Inside refuses every path, so only a model that carries all its data within
    // itself can load.
    fs::path base;
};

// Both paths are made canonical first, so ".." steps, and links in the part that exists, are
// resolved before the comparison. With base /m, /m/tex/a.png gives tex/a.png and passes;
// /m/../x.bin becomes /x.bin, gives ../x.bin and is refused. The resolved path is written even
// when the answer is false.
bool Inside(const FileAccess& access, const std::string& path, fs::path& resolved) {
    std::error_code ec;
    resolved = fs::weakly_canonical(path, ec);
    fs::path base = fs::weakly_canonical(access.base, ec);
    auto rel = resolved.lexically_relative(base);
    return !access.base.empty() && !ec && !rel.empty() && *rel.begin() != "..";
}

// Files outside are said to exist, so that reading them is refused by name.
bool Exists(const std::string& path, void* user) {
    fs::path p;
    std::error_code ec;
    return !Inside(*static_cast<const FileAccess*>(user), path, p) || fs::is_regular_file(p, ec);
}

// Paths are taken literally: no home folder or environment variable is put in.
std::string Expand(const std::string& path, void*) { return path; }

bool ReadWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    fs::path p;
    if (!Inside(*static_cast<const FileAccess*>(user), path, p)) {
        if (err) *err = "'" + path + "' lies outside the model's folder";
        return false;
    }
    // Opens the canonical path that Inside worked out, not the text from the model, so the path
    // that was checked is the one that is read.
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (err) *err = "cannot read '" + path + "'";
        return false;
    }
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::streamoff>(in.tellg());
    // tellg gives -1 on failure, so the sign is tested before the cast, which would turn it into a
    // huge number. The limit is applied before the buffer is sized.
    if (size < 0 || static_cast<size_t>(size) > Model::kMaxFileBytes) {
        if (err) *err = "'" + path + "' is too large";
        return false;
    }
    in.seekg(0);
    out->resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out->data()), size);
    // A read that stops short sets the stream's fail bit and returns false; an empty file counts
    // as read.
    return static_cast<bool>(in) || size == 0;
}

// Fills the write slot in tinygltf's callback set with a refusal, so a request to write fails with
// a message.
bool WriteWhole(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "models are read only";
    return false;
}

// Images are decoded by the reader's own decoder; a file with none is refused.
bool KeepImage(tinygltf::Image* image, const int index, std::string* err, std::string* warn,
               int w, int h, const unsigned char* bytes, int size, void* user) {
    (void)user;
    if (size <= 0) {
        if (err) *err = "image " + std::to_string(index) + " is empty";
        return false;
    }
    return tinygltf::LoadImageData(image, index, err, warn, w, h, bytes, size, nullptr);
}

// glTF gives colour factors in linear light, while the materials are handed sRGB values. The curve
// is a straight line near black and a power above it: 0.001 gives 0.01292, and 0.5 gives about
// 0.735. Input is clamped first, so an emissive factor of 3 ends as 1.
float ToSrgb(double linear) {
    double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Copies one parsed glTF into one Model. It holds references to both, so they must outlive it, and
// it serves a single Read, since a second would append to the same lists. A Fail midway leaves the
// Model half filled; FromMemory then drops it.
class Reader {
public:
    Reader(const tinygltf::Model& g, Model& out) : g_(g), out_(out) {}

    // The order matters. ReadPrimitive checks material numbers against out_.materials and takes
    // bind poses from skinPoses_, so ReadMaterials and ReadSkinsFirst come before ReadMeshes.
    // ReadAnimations needs the nodes with their final names and parents to build curve paths.
    // ReadSkins copies joint lists that ReadSkinsFirst has already checked.
    void Read() {
        ReadMaterials();
        ReadSkinsFirst();
        ReadMeshes();
        ReadNodes();
        ReadSkins();
        ReadAnimations();
    }

private:
    // --- accessors ---------------------------------------------------------

    struct View {
        // Points into a buffer owned by g_, so a View is usable only while the parsed glTF is
        // alive and unchanged.
        const unsigned char* data = nullptr;
        size_t count = 0;
        // Bytes from the start of one element to the start of the next; more than the element's
        // size when several attributes are interleaved.
        size_t stride = 0;
        int componentType = 0;
        int components = 0;
        bool normalized = false;
    };

    // 0 marks a type that is not handled. No caller asks Access for 0 components, so its
    // comparison refuses such an accessor.
    static int ComponentsOf(int type) {
        switch (type) {
            case TINYGLTF_TYPE_SCALAR: return 1;
            case TINYGLTF_TYPE_VEC2: return 2;
            case TINYGLTF_TYPE_VEC3: return 3;
            case TINYGLTF_TYPE_VEC4: return 4;
            case TINYGLTF_TYPE_MAT4: return 16;
            default: return 0;
        }
    }
    // 0 marks an unknown type. Access takes a remainder by this size, so the type lists passed to
    // it must name only types handled here.
    static size_t SizeOf(int componentType) {
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
            case TINYGLTF_COMPONENT_TYPE_SHORT:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
            default: return 0;
        }
    }
    static const char* TypeName(int components) {
        switch (components) {
            case 1: return "SCALAR";
            case 2: return "VEC2";
            case 3: return "VEC3";
            case 4: return "VEC4";
            case 16: return "MAT4";
            default: return "?";
        }
    }

    // The bytes of accessor `index`, checked to lie inside its view and buffer.
    View Access(int index, const std::string& what, int components, std::initializer_list<int> types) {
        const std::string name = "accessor " + std::to_string(index) + " (" + what + ")";
        if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size())
            Fail("accessor " + std::to_string(index) + " (" + what + ") does not exist (" +
                 std::to_string(g_.accessors.size()) + " accessors)");
        const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(index)];
        if (ComponentsOf(a.type) != components)
            Fail(name + ": expected " + TypeName(components) + " elements");
        // The caller decides what it can take: positions must be floats, while weights may also be
        // unsigned bytes or shorts.
        if (std::find(types.begin(), types.end(), a.componentType) == types.end())
            Fail(name + ": component type " + std::to_string(a.componentType) + " is not read here");
        if (a.sparse.isSparse) Fail(name + ": sparse accessors are not read");
        // Bounded before anything is allocated, since Floats and ReadPrimitive size their vectors
        // from this count.
        if (a.count > kMaxElements()) Fail(name + ": " + std::to_string(a.count) + " elements are too many");
        View v;
        v.count = a.count;
        v.componentType = a.componentType;
        v.components = components;
        v.normalized = a.normalized;
        const size_t element = SizeOf(a.componentType) * static_cast<size_t>(components);
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
            Fail(name + ": buffer view " + std::to_string(a.bufferView) + " does not exist (" +
                 std::to_string(g_.bufferViews.size()) + " buffer views)");
        const tinygltf::BufferView& bv = g_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= g_.buffers.size())
            Fail("buffer view " + std::to_string(a.bufferView) + ": buffer " + std::to_string(bv.buffer) +
                 " does not exist (" + std::to_string(g_.buffers.size()) + " buffers)");
        const std::vector<unsigned char>& buf = g_.buffers[static_cast<size_t>(bv.buffer)].data;
        // Compared by subtraction, so that a huge offset plus a huge length cannot wrap round and
        // look small. In a buffer of 100 bytes, offset 80 leaves 20, so a length of 30 fails.
        if (bv.byteOffset > buf.size() || bv.byteLength > buf.size() - bv.byteOffset)
            Fail("buffer view " + std::to_string(a.bufferView) + ": " + std::to_string(bv.byteLength) +
                 " bytes from byte " + std::to_string(bv.byteOffset) + " run past the " +
                 std::to_string(buf.size()) + " bytes of buffer " + std::to_string(bv.buffer));
        // A stride of 0 means tightly packed, so the element's own size is used: 12 bytes for
        // three floats.
        v.stride = bv.byteStride ? bv.byteStride : element;
        if (v.stride < element || v.stride > 252 || v.stride % SizeOf(a.componentType) != 0)
            Fail(name + ": byte stride " + std::to_string(bv.byteStride) + " does not fit " +
                 std::to_string(element) + "-byte elements");
        if (a.byteOffset > bv.byteLength)
            Fail(name + ": byte offset " + std::to_string(a.byteOffset) + " lies past buffer view " +
                 std::to_string(a.bufferView));
        const size_t room = bv.byteLength - a.byteOffset;
        // The last element needs only its own bytes, not a full stride. With 12-byte elements, a
        // stride of 32 and 76 bytes of room, (76 - 12) / 32 is 2, so three elements fit and a
        // fourth fails. Testing room against element first keeps the subtraction from wrapping. An
        // empty accessor passes.
        if (a.count > 0 && (room < element || (a.count - 1) > (room - element) / v.stride))
            Fail(name + ": " + std::to_string(a.count) + " elements of " + std::to_string(element) +
                 " bytes from byte " + std::to_string(a.byteOffset) + " run past the " +
                 std::to_string(bv.byteLength) + " bytes of buffer view " + std::to_string(a.bufferView));
        v.data = buf.data() + bv.byteOffset + a.byteOffset;
        return v;
    }
    static size_t kMaxElements() { return Model::kMaxElements; }

    // The caller keeps i below v.count and c below v.components; Access has shown that those bytes
    // exist, and nothing is tested again here. Wider values go through memcpy because the bytes
    // may not be aligned for their type. The result is a double because it holds any 32-bit index
    // exactly.
    static double Component(const View& v, size_t i, int c) {
        const unsigned char* p = v.data + i * v.stride + static_cast<size_t>(c) * SizeOf(v.componentType);
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return v.normalized ? *p / 255.0 : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                auto s = static_cast<std::int8_t>(*p);
                // A signed byte reaches -128, and -128 / 127 is about -1.008, so the low end is
                // held at -1. Signed shorts below have the same extra value.
                return v.normalized ? std::max(s / 127.0, -1.0) : s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                return v.normalized ? s / 65535.0 : s;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t s;
                std::memcpy(&s, p, 2);
                return v.normalized ? std::max(s / 32767.0, -1.0) : s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t s;
                std::memcpy(&s, p, 4);
                return s;
            }
            default: return 0;
        }
    }

    std::vector<float> Floats(int index, const std::string& what, int components,
                              std::initializer_list<int> types = {TINYGLTF_COMPONENT_TYPE_FLOAT}) {
        // Whatever the stride was, the result is tightly packed: component c of element i lands at
        // i * components + c, so element 2 of a VEC3 starts at 6. A bad accessor has already
        // thrown in Access, which leaves callers only the element count to compare.
        View v = Access(index, what, components, types);
        std::vector<float> out(v.count * static_cast<size_t>(components));
        for (size_t i = 0; i < v.count; ++i)
            for (int c = 0; c < components; ++c) {
                double d = Component(v, i, c);
                // Written as a negation so that NaN, for which any comparison is false, is refused
                // as well. The limit lies a little below the largest float, about 3.4e38, so the
                // cast cannot overflow.
                if (!(std::fabs(d) <= 3.0e38))
                    Fail("accessor " + std::to_string(index) + " (" + what + "): element " +
                         std::to_string(i) + " is not a finite number");
                out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = static_cast<float>(d);
            }
        return out;
    }

    // --- materials and textures ---------------------------------------------

    std::shared_ptr<const Texture2D> Texture(int index, const std::string& where) {
        if (index < 0 || static_cast<size_t>(index) >= g_.textures.size())
            Fail(where + ": texture " + std::to_string(index) + " does not exist (" +
                 std::to_string(g_.textures.size()) + " textures)");
        // Materials that name the same texture share one Texture2D. The key is the texture and not
        // its image: two textures may show one image with different samplers, and filter and wrap
        // are set on the Texture2D itself.
        if (auto it = textures_.find(index); it != textures_.end()) return it->second;
        const tinygltf::Texture& t = g_.textures[static_cast<size_t>(index)];
        if (t.source < 0 || static_cast<size_t>(t.source) >= g_.images.size())
            Fail("texture " + std::to_string(index) + ": image " + std::to_string(t.source) +
                 " does not exist (" + std::to_string(g_.images.size()) + " images)");
        const tinygltf::Image& img = g_.images[static_cast<size_t>(t.source)];
        const std::string what = "image " + std::to_string(t.source) + Quote(img.name);
        // Limits each side, and with it the allocation below: 8192 x 8192 x 4 is 268,435,456 bytes
        // at most.
        if (img.width <= 0 || img.height <= 0 || img.width > 8192 || img.height > 8192)
            Fail(what + ": cannot use a " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                 " picture");
        if (img.bits != 8 || img.component < 1 || img.component > 4)
            Fail(what + ": only 8-bit pictures are read");
        const size_t w = static_cast<size_t>(img.width), h = static_cast<size_t>(img.height);
        const size_t channels = static_cast<size_t>(img.component);
        // The copy loop trusts this match; without it a short pixel array would be read past its
        // end.
        if (img.image.size() != w * h * channels) Fail(what + ": its pixels do not match its size");
        std::vector<std::uint8_t> rgba(w * h * 4);
        // In a picture 4 rows high, y = 0 reads source row 3 and y = 3 reads source row 0.
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                // glTF's rows run from the top; a texture's from the bottom.
                const unsigned char* src = &img.image[((h - 1 - y) * w + x) * channels];
                std::uint8_t* dst = &rgba[(y * w + x) * 4];
                // One channel is grey and two are grey with alpha, so grey is spread over red,
                // green and blue. Alpha is the fourth of four channels or the second of two, else
                // 255. A two-channel pixel (90, 40) becomes (90, 90, 90, 40).
                dst[0] = src[0];
                dst[1] = channels >= 3 ? src[1] : src[0];
                dst[2] = channels >= 3 ? src[2] : src[0];
                dst[3] = channels == 4 ? src[3] : channels == 2 ? src[1] : 255;
            }
        auto tex = std::make_shared<Texture2D>(img.width, img.height);
        tex->SetPixels(img.width, img.height, std::move(rgba));
        // A texture without a sampler (-1) keeps the defaults of Texture2D. Of a sampler, only the
        // magnification filter and the S wrap are looked at.
        if (t.sampler >= 0 && static_cast<size_t>(t.sampler) < g_.samplers.size()) {
            const tinygltf::Sampler& s = g_.samplers[static_cast<size_t>(t.sampler)];
            if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) tex->filterMode = FilterMode::Point;
            if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) tex->wrapMode = TextureWrapMode::Clamp;
        } else if (t.sampler >= 0) {
            Fail("texture " + std::to_string(index) + ": sampler " + std::to_string(t.sampler) +
                 " does not exist (" + std::to_string(g_.samplers.size()) + " samplers)");
        }
        textures_[index] = tex;
        return tex;
    }

    // Parts refer to materials by their glTF number, so one is pushed for each, in order; skipping
    // one would shift the rest.
    void ReadMaterials() {
        for (size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& gm = g_.materials[i];
            const std::string where = "material " + std::to_string(i) + Quote(gm.name);
            const auto& pbr = gm.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() != 4) Fail(where + ": its base colour needs 4 numbers");
            // Alpha is coverage, not light, so it is clamped but does not go through ToSrgb.
            Color c{ToSrgb(pbr.baseColorFactor[0]), ToSrgb(pbr.baseColorFactor[1]),
                    ToSrgb(pbr.baseColorFactor[2]),
                    static_cast<float>(std::clamp(pbr.baseColorFactor[3], 0.0, 1.0))};
            const bool blend = gm.alphaMode == "BLEND";
            // BLEND is the one mode that keeps the factor's alpha; for the others it is set to 1
            // below.
            auto m = Material::Create(blend ? "Transparent" : "Standard");
            m->SetName(gm.name.empty() ? "material " + std::to_string(i) : gm.name);
            m->SetColor("_Color", blend ? c : Color{c.r, c.g, c.b, 1});
            // Glossiness is the opposite of roughness: 0.3 rough gives 0.7 glossy.
            m->SetFloat("_Glossiness",
                        static_cast<float>(std::clamp(1.0 - pbr.roughnessFactor, 0.0, 1.0)));
            m->SetFloat("_Metallic", static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0)));
            // -1 means no texture. A lower number is a broken index, which goes to Texture to be
            // refused with a message.
            if (pbr.baseColorTexture.index >= 0 || pbr.baseColorTexture.index < -1)
                m->SetTexture("_MainTex", Texture(pbr.baseColorTexture.index, where));
            if (gm.alphaMode == "MASK") {
                m->EnableKeyword("_ALPHATEST_ON");
                m->SetFloat("_Cutoff", static_cast<float>(gm.alphaCutoff));
            }
            // A factor of all zeros gives no light, so the keyword stays off.
            if (gm.emissiveFactor.size() == 3 &&
                (gm.emissiveFactor[0] > 0 || gm.emissiveFactor[1] > 0 || gm.emissiveFactor[2] > 0)) {
                m->EnableKeyword("_EMISSION");
                m->SetColor("_EmissionColor", Color{ToSrgb(gm.emissiveFactor[0]), ToSrgb(gm.emissiveFactor[1]),
                                                    ToSrgb(gm.emissiveFactor[2]), 1});
            }
            // Emissive and normal maps are not applied, but their indices are checked, so a broken
            // reference still stops the load. Texture is called here only when it is bound to
            // fail; a valid index costs no image conversion.
            if (gm.emissiveTexture.index < -1 ||
                (gm.emissiveTexture.index >= 0 && static_cast<size_t>(gm.emissiveTexture.index) >= g_.textures.size()))
                Texture(gm.emissiveTexture.index, where);
            if (gm.normalTexture.index < -1 ||
                (gm.normalTexture.index >= 0 && static_cast<size_t>(gm.normalTexture.index) >= g_.textures.size()))
                Texture(gm.normalTexture.index, where);
            out_.materials.push_back(std::move(m));
        }
    }

    // --- meshes ----------------------------------------------------------------

    // Which meshes hang on a skinned node, and with how many joints.
    void ReadSkinsFirst() {
        // Leaves one entry per skin in skinPoses_, in skin order, because ReadPrimitive looks them
        // up by skin number.
        for (size_t s = 0; s < g_.skins.size(); ++s) {
            const tinygltf::Skin& skin = g_.skins[s];
            const std::string where = "skin " + std::to_string(s) + Quote(skin.name);
            if (skin.joints.empty()) Fail(where + ": has no joints");
            if (skin.joints.size() > Mesh::kMaxBones)
                Fail(where + ": has " + std::to_string(skin.joints.size()) + " joints; at most " +
                     std::to_string(Mesh::kMaxBones) + " are drawn");
            for (int j : skin.joints)
                if (j < 0 || static_cast<size_t>(j) >= g_.nodes.size())
                    Fail(where + ": joint node " + std::to_string(j) + " does not exist (" +
                         std::to_string(g_.nodes.size()) + " nodes)");
            std::vector<Matrix4> poses(skin.joints.size());
            // glTF takes the identity for each joint when a skin has no inverse bind matrices, so
            // these stand unless replaced below.
            for (Matrix4& p : poses) p = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            if (skin.inverseBindMatrices >= 0 || skin.inverseBindMatrices < -1) {
                std::vector<float> m = Floats(skin.inverseBindMatrices, where + " inverse bind matrices", 16);
                if (m.size() != poses.size() * 16)
                    Fail(where + ": " + std::to_string(m.size() / 16) + " inverse bind matrices for " +
                         std::to_string(poses.size()) + " joints");
                for (size_t j = 0; j < poses.size(); ++j)
                    for (size_t k = 0; k < 16; ++k) {
                        // Mirrored on both sides: S * M * S flips row 0 and column 0 but their corner.
                        const size_t col = k / 4, row = k % 4;
                        // k runs down the columns. k = 12 is column 3, row 0, the x offset, and is
                        // negated; k = 0 is column 0, row 0, where two sign changes cancel; k = 5
                        // touches neither and stays.
                        const float sign = (col == 0) != (row == 0) ? -1.0f : 1.0f;
                        poses[j][k] = sign * m[j * 16 + k];
                    }
            }
            skinPoses_.push_back(std::move(poses));
        }
        for (size_t n = 0; n < g_.nodes.size(); ++n) {
            const tinygltf::Node& node = g_.nodes[n];
            if (node.skin < -1 || node.skin >= static_cast<int>(g_.skins.size()))
                Fail("node " + std::to_string(n) + Quote(node.name) + ": skin " + std::to_string(node.skin) +
                     " does not exist (" + std::to_string(g_.skins.size()) + " skins)");
            if (node.mesh < -1 || node.mesh >= static_cast<int>(g_.meshes.size()))
                Fail("node " + std::to_string(n) + Quote(node.name) + ": mesh " + std::to_string(node.mesh) +
                     " does not exist (" + std::to_string(g_.meshes.size()) + " meshes)");
            if (node.mesh < 0) continue;
            // Weights and bind poses are built into the mesh, so one mesh can serve only one skin.
            // If node 2 draws mesh 0 with skin 1 and node 5 draws mesh 0 with none, emplace finds
            // 1 where -1 is wanted and the file is refused. Several nodes with the same skin are
            // fine.
            auto [it, fresh] = meshSkin_.emplace(node.mesh, node.skin);
            if (!fresh && it->second != node.skin)
                Fail("mesh " + std::to_string(node.mesh) + " is drawn with two different skins");
        }
    }

    void ReadMeshes() {
        for (size_t mi = 0; mi < g_.meshes.size(); ++mi) {
            const tinygltf::Mesh& gm = g_.meshes[mi];
            ModelMesh mesh;
            mesh.name = gm.name.empty() ? "mesh " + std::to_string(mi) : gm.name;
            auto skinIt = meshSkin_.find(static_cast<int>(mi));
            // A mesh that no node draws has no entry; it is still read, as unskinned, so that mesh
            // numbers keep matching the file.
            const int skin = skinIt == meshSkin_.end() ? -1 : skinIt->second;
            if (gm.primitives.empty()) Fail("mesh " + std::to_string(mi) + Quote(gm.name) + ": has no primitives");
            for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
                const std::string where = "mesh " + std::to_string(mi) + Quote(gm.name) +
                                          (gm.primitives.size() > 1 ? " primitive " + std::to_string(pi) : "");
                // Taken before the push, so the size is the number the new part is about to get.
                // The parts of all meshes lie in one list, and a mesh knows its own by these
                // numbers.
                mesh.parts.push_back(static_cast<int>(out_.parts.size()));
                out_.parts.push_back(ReadPrimitive(gm.primitives[pi], where, skin));
                out_.parts.back().mesh->name =
                    gm.primitives.size() > 1 ? mesh.name + "." + std::to_string(pi) : mesh.name;
                // Parts alike to the byte (a table's legs) share one mesh, so they are drawn together.
                for (size_t k = 0; k + 1 < out_.parts.size(); ++k)
                    if (Same(*out_.parts[k].mesh, *out_.parts.back().mesh)) {
                        // Only the geometry is shared; the part keeps its own material. The
                        // earlier mesh also keeps its name, so the name just given to the
                        // duplicate goes with it.
                        out_.parts.back().mesh = out_.parts[k].mesh;
                        break;
                    }
            }
            out_.meshes.push_back(std::move(mesh));
        }
    }

    template <class T>
    static bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
        // Bitwise, so 0.0 and -0.0 count as different, which costs no more than a missed share.
        // Empty vectors skip memcmp because their data pointer may be null.
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
    }
    static bool Same(const Mesh& a, const Mesh& b) {
        // Skinned meshes are never merged, so bind poses need no comparison here.
        return SameBytes(a.triangles, b.triangles) && SameBytes(a.vertices, b.vertices) &&
               SameBytes(a.normals, b.normals) && SameBytes(a.uv, b.uv) && a.boneWeights.empty() &&
               b.boneWeights.empty();
    }

    // -1 means the primitive lacks the attribute. Any other negative number in the file is passed
    // on, and Access refuses it.
    int Attribute(const tinygltf::Primitive& p, const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    }

    // POSITION fixes the vertex count n, and each later attribute must match it. Triangles are
    // finished before normals are worked out, and skin weights come last. The skin argument is an
    // index into skinPoses_, or -1 when the mesh hangs on no skinned node.
    ModelPart ReadPrimitive(const tinygltf::Primitive& p, const std::string& where, int skin) {
        // A mode of -1 is read as triangles.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            Fail(where + ": draws mode " + std::to_string(p.mode) + "; only triangles are read");
        if (p.material < -1 || p.material >= static_cast<int>(out_.materials.size()))
            Fail(where + ": material " + std::to_string(p.material) + " does not exist (" +
                 std::to_string(out_.materials.size()) + " materials)");
        const int posIndex = Attribute(p, "POSITION");
        if (posIndex == -1) Fail(where + ": has no POSITION");
        auto mesh = std::make_shared<Mesh>();
        std::vector<float> pos = Floats(posIndex, where + " POSITION", 3);
        const size_t n = pos.size() / 3;
        if (n == 0) Fail(where + ": has no vertices");
        auto sameCount = [&](size_t count, const char* attr, int accessor) {
            if (count != n)
                Fail("accessor " + std::to_string(accessor) + " (" + where + " " + attr + "): " +
                     std::to_string(count) + " elements, but POSITION has " + std::to_string(n));
        };
        mesh->vertices.resize(n);
        // glTF is right-handed with +Y up and +Z forward, so negating x is enough to reach the
        // engine's frame: (1, 2, 3) becomes (-1, 2, 3).
        for (size_t i = 0; i < n; ++i) mesh->vertices[i] = {-pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
        bool haveNormals = false;
        if (int a = Attribute(p, "NORMAL"); a != -1) {
            std::vector<float> nor = Floats(a, where + " NORMAL", 3);
            sameCount(nor.size() / 3, "NORMAL", a);
            mesh->normals.resize(n);
            // Mirrored like the positions, then brought to unit length again; a normal too short
            // to have a direction becomes zero.
            for (size_t i = 0; i < n; ++i) mesh->normals[i] = Vector3{-nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]}.normalized();
            haveNormals = true;
        }
        // Filled even when the file has no texture coordinates, so uv is as long as vertices in
        // either case.
        mesh->uv.assign(n, Vector2{});
        if (int a = Attribute(p, "TEXCOORD_0"); a != -1) {
            std::vector<float> uv = Floats(a, where + " TEXCOORD_0", 2,
                                           {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
            sameCount(uv.size() / 2, "TEXCOORD_0", a);
            // glTF's v runs down the picture; a texture's up it.
            for (size_t i = 0; i < n; ++i) mesh->uv[i] = {uv[i * 2], 1.0f - uv[i * 2 + 1]};
        }
        if (p.indices != -1) {
            View v = Access(p.indices, where + " indices", 1,
                            {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
            mesh->triangles.resize(v.count);
            for (size_t i = 0; i < v.count; ++i) {
                // Indices do not go through Floats: a float holds whole numbers exactly only up to
                // 16,777,216, and a larger index could be rounded to a neighbouring vertex.
                double d = Component(v, i, 0);
                if (d >= static_cast<double>(n))
                    Fail("accessor " + std::to_string(p.indices) + " (" + where + " indices): index " +
                         std::to_string(static_cast<std::uint64_t>(d)) + " at " + std::to_string(i) +
                         " is past the " + std::to_string(n) + " vertices");
                mesh->triangles[i] = static_cast<std::uint32_t>(d);
            }
        } else {
            // Without indices the vertices are used in file order, three to a triangle.
            mesh->triangles.resize(n);
            for (size_t i = 0; i < n; ++i) mesh->triangles[i] = static_cast<std::uint32_t>(i);
        }
        if (mesh->triangles.size() % 3 != 0)
            Fail(where + ": " + std::to_string(mesh->triangles.size()) + " indices do not make whole triangles");
        // Mirroring turned every face inside out: each is wound back.
        for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) std::swap(mesh->triangles[t + 1], mesh->triangles[t + 2]);
        // Must follow the rewinding, so that the normals are worked out from the final triangles:
        // what the file gave as (0, 1, 2) is (0, 2, 1) by now.
        if (!haveNormals) mesh->RecalculateNormals();

        const int joints = Attribute(p, "JOINTS_0"), weights = Attribute(p, "WEIGHTS_0");
        if (skin >= 0) {
            if (joints == -1 || weights == -1) Fail(where + ": is skinned but has no JOINTS_0 and WEIGHTS_0");
            const std::vector<Matrix4>& poses = skinPoses_[static_cast<size_t>(skin)];
            std::vector<float> j = Floats(joints, where + " JOINTS_0", 4,
                                          {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
            sameCount(j.size() / 4, "JOINTS_0", joints);
            std::vector<float> w = Floats(weights, where + " WEIGHTS_0", 4,
                                          {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
            sameCount(w.size() / 4, "WEIGHTS_0", weights);
            mesh->boneWeights.resize(n);
            for (size_t i = 0; i < n; ++i) {
                BoneWeight& bw = mesh->boneWeights[i];
                float sum = 0;
                for (size_t k = 0; k < 4; ++k) {
                    // A negative weight counts as zero, so it can neither pull on the vertex nor
                    // spoil the sum.
                    const float wk = std::max(w[i * 4 + k], 0.0f);
                    const float jk = j[i * 4 + k];
                    // Only a joint that carries weight is checked: an unused slot may hold any
                    // number and is stored as bone 0. The test also keeps each stored bone within
                    // the skin's bind poses.
                    if (wk > 0 && jk >= static_cast<float>(poses.size()))
                        Fail("accessor " + std::to_string(joints) + " (" + where + " JOINTS_0): vertex " +
                             std::to_string(i) + " names joint " + std::to_string(static_cast<int>(jk)) +
                             " of a skin with " + std::to_string(poses.size()));
                    bw.bone[k] = wk > 0 ? static_cast<std::uint16_t>(jk) : 0;
                    bw.weight[k] = wk;
                    sum += wk;
                }
                // Weights are scaled to add up to 1: 0.5, 0.25, 0, 0 becomes about 0.667, 0.333,
                // 0, 0. When all are zero the division would give NaN, so the vertex is tied
                // wholly to bone 0 instead.
                if (sum > 0)
                    for (float& f : bw.weight) f /= sum;
                else
                    bw.weight = {1, 0, 0, 0};
            }
            // Each skinned mesh gets its own copy, as skinPoses_ must still serve other primitives
            // with the same skin.
            mesh->bindposes = poses;
        }
        return {std::move(mesh), p.material};
    }

    // --- nodes -------------------------------------------------------------------

    static Quaternion FromMatrix(const float r[3][3]) {
        // r[col][row], columns of unit length.
        const float trace = r[0][0] + r[1][1] + r[2][2];
        // Each branch divides by four times a component that cannot be small, so s stays well
        // above zero. The identity has trace 3, giving s = 4 and w = 1. A half turn about y has
        // the diagonal (-1, 1, -1) and trace -1; the third branch runs with s = 4 and y = 1, where
        // the first would have divided by zero.
        Quaternion q;
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2;
            q = {(r[1][2] - r[2][1]) / s, (r[2][0] - r[0][2]) / s, (r[0][1] - r[1][0]) / s, 0.25f * s};
        } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
            float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
            q = {0.25f * s, (r[1][0] + r[0][1]) / s, (r[2][0] + r[0][2]) / s, (r[1][2] - r[2][1]) / s};
        } else if (r[1][1] > r[2][2]) {
            float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
            q = {(r[1][0] + r[0][1]) / s, 0.25f * s, (r[2][1] + r[1][2]) / s, (r[2][0] - r[0][2]) / s};
        } else {
            float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
            q = {(r[2][0] + r[0][2]) / s, (r[2][1] + r[1][2]) / s, 0.25f * s, (r[0][1] - r[1][0]) / s};
        }
        return q.normalized();
    }

    // An empty list passes, which lets absent transform fields through. NaN fails, because its
    // comparison is false.
    static bool Finite(const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double d) { return std::fabs(d) <= 3.0e38; });
    }

    void ReadNodes() {
        const size_t count = g_.nodes.size();
        // Sized once before the loop, so a node can set the parent of a child that has not been
        // read yet, and the reference n stays valid throughout.
        out_.nodes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const tinygltf::Node& gn = g_.nodes[i];
            const std::string where = "node " + std::to_string(i) + Quote(gn.name);
            ModelNode& n = out_.nodes[i];
            n.name = gn.name.empty() ? "node " + std::to_string(i) : gn.name;
            n.mesh = gn.mesh;
            n.skin = gn.skin;
            if (!Finite(gn.translation) || !Finite(gn.rotation) || !Finite(gn.scale) || !Finite(gn.matrix))
                Fail(where + ": its transform is not finite");
            // A matrix takes the place of the three separate fields; when it is present,
            // translation, rotation and scale are not used.
            if (!gn.matrix.empty()) {
                if (gn.matrix.size() != 16) Fail(where + ": its matrix needs 16 numbers");
                float col[3][3];
                for (int c = 0; c < 3; ++c) {
                    Vector3 v{static_cast<float>(gn.matrix[static_cast<size_t>(c * 4)]),
                              static_cast<float>(gn.matrix[static_cast<size_t>(c * 4 + 1)]),
                              static_cast<float>(gn.matrix[static_cast<size_t>(c * 4 + 2)])};
                    // Each of the first three columns is a rotated axis times its scale, so its
                    // length is the scale on that axis. A column (0, 2, 0) gives scale 2 and the
                    // unit column (0, 1, 0).
                    float len = v.magnitude();
                    (c == 0 ? n.scale.x : c == 1 ? n.scale.y : n.scale.z) = len;
                    // Phrased as not greater, so a NaN length fails too. It has to come before the
                    // divisions below.
                    if (!(len > 1e-12f)) Fail(where + ": its matrix flattens it");
                    col[c][0] = v.x / len;
                    col[c][1] = v.y / len;
                    col[c][2] = v.z / len;
                }
                Quaternion q = FromMatrix(col);
                // The same mirror as for vertices: a turn about x keeps its sense, while turns
                // about y and z reverse. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0,
                // -0.707, 0, 0.707). Scale acts along each axis and needs no change.
                n.rotation = {q.x, -q.y, -q.z, q.w};
                n.position = {-static_cast<float>(gn.matrix[12]), static_cast<float>(gn.matrix[13]),
                              static_cast<float>(gn.matrix[14])};
            } else {
                if (!gn.translation.empty()) {
                    if (gn.translation.size() != 3) Fail(where + ": its translation needs 3 numbers");
                    n.position = {-static_cast<float>(gn.translation[0]), static_cast<float>(gn.translation[1]),
                                  static_cast<float>(gn.translation[2])};
                }
                if (!gn.rotation.empty()) {
                    if (gn.rotation.size() != 4) Fail(where + ": its rotation needs 4 numbers");
                    Quaternion q{static_cast<float>(gn.rotation[0]), -static_cast<float>(gn.rotation[1]),
                                 -static_cast<float>(gn.rotation[2]), static_cast<float>(gn.rotation[3])};
                    // Tested before normalising, since a quaternion of zero length stands for no
                    // rotation at all.
                    if (!(Quaternion::Dot(q, q) > 1e-12f)) Fail(where + ": its rotation is zero");
                    n.rotation = q.normalized();
                }
                if (!gn.scale.empty()) {
                    if (gn.scale.size() != 3) Fail(where + ": its scale needs 3 numbers");
                    n.scale = {static_cast<float>(gn.scale[0]), static_cast<float>(gn.scale[1]),
                               static_cast<float>(gn.scale[2])};
                }
            }
            for (int c : gn.children) {
                if (c < 0 || static_cast<size_t>(c) >= count)
                    Fail(where + ": child node " + std::to_string(c) + " does not exist (" + std::to_string(count) +
                         " nodes)");
                // Each node can be claimed once. This also stops a child listed twice under the
                // same parent, and a node that names itself.
                if (out_.nodes[static_cast<size_t>(c)].parent != -1 || static_cast<size_t>(c) == i)
                    Fail("node " + std::to_string(c) + ": has two parents");
                out_.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
                n.children.push_back(c);
            }
        }
        // A loop of nodes has no top: every node must reach one.
        for (size_t i = 0; i < count; ++i) {
            // A node has at most one parent, so without a loop the walk up takes fewer steps than
            // there are nodes, and going past count proves one. NodePath follows the same links
            // without a guard and relies on this check.
            size_t steps = 0;
            for (int p = out_.nodes[i].parent; p != -1; p = out_.nodes[static_cast<size_t>(p)].parent)
                if (++steps > count) Fail("node " + std::to_string(i) + ": its parents run in a loop");
        }
        // Without a default scene the first one is used. Nodes outside the chosen scene stay in
        // out_.nodes, so that indices still match the file, but they are not reached from the
        // roots. A file with no scenes gets every parentless node as a root.
        int scene = g_.defaultScene >= 0 ? g_.defaultScene : 0;
        if (!g_.scenes.empty()) {
            if (scene >= static_cast<int>(g_.scenes.size()))
                Fail("scene " + std::to_string(scene) + " does not exist (" + std::to_string(g_.scenes.size()) +
                     " scenes)");
            for (int r : g_.scenes[static_cast<size_t>(scene)].nodes) {
                if (r < 0 || static_cast<size_t>(r) >= count)
                    Fail("scene " + std::to_string(scene) + ": node " + std::to_string(r) + " does not exist (" +
                         std::to_string(count) + " nodes)");
                if (out_.nodes[static_cast<size_t>(r)].parent != -1)
                    Fail("scene " + std::to_string(scene) + ": node " + std::to_string(r) + " is not at the top");
                // A node that the scene lists twice becomes a root once.
                if (std::find(out_.roots.begin(), out_.roots.end(), r) == out_.roots.end()) out_.roots.push_back(r);
            }
        } else {
            for (size_t i = 0; i < count; ++i)
                if (out_.nodes[i].parent == -1) out_.roots.push_back(static_cast<int>(i));
        }
        if (out_.roots.empty()) Fail("has no nodes to show");
        // Paths find nodes by name: siblings get names of their own.
        auto unique = [&](std::vector<int>& siblings) {
            std::set<std::string> seen;
            for (int s : siblings) {
                std::string& nm = out_.nodes[static_cast<size_t>(s)].name;
                // NodePath joins names with a slash, so one inside a name would read as an extra
                // level.
                std::replace(nm.begin(), nm.end(), '/', '_');
                std::string base = nm;
                // Three siblings named leg become leg, leg (2) and leg (3). With leg, leg (2),
                // leg, the last one tries leg (2), finds it taken and ends as leg (3).
                for (int k = 2; !seen.insert(nm).second; ++k) nm = base + " (" + std::to_string(k) + ")";
            }
        };
        // Each list of siblings is treated on its own: equal names under different parents may
        // stay, since their paths differ higher up. This must be done before ReadAnimations asks
        // for paths.
        unique(out_.roots);
        for (ModelNode& n : out_.nodes) unique(n.children);
    }

    void ReadSkins() {
        // The joint order is kept, because bone numbers in the weights and the bind poses both
        // count along it.
        for (size_t s = 0; s < g_.skins.size(); ++s) out_.skins.push_back({g_.skins[s].joints});
    }

    // --- animations -------------------------------------------------------------

    void ReadAnimations() {
        std::set<std::string> names;
        for (size_t ai = 0; ai < g_.animations.size(); ++ai) {
            const tinygltf::Animation& ga = g_.animations[ai];
            const std::string where = "animation " + std::to_string(ai) + Quote(ga.name);
            auto clip = std::make_shared<AnimationClip>();
            clip->name = ga.name.empty() ? "clip " + std::to_string(ai) : ga.name;
            // FindClip returns the first match, so a second clip with the same name could not be
            // reached by it. Names made up for unnamed clips are held to the same rule.
            if (!names.insert(clip->name).second) Fail(where + ": a second clip of that name");
            clip->wrapMode = WrapMode::Once;
            // Loops only when the animation's extras hold a boolean true under "loop"; a number
            // such as 1 leaves it at Once.
            if (ga.extras.IsObject() && ga.extras.Has("loop") && ga.extras.Get("loop").IsBool() &&
                ga.extras.Get("loop").Get<bool>())
                clip->wrapMode = WrapMode::Loop;
            for (size_t ci = 0; ci < ga.channels.size(); ++ci) {
                const tinygltf::AnimationChannel& ch = ga.channels[ci];
                const std::string cw = where + " channel " + std::to_string(ci);
                if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= ga.samplers.size())
                    Fail(cw + ": sampler " + std::to_string(ch.sampler) + " does not exist (" +
                         std::to_string(ga.samplers.size()) + " samplers)");
                if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= out_.nodes.size())
                    Fail(cw + ": node " + std::to_string(ch.target_node) + " does not exist (" +
                         std::to_string(out_.nodes.size()) + " nodes)");
                // Floats per key. Further down, 4 also serves as the test for a rotation.
                const int parts = ch.target_path == "rotation" ? 4
                                  : ch.target_path == "translation" || ch.target_path == "scale" ? 3
                                                                                                   : 0;
                // Sampler and node were checked above, so a broken index fails even in a channel
                // that is then skipped.
                if (parts == 0) continue;  // morph weights: not drawn
                const tinygltf::AnimationSampler& sm = ga.samplers[static_cast<size_t>(ch.sampler)];
                std::vector<float> times = Floats(sm.input, cw + " times", 1);
                std::vector<float> values = Floats(sm.output, cw + " values", parts);
                const bool cubic = sm.interpolation == "CUBICSPLINE";
                // CUBICSPLINE stores an in-tangent, the value and an out-tangent for each key.
                // Five rotation keys then take 5 * 3 * 4 = 60 floats, against 20 in the other
                // modes.
                const size_t per = cubic ? 3 : 1;
                if (times.empty()) Fail(cw + ": has no keys");
                if (values.size() != times.size() * per * static_cast<size_t>(parts))
                    Fail("accessor " + std::to_string(sm.output) + " (" + cw + " values): " +
                         std::to_string(values.size() / static_cast<size_t>(parts)) + " values for " +
                         std::to_string(times.size()) + " key times");
                // Equal times are let through; only a step backwards is refused.
                for (size_t k = 1; k < times.size(); ++k)
                    if (times[k] < times[k - 1])
                        Fail("accessor " + std::to_string(sm.input) + " (" + cw + " times): key " +
                             std::to_string(k) + " comes before the one ahead of it");
                // CUBICSPLINE ends up as Linear as well: its values are used and its tangents are
                // dropped.
                const CurveInterpolation mode =
                    sm.interpolation == "STEP" ? CurveInterpolation::Constant : CurveInterpolation::Linear;
                // One list per component, because each curve added below drives a single number
                // such as localPosition.x.
                std::vector<std::vector<Keyframe>> keys(static_cast<size_t>(parts));
                Quaternion prev{0, 0, 0, 1};
                for (size_t k = 0; k < times.size(); ++k) {
                    // For cubic keys the + 1 steps over the in-tangent: key 2 of a translation
                    // starts at (2 * 3 + 1) * 3 = 21. In the other modes it starts at 2 * 3 = 6.
                    const float* v = &values[(k * per + (cubic ? 1 : 0)) * static_cast<size_t>(parts)];
                    float mirrored[4] = {v[0], v[1], v[2], parts == 4 ? v[3] : 0};
                    // Matches ReadNodes, so an animated node moves in the same mirrored frame as
                    // its rest pose. Scale keys pass through unchanged.
                    if (ch.target_path == "translation") mirrored[0] = -v[0];
                    if (parts == 4) {
                        Quaternion q{v[0], -v[1], -v[2], v[3]};
                        // Keys on one side of the sphere, so blending between them takes the short way.
                        if (k > 0 && Quaternion::Dot(q, prev) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                        // q and -q are the same rotation, so the flip changes no pose. Keeping the
                        // flipped value means the next key is compared with what was actually
                        // stored.
                        prev = q;
                        mirrored[0] = q.x;
                        mirrored[1] = q.y;
                        mirrored[2] = q.z;
                        mirrored[3] = q.w;
                    }
                    for (size_t c = 0; c < static_cast<size_t>(parts); ++c)
                        keys[c].push_back({times[k], mirrored[c], std::nullopt, std::nullopt});
                }
                const char* property = parts == 4 ? "localQuaternion" : ch.target_path == "scale" ? "localScale"
                                                                                                  : "localPosition";
                static const char* const axes[] = {"x", "y", "z", "w"};
                // Names are final and unique among siblings by now. For a top node that NodePath
                // leaves out, this is the empty path.
                const std::string path = out_.NodePath(ch.target_node);
                for (size_t c = 0; c < static_cast<size_t>(parts); ++c) {
                    std::string error;
                    clip->AddCurve(path, std::string(property) + "." + axes[c],
                                   AnimationCurve(std::move(keys[c]), mode), &error);
                }
                // Key times are in order, so the last is the channel's end, and the clip runs as
                // long as its longest channel.
                clip->length = std::max(clip->length, times.back());
            }
            out_.clips.push_back(std::move(clip));
        }
    }

    const tinygltf::Model& g_;
    Model& out_;
    // Keyed by texture index.
    std::map<int, std::shared_ptr<const Texture2D>> textures_;
    // Mesh index to skin index, with -1 for a mesh drawn without a skin.
    std::map<int, int> meshSkin_;
    // By skin index, then joint: the inverse bind matrices, already mirrored.
    std::vector<std::vector<Matrix4>> skinPoses_;
};

// Cuts at the first dot, not the last: props/robot.v2.glb gives robot. A name that begins with a
// dot is kept whole.
std::string Stem(const std::string& label) {
    std::string s = label.substr(label.find_last_of('/') == std::string::npos ? 0 : label.find_last_of('/') + 1);
    if (auto dot = s.find('.'); dot != std::string::npos && dot > 0) s.resize(dot);
    return s;
}

}  // namespace

std::shared_ptr<Model> Model::LoadFile(const std::string& fullPath, std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    // The comma expression stores the message first and then yields the null result. The other
    // failures here and in FromMemory use the same form.
    if (!in) return error = "cannot open " + fullPath, nullptr;
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes)
        return error = fullPath + ": too large to be a model", nullptr;
    in.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in && size > 0) return error = "cannot read " + fullPath, nullptr;
    // Just the file name: messages from FromMemory begin with it, while those above give the full
    // path.
    std::string label = fullPath.substr(fullPath.find_last_of('/') == std::string::npos ? 0 : fullPath.find_last_of('/') + 1);
    return FromMemory(bytes, label, fs::path(fullPath).parent_path().string(), error);
}

std::shared_ptr<Model> Model::FromMemory(const std::vector<std::uint8_t>& bytes, const std::string& label,
                                         const std::string& baseDir, std::string& error) {
    tinygltf::TinyGLTF gltf;
    FileAccess access{baseDir};
    // gltf keeps the address of the local access, so access must live until parsing is done; both
    // end with this function.
    gltf.SetFsCallbacks({&Exists, &Expand, &ReadWhole, &WriteWhole, &access});
    gltf.SetImageLoader(&KeepImage, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    // Binary glTF opens with these four bytes. Anything else, shorter input included, is tried as
    // JSON text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // Repeated here for callers that do not come through LoadFile, and placed before the size is
    // narrowed to unsigned.
    if (bytes.size() > kMaxFileBytes) return error = label + ": too large to be a model", nullptr;
    const auto length = static_cast<unsigned>(bytes.size());
    bool ok = false;
    try {
        ok = binary ? gltf.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), length, baseDir)
                    : gltf.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(bytes.data()), length,
                                               baseDir);
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // The parser may report several lines. Trailing breaks are gone by now and the inner ones
        // become semicolons, so two lines a and b read as a;b.
        std::replace(err.begin(), err.end(), '\n', ';');
        return error = label + ": not a glTF model: " + (err.empty() ? "it cannot be read" : err), nullptr;
    }
    auto model = std::make_shared<Model>();
    model->name = Stem(label);
    try {
        // Whatever was filled before a Fault is thrown away with model, so a caller never sees
        // half a model.
        Reader(g, *model).Read();
    } catch (const Fault& f) {
        return error = label + ": " + f.text, nullptr;
    }
    return model;
}

// Walks from the node up to the top, then joins the names in reverse. For hand under arm under
// robot the result is robot/arm/hand, or arm/hand when RootIsTop holds, and robot itself is then
// the empty path. An index out of range gives an empty path too.
std::string Model::NodePath(int node) const {
    std::vector<std::string> names;
    for (int n = node; n >= 0 && static_cast<size_t>(n) < nodes.size(); n = nodes[static_cast<size_t>(n)].parent)
        names.push_back(nodes[static_cast<size_t>(n)].name);
    if (RootIsTop() && !names.empty()) names.pop_back();
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

// True when there is a single root that neither moves, turns nor scales its children, so that
// paths can start below it. Clip paths are built on this answer, so changing a root's transform
// after loading can change what NodePath returns.
bool Model::RootIsTop() const {
    if (roots.size() != 1) return false;
    const ModelNode& r = nodes[static_cast<size_t>(roots[0])];
    // Position and scale must match exactly; a mirrored x of -0 still equals 0. The rotation has
    // some play: a dot product of 0.99999 is a turn of about half a degree.
    return r.position == Vector3{} && Quaternion::Dot(r.rotation, Quaternion::identity()) > 0.99999f &&
           r.scale == Vector3{1, 1, 1};
}

// The clip belongs to the model's list, so the pointer must not be deleted, and it is good only
// while something still holds that clip. Names must match exactly; an unknown one gives null.
const AnimationClip* Model::FindClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c->name == clipName) return c.get();
    return nullptr;
}

}  // namespace hw
