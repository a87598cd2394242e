#pragma once
// Writing and reading PNG pictures (screenshots and the tests that check them).

#include <cstdint>
#include <string>
#include <vector>

namespace hw {

// `rgba` is width x height x 4 bytes, rows from the bottom up (as frames are
// read back); the file gets them top-down as viewers expect. Folders on the
// way are made. False with `error` when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
// Reads a picture into RGBA rows from the bottom up. False with `error` when it cannot.
bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error);

}  // namespace hw
