#pragma once
// Value: what a registered field or method argument looks like to the generic
// parts of the engine (scene files, cloning, the console, delayed calls).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"

namespace hw {

// A reference to a scene object or component by id; 0 is none.
struct ObjectLink {
    ObjectId id = 0;
    bool operator==(const ObjectLink&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;

// A record's fields by name, in declared order.
struct ValueRecord {
    std::vector<std::string> names;
    std::vector<Value> values;
    const Value* Find(const std::string& name) const;
    void Set(const std::string& name, Value v);
    bool operator==(const ValueRecord& o) const;
};

struct Value {
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, Vector2, Vector3,
                     Vector4, Quaternion, Color, ObjectLink, ValueList, ValueRecord>;
    Storage data;

    Value() = default;
    Value(bool b) : data(b) {}                      // NOLINT(google-explicit-constructor)
    Value(int i) : data(std::int64_t{i}) {}         // NOLINT
    Value(std::int64_t i) : data(i) {}              // NOLINT
    Value(float f) : data(double{f}) {}             // NOLINT
    Value(double d) : data(d) {}                    // NOLINT
    Value(const char* s) : data(std::string(s)) {}  // NOLINT
    Value(std::string s) : data(std::move(s)) {}    // NOLINT
    Value(Vector2 v) : data(v) {}                   // NOLINT
    Value(Vector3 v) : data(v) {}                   // NOLINT
    Value(Vector4 v) : data(v) {}                   // NOLINT
    Value(Quaternion q) : data(q) {}                // NOLINT
    Value(Color c) : data(c) {}                     // NOLINT
    Value(ObjectLink l) : data(l) {}                // NOLINT
    Value(ValueList l) : data(std::move(l)) {}      // NOLINT
    Value(ValueRecord r) : data(std::move(r)) {}    // NOLINT

    bool IsNone() const { return std::holds_alternative<std::monostate>(data); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(data);
    }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }

    // Lenient numeric reads: ints and floats convert to each other, bools to 0/1.
    bool ToNumber(double& out) const;
    // A short readable form for the console and log lines.
    std::string ToString() const;

    bool operator==(const Value& o) const;
};

}  // namespace hw
