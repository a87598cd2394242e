/*
 * Reads typed fields out of Values, checking kind, length and range before anything is stored. The
 * vector, quaternion and colour readers first accept a Value already holding their type, then fall
 * back to a list of numbers parsed by Numbers into a scratch array. On failure they return false
 * with the output unchanged.
 */
#include "platform/objects/FieldTraits.h"

#include <cmath>
#include <limits>

#include "platform/objects/SceneObject.h"

namespace hw {

// Gives null both when the object is not a scene object and when no live component matches; the
// first match in component order wins.
Component* detail::ComponentOnObject(Object* object, bool (*matches)(const Component*)) {
    auto* so = dynamic_cast<SceneObject*>(object);
    if (!so) return nullptr;
    for (const auto& c : so->components())
        if (!c->isDestroyed() && matches(c.get())) return c.get();
    return nullptr;
}

namespace {

// Needs exactly n finite numbers. The length is checked before anything is written, but a bad
// element can leave earlier slots filled, so callers pass a temporary array.
bool Numbers(const Value& v, float* out, size_t n) {
    const ValueList* list = v.As<ValueList>();
    if (!list || list->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        double d = 0;
        if (!(*list)[i].ToNumber(d) || !std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

bool FieldTraits<int>::FromValue(const Value& v, int& out) {
    if (auto* i = v.As<std::int64_t>()) {
        if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(*i);
        return true;
    }
    if (auto* d = v.As<double>()) {
        // Whole numbers written as 3.0 are fine; 3.5 is not an int.
        if (!std::isfinite(*d) || std::floor(*d) != *d || *d < std::numeric_limits<int>::min() ||
            *d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(*d);
        return true;
    }
    return false;
}

bool FieldTraits<LayerMask>::FromValue(const Value& v, LayerMask& out) {
    if (auto* i = v.As<std::int64_t>()) {
        // Both signed and unsigned spellings of 32 bits are accepted: -5 and 4294967291 give the
        // same mask, all layers but 2.
        if (*i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::uint32_t>::max())
            return false;
        out.value = static_cast<std::uint32_t>(*i);
        return true;
    }
    const ValueList* names = v.As<ValueList>();
    if (!names) return false;
    // Built aside so that one unknown name rejects the whole list and keeps the old mask.
    // "Default" and "Water" give 1 | 16 = 17; an empty list gives 0.
    LayerMask mask;
    for (const Value& n : *names) {
        const std::string* name = n.As<std::string>();
        int layer = name ? LayerMask::NameToLayer(*name) : -1;
        if (layer < 0) return false;
        mask.value |= 1u << static_cast<unsigned>(layer);
    }
    out = mask;
    return true;
}

bool FieldTraits<float>::FromValue(const Value& v, float& out) {
    double d = 0;
    // A bool is refused outright, so true never becomes 1.0.
    if (v.Is<bool>() || !v.ToNumber(d) || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool FieldTraits<Vector2>::FromValue(const Value& v, Vector2& out) {
    if (auto* p = v.As<Vector2>()) return out = *p, true;
    float f[2];
    if (!Numbers(v, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldTraits<Vector3>::FromValue(const Value& v, Vector3& out) {
    if (auto* p = v.As<Vector3>()) return out = *p, true;
    float f[3];
    if (!Numbers(v, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldTraits<Vector4>::FromValue(const Value& v, Vector4& out) {
    if (auto* p = v.As<Vector4>()) return out = *p, true;
    float f[4];
    if (!Numbers(v, f, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldTraits<Quaternion>::FromValue(const Value& v, Quaternion& out) {
    if (auto* p = v.As<Quaternion>()) return out = *p, true;
    // Three numbers are Euler angles in degrees; four are a quaternion.
    float f[4];
    if (Numbers(v, f, 3)) return out = Quaternion::Euler(f[0], f[1], f[2]), true;
    if (!Numbers(v, f, 4)) return false;
    // Normalised because hand-written components rarely have length exactly 1.
    out = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    return true;
}

bool FieldTraits<Color>::FromValue(const Value& v, Color& out) {
    if (auto* p = v.As<Color>()) return out = *p, true;
    // Alpha starts at 1 and survives a three-number list, because the four-number attempt fails on
    // length before writing.
    float f[4] = {0, 0, 0, 1};
    if (!Numbers(v, f, 4) && !Numbers(v, f, 3)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace hw
