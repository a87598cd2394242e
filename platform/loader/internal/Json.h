#pragma once
// Used only by the sources of the loader, the scene manager, the console and the
// assets read from JSON (materials, clips, controllers): this header brings in the
// JSON library, so no public header may include it.

#include <nlohmann/json.hpp>

#include <string>

namespace hw::loader {

using Json = nlohmann::json;

// Parses text with comments allowed; never throws. On failure `error` says where.
bool ParseJson(const std::string& text, Json& out, std::string& error);
// Reads a whole file.
bool ReadTextFile(const std::string& fullPath, std::string& out, std::string& error);
// Reads and parses a file.
bool ReadJsonFile(const std::string& fullPath, Json& out, std::string& error);

// A JSON pointer one step deeper.
std::string PointerKey(const std::string& pointer, const std::string& key);
std::string PointerIndex(const std::string& pointer, size_t index);

// "an object", "a string", ... for messages.
std::string KindOf(const Json& j);

}  // namespace hw::loader
