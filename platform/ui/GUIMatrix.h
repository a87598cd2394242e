#pragma once
// A 2D affine transform of GUI points: p' = (m00 x + m01 y + m02, m10 x + m11 y + m12).

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace hw {

struct GUIMatrix {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;

    static constexpr GUIMatrix identity() { return {}; }
    static GUIMatrix Translate(Vector2 t) {
        GUIMatrix m;
        m.m02 = t.x;
        m.m12 = t.y;
        return m;
    }
    // In GUI space y grows downward, so a positive angle turns clockwise on screen.
    static GUIMatrix Rotate(float degrees) {
        float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
        GUIMatrix m;
        m.m00 = c;
        m.m01 = -s;
        m.m10 = s;
        m.m11 = c;
        return m;
    }
    static GUIMatrix Scale(Vector2 s) {
        GUIMatrix m;
        m.m00 = s.x;
        m.m11 = s.y;
        return m;
    }

    // This after `o`: (a * b)(p) = a(b(p)).
    GUIMatrix operator*(const GUIMatrix& o) const {
        GUIMatrix r;
        r.m00 = m00 * o.m00 + m01 * o.m10;
        r.m01 = m00 * o.m01 + m01 * o.m11;
        r.m02 = m00 * o.m02 + m01 * o.m12 + m02;
        r.m10 = m10 * o.m00 + m11 * o.m10;
        r.m11 = m10 * o.m01 + m11 * o.m11;
        r.m12 = m10 * o.m02 + m11 * o.m12 + m12;
        return r;
    }
    Vector2 MultiplyPoint(Vector2 p) const {
        return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12};
    }
    bool isIdentity() const {
        return m00 == 1 && m01 == 0 && m02 == 0 && m10 == 0 && m11 == 1 && m12 == 0;
    }
    bool operator==(const GUIMatrix&) const = default;
};

}  // namespace hw
