#pragma once
// Files that are not written as templates but can be read as one: a model
// file places its nodes as objects. A source registered for an extension
// (".glb") turns such a file into a template's JSON text; scenes and
// Instantiate then take it like any template file.

#include <functional>
#include <string>

namespace hw {

// Fills `json` from the file at `fullPath`; false with `error` when it cannot.
// `assetPath` is the file's path under the asset root, for the paths the text names.
using TemplateSource = std::function<bool(const std::string& assetPath, const std::string& fullPath,
                                          std::string& json, std::string& error)>;

// `extension` is lower case with its dot.
void AddTemplateSource(std::string extension, TemplateSource source);
// Null when files of that path's extension are read as JSON templates.
const TemplateSource* FindTemplateSource(const std::string& path);

}  // namespace hw
