/*
 * Turns the build list file into an ordered list of scenes and answers lookups by name, path and
 * position. The reader fills a local list, notes the faults of each entry as it goes, and moves
 * the list to the caller when the report is clean. Positions in that list are the build indices
 * that scene loading passes around, so their order matters.
 */
#include "platform/scenes/BuildList.h"

#include <filesystem>
#include <system_error>

#include "platform/assets/Asset.h"
#include "platform/datafile/DataFile.h"

namespace hw {

bool BuildList::Read(const std::string& assetPath, BuildList& out, LoadReport& report) {
    std::string error;
    std::string full = AssetDatabase::Resolve(assetPath, error);
    Json doc;
    if (full.empty() || !datafile::Read(full, doc, error)) {
        report.Add(assetPath, "", error);
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        report.Add(assetPath, "", "a build list is {\"scenes\": [{\"name\": ..., \"path\": ...}]}");
        return false;
    }
    BuildList list;
    const Json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::string p = datafile::PointerIndex("/scenes", i);
        const Json& e = scenes[i];
        // The size test refuses extra keys, so an entry with a third field is a fault even when
        // name and path are fine.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("path") ||
            !e["path"].is_string() || e.size() != 2) {
            report.Add(assetPath, p, "each scene is {\"name\": ..., \"path\": ...}");
            continue;
        }
        BuildEntry entry{e["name"].get<std::string>(), e["path"].get<std::string>()};
        // The lookup sees the entries taken so far, so of two equal names the second is reported.
        if (entry.name.empty() || list.IndexOf(entry.name) >= 0)
            report.Add(assetPath, datafile::PointerKey(p, "name"),
                       "the scene name '" + entry.name + "' is empty or used twice");
        std::string file = AssetDatabase::Resolve(entry.path, error);
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec))
            report.Add(assetPath, datafile::PointerKey(p, "path"),
                       "no scene file at '" + entry.path + "'");
        list.entries.push_back(std::move(entry));
    }
    // Skipped entries would shift the index of those after them, so a list with faults is dropped
    // whole.
    if (!report.ok()) return false;
    out = std::move(list);
    return true;
}

int BuildList::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return -1;
}

int BuildList::IndexOfPath(const std::string& path) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].path == path) return static_cast<int>(i);
    return -1;
}

const BuildEntry* BuildList::At(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &entries[static_cast<size_t>(index)];
}

}  // namespace hw
