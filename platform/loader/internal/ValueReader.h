#pragma once
// Turns JSON into the Value a registered field, method argument or record
// takes, checking its kind against the field's description. Shared by the
// scene loader and data assets; the console reads values through ValueText.h.

#include <string>

#include "platform/datafile/DataFile.h"
#include "platform/loader/LoadReport.h"
#include "platform/loader/ValueText.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/Value.h"

namespace hw::loader {

// Messages name kinds and pointers as every data file's do.
using datafile::KindOf;
using datafile::PointerIndex;
using datafile::PointerKey;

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
