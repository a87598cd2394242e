#pragma once
// Reading the game's data files: scenes, templates, data assets, the build list,
// materials, clips and controllers (JSON, comments allowed), and meshes as text.
// Every fault in one wording, a parse fault with the parser's line and column, so a
// designer reads the same message whichever asset it was. For the platform's own
// readers only: this header brings in the JSON library, which game code never sees.

#include <nlohmann/json.hpp>

#include <string>

namespace hw {

using Json = nlohmann::json;

namespace datafile {

// Parses text; never throws. On failure `error` says where.
bool Parse(const std::string& text, Json& out, std::string& error);
// Reads a whole file.
bool ReadText(const std::string& fullPath, std::string& out, std::string& error);
// Reads and parses a file.
bool Read(const std::string& fullPath, Json& out, std::string& error);

// As Parse and Read, for a document that must be an object; `kind` names it in the
// fault ("a material holds an object, got a list").
bool ParseObject(const std::string& text, const char* kind, Json& out, std::string& error);
bool ReadObject(const std::string& fullPath, const char* kind, Json& out, std::string& error);

// A JSON pointer one step deeper.
std::string PointerKey(const std::string& pointer, const std::string& key);
std::string PointerIndex(const std::string& pointer, size_t index);

// "an object", "a string", ... for messages.
std::string KindOf(const Json& j);

}  // namespace datafile
}  // namespace hw
