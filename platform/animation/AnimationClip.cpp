/*
 * Builds animation clips from JSON and maps playback time onto a clip's length. LoadFile reads the
 * text and passes it to FromJson, which checks each part and adds curves through AddCurve; that in
 * turn has CurveBinding::Parse turn a property name into a target and axis. The first error ends
 * loading with a null clip and a message that starts with the place in the JSON, such as
 * /curves/0/keys/2.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/datafile/DataFile.h"

namespace hw {
namespace {

// Gives 0 to 3 for x, y, z, w, or for r, g, b, a when colour is set, and -1 for anything else,
// including an empty string.
int AxisOf(const std::string& s, bool colour) {
    static const char* const xyzw[] = {"x", "y", "z", "w"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i)
        if (s == (colour ? rgba[i] : xyzw[i])) return i;
    return -1;
}

// Accepts [time, value] or an object with those names. Tangents can be given only in the object
// form; one left out keeps the Keyframe's default, and one that is not a number fails the key.
bool ReadKey(const Json& k, Keyframe& out) {
    if (k.is_array()) {
        if (k.size() != 2 || !k[0].is_number() || !k[1].is_number()) return false;
        out.time = k[0].get<float>();
        out.value = k[1].get<float>();
        return true;
    }
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) return false;
    if (!k["time"].is_number() || !k["value"].is_number()) return false;
    out.time = k["time"].get<float>();
    out.value = k["value"].get<float>();
    if (k.contains("inTangent")) {
        if (!k["inTangent"].is_number()) return false;
        out.inTangent = k["inTangent"].get<float>();
    }
    if (k.contains("outTangent")) {
        if (!k["outTangent"].is_number()) return false;
        out.outTangent = k["outTangent"].get<float>();
    }
    return std::isfinite(out.time) && std::isfinite(out.value);
}

// Integers are tested before numbers in general, which include them, so 3 stays a whole number and
// 3.0 a real one. Lists and objects are refused.
bool ReadScalar(const Json& j, Value& out) {
    if (j.is_boolean()) out = Value(j.get<bool>());
    else if (j.is_number_integer()) out = Value(j.get<std::int64_t>());
    else if (j.is_number()) out = Value(j.get<double>());
    else if (j.is_string()) out = Value(j.get<std::string>());
    else if (j.is_null()) out = Value();
    else return false;
    return true;
}

}  // namespace

bool CurveBinding::Parse(std::string& error) {
    const std::string& p = property;
    auto dot = p.find('.');
    std::string head = p.substr(0, dot);
    std::string rest = dot == std::string::npos ? std::string() : p.substr(dot + 1);
    if (head == "active" && rest.empty()) {
        target = Target::Active;
        axis = -1;
        return true;
    }
    // Handled apart from the other transform properties because it alone accepts w.
    if (head == "localQuaternion") {
        axis = AxisOf(rest, false);
        if (axis < 0) {
            error = "'" + p + "': give one part, .localQuaternion.x, .y, .z or .w";
            return false;
        }
        target = Target::LocalQuaternion;
        return true;
    }
    if (head == "localPosition" || head == "localEulerAngles" || head == "localRotation" ||
        head == "localScale") {
        axis = AxisOf(rest, false);
        if (axis < 0 || axis > 2) {
            error = "'" + p + "': give one axis, ." + head + ".x, .y or .z";
            return false;
        }
        // localEulerAngles and localRotation are two spellings of one target, LocalEuler.
        target = head == "localPosition" ? Target::LocalPosition
                 : head == "localScale"  ? Target::LocalScale
                                         : Target::LocalEuler;
        return true;
    }
    if (rest.empty() || head.empty()) {
        error = "'" + p + "' is not a transform property or Component.field";
        return false;
    }
    target = Target::Field;
    componentType = head;
    auto dot2 = rest.find('.');
    fieldName = rest.substr(0, dot2);
    axis = -1;
    // All text after the second dot must be a single axis letter, so Lamp.color.r.x is refused.
    // Colour and vector letters share the same indices: color.g and color.y both give 1.
    if (dot2 != std::string::npos) {
        std::string sub = rest.substr(dot2 + 1);
        axis = AxisOf(sub, true);
        if (axis < 0) axis = AxisOf(sub, false);
        if (axis < 0) {
            error = "'" + p + "': '" + sub + "' is not r, g, b, a or x, y, z, w";
            return false;
        }
    }
    // Catches a doubled dot: Lamp..r has a valid axis but an empty field name.
    if (fieldName.empty()) {
        error = "'" + p + "' names no field";
        return false;
    }
    return true;
}

// Folds any time into 0 to length. Default takes the clip's own mode, and if that is Default too,
// the time is clamped as for Once.
float AnimationClip::WrapTime(float t, WrapMode mode) const {
    if (mode == WrapMode::Default) mode = wrapMode;
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float r = std::fmod(t, length);
            // fmod keeps the sign of t, so negative times are shifted up. With length 2, 5 gives
            // 1, -0.5 gives 1.5, and exactly 2 gives 0.
            return r < 0 ? r + length : r;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back, twice the length. With length 2, 3 folds to 1 on the
            // way back and 5 gives 1 on the next way out; negative times mirror positive ones.
            float r = std::fmod(std::fabs(t), 2 * length);
            return r > length ? 2 * length - r : r;
        }
        default: return std::clamp(t, 0.0f, length);
    }
}

// Parses before touching the clip, so a refused property leaves curves and length as they were.
// The error pointer may be null.
bool AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve,
                             std::string* error) {
    CurveBinding b;
    b.path = std::move(path);
    b.property = std::move(property);
    b.curve = std::move(curve);
    std::string why;
    if (!b.Parse(why)) {
        if (error) *error = why;
        return false;
    }
    // The length only grows here: a curve ending at 1.5 raises a length of 1 to 1.5 but leaves 2
    // alone.
    length = std::max(length, b.curve.endTime());
    curves.push_back(std::move(b));
    return true;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& text, std::string& error) {
    Json j;
    if (!datafile::ParseObject(text, "an animation clip", j, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    auto fail = [&](const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return nullptr;
    };
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("/name", "expected a string");
        clip->name = j["name"].get<std::string>();
    }
    if (j.contains("wrapMode")) {
        static const char* const modes[] = {"Default", "Once", "Loop", "PingPong", "ClampForever"};
        const Json& w = j["wrapMode"];
        auto found = w.is_string() ? std::find(std::begin(modes), std::end(modes), w.get<std::string>())
                                   : std::end(modes);
        if (found == std::end(modes))
            return fail("/wrapMode", "expected Once, Loop, PingPong or ClampForever");
        // The position in modes is cast straight to WrapMode, so the list must stay in the enum's
        // order.
        clip->wrapMode = static_cast<WrapMode>(found - std::begin(modes));
        // A file that says Default gets Once, so that states falling back to the clip's mode find
        // a definite one.
        if (clip->wrapMode == WrapMode::Default) clip->wrapMode = WrapMode::Once;
    }
    if (j.contains("curves")) {
        const Json& cs = j["curves"];
        if (!cs.is_array()) return fail("/curves", "expected a list");
        for (size_t i = 0; i < cs.size(); ++i) {
            const std::string at = "/curves/" + std::to_string(i);
            const Json& c = cs[i];
            if (!c.is_object()) return fail(at, "expected an object");
            std::string path;
            if (c.contains("path")) {
                if (!c["path"].is_string()) return fail(at + "/path", "expected a string");
                path = c["path"].get<std::string>();
            }
            if (!c.contains("property") || !c["property"].is_string())
                return fail(at + "/property", "expected a property name");
            CurveInterpolation mode = CurveInterpolation::Linear;
            if (c.contains("interpolation")) {
                // A value that is not a string becomes empty text and so ends in the error below.
                std::string m = c["interpolation"].is_string() ? c["interpolation"].get<std::string>() : "";
                if (m == "linear") mode = CurveInterpolation::Linear;
                else if (m == "smooth") mode = CurveInterpolation::Smooth;
                else if (m == "constant") mode = CurveInterpolation::Constant;
                else return fail(at + "/interpolation", "expected linear, smooth or constant");
            }
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
                return fail(at + "/keys", "expected a list of keys");
            std::vector<Keyframe> keys;
            for (size_t k = 0; k < c["keys"].size(); ++k) {
                Keyframe key;
                if (!ReadKey(c["keys"][k], key))
                    return fail(at + "/keys/" + std::to_string(k),
                                "expected [time, value] or {time, value, inTangent, outTangent}");
                keys.push_back(key);
            }
            std::string why;
            // AddCurve fails only when the property cannot be parsed, hence the error's place.
            if (!clip->AddCurve(path, c["property"].get<std::string>(),
                                AnimationCurve(std::move(keys), mode), &why))
                return fail(at + "/property", why);
        }
    }
    if (j.contains("events")) {
        const Json& es = j["events"];
        if (!es.is_array()) return fail("/events", "expected a list");
        for (size_t i = 0; i < es.size(); ++i) {
            const std::string at = "/events/" + std::to_string(i);
            const Json& e = es[i];
            AnimationEvent ev;
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
                !e.contains("function") || !e["function"].is_string())
                return fail(at, "expected {time, function}");
            ev.time = e["time"].get<float>();
            ev.function = e["function"].get<std::string>();
            if (e.contains("argument") && !ReadScalar(e["argument"], ev.argument))
                return fail(at + "/argument", "expected a number, bool or string");
            clip->events.push_back(std::move(ev));
        }
    }
    // Read after the curves so that it replaces the length they gave, in either direction: with a
    // last key at 1.5, a length of 2 adds a pause before a loop restarts, and 1 cuts the curve
    // short.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0)
            return fail("/length", "expected a number of seconds, 0 or more");
        clip->length = j["length"].get<float>();
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& fullPath, std::string& error) {
    std::string text;
    if (!datafile::ReadText(fullPath, text, error)) return nullptr;
    auto clip = FromJson(text, error);
    // A clip without a name takes the file's, because Animation finds its states by clip name and
    // unnamed clips would collide.
    if (clip && clip->name.empty()) {
        auto slash = fullPath.find_last_of('/');
        std::string stem = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
        // Cuts at the first dot, so props/door.anim.json gives door. A name that starts with a dot
        // is kept whole.
        if (auto dot = stem.find('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
        clip->name = stem;
    }
    return clip;
}

}  // namespace hw
