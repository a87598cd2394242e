/*
 * Fills a registered record from a JSON file in two stages: the whole document is first read into
 * a generic record value, and only then are the fields set one by one through the type's field
 * table. A per-thread stack of the files being read catches an asset that leads back to itself
 * while nested assets load.
 */
#include "platform/loader/DataAsset.h"

#include <algorithm>
#include <vector>

#include "platform/loader/internal/ValueReader.h"
#include "platform/log/Debug.h"

namespace hw {
namespace {

// Files being loaded right now, outermost first: a cycle shows as a repeat.
std::vector<std::string>& Loading() {
    static thread_local std::vector<std::string> stack;
    return stack;
}

struct StackEntry {
    explicit StackEntry(std::string path) { Loading().push_back(std::move(path)); }
    ~StackEntry() { Loading().pop_back(); }
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;
};

std::string Join(const LoadReport& report) {
    std::string out;
    for (const LoadMessage& m : report.messages())
        out += (out.empty() ? "" : "; ") + (m.pointer.empty() ? "/" : m.pointer) + ": " + m.text;
    return out;
}

}  // namespace

bool ReadDataAsset(const std::string& fullPath, const TypeInfo& type, void* record,
                   std::string& error) {
    auto& loading = Loading();
    // If A names B and B names A, the stack holds A and B when A comes up again, and the error
    // reads "reference cycle: A -> B -> A".
    if (std::find(loading.begin(), loading.end(), fullPath) != loading.end()) {
        error = "reference cycle:";
        for (const std::string& p : loading) error += " " + p + " ->";
        error += " " + fullPath;
        return false;
    }
    // Pushed after the cycle check, or the file would find itself; the destructor pops it on each
    // return below.
    StackEntry entry(fullPath);
    Json doc;
    if (!datafile::ReadObject(fullPath, "a data asset", doc, error)) return false;
    if (doc.contains("type")) {
        if (!doc["type"].is_string() || doc["type"].get<std::string>() != type.name) {
            error = "/type: this file is loaded as a " + type.name + ", but names " +
                    doc["type"].dump();
            return false;
        }
        // Taken out so that the record reader sees only the record's own fields.
        doc.erase("type");
    }
    LoadReport report;
    loader::ValueContext ctx{fullPath, &report, nullptr, true};
    Value value;
    TypeDesc desc{ValueKind::Record, type.cppType, {}, {}};
    if (!loader::ReadValue(doc, desc, "", ctx, value)) {
        error = Join(report);
        return false;
    }
    const ValueRecord* parsed = value.As<ValueRecord>();
    if (!parsed) return false;
    const ValueRecord& r = *parsed;
    for (size_t i = 0; i < r.names.size(); ++i) {
        const FieldInfo* f = type.FindField(r.names[i]);
        LogCapture why;  // an asset named inside says itself why it did not load
        // Fields are set in turn, so a refusal leaves the earlier ones already written to the
        // record.
        if (f && !f->set(record, r.values[i])) {
            error = "/" + r.names[i] + ": " + type.name + "." + r.names[i] + " refused the value " +
                    r.values[i].ToString();
            for (const LogEntry& e : why.Entries())
                if (e.level == LogLevel::Error) error += " (" + e.text + ")";
            return false;
        }
    }
    return true;
}

}  // namespace hw
