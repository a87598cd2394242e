#pragma once
// Inside the renderer only: glyphs of a font rasterised on demand into one
// texture (coverage in the red channel), per pixel size and style. Bold and
// oblique styles use the family's sibling files when they exist
// ("DejaVuSans-Bold.ttf" beside "DejaVuSans.ttf"), else the regular face.
// Advances are unhinted so that measuring and drawing agree at every size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace hw::gl {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
    int width = 0, height = 0;             // bitmap pixels
    int left = 0, top = 0;                 // bitmap offset from the pen, y up
    float advance = 0;                     // pixels
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The default font: DejaVu Sans from the system's fonts.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // False (and logged) when the file cannot be read as a font.
    bool Load(const std::string& path);
    bool loaded() const;

    // style: 0 normal, 1 bold, 2 italic, 3 bold italic.
    const Glyph* Get(char32_t codepoint, int pixelSize, int style);
    float Advance(char32_t codepoint, float pixelSize, int style);
    float Kerning(char32_t left, char32_t right, float pixelSize, int style);
    float Measure(std::string_view utf8, float pixelSize, int style);
    float ascender(float pixelSize) const;   // baseline to the top of the tallest letters
    float descender(float pixelSize) const;  // negative

    // The GL texture; uploads glyphs added since the last call.
    unsigned texture();
    // Set when the atlas was emptied to make room (glyphs fetched earlier are stale).
    std::uint64_t generation() const { return generation_; }

    static std::vector<char32_t> Decode(std::string_view utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint64_t generation_ = 0;
};

}  // namespace hw::gl
