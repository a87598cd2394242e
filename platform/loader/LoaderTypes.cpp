#include "platform/loader/LoaderTypes.h"

#include <filesystem>
#include <system_error>

#include "platform/loader/Template.h"
#include "platform/reflect/EventList.h"
#include "platform/reflect/TypeBuilder.h"

namespace hw {
namespace {

// Messages name a template by its asset path, as scene files do.
std::string AssetLabel(const std::string& fullPath) {
    std::error_code ec;
    auto rel = std::filesystem::relative(fullPath, AssetDatabase::Root(), ec);
    std::string s = rel.generic_string();
    return ec || s.empty() || s.rfind("..", 0) == 0 ? fullPath : s;
}

}  // namespace

void RegisterLoaderTypes() {
    // Record types are found by name only once registered; event lists hold these.
    TypeRegistry::Get<EventEntry>();
    AssetDatabase::RegisterLoader<Template>([](const std::string& fullPath, std::string& error) {
        return Template::LoadFile(fullPath, AssetLabel(fullPath), error);
    });
}

}  // namespace hw
