/*
 * Keeps a table from file extension to converter and uses it to read template documents: a file
 * with a registered extension is first turned into JSON text, and others are read as JSON
 * directly.
 */
#include "platform/loader/TemplateSource.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/datafile/DataFile.h"
#include "platform/loader/internal/TreeReader.h"

namespace hw {
namespace {

std::map<std::string, TemplateSource>& Sources() {
    static std::map<std::string, TemplateSource> sources;
    return sources;
}

}  // namespace

void AddTemplateSource(std::string extension, TemplateSource source) {
    // Adding an extension again replaces its earlier source.
    Sources()[std::move(extension)] = std::move(source);
}

const TemplateSource* FindTemplateSource(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // In "models.v2/door" the last dot belongs to a folder, so the file has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    std::string ext = path.substr(dot);
    // "Door.GLB" finds the source added as ".glb"; keys are stored as given, hence the lower-case
    // rule.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = Sources().find(ext);
    return it == Sources().end() ? nullptr : &it->second;
}

namespace loader {

bool ReadTemplateDocument(const std::string& assetPath, const std::string& fullPath, Json& doc,
                          std::string& error) {
    const TemplateSource* source = FindTemplateSource(fullPath);
    if (!source) return datafile::Read(fullPath, doc, error);
    std::string text;
    return (*source)(assetPath, fullPath, text, error) && datafile::Parse(text, doc, error);
}

}  // namespace loader

}  // namespace hw
