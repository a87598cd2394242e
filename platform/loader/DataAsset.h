#pragma once
// Data assets: a JSON file holding one record of a registered type (a task,
// a catalogue), loaded by path once and shared by every field that names it.
//
//   struct TaskItem {
//       static constexpr const char* kAssetKind = "TaskItem";
//       int ID = 0; std::string Description; AssetRef<Sprite> Icon;
//       static void Bind(hw::TypeBuilder<TaskItem>& b);
//   };
//   hw::RegisterDataAsset<TaskItem>();      // in the area's registration list
//   AssetRef<TaskItem> task;                // a field: "tasks/FindKey.json"
//
// The file is {"type": "TaskItem", "ID": 3, ...}: "type" is optional and, when
// given, must name the record type. Fields left out keep the record's defaults.
// Assets named inside are loaded with it; a file that leads back to itself
// through such names is refused as a reference cycle.

#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/loader/AssetCheck.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

// Fills `record` (of `type`) from the file; false with `error` on any fault.
bool ReadDataAsset(const std::string& fullPath, const TypeInfo& type, void* record,
                   std::string& error);

template <class T>
void RegisterDataAsset() {
    TypeRegistry::Get<T>();
    AssetDatabase::RegisterLoader<T>([](const std::string& fullPath, std::string& error) {
        auto record = std::make_shared<T>();
        if (!ReadDataAsset(fullPath, TypeRegistry::Get<T>(), record.get(), error)) return std::shared_ptr<T>();
        return record;
    });
    CheckAssetsOnLoad<T>();
}

// Data assets are one shared instance: state written through this is seen by
// every field that names the same file, for as long as the asset is cached.
template <class T>
T* MutableAsset(const AssetRef<T>& ref) {
    return const_cast<T*>(ref.Get());
}

}  // namespace hw
