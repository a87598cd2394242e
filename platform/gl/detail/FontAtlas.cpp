/*
 * Turns characters of one font into bitmaps packed on a single 1024 x 1024 page, and gives the
 * widths and kerning that text layout needs. Load fills four style slots in a fresh state object
 * and swaps it in once that has succeeded. Get rasterises a glyph when it is first asked for, and
 * the next texture() call sends the changed page to GL. Fetch a text's glyphs before calling
 * texture(), and fetch them again whenever generation() has moved, because their pointers and
 * coordinates no longer hold.
 */
#include "platform/gl/detail/FontAtlas.h"

#include "platform/gl/GlApi.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/log/Debug.h"

namespace hw::gl {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kMeasureSize = 64;  // advances are read at this size and scaled

// With "-Bold", "fonts/DejaVuSans.ttf" becomes "fonts/DejaVuSans-Bold.ttf". The result is empty
// when no such file exists, and the error_code overload makes a failed lookup count as missing
// instead of throwing.
std::string Sibling(const std::string& path, const char* suffix) {
    std::filesystem::path p(path);
    std::filesystem::path s = p.parent_path() / (p.stem().string() + suffix + p.extension().string());
    std::error_code ec;
    return std::filesystem::exists(s, ec) ? s.string() : std::string();
}

}  // namespace

struct FontAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face faces[4] = {};
    // A face can serve two slots, upright in one and slanted in another, so the slant belongs to
    // the slot and not to the face.
    bool oblique[4] = {};  // faces[i] stands in for a slanted style: shear it
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kAtlasSize * kAtlasSize, 0);
    // The pen is the lower left corner of the next free cell. Glyphs fill shelves from left to
    // right, rowH is the tallest one on the current shelf, and one empty pixel is kept between
    // neighbours so that linear filtering does not pick up the next glyph.
    int penX = 1, penY = 1, rowH = 0;
    bool dirty = true;
    unsigned tex = 0;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> advances;  // at kMeasureSize
    float ascender = 0.76f, descender = -0.24f;        // per pixel of size

    // Slots may share a face, so it is released only at the lowest slot that holds it, since a
    // second FT_Done_Face on the same face would be a double free. Faces go before the library
    // that owns them. A GL context must be current if a texture was made.
    ~Impl() {
        for (int i = 3; i >= 0; --i) {
            bool shared = false;
            for (int j = 0; j < i; ++j) shared = shared || faces[j] == faces[i];
            if (faces[i] && !shared) FT_Done_Face(faces[i]);
        }
        if (library) FT_Done_FreeType(library);
        if (tex) glDeleteTextures(1, &tex);
    }

    FT_Face Face(int style) const { return faces[std::clamp(style, 0, 3)]; }

    // The transform stays on the face until it is replaced, so this must run before each glyph
    // load. The matrix is 16.16 fixed point and adds 0.2 of the height to x: a point 10 pixels
    // above the baseline moves 2 pixels right. Passing null restores the identity.
    void SetShear(int style) {
        FT_Face f = Face(style);
        if (oblique[std::clamp(style, 0, 3)]) {
            FT_Matrix m{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
            FT_Set_Transform(f, &m, nullptr);
        } else {
            FT_Set_Transform(f, nullptr, nullptr);
        }
    }
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

// An early return drops the half-built state, so the font that was loaded before stays in use.
bool FontAtlas::Load(const std::string& path) {
    auto fresh = std::make_unique<Impl>();
    if (FT_Init_FreeType(&fresh->library) != 0) {
        Debug::LogError("The font library could not start");
        return false;
    }
    if (FT_New_Face(fresh->library, path.c_str(), 0, &fresh->faces[0]) != 0) {
        Debug::LogError("Font '" + path + "' could not be read");
        return false;
    }
    const char* suffixes[4] = {"", "-Bold", "-Oblique", "-BoldOblique"};
    for (int i = 1; i < 4; ++i) {
        std::string s = Sibling(path, suffixes[i]);
        if (i == 2 && s.empty()) s = Sibling(path, "-Italic");
        if (i == 3 && s.empty()) s = Sibling(path, "-BoldItalic");
        if (!s.empty() && FT_New_Face(fresh->library, s.c_str(), 0, &fresh->faces[i]) == 0) continue;
        // With only the regular and bold files present, the slots become regular, bold, slanted
        // regular and slanted bold. Slot 1 is settled before slot 3 looks at it.
        fresh->faces[i] = (i == 3 && fresh->faces[1]) ? fresh->faces[1] : fresh->faces[0];
        fresh->oblique[i] = i >= 2;
    }
    FT_Face f = fresh->faces[0];
    // Bitmap-only faces have no em size and keep the default ratios. An ascender of 1500 in an em
    // of 2000 units gives 0.75, or 15 pixels at size 20.
    if (f->units_per_EM > 0) {
        fresh->ascender = static_cast<float>(f->ascender) / static_cast<float>(f->units_per_EM);
        fresh->descender = static_cast<float>(f->descender) / static_cast<float>(f->units_per_EM);
    }
    // The texture name passes to the new state, so it stays the same across a reload. Zeroing the
    // old copy keeps the old destructor from deleting it, and the new state starts dirty, so the
    // next texture() call overwrites the old glyphs.
    if (impl_->tex) {
        fresh->tex = impl_->tex;
        impl_->tex = 0;
    }
    impl_ = std::move(fresh);
    ++generation_;
    return true;
}

bool FontAtlas::loaded() const { return impl_->faces[0] != nullptr; }

float FontAtlas::ascender(float px) const { return impl_->ascender * px; }
float FontAtlas::descender(float px) const { return impl_->descender * px; }

// The pointer stays good until the page is emptied or another font is loaded. Sizes above 256 are
// rasterised at 256, so compare the glyph's own width and height with the size asked for before
// placing it.
const Glyph* FontAtlas::Get(char32_t cp, int size, int style) {
    if (!loaded() || size < 1) return nullptr;
    size = std::min(size, 256);
    auto key = std::make_tuple(cp, size, style);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return &it->second;

    FT_Face f = impl_->Face(style);
    impl_->SetShear(style);
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    FT_UInt index = FT_Get_Char_Index(f, cp);
    // A character the face lacks is answered with the question mark's glyph. The test on cp ends
    // the recursion when the face has no question mark either.
    if (index == 0 && cp != U'?') return Get(U'?', size, style);
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    FT_GlyphSlot g = f->glyph;
    Glyph out;
    out.width = static_cast<int>(g->bitmap.width);
    out.height = static_cast<int>(g->bitmap.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.advance = Advance(cp, static_cast<float>(size), style);
    if (out.width > 0 && out.height > 0) {
        if (out.width + 2 > kAtlasSize || out.height + 2 > kAtlasSize) return nullptr;
        // A glyph 24 wide at penX 1000 would need 1025 columns, so it opens a new shelf above the
        // tallest glyph of the current one.
        if (impl_->penX + out.width + 1 > kAtlasSize) {
            impl_->penX = 1;
            impl_->penY += impl_->rowH + 1;
            impl_->rowH = 0;
        }
        if (impl_->penY + out.height + 1 > kAtlasSize) {
            // Full: start again; the frame's later text re-adds what it needs.
            std::fill(impl_->pixels.begin(), impl_->pixels.end(), std::uint8_t{0});
            impl_->glyphs.clear();
            impl_->penX = impl_->penY = 1;
            impl_->rowH = 0;
            ++generation_;
        }
        for (int y = 0; y < out.height; ++y) {
            const unsigned char* src = g->bitmap.buffer + y * g->bitmap.pitch;
            // Atlas rows run bottom-up like every texture: flip the bitmap.
            int dy = impl_->penY + (out.height - 1 - y);
            std::copy(src, src + out.width, impl_->pixels.begin() + dy * kAtlasSize + impl_->penX);
        }
        const float s = 1.0f / kAtlasSize;
        out.u0 = static_cast<float>(impl_->penX) * s;
        out.v0 = static_cast<float>(impl_->penY) * s;
        out.u1 = static_cast<float>(impl_->penX + out.width) * s;
        out.v1 = static_cast<float>(impl_->penY + out.height) * s;
        impl_->penX += out.width + 1;
        impl_->rowH = std::max(impl_->rowH, out.height);
        impl_->dirty = true;
    }
    return &impl_->glyphs.emplace(key, out).first->second;
}

// Reads the width once per character and style at 64 pixels and scales it: 40 pixels there give 10
// at size 16. Without a font it answers 0.55 of the size, so layout still gets usable widths.
float FontAtlas::Advance(char32_t cp, float px, int style) {
    if (!loaded()) return 0.55f * px;
    std::uint64_t key = (static_cast<std::uint64_t>(cp) << 2) | static_cast<std::uint64_t>(style & 3);
    auto it = impl_->advances.find(key);
    if (it == impl_->advances.end()) {
        FT_Face f = impl_->Face(style);
        impl_->SetShear(style);
        FT_Set_Pixel_Sizes(f, 0, kMeasureSize);
        float adv = 0.55f * kMeasureSize;
        FT_UInt index = FT_Get_Char_Index(f, cp);
        if (index == 0) index = FT_Get_Char_Index(f, U'?');
        if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            adv = static_cast<float>(f->glyph->linearHoriAdvance) / 65536.0f;
        it = impl_->advances.emplace(key, adv).first;
    }
    return it->second * px / kMeasureSize;
}

// The unscaled value is in font units, so it scales smoothly with px: -100 units in an em of 2000
// at 20 pixels pull the pair 1 pixel closer.
float FontAtlas::Kerning(char32_t a, char32_t b, float px, int style) {
    FT_Face f = impl_->Face(style);
    if (!f || !FT_HAS_KERNING(f)) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(f, FT_Get_Char_Index(f, a), FT_Get_Char_Index(f, b), FT_KERNING_UNSCALED, &k) != 0)
        return 0;
    return static_cast<float>(k.x) / static_cast<float>(f->units_per_EM) * px;
}

float FontAtlas::Measure(std::string_view utf8, float px, int style) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t c : Decode(utf8)) {
        if (prev) w += Kerning(prev, c, px, style);
        w += Advance(c, px, style);
        prev = c;
    }
    return w;
}

// Needs a current GL context. The whole page is sent at once, so many new glyphs before one call
// cost a single upload.
unsigned FontAtlas::texture() {
    if (!impl_->tex) {
        glGenTextures(1, &impl_->tex);
        glBindTexture(GL_TEXTURE_2D, impl_->tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        impl_->dirty = true;
    }
    if (impl_->dirty) {
        glBindTexture(GL_TEXTURE_2D, impl_->tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     impl_->pixels.data());
        impl_->dirty = false;
    }
    return impl_->tex;
}

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 gives 3, then
// 3 * 64 + 41 = 233, the letter é. After a bad or cut-off sequence reading moves on by one byte,
// so plain text behind it is kept.
std::vector<char32_t> FontAtlas::Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
        char32_t c = b & (0x3F >> extra);
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb >> 6) == 2;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'?');  // a broken sequence shows as one mark and reading goes on
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

}  // namespace hw::gl
