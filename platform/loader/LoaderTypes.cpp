#include "platform/loader/LoaderTypes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/loader/AssetCheck.h"
#include "platform/loader/Template.h"
#include "platform/objects/EventList.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {
namespace {

// Messages name a template by its asset path, as scene files do.
std::string AssetLabel(const std::string& fullPath) {
    std::string s = AssetDatabase::AssetPathOf(fullPath);
    return s.empty() ? fullPath : s;
}

}  // namespace

void RegisterLoaderTypes() {
    // Record types are found by name only once registered; event lists hold these.
    TypeRegistry::Get<EventEntry>();
    AssetDatabase::RegisterLoader<Template>([](const std::string& fullPath, std::string& error) {
        return Template::LoadFile(fullPath, AssetLabel(fullPath), error);
    });
    // A template may name itself in a field (a spawner of its own kind): while it
    // is being read, naming it again is not checked again.
    AddAssetProbe(typeid(Template), [](const std::string& path, std::string& error) {
        static thread_local std::vector<std::string> reading;
        if (std::find(reading.begin(), reading.end(), path) != reading.end()) return true;
        reading.push_back(path);
        bool ok = static_cast<bool>(AssetDatabase::Load<Template>(path, &error));
        reading.pop_back();
        return ok;
    });
}

}  // namespace hw
