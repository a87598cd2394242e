#pragma once
// Turns JSON into the Value a registered field, method argument or record
// takes, checking its kind against the field's description. Shared by the
// scene loader, data assets and the console.

#include <functional>
#include <string>

#include "platform/loader/LoadReport.h"
#include "platform/loader/internal/Json.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/Value.h"

namespace hw::loader {

// Resolves a reference: `path` names an object (by id or path); `component`
// is the component type written beside it, or null. Sets `out` or `error`.
using RefResolver = std::function<bool(const std::string& path, const TypeInfo* component,
                                       const TypeDesc& desc, ObjectLink& out, std::string& error)>;

struct ValueContext {
    std::string file;
    LoadReport* report = nullptr;
    RefResolver resolve;          // null: references are refused
    bool checkAssetFiles = true;  // an asset path must name an existing file
};

// Sounds and pictures: a scene plays on without one that does not load (it is named
// in the log as a warning and left out); every other asset kind refuses the scene.
bool IsOptionalAssetKind(const std::string& kind);

// Every fault goes to ctx.report with its pointer; false when there was one.
bool ReadValue(const Json& j, const TypeDesc& desc, const std::string& pointer, ValueContext& ctx,
               Value& out);

// Writes a value as JSON (for messages and the console's output).
Json ValueToJson(const Value& v);

}  // namespace hw::loader
