#pragma once
// The generators' recipe files: JSON with comments allowed. A file that cannot be
// read, or is not JSON, is one line for the generator to print.
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace hw::assetgen {

inline bool ReadRecipeFile(const char* path, nlohmann::json& doc, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read {}", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    doc = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (doc.is_discarded()) {
        error = fmt::format("{} is not valid JSON", path);
        return false;
    }
    return true;
}

}  // namespace hw::assetgen
