/*
 * Implements look-up, numeric reading, printing and comparison for Value and its record form.
 * Lists and records hold further Values, so ToString() and the comparisons recurse through them.
 */
#include "platform/objects/Value.h"

#include <cstdio>

namespace hw {

// The pointer leads into values, so a later Set() that appends may invalidate it.
const Value* ValueRecord::Find(const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return &values[i];
    return nullptr;
}

// An existing name is overwritten in place and keeps its position; a new one goes to the end of
// both vectors, which must stay equally long.
void ValueRecord::Set(const std::string& name, Value v) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            values[i] = std::move(v);
            return;
        }
    }
    names.push_back(name);
    values.push_back(std::move(v));
}

// Other kinds, strings included, return false and leave out untouched. Integers beyond 2^53 may be
// rounded by the conversion to double.
bool Value::ToNumber(double& out) const {
    if (auto* i = As<std::int64_t>()) {
        out = static_cast<double>(*i);
        return true;
    }
    if (auto* d = As<double>()) {
        out = *d;
        return true;
    }
    if (auto* b = As<bool>()) {
        out = *b ? 1.0 : 0.0;
        return true;
    }
    return false;
}

namespace {
// Nine significant digits are enough to tell any two floats apart. The float 0.1 widened to double
// prints as 0.100000001, while 0.5 stays 0.5.
std::string Num(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}
}  // namespace

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return Num(d); }
        // Strings are printed without quotes or escapes, also inside lists and records, so the
        // text is for reading and cannot be parsed back reliably.
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vector2 v) const { return "[" + Num(v.x) + ", " + Num(v.y) + "]"; }
        std::string operator()(Vector3 v) const {
            return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
        }
        std::string operator()(Vector4 v) const {
            return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ", " + Num(v.w) + "]";
        }
        std::string operator()(Quaternion q) const {
            return "[" + Num(q.x) + ", " + Num(q.y) + ", " + Num(q.z) + ", " + Num(q.w) + "]";
        }
        std::string operator()(Color c) const {
            return "[" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + "]";
        }
        std::string operator()(ObjectLink l) const {
            return l.id ? "#" + std::to_string(l.id) : "null";
        }
        std::string operator()(const ValueList& l) const {
            std::string s = "[";
            for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].ToString();
            return s + "]";
        }
        std::string operator()(const ValueRecord& r) const {
            std::string s = "{";
            for (size_t i = 0; i < r.names.size(); ++i)
                s += (i ? ", " : "") + r.names[i] + ": " + r.values[i].ToString();
            return s + "}";
        }
    };
    return std::visit(Visitor{}, data);
}

// Order matters: the same fields listed in a different order compare unequal.
bool ValueRecord::operator==(const ValueRecord& o) const {
    return names == o.names && values == o.values;
}

// The stored kinds must match as well, so the integer 1 and the double 1.0 are unequal here even
// though ToNumber() reads both as 1.
bool Value::operator==(const Value& o) const {
    return data == o.data;
}

}  // namespace hw
