#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the bottom up (row 0
// is the lowest, as texture coordinates count). Loaded from PNG (or any image
// the decoder knows) by asset path, or made in code. The renderer uploads it
// and re-uploads when `version()` changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace hw {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    static constexpr const char* kAssetKind = "Texture2D";

    Texture2D() = default;
    // A texture of the given size filled with `fill`. Sizes below 1 become 1.
    Texture2D(int width, int height, Color fill = Color::white());

    // Reads an image file's size now and decodes its pixels the first time they
    // are asked for (a headless run never asks); null with `error` set when the
    // file is not an image. A body found damaged then reads as white, logged.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& fullPath, std::string& error);
    // With a window about to draw them, files read from then on start decoding on
    // worker threads at once, so their first upload finds the pixels ready (the
    // same pixels, and the same fault for a damaged body, when first asked for).
    // Turned off, what was decoded ahead and not yet asked for is given back (and
    // decoded again if it ever is): the window turns it off once the scene is drawn.
    static void DecodeAhead(bool on);

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, bottom row first.
    const std::vector<std::uint8_t>& pixels() const {
        Decode();
        return pixels_;
    }

    // Out-of-range coordinates clamp to the edge.
    Color GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color c);
    // Replaces the pixels; refuses (false, nothing changes) a buffer of the wrong size.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t version() const { return version_; }
    // Gives back the memory of pixels read from a file and not changed since (the
    // renderer does, once they are uploaded); asked for again, they are read again.
    void ReleasePixels() const;

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

private:
    struct Decoding;
    void Decode() const;

    int width_ = 0;
    int height_ = 0;
    mutable std::string pending_;  // the file whose pixels are still to be decoded
    mutable std::shared_ptr<Decoding> ahead_;  // its decoding on a worker, if started
    std::string source_;           // the file the pixels are as read from; empty once changed
    mutable std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace hw
