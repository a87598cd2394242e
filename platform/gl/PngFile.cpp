/*
 * Converts between the renderer's bottom-up RGBA rows and the top-down rows of picture files,
 * using the stb image functions. Both directions copy row by row into a second buffer and report
 * failure through `error`.
 */
#include "platform/gl/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace hw {

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Widening before multiplying keeps a large picture from overflowing int. A 2 x 2 picture must
    // bring exactly 16 bytes.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the picture's size does not match its pixels";
        return false;
    }
    if (file.empty()) {
        error = "no file name given";
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // `ec` is not looked at: if the folder could not be made, the write below fails and reports
    // it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(rgba.size());
    // With three rows, row 2 goes first and row 0 last.
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so a row is width * 4 bytes even when
    // `channels` says 3.
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, data + static_cast<size_t>(height - 1 - y) * row,
                    row);
    stbi_image_free(data);
    return true;
}

}  // namespace hw
