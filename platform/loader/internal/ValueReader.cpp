/*
 * Checks a JSON value against a field description and builds the matching Value, and turns a Value
 * back into JSON. ReadValue wraps the caller's context in a Reader, whose Read counts the nesting
 * and hands over to ReadKind, which picks the check by kind. Lists, records and loose arguments
 * call Read again for their parts, so the depth limit covers them too. Faults go to the report
 * with the pointer of the part at fault, and lists and records read on after one. Enum, record and
 * component types must be registered before values that use them are read.
 */
#include "platform/loader/internal/ValueReader.h"

#include "platform/log/Debug.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/assets/Asset.h"
#include "platform/loader/AssetCheck.h"
#include "platform/objects/TypeRegistry.h"

namespace hw::loader {
namespace {

// Bounds the recursion, so a deeply nested document gives a fault instead of exhausting the stack.
// A number inside 31 arrays is read at depth 31 and passes; inside 32 arrays it is refused.
constexpr int kMaxDepth = 32;

// Made afresh for each ReadValue call, so depth starts at 0 for each top-level value. The reading
// methods return false on a fault.
struct Reader {
    ValueContext& ctx;
    int depth = 0;

    // The result is always false, so a caller can report and leave in one statement. Without a
    // report the message is dropped, but the false result still tells of the fault.
    bool Fail(const std::string& pointer, const std::string& text) {
        if (ctx.report) ctx.report->Add(ctx.file, pointer, text);
        return false;
    }
    bool Expected(const Json& j, const TypeDesc& desc, const std::string& pointer) {
        return Fail(pointer, "expected " + Article(desc) + ", got " + KindOf(j));
    }
    static std::string Article(const TypeDesc& desc) {
        std::string d = desc.Describe();
        bool vowel = !d.empty() && std::string("aeiouAEIOU").find(d[0]) != std::string::npos;
        return (vowel ? "an " : "a ") + d;
    }

    // Writes only as many floats as the array holds, so entries beyond that keep what the caller
    // put there. It reports nothing, which lets a caller try another form before it complains.
    bool Numbers(const Json& j, size_t minCount, size_t maxCount, float* out) {
        if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            double d = j[i].get<double>();
            if (!std::isfinite(d)) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    }

    // Takes "#rrggbb" or "#rrggbbaa", in either letter case. For "#ff8000" the pairs give 255, 128
    // and 0, so the colour is 1, about 0.502 and 0, and alpha keeps its preset 1. On false, out is
    // untouched.
    static bool HexColor(const std::string& s, Color& out) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int v = 0;
            for (size_t d = i; d < i + 2; ++d) {
                char ch = s[d];
                int n = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
                if (n < 0) return false;
                // Two hex digits make one byte: "80" gives 8, then 8 * 16 + 0 = 128.
                v = v * 16 + n;
            }
            c[k] = static_cast<float>(v) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }

    bool Reference(const Json& j, const TypeDesc& desc, const std::string& pointer, Value& out) {
        // Null means no target, stored as an empty ObjectLink and not as an empty Value, so the
        // result still has the link type.
        if (j.is_null()) return out = Value(ObjectLink{}), true;
        std::string path;
        const TypeInfo* component = nullptr;
        // A reference is either plain text or an object with a "ref" string and, if wanted, a
        // "component" type name. The key is tested before it is read because indexing a const JSON
        // object with a missing key is undefined.
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            path = j["ref"].get<std::string>();
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "ref") continue;
                if (it.key() != "component")
                    return Fail(PointerKey(pointer, it.key()),
                                "unknown key '" + it.key() + "' in a reference");
                if (!it->is_string()) return Fail(PointerKey(pointer, "component"),
                                                  "expected a component type name");
                std::string name = it->get<std::string>();
                component = TypeRegistry::Find(name);
                if (!component || !component->isComponent)
                    return Fail(PointerKey(pointer, "component"),
                                "unknown component type '" + name + "'");
                // Only a field of Component kind that names a type narrows the choice: the named
                // component must be that type or derive from it. For an Object field a registered
                // component type is enough.
                const TypeInfo* wanted = desc.Type();
                if (desc.kind == ValueKind::Component && wanted && !component->IsA(*wanted))
                    return Fail(PointerKey(pointer, "component"),
                                name + " is not a " + wanted->name);
            }
        } else {
            return Fail(pointer, "expected a reference (an object id or path), got " + KindOf(j));
        }
        // Tested before the resolver, so an empty reference is accepted even where references are
        // refused. A component name beside it has been checked by then.
        if (path.empty()) return out = Value(ObjectLink{}), true;
        if (!ctx.resolve) return Fail(pointer, "references are not allowed here");
        ObjectLink link;
        std::string error;
        if (!ctx.resolve(path, component, desc, link, error)) return Fail(pointer, error);
        out = Value(link);
        return true;
    }

    // Null and an empty path both mean no asset and give an empty Value. Otherwise the result is
    // the path as written, not the resolved one.
    bool Asset(const Json& j, const TypeDesc& desc, const std::string& pointer, Value& out) {
        if (j.is_null()) return out = Value(), true;
        if (!j.is_string()) return Expected(j, desc, pointer);
        std::string path = j.get<std::string>();
        if (path.empty()) return out = Value(), true;
        std::string error;
        std::string full = AssetDatabase::Resolve(path, error);
        // A path that does not resolve is a fault for every kind, optional ones included, because
        // this comes before the lenient handling below.
        if (full.empty()) return Fail(pointer, error);
        std::error_code ec;
        const AssetProbe* probe = desc.cppType ? FindAssetProbe(*desc.cppType) : nullptr;
        std::string fault;
        // With file checks on, a probe decides if the kind has one, and the existence test only
        // chooses between two messages; without a probe, existence alone decides. With checks off,
        // only optional kinds are probed, and other paths pass unverified.
        if (ctx.checkAssetFiles && probe) {
            // The part from '#' on is cut before the disk is asked: "a.glb#Body" looks for
            // "a.glb", and a path without '#' stays whole. Passing ec makes a file system error
            // count as not found instead of throwing.
            if (!(*probe)(path, error))
                fault = std::filesystem::exists(full.substr(0, full.find('#')), ec) ? desc.assetKind + " '" + path + "' does not load: " + error
                                                          : "no " + desc.assetKind + " asset at '" + path + "'";
        } else if (ctx.checkAssetFiles && !std::filesystem::exists(full.substr(0, full.find('#')), ec)) {
            fault = "no " + desc.assetKind + " asset at '" + path + "'";
        } else if (!ctx.checkAssetFiles && probe && IsOptionalAssetKind(desc.assetKind) && !(*probe)(path, error)) {
            // Left out, and said so, when the scene was checked.
            out = Value();
            return true;
        }
        if (fault.empty()) {
            out = Value(path);
            return true;
        }
        // A sound or a picture that is missing costs the player that sound or picture,
        // not the whole scene; anything else the scene is built from refuses it.
        if (IsOptionalAssetKind(desc.assetKind)) {
            // The fault goes to the log and not to ctx.report, and the result is true, so a caller
            // sees a valid field with no asset.
            Debug::LogWarning(ctx.file + ":" + pointer + ": " + fault + "; it is left out");
            out = Value();
            return true;
        }
        return Fail(pointer, fault);
    }

    // Reads on after a bad field so that each one is reported. Fields missing from the JSON are
    // simply absent from the record, and out is set even on failure, holding the fields that did
    // read.
    bool Record(const Json& j, const TypeDesc& desc, const std::string& pointer, Value& out) {
        const TypeInfo* type = desc.Type();
        if (!type) return Fail(pointer, "the record type is not registered");
        if (!j.is_object()) return Expected(j, desc, pointer);
        ValueRecord record;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = PointerKey(pointer, it.key());
            const FieldInfo* f = type->FindField(it.key());
            if (!f) {
                ok = Fail(p, "unknown field '" + it.key() + "' of " + type->name);
                continue;
            }
            if (f->readOnly) {
                ok = Fail(p, type->name + "." + f->name + " is read-only");
                continue;
            }
            Value v;
            // Stored under the registered field name; a field that failed is left out, and ok is
            // never set back to true.
            if (Read(*it, f->type, p, v)) record.Set(f->name, std::move(v));
            else ok = false;
        }
        // Runs only when all the fields were read, because it looks up two of them in the finished
        // record and would otherwise add a misleading second fault.
        if (ok && type->name == "EventEntry") ok = EventTarget(record, pointer);
        out = Value(std::move(record));
        return ok;
    }

    // An event entry must name a method that exists on the component type it names.
    bool EventTarget(const ValueRecord& r, const std::string& pointer) {
        const Value* comp = r.Find("component");
        const Value* method = r.Find("method");
        // A member that is absent or holds no string counts as empty text.
        std::string c = comp && comp->As<std::string>() ? *comp->As<std::string>() : "";
        std::string m = method && method->As<std::string>() ? *method->As<std::string>() : "";
        if (m.empty()) return Fail(pointer, "an event entry needs a method");
        // SceneObject is handled apart from the registered components and offers only SetActive.
        // An entry with SetActive and no component passes, while "Play" with no component is told
        // that it needs a component type.
        if (c == "SceneObject" || c.empty()) {
            if (m == "SetActive") return true;
            if (c.empty()) return Fail(pointer, "an event entry needs a component type");
            return Fail(PointerKey(pointer, "method"), "SceneObject has no method '" + m + "'");
        }
        const TypeInfo* type = TypeRegistry::Find(c);
        if (!type || !type->isComponent)
            return Fail(PointerKey(pointer, "component"), "unknown component type '" + c + "'");
        // Only the method's name is checked here, not the arguments given for it.
        if (!type->FindMethod(m))
            return Fail(PointerKey(pointer, "method"), c + " has no method '" + m + "'");
        return true;
    }

    bool List(const Json& j, const TypeDesc& desc, const std::string& pointer, Value& out) {
        if (!j.is_array()) return Expected(j, desc, pointer);
        if (!desc.element) return Fail(pointer, "the list's element type is unknown");
        ValueList list;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            Value v;
            // A failed element is still appended, so the list keeps the indexes of the JSON array.
            // The flag is only ever cleared, so a later good element cannot hide an earlier fault.
            if (!Read(j[i], *desc.element, PointerIndex(pointer, i), v)) ok = false;
            list.push_back(std::move(v));
        }
        out = Value(std::move(list));
        return ok;
    }

    // There is no description to check against, so the JSON type decides: whole numbers become
    // 64-bit integers, and 1.0 stays a double.
    bool Any(const Json& j, const std::string& pointer, Value& out) {
        switch (j.type()) {
            case Json::value_t::null: return out = Value(), true;
            case Json::value_t::boolean: return out = Value(j.get<bool>()), true;
            case Json::value_t::number_integer: return out = Value(j.get<std::int64_t>()), true;
            case Json::value_t::number_unsigned:
                // Value's integer is signed, so 9223372036854775807 is the largest that fits; one
                // more would turn negative in the conversion and is refused.
                if (j.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    return Fail(pointer, "the number is too large");
                return out = Value(j.get<std::int64_t>()), true;
            case Json::value_t::number_float: return out = Value(j.get<double>()), true;
            case Json::value_t::string: return out = Value(j.get<std::string>()), true;
            case Json::value_t::array: {
                ValueList list;
                bool ok = true;
                TypeDesc any{ValueKind::Any, {}, {}, {}};
                for (size_t i = 0; i < j.size(); ++i) {
                    Value v;
                    // Goes through Read and not straight back to Any, so that nested arrays count
                    // towards the depth limit.
                    if (!Read(j[i], any, PointerIndex(pointer, i), v)) ok = false;
                    list.push_back(std::move(v));
                }
                out = Value(std::move(list));
                return ok;
            }
            case Json::value_t::object:
                if (j.contains("ref")) {
                    // The description names no type, so any registered component may stand in the
                    // reference.
                    TypeDesc object{ValueKind::Object, {}, {}, {}};
                    return Reference(j, object, pointer, out);
                }
                return Fail(pointer, "an argument object must be a reference {\"ref\": ...}");
            default: return Fail(pointer, "unsupported value");
        }
    }

    bool Read(const Json& j, const TypeDesc& desc, const std::string& pointer, Value& out) {
        if (depth >= kMaxDepth) return Fail(pointer, "values nest too deeply");
        // Raised only around this one value and lowered again after it, so the elements of a list
        // share one depth and its length does not count.
        ++depth;
        bool ok = ReadKind(j, desc, pointer, out);
        --depth;
        return ok;
    }

    bool ReadKind(const Json& j, const TypeDesc& desc, const std::string& pointer, Value& out) {
        // The last entry is the alpha of a colour given as three numbers: [1, 0.5, 0] becomes 1,
        // 0.5, 0, 1. The vector kinds overwrite each entry they use.
        float f[4] = {0, 0, 0, 1};
        switch (desc.kind) {
            case ValueKind::None: return Fail(pointer, "this takes no value");
            case ValueKind::Bool:
                if (!j.is_boolean()) return Expected(j, desc, pointer);
                return out = Value(j.get<bool>()), true;
            case ValueKind::Int: {
                if (!j.is_number()) return Expected(j, desc, pointer);
                // Read as a double so that 3.0 is accepted as 3 while 3.5 is refused. The range
                // test must precede the cast, since converting 3000000000 to an int would be
                // undefined.
                double d = j.get<double>();
                if (!std::isfinite(d) || std::floor(d) != d)
                    return Fail(pointer, "expected a whole number, got " + j.dump());
                if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                    return Fail(pointer, "the number " + j.dump() + " is out of range for an int");
                return out = Value(static_cast<int>(d)), true;
            }
            case ValueKind::Float: {
                if (!j.is_number()) return Expected(j, desc, pointer);
                double d = j.get<double>();
                // The value is kept as a double but must fit a float, because that is what a Float
                // field is narrowed to later; 1e39 is refused.
                if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                    return Fail(pointer, "the number " + j.dump() + " is out of range");
                return out = Value(d), true;
            }
            case ValueKind::String:
                if (!j.is_string()) return Expected(j, desc, pointer);
                return out = Value(j.get<std::string>()), true;
            case ValueKind::Vector2:
                if (!Numbers(j, 2, 2, f)) return Expected(j, desc, pointer);
                return out = Value(Vector2{f[0], f[1]}), true;
            case ValueKind::Vector3:
                if (!Numbers(j, 3, 3, f)) return Expected(j, desc, pointer);
                return out = Value(Vector3{f[0], f[1], f[2]}), true;
            case ValueKind::Vector4:
                if (!Numbers(j, 4, 4, f)) return Expected(j, desc, pointer);
                return out = Value(Vector4{f[0], f[1], f[2], f[3]}), true;
            case ValueKind::Quaternion:
                // The length of the array picks the form: three numbers are Euler angles, four are
                // x, y, z, w. The latter are scaled to unit length, so [0, 0, 0, 2] becomes [0, 0,
                // 0, 1].
                if (Numbers(j, 3, 3, f)) return out = Value(Quaternion::Euler(f[0], f[1], f[2])), true;
                if (Numbers(j, 4, 4, f))
                    return out = Value(Quaternion{f[0], f[1], f[2], f[3]}.normalized()), true;
                return Fail(pointer, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got " +
                                         KindOf(j));
            case ValueKind::Color: {
                Color c;
                // A string that is no hex colour falls through to Numbers, which refuses it for
                // not being an array, so both forms share one message. Components are not clamped
                // to the range 0 to 1.
                if (j.is_string() && HexColor(j.get<std::string>(), c)) return out = Value(c), true;
                if (!Numbers(j, 3, 4, f))
                    return Fail(pointer, "expected a colour [r, g, b, a] or \"#rrggbb\", got " +
                                             KindOf(j));
                return out = Value(Color{f[0], f[1], f[2], f[3]}), true;
            }
            case ValueKind::Enum: {
                const EnumInfo* e = desc.Enum();
                if (!e) return Fail(pointer, "the enum type is not registered");
                if (j.is_string()) {
                    auto v = e->ValueOf(j.get<std::string>());
                    if (!v) return Fail(pointer, "'" + j.get<std::string>() + "' is not a " + e->name);
                    return out = Value(*v), true;
                }
                // A number is accepted only if the enum has a name for it, and its range is tested
                // before it is read as an int. Unlike an Int field, 2.0 is refused, being a
                // floating-point number in JSON.
                if (j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    j.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
                    e->NameOf(j.get<int>()))
                    return out = Value(j.get<int>()), true;
                return Fail(pointer, "expected a " + e->name + " name, got " + j.dump());
            }
            case ValueKind::Object:
            case ValueKind::Component: return Reference(j, desc, pointer, out);
            case ValueKind::Asset: return Asset(j, desc, pointer, out);
            case ValueKind::List: return List(j, desc, pointer, out);
            case ValueKind::Record: return Record(j, desc, pointer, out);
            case ValueKind::Any: return Any(j, pointer, out);
        }
        // Reached only by a kind that has no case above. The switch has no default, so a compiler
        // can warn when a new kind is not handled.
        return Fail(pointer, "unsupported field type");
    }
};

}  // namespace

// Asset asks this both when it checks files and when it does not, so a kind added here becomes
// lenient in both. The match is exact, including letter case.
bool IsOptionalAssetKind(const std::string& kind) {
    return kind == "AudioClip" || kind == "Texture2D" || kind == "Sprite";
}

// Check the result before using out: after a fault, a list or record may be there only in part.
bool ReadValue(const Json& j, const TypeDesc& desc, const std::string& pointer, ValueContext& ctx,
               Value& out) {
    Reader reader{ctx};
    return reader.Read(j, desc, pointer, out);
}

// Each type a Value can hold needs a fitting overload, or std::visit does not compile. Lists and
// records call back here for their parts.
Json ValueToJson(const Value& v) {
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(std::int64_t i) const { return i; }
        Json operator()(double d) const { return d; }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(Vector2 a) const { return Json::array({a.x, a.y}); }
        Json operator()(Vector3 a) const { return Json::array({a.x, a.y, a.z}); }
        Json operator()(Vector4 a) const { return Json::array({a.x, a.y, a.z, a.w}); }
        // Same order as ReadKind takes for four numbers, so the output reads back as a quaternion
        // and not as Euler angles.
        Json operator()(Quaternion q) const { return Json::array({q.x, q.y, q.z, q.w}); }
        Json operator()(Color c) const { return Json::array({c.r, c.g, c.b, c.a}); }
        Json operator()(ObjectLink l) const {
            // An id of 0 is an empty link and becomes null; an id of 42 is written as "#42".
            if (!l.id) return Json();
            std::string s = "#";
            s += std::to_string(l.id);
            return Json(s);
        }
        Json operator()(const ValueList& l) const {
            Json a = Json::array();
            for (const Value& e : l) a.push_back(ValueToJson(e));
            return a;
        }
        Json operator()(const ValueRecord& r) const {
            Json o = Json::object();
            // Names and values are parallel arrays, so values must hold at least as many entries
            // as names.
            for (size_t i = 0; i < r.names.size(); ++i) o[r.names[i]] = ValueToJson(r.values[i]);
            return o;
        }
    };
    return std::visit(Visitor{}, v.data);
}

}  // namespace hw::loader
