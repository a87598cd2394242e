/*
 * Decides whether two values satisfy a comparison operator. Equality goes through Equal, which
 * tries numbers, then component types, then lists, and falls back to the values' own ==. Ordering
 * takes a separate path that reduces both sides to -1, 0 or 1 and applies no tolerance.
 */
#include "platform/console/ValueCompare.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hw {
namespace {

constexpr double kTolerance = 1e-4;

bool Near(double a, double b) {
    // The tolerance is absolute up to magnitude 1 and relative above it: 0 and 0.00005 are near,
    // and so are 1000 and 1000.05, where the margin is about 0.1. NaN is near nothing, not even
    // itself.
    return std::fabs(a - b) <= kTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The numbers of a vector-like value, or none.
bool Components(const Value& v, std::vector<double>& out) {
    out.clear();
    if (auto* a = v.As<Vector2>()) out = {a->x, a->y};
    else if (auto* b = v.As<Vector3>()) out = {b->x, b->y, b->z};
    else if (auto* c = v.As<Vector4>()) out = {c->x, c->y, c->z, c->w};
    else if (auto* q = v.As<Quaternion>()) out = {q->x, q->y, q->z, q->w};
    else if (auto* k = v.As<Color>()) out = {k->r, k->g, k->b, k->a};
    else return false;
    return true;
}

bool Equal(const Value& a, const Value& b) {
    double x = 0, y = 0;
    // Booleans are kept out of the numeric path, so true is not matched with 1 here.
    if (!a.Is<bool>() && !b.Is<bool>() && a.ToNumber(x) && b.ToNumber(y)) return Near(x, y);
    std::vector<double> ca, cb;
    // Only the number of components has to agree, not the type: a Color can equal a Vector4 with
    // the same four numbers.
    if (Components(a, ca) && Components(b, cb) && ca.size() == cb.size()) {
        bool same = true, opposite = true;
        for (size_t i = 0; i < ca.size(); ++i) {
            same = same && Near(ca[i], cb[i]);
            opposite = opposite && Near(ca[i], -cb[i]);
        }
        return same || (opposite && a.Is<Quaternion>());  // q and -q are one rotation
    }
    const ValueList* la = a.As<ValueList>();
    const ValueList* lb = b.As<ValueList>();
    if (la && lb) {
        if (la->size() != lb->size()) return false;
        // Recursing gives numbers and vectors inside lists the same tolerance.
        for (size_t i = 0; i < la->size(); ++i)
            if (!Equal((*la)[i], (*lb)[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

bool CompareValues(const Value& actual, const std::string& op, const Value& expected, bool& result,
                   std::string& error) {
    if (op == "==" || op == "!=") {
        // For != the right side is false, so the result is true exactly when Equal says false.
        result = Equal(actual, expected) == (op == "==");
        return true;
    }
    double x = 0, y = 0;
    int order = 0;
    if (!actual.Is<bool>() && !expected.Is<bool>() && actual.ToNumber(x) && expected.ToNumber(y)) {
        // Exact on purpose of order: 1.00001 <= 1 is false, although == accepts that pair.
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else if (actual.Is<std::string>() && expected.Is<std::string>()) {
        int c = actual.As<std::string>()->compare(*expected.As<std::string>());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        error = op + " compares numbers or text, not " + actual.ToString() + " and " + expected.ToString();
        return false;
    }
    if (op == "<") result = order < 0;
    else if (op == "<=") result = order <= 0;
    else if (op == ">") result = order > 0;
    else if (op == ">=") result = order >= 0;
    else {
        error = "unknown operator " + op;
        return false;
    }
    return true;
}

}  // namespace hw
